// The run's catalogue is built once, on first use. This binary holds a single test so that the
// catalogue is still unbuilt when it begins.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/bank.hpp"
#include "generation/manager.hpp"
#include "platform/portable_random.hpp"
#include "support/fakes.hpp"
#include "support/screen_rig.hpp"

namespace challenges {
namespace {

using Game = Bank::Game;

TEST(BankLifecycleTest, CatalogueIsBuiltOnceByTheFirstDrawingAttempt) {
  platform::PortableRandom source(2024);
  testing::RecordingRandom random(source);
  testing::RecordingLog log;
  testing::ScreenRig rig{random, log};

  // Spore draws nothing and leaves the catalogue unbuilt, however often it is asked for.
  for (int request = 0; request < 3; ++request) {
    rig.Request(Game::Spore, 7);
  }
  EXPECT_TRUE(random.ranges.empty());
  EXPECT_TRUE(log.lines.empty());

  // The first request for another game builds it after the first attempt has drawn its tier and
  // its deduction number, and before it draws the candidate.
  rig.Request(Game::CrusaderKings2, 0);
  ASSERT_EQ(log.lines.size(), 31U);
  const auto firstDeduction = std::find(random.ranges.begin(), random.ranges.end(),
                                        testing::DrawRange{0, Manager::DeductionOdds});
  ASSERT_NE(firstDeduction, random.ranges.end());
  const auto picksBegin = firstDeduction + 1;
  for (std::size_t k = 0; k < log.lines.size(); ++k) {
    const testing::DrawRange pick = picksBegin[static_cast<std::ptrdiff_t>(k)];
    EXPECT_EQ(pick.low, 0);
    EXPECT_EQ(
        log.lines[k],
        "Option set " + std::to_string(pick.high) + " " +
            std::to_string(
                random.values[static_cast<std::size_t>(picksBegin - random.ranges.begin()) + k]));
  }
  const auto candidate = picksBegin + 31;
  ASSERT_NE(candidate, random.ranges.end());
  EXPECT_EQ(candidate->high, 11) << "the candidate is drawn from CrusaderKings2's easy row";

  // Later requests and calls use the same catalogue and pick nothing more.
  testing::LowestRandom other;
  const Bank& bank = Bank::Get(other, log);
  const std::string skill = bank.easyHaveTo[0][1];
  for (std::int32_t level = 0; level < 8; ++level) {
    rig.Request(Game::CrusaderKings2, level);
  }
  EXPECT_EQ(log.lines.size(), 31U);
  EXPECT_EQ(other.draws, 0U);
  EXPECT_EQ(&Bank::Get(other, log), &bank);
  EXPECT_EQ(bank.easyHaveTo[0][1], skill);
}

}  // namespace
}  // namespace challenges
