#pragma once

#include <cstdint>
#include <optional>

#include "catalogue/bank.hpp"

namespace challenges::cli {

/// What a run of the command line does.
enum class Mode {
  /// Draws challenges: one or more requests for a game and level.
  Generate,
  /// Writes the run's catalogue as JSON.
  Catalogue,
  /// Lists the games with their codes.
  ListGames,
  /// Shows the usage text.
  Help,
  /// Shows the version.
  Version,
};

/// A validated command line: every value is in range and goes with the mode.
struct Request {
  /// The most requests one run takes.
  static constexpr std::uint32_t MaxRepeat = 1'000'000;

  /// What the run does.
  Mode mode = Mode::Generate;
  /// The game; always present for Generate, optional for Catalogue.
  std::optional<Bank::Game> game{};
  /// The difficulty level, 0 to 7.
  std::int32_t difficulty = 0;
  /// The seed of the random source; drawn by the run when absent.
  std::optional<std::uint64_t> seed{};
  /// How many requests to run, 1 to MaxRepeat.
  std::uint32_t repeat = 1;
  /// Writes JSON Lines instead of the label texts.
  bool json = false;
  /// Writes the diagnostic log to standard error.
  bool verbose = false;

  friend bool operator==(const Request&, const Request&) = default;
};

}  // namespace challenges::cli
