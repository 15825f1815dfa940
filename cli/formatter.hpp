#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/bank.hpp"
#include "generation/draw.hpp"
#include "generation/draw_engine.hpp"
#include "packs/pack.hpp"
#include "repeated_json.hpp"
#include "request.hpp"
#include "set_report.hpp"
#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"

namespace challenges::cli {

/// Turns what a run produced into the text the command line writes: the label texts, JSON Lines,
/// the catalogue and the game list. Every piece ends with a line feed.
class Formatter {
 public:
  /// One request as text: the have-to label, a blank line, the must-not label.
  static std::string Text(std::string_view haveTo, std::string_view mustNot);

  /// What goes between two requests written as text: one blank line.
  static constexpr std::string_view TextSeparator = "\n";

  /// One request as one line of JSON, of the game of `catalogue` (a built-in game, or a game of
  /// `pack`) at `difficulty`: `draw` is what it drew, null for a game that shows its two messages;
  /// `seed` is the run's seed, so that the line can be replayed, and `share` the code of the
  /// request's set. `made` holds the parts of the run's lines that repeat from one request to the
  /// next, and the line, which the view returned shows until the next line written with it. The
  /// fields are those of sets::WriteSetMembers, without the optional ones.
  static std::string_view Json(const sets::GameCatalogue& catalogue, const packs::Pack* pack,
                               std::int32_t difficulty, const Draw* draw, std::uint64_t seed,
                               std::string_view share, RepeatedJson& made);

  /// A set opened, dealt or changed, as one line of JSON, with the operations that changed it.
  static std::string SetJson(const SetReport& report);

  /// A set as text, the same as a request's: a marked line ends in " [done]" or " [broken]".
  static std::string SetText(const sets::ChallengeSet& set);
  /// SetText for a set of the game of `catalogue`.
  static std::string SetText(const sets::ChallengeSet& set, const sets::GameCatalogue& catalogue);

  /// What follows a set written as text with --share: a blank line and "Share: CODE".
  static std::string ShareText(std::string_view code);

  /// A line of a set as the command line names it: "have:2", "must:1".
  static std::string LineText(const LineName& line);

  /// The run's catalogue as one line of JSON: every game in code order, or only `game`.
  static std::string Catalogue(const Bank& bank, std::uint64_t seed,
                               std::optional<Bank::Game> game);

  /// One line per game, in code order: the code, the enumerator name and the title.
  static std::string GameList();
  /// The games of a pack for --list-games, after the built-in ones: a dash for the code, the id,
  /// the title, and the pack with its version.
  static std::string PackGameList(const packs::Pack& pack);
};

}  // namespace challenges::cli
