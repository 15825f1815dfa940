// Every game at every level, and at levels outside 0 to 7, for many seeds: the set of each request
// is valid, shows the request's label texts, and its share code, with marks, opens as the same set
// and is written again as the same code. CHALLENGES_SWEEP_SEEDS sets the number of seeds (2,000 by
// default). The lengths of the codes seen are printed, for docs/share-code.md.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/portable_random.hpp"
#include "sets/sets.hpp"
#include "support/screen_rig.hpp"
#include "support/sweep_seeds.hpp"

namespace challenges {
namespace {

constexpr std::array<std::int32_t, 11> Levels{0, 1, 2, 3, 4, 5, 6, 7, -1, 8, INT_MAX};

std::size_t Symbols(const std::string& code) {
  return static_cast<std::size_t>(
      std::count_if(code.begin(), code.end(), [](char c) { return c != '-'; }));
}

TEST(SetsSweepTest, EveryDealtSetIsValidShowsItsLabelsAndRoundTripsWithMarks) {
  platform::NullLog log;
  const std::optional<std::uint64_t> count = testing::SweepSeeds(2000);
  ASSERT_TRUE(count.has_value()) << testing::BadSweepSeeds();
  const std::uint64_t seeds = *count;
  std::vector<std::size_t> levelSevenLengths;
  std::size_t longest = 0;
  std::string longestCode;
  for (std::uint64_t seed = 0; seed < seeds; ++seed) {
    platform::PortableRandom random(seed);
    testing::ScreenRig rig{random, log};
    platform::PortableRandom marks(seed + 1);
    for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
      for (const std::int32_t level : Levels) {
        sets::ChallengeSet set = sets::FromDraw(rig.Request(code, level));
        const auto where = [&] {
          return "seed " + std::to_string(seed) + ", " +
                 std::string{Bank::GameNames[static_cast<std::size_t>(code)]} + ", level " +
                 std::to_string(level);
        };
        ASSERT_EQ(sets::HaveToText(set), rig.haveTo.text) << where();
        ASSERT_EQ(sets::MustNotText(set), rig.mustnt.text) << where();
        const std::optional<sets::Clash> clash = sets::FindClash(set);
        ASSERT_FALSE(clash.has_value()) << where() << ": " << clash->reason;

        for (sets::Line& line : set.haveTo) {
          line.marked = marks.Uniform(0, 2) == 1;
        }
        for (sets::Line& line : set.mustNot) {
          line.marked = marks.Uniform(0, 2) == 1;
        }
        const std::string shared = sets::EncodeShareCode(set);
        const auto opened = sets::DecodeShareCode(shared);
        ASSERT_TRUE(std::holds_alternative<sets::ChallengeSet>(opened))
            << where() << ": " << shared << ": " << std::get<sets::DecodeFailure>(opened).message;
        ASSERT_EQ(std::get<sets::ChallengeSet>(opened), set) << where() << ": " << shared;
        ASSERT_EQ(sets::EncodeShareCode(std::get<sets::ChallengeSet>(opened)), shared) << where();

        const std::size_t length = Symbols(shared);
        if (level == 7) {
          levelSevenLengths.push_back(length);
        }
        if (length > longest) {
          longest = length;
          longestCode = shared;
        }
      }
    }
  }
  std::sort(levelSevenLengths.begin(), levelSevenLengths.end());
  const std::size_t median = levelSevenLengths[levelSevenLengths.size() / 2];
  std::printf("level-7 codes: median %zu symbols, longest %zu; longest of all: %zu (%s)\n", median,
              levelSevenLengths.back(), longest, longestCode.c_str());
  EXPECT_LE(median, 30U);
  EXPECT_LE(longest, 56U);
}

}  // namespace
}  // namespace challenges
