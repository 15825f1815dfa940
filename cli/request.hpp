#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/bank.hpp"
#include "sets/challenge_set.hpp"
#include "sets/daily_set.hpp"

namespace challenges::cli {

/// What a run of the command line does.
enum class Mode {
  /// Draws challenges: one or more requests for a game and level.
  Generate,
  /// Opens the set of a share code.
  FromCode,
  /// Deals the daily set of a game and level.
  Daily,
  /// Writes the run's catalogue as JSON, or the built-in games as a pack.
  Catalogue,
  /// Checks a challenge pack and reports every problem.
  CheckPack,
  /// Lists the games with their codes.
  ListGames,
  /// Shows the usage text.
  Help,
  /// Shows the version.
  Version,
};

/// One line of a set as the command line names it: "have:2" is the second have-to line.
struct LineName {
  Side side = Side::HaveTo;
  /// Counted from 1.
  std::uint64_t number = 1;

  friend bool operator==(const LineName&, const LineName&) = default;
};

/// What an operation does to the set.
enum class Operation {
  /// Replaces one line by another of its side and tier.
  Reroll,
  /// Keeps the lines named and deals the rest of the set again.
  Keep,
  /// Toggles the mark of one line.
  Mark,
};

/// One operation on the set, in the order the command line gives them.
struct SetOperation {
  Operation kind = Operation::Mark;
  /// The lines it names: one, or for Keep one or more.
  std::vector<LineName> lines{};
  /// The value as given, for messages and the JSON.
  std::string given{};

  friend bool operator==(const SetOperation&, const SetOperation&) = default;
};

/// A validated command line: every value is in range and goes with the mode.
struct Request {
  /// The most requests one run takes.
  static constexpr std::uint32_t MaxRepeat = 1'000'000;

  /// What the run does.
  Mode mode = Mode::Generate;
  /// The game; always present for Generate and Daily, optional for Catalogue.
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
  /// Adds the share code after each set written as text.
  bool share = false;
  /// The code of --from, which the run opens with the packs loaded. A code that no pack given
  /// could read is checked as the options are read, so that a bad one is told before anything
  /// else is done.
  std::string code{};
  /// The day of --daily; absent for today (UTC), which the run reads from the clock.
  std::optional<sets::Date> date{};
  /// The files of --pack, in order: their games join the built-in ones.
  std::vector<std::string> packs{};
  /// The game of --game when it names no built-in game: the id of a game of one of the packs.
  std::optional<std::string> packGame{};
  /// The file of --check-pack.
  std::string checkPack{};
  /// The file of --exclude: the entries to leave out, one a line; empty for none.
  std::string excludeFile{};
  /// Refuses a line that is the same challenge as one on its side but for its number.
  bool oneOfAKind = false;
  /// With --catalogue: writes the built-in games as a pack.
  bool asPack = false;
  /// The rerolls, keeps and marks, in order; each applies to the set the one before left.
  std::vector<SetOperation> operations{};

  friend bool operator==(const Request&, const Request&) = default;
};

}  // namespace challenges::cli
