// Every game at every level, and at levels outside 0 to 7, for many seeds: each request must end
// and keep every rule. CHALLENGES_SWEEP_SEEDS sets the number of seeds (10,000 by default).

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/portable_random.hpp"
#include "support/fakes.hpp"
#include "support/invariants.hpp"
#include "support/screen_rig.hpp"
#include "support/sweep_seeds.hpp"

namespace challenges {
namespace {

constexpr std::array<std::int32_t, 11> Levels{0, 1, 2, 3, 4, 5, 6, 7, -1, 8, INT_MAX};

TEST(SweepTest, EveryGameLevelAndSeedKeepsEveryRule) {
  testing::LowestRandom unused;
  platform::NullLog log;
  const std::optional<std::uint64_t> count = testing::SweepSeeds(10000);
  ASSERT_TRUE(count.has_value()) << testing::BadSweepSeeds();
  const std::uint64_t seeds = *count;
  std::uint64_t requests = 0;
  for (std::uint64_t seed = 0; seed < seeds; ++seed) {
    platform::PortableRandom random(seed);
    testing::ScreenRig rig{random, log};
    const Bank& bank = Bank::Get(random, log);
    for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
      for (const std::int32_t level : Levels) {
        // The request first: the labels are read after it.
        const Draw& draw = rig.Request(code, level);
        const std::string fault =
            testing::CheckRequest(bank, draw, rig.haveTo.text, rig.mustnt.text);
        ASSERT_EQ(fault, "") << "seed " << seed << ", "
                             << Bank::GameNames[static_cast<std::size_t>(code)] << ", level "
                             << level;
        ++requests;
      }
    }
  }
  RecordProperty("requests", std::to_string(requests));
  std::printf("checked %llu requests\n", static_cast<unsigned long long>(requests));
}

}  // namespace
}  // namespace challenges
