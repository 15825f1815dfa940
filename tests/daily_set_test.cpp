/*
 * Checks the chain from a date to that day's challenge set. Text is parsed to a date or a failure
 * message, a Unix time is turned into a UTC date or moment, and game, level and date together give
 * a seed and a set, which is then compared as a share code and as text. Most tests walk a table of
 * literal cases, so a failure points to one row. The last one sweeps games, levels and days for
 * properties that must hold without pinned values.
 */
#include "sets/daily_set.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "generation/levels.hpp"
#include "platform/clock.hpp"
#include "sets/set_validity.hpp"
#include "sets/share_code.hpp"

namespace challenges::sets {
namespace {

using Game = Bank::Game;

// Folds both outcomes of ParseDate into one string, so that a single table can hold accepted and
// refused texts. An accepted date is formatted again, which also checks that it reads back as
// written.
std::string Parsed(std::string_view text) {
  const auto result = ParseDate(text);
  if (const auto* failure = std::get_if<DateFailure>(&result)) {
    return failure->message;
  }
  return FormatDate(std::get<Date>(result));
}

TEST(DailySetTest, ReadsOnlyRealDatesWrittenYyyyMmDd) {
  struct Case {
    std::string_view text;
    std::string_view result;
  };
  // The refusals go from form to year, month and day. "+026-12-23" has the right length, yet its
  // sign is no digit. The last day follows the leap rule: 2000 has a 29 February, 1900 has not.
  const std::vector<Case> cases{
      {"2026-12-23", "2026-12-23"},
      {"2024-02-29", "2024-02-29"},
      {"2000-02-29", "2000-02-29"},
      {"0001-01-01", "0001-01-01"},
      {"9999-12-31", "9999-12-31"},
      {"", "\u201c\u201d is not a date written YYYY-MM-DD"},
      {"2026-1-05", "\u201c2026-1-05\u201d is not a date written YYYY-MM-DD"},
      {"2026/12/23", "\u201c2026/12/23\u201d is not a date written YYYY-MM-DD"},
      {"2026-12-23 ", "\u201c2026-12-23 \u201d is not a date written YYYY-MM-DD"},
      {"+026-12-23", "\u201c+026-12-23\u201d is not a date written YYYY-MM-DD"},
      {"0000-01-01", "\u201c0000-01-01\u201d: the year must be 0001 to 9999"},
      {"2026-00-10", "\u201c2026-00-10\u201d: the month must be 01 to 12"},
      {"2026-13-10", "\u201c2026-13-10\u201d: the month must be 01 to 12"},
      {"2026-12-00", "\u201c2026-12-00\u201d: December 2026 has days 01 to 31"},
      {"2025-02-29", "\u201c2025-02-29\u201d: February 2025 has days 01 to 28"},
      {"1900-02-29", "\u201c1900-02-29\u201d: February 1900 has days 01 to 28"},
      {"2026-04-31", "\u201c2026-04-31\u201d: April 2026 has days 01 to 30"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Parsed(c.text), c.result) << c.text;
  }
}

TEST(DailySetTest, TellsTheUtcDateOfAMoment) {
  struct Case {
    std::int64_t seconds;
    Date date;
  };
  // Second 86399 still belongs to the first day and 86400 starts the next. Before 1970 the
  // division must round down: -1 / 86400 truncated to 0 would give 1970-01-01 instead of
  // 1969-12-31. The last row needs more than 32 bits.
  const std::vector<Case> cases{
      {0, {1970, 1, 1}},
      {86399, {1970, 1, 1}},
      {86400, {1970, 1, 2}},
      {-1, {1969, 12, 31}},
      {951782400, {2000, 2, 29}},
      {1798070399, {2026, 12, 23}},
      {1798070400, {2026, 12, 24}},
      {253402300799, {9999, 12, 31}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateOfUnixTime(c.seconds), c.date) << c.seconds;
  }
}

TEST(DailySetTest, TellsTheUtcMomentOfASecond) {
  // The time of day of a moment, as a clock that counts seconds gives it to the runs: the day's
  // edges on both sides, and before 1970, where the count is negative.
  using platform::DateTime;
  struct Case {
    std::int64_t seconds;
    DateTime moment;
  };
  // The time of day counts forward from midnight even when the count is negative: -86401 lies two
  // days back, at second 86399 of that day, hence 23:59:59 on 30 December.
  const std::vector<Case> cases{
      {0, {1970, 1, 1, 0, 0, 0}},
      {86399, {1970, 1, 1, 23, 59, 59}},
      {-1, {1969, 12, 31, 23, 59, 59}},
      {-86400, {1969, 12, 31, 0, 0, 0}},
      {-86401, {1969, 12, 30, 23, 59, 59}},
      {1961711400, {2032, 2, 29, 23, 50, 0}},
      {1961711999, {2032, 2, 29, 23, 59, 59}},
      {1961712000, {2032, 3, 1, 0, 0, 0}},
      {1798113845, {2026, 12, 24, 12, 4, 5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DateTimeOfUnixTime(c.seconds), c.moment) << c.seconds;
  }
}

TEST(DailySetTest, PinnedDaysGiveTheirSets) {
  // The daily set of these days; a change that alters one changes what players on that day share.
  struct Case {
    Game game;
    std::int32_t level;
    Date date;
    std::uint64_t seed;
    std::string_view code;
  };
  // In these rows the seed is the date's eight digits, a digit that goes with the game, the level,
  // and a 0: 20261223, 3, 7, 0 gives 20261223370.
  const std::vector<Case> cases{
      {Game::CrusaderKings2, 7, {2026, 12, 23}, 20261223370, "9A6J-HMPR-7DG0-88TY-1F0"},
      {Game::TheSims3, 0, {2026, 12, 23}, 20261223000, "390N-PAY0-0"},
      {Game::ProjectZomboid, 4, {2027, 1, 1}, 20270101540, "3T98-S3EP-EQGV-J90"},
      {Game::TheSims2, 7, {2024, 2, 29}, 20240229770, "FKMZ-KJBF-HMPN-Z6P3-0"},
      {Game::Civilization6, 2, {2026, 12, 24}, 20261224420, "QKR9-BHN1-AC0"},
      {Game::Spore, 3, {2026, 12, 23}, 20261223130, "RXN0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(DailySeed(c.game, c.level, c.date), c.seed);
    EXPECT_EQ(EncodeShareCode(Daily(c.game, c.level, c.date)), c.code);
  }
  const ChallengeSet set = Daily(Game::ProjectZomboid, 4, {2027, 1, 1});
  EXPECT_EQ(HaveToText(set), "HAVE TO:\nHeal 2 infected wounds\nUpgrade Metalworking 5 times");
  EXPECT_EQ(MustNotText(set),
            "MUST NOT:\nUse alcohol anyhow\nWash bandages\nHave positive treats\nKill zombies");
}

TEST(DailySetTest, EveryDayGivesAValidSetOfItsLevelThatDiffersFromDayToDay) {
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    const auto game = static_cast<Game>(code);
    // Level 12 stands for a level outside the normal ones: its set must carry OtherLevel and hold
    // at most 2 points.
    for (const std::int32_t level : {0, 3, 7, 12}) {
      std::set<std::string> codes;
      for (std::int32_t day = 1; day <= 28; ++day) {
        const ChallengeSet set = Daily(game, level, {2026, 2, day});
        // Dealing the same day twice must give equal sets, since nothing but the arguments may
        // decide the result.
        EXPECT_EQ(set, Daily(game, level, {2026, 2, day}));
        EXPECT_EQ(set.level, level == 12 ? OtherLevel : level);
        // The reason is read only when the check fails, so the empty optional of a valid set is
        // never dereferenced.
        EXPECT_FALSE(FindClash(set).has_value()) << FindClash(set)->reason;
        const std::int32_t points = PointsOf(set.haveTo) + PointsOf(set.mustNot);
        EXPECT_LE(points, level == 12 ? 2 : Levels[static_cast<std::size_t>(level)].highest);
        codes.insert(EncodeShareCode(set));
      }
      // Different days may share a set by chance, so more than 20 distinct codes out of 28 are
      // enough. Level 0, level 12 and Spore are not held to this.
      if (game != Game::Spore && level > 0 && level < 12) {
        EXPECT_GT(codes.size(), 20U) << "days should differ";
      }
    }
  }
}

}  // namespace
}  // namespace challenges::sets
