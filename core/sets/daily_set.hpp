#pragma once

#include <cstdint>

#include "generation/draw_engine.hpp"
#include "platform/date.hpp"
#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"

namespace challenges::sets {

/// The day of a daily set: a day of the calendar, read and written YYYY-MM-DD.
using platform::Date;
using platform::DateFailure;
using platform::DateOfUnixTime;
using platform::FormatDate;
using platform::ParseDate;

/// The seed of a daily set: the decimal digits of the date as YYYYMMDD, then the game code, the
/// level (8 for one outside 0 to 7) and the share format version, read as one decimal number.
[[nodiscard]] std::uint64_t DailySeed(Bank::Game game, std::int32_t level, Date date) noexcept;

/// The daily set: the same for everyone on `date` (UTC) for one game and level, drawn from a seed
/// made of the date, the game, the level and the share format version, fill-ins included. With
/// `options`, excluded entries are never drawn and one of a kind holds on each side; without them
/// everyone gets the same set.
[[nodiscard]] ChallengeSet Daily(Bank::Game game, std::int32_t level, Date date,
                                 const DrawOptions& options = {});

/// The seed of the daily set of a pack game: the 64-bit FNV-1a hash of the text
/// "YYYY-MM-DD PACKID DIGEST GAME LEVEL FORMAT", the digest as 16 lower-case hexadecimal digits,
/// the game's index in the pack, the level (8 for one outside 0 to 7) and the share format
/// version, one space between each (docs/sets.md).
[[nodiscard]] std::uint64_t PackDailySeed(const PackGameRef& game, std::int32_t level,
                                          Date date) noexcept;

/// The daily set of the game of `catalogue`: that of Daily for a built-in game, and for a pack game
/// the same draw from PackDailySeed, so that a new version of the pack deals a new daily set.
[[nodiscard]] ChallengeSet Daily(const GameCatalogue& catalogue, std::int32_t level, Date date,
                                 const DrawOptions& options = {});

namespace detail {
/// The daily draw of the game of `catalogue` from `seed`: the picks, the points, then the deal.
[[nodiscard]] ChallengeSet DailyFrom(const GameCatalogue& catalogue, std::int32_t level,
                                     std::uint64_t seed, const DrawOptions& options);
}  // namespace detail

}  // namespace challenges::sets
