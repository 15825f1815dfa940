#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json_writer.hpp"
#include "packs/pack.hpp"
#include "platform/date.hpp"
#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"

namespace challenges::sets {

/// The word for a line's mark in a set's JSON: "not yet" for a line not marked on either side,
/// "done" for a done have-to line, "broken" for a broken must-not line. ("Kept" names a line kept
/// by Keep, never a mark.)
[[nodiscard]] std::string_view MarkWord(Side side, bool marked) noexcept;

/// What a set's JSON holds beside its game, level and lines. Each optional field is written only
/// when it is there; the command line and the export of the window and the page fill in what
/// they have.
struct SetJsonFields {
  /// The pack of a set of a pack game, which names it; null for a built-in game.
  const packs::Pack* pack = nullptr;
  /// The run's seed, written as a decimal string.
  std::optional<std::uint64_t> seed{};
  /// The day of a daily set.
  std::optional<platform::Date> daily{};
  /// When the set was dealt, as "2026-12-23T04:05:06Z"; empty when not known.
  std::string_view dealt{};
  /// True to write "earned", the points the marks earn, after the total.
  bool earned = false;
  /// The lines kept by Keep, by their index from 0 on each side; each gets "kept": true.
  std::vector<std::size_t> keptHaveTo{};
  std::vector<std::size_t> keptMustNot{};
  /// The set's share code.
  std::string_view share{};
};

/// The members that open a set's object: "game" and "code" for a built-in game, or "pack",
/// "packVersion", "game" (the pack game's id) and "title" with `pack` (the pack of the game of
/// `catalogue`); then "difficulty" and, when given, "seed".
void WriteOpening(json::JsonWriter& json, const GameCatalogue& catalogue, const packs::Pack* pack,
                  std::int32_t difficulty, std::optional<std::uint64_t> seed);

/// One line of a side: "text", "tier", "mark", and "kept": true for a kept line.
void WriteLine(json::JsonWriter& json, std::string_view text, std::int32_t tier,
               std::string_view mark, bool kept = false);

/// The two messages of a game that draws nothing, as "haveTo" and "mustNot".
void WriteMessages(json::JsonWriter& json, std::string_view haveTo, std::string_view mustNot);

/// The members of a set's object, in this order: the opening, "daily", "dealt", then either the
/// two messages of a game that draws nothing or "total", "earned", "haveTo" and "mustNot" (each
/// with its "points" and its "challenges"), and last "share". Leaves the object open, so that a
/// caller can add members after the share code. `catalogue` reads `set`.
void WriteSetMembers(json::JsonWriter& json, const ChallengeSet& set,
                     const GameCatalogue& catalogue, const SetJsonFields& fields);

/// A set as one JSON object, WriteSetMembers between its braces, without a line feed.
[[nodiscard]] std::string SetJson(const ChallengeSet& set, const GameCatalogue& catalogue,
                                  const SetJsonFields& fields);

}  // namespace challenges::sets
