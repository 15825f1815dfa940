// What the front ends show beside the texts: the level list against real draws, the summary line,
// and the one rule for a typed seed.

#include "display/labels.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "display/seed_text.hpp"
#include "generation/levels.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"
#include "support/screen_rig.hpp"

namespace challenges {
namespace {

// The expected label is built from the lowest and highest total of 200 draws, which the ordered
// set keeps at its two ends. One generator with a fixed seed serves all levels in turn, so
// changing the number of requests also changes what later levels draw.
TEST(LevelLabelTest, EveryLevelShowsTheTotalsItDraws) {
  platform::PortableRandom random{7};
  platform::NullLog log;
  testing::ScreenRig rig{random, log};
  for (std::int32_t level = 0; level < Manager::LevelCount; ++level) {
    std::set<std::int32_t> totals;
    for (int request = 0; request < 200; ++request) {
      totals.insert(rig.Request(Bank::Game::CrusaderKings2, level).total);
    }
    const std::string expected = "Level " + std::to_string(level) + " · " +
                                 std::to_string(*totals.begin()) + "–" +
                                 std::to_string(*totals.rbegin()) + " points";
    EXPECT_EQ(display::LevelLabel(level), expected);
  }
  // Pins one label literally, since the loop's expectation moves along with the draws.
  EXPECT_EQ(display::LevelLabel(7), "Level 7 · 23–24 points");
}

// Each pair is a count and then its points. Only 1 takes the singular, so 0 reads "0 challenges (0
// points)", and the must-not part leaves out the word "challenges".
TEST(SummaryLineTest, KeepsPointsAndChallengesApart) {
  const struct {
    display::Summary summary;
    const char* line = nullptr;
  } cases[] = {
      {{24, {3, 9}, {5, 15}},
       "24 points · have to 3 challenges (9 points) · must not 5 (15 points)"},
      {{2, {1, 1}, {1, 1}}, "2 points · have to 1 challenge (1 point) · must not 1 (1 point)"},
      {{1, {0, 0}, {1, 1}}, "1 point · have to 0 challenges (0 points) · must not 1 (1 point)"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(display::SummaryLine(each.summary), each.line);
  }
}

TEST(SummaryLineTest, FiguresComeFromTheChallengesDealt) {
  Draw draw;
  draw.total = 7;
  draw.haveTo.challenges = {{"a", 3}, {"b", 1}};
  draw.mustNot.challenges = {{"c", 2}};
  // The total is added up from the lines, 3 + 1 + 2 = 6, and not taken from draw.total, which is
  // set to 7 to tell the two apart.
  EXPECT_EQ(display::Summarise(draw), (display::Summary{6, {2, 4}, {1, 2}}));
  // The spore flag alone empties the summary, although the challenges are still in the draw.
  draw.spore = true;
  EXPECT_EQ(display::Summarise(draw), display::Summary{});
}

// Leading zeros are accepted, but spaces, signs, hexadecimal and non-ASCII digits are not. The
// largest 64-bit value passes, and one more gives no seed instead of wrapping to 0.
TEST(ParseSeedTest, TakesPlainDecimalDigitsOnly) {
  const struct {
    const char* text = nullptr;
    std::optional<std::uint64_t> seed;
  } cases[] = {
      {"0", 0U},
      {"5", 5U},
      {"007", 7U},
      {"18446744073709551615", 18446744073709551615U},
      {"18446744073709551616", std::nullopt},
      {"", std::nullopt},
      {" 5 ", std::nullopt},
      {"+5", std::nullopt},
      {"-1", std::nullopt},
      {"5x", std::nullopt},
      {"0x10", std::nullopt},
      {"٣", std::nullopt},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(display::ParseSeed(each.text), each.seed) << '"' << each.text << '"';
  }
}

}  // namespace
}  // namespace challenges
