#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/bank.hpp"
#include "generation/draw.hpp"

namespace challenges::cli {

/// Turns what a run produced into the text the command line writes: the label texts, JSON Lines,
/// the catalogue and the game list. Every piece ends with a line feed.
class Formatter {
 public:
  /// One request as text: the have-to label, a blank line, the must-not label.
  static std::string Text(std::string_view haveTo, std::string_view mustNot);

  /// What goes between two requests written as text: one blank line.
  static constexpr std::string_view TextSeparator = "\n";

  /// One request as one line of JSON; `seed` is the run's seed, so that the line can be replayed.
  static std::string Json(const Draw& draw, std::uint64_t seed);

  /// The run's catalogue as one line of JSON: every game in code order, or only `game`.
  static std::string Catalogue(const Bank& bank, std::uint64_t seed,
                               std::optional<Bank::Game> game);

  /// One line per game, in code order: the code, the enumerator name and the title.
  static std::string GameList();
};

}  // namespace challenges::cli
