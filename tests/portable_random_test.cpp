#include "platform/portable_random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace challenges::platform {
namespace {

TEST(PortableRandomTest, SeedGivesAFixedSequence) {
  // Pinned outputs: a seed must replay the same values with every compiler and platform.
  PortableRandom zero(0);
  const std::array<std::uint64_t, 3> fromZero{zero.Next(), zero.Next(), zero.Next()};
  EXPECT_EQ(fromZero, (std::array<std::uint64_t, 3>{0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL,
                                                    0x1a5f849d4933e6e0ULL}));
  PortableRandom draws(12345);
  std::vector<std::int32_t> values;
  values.reserve(8);
  for (int i = 0; i < 8; ++i) {
    values.push_back(draws.Uniform(0, 1000));
  }
  EXPECT_EQ(values, (std::vector<std::int32_t>{743, 130, 963, 48, 555, 10, 159, 295}));
}

TEST(PortableRandomTest, DifferentSeedsGiveDifferentSequences) {
  PortableRandom a(1);
  PortableRandom b(2);
  EXPECT_NE(a.Next(), b.Next());
}

TEST(PortableRandomTest, UniformStaysInsideItsRange) {
  PortableRandom random(7);
  struct Range {
    std::int32_t low;
    std::int32_t high;
  };
  constexpr std::array<Range, 6> ranges{
      {{0, 1},
       {1, 5},
       {-3, 3},
       {23, 25},
       {0, 1000},
       {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}}};
  for (const Range& range : ranges) {
    for (int i = 0; i < 2000; ++i) {
      const std::int32_t value = random.Uniform(range.low, range.high);
      ASSERT_GE(value, range.low);
      ASSERT_LT(value, range.high);
    }
  }
}

TEST(PortableRandomTest, EmptyRangeGivesItsLowerEnd) {
  PortableRandom random(7);
  EXPECT_EQ(random.Uniform(5, 5), 5);
  EXPECT_EQ(random.Uniform(5, 4), 5);
}

// A bound of about two thirds of 2^32 makes both common shortcuts visibly uneven. Reducing a
// 32-bit value modulo it hits [0, 2^32 - bound), the lower half of the values, twice as often as
// the upper half: 2/3 of the draws instead of 1/2. Multiplying without rejecting gives the even
// values two products each and the odd ones one: 2/3 of the draws even. Lemire's rejection keeps
// both at 1/2. 30,000 seeded draws hold a fair draw within 10 standard deviations of 1/2 at
// ±0.03, while either shortcut misses it by 0.17.
TEST(PortableRandomTest, BoundedDrawIsEven) {
  constexpr std::uint32_t bound = 2863311531U;  // the next whole number above 2^33 / 3
  constexpr int draws = 30000;
  PortableRandom random(99);
  int lowerHalf = 0;
  int even = 0;
  for (int i = 0; i < draws; ++i) {
    const std::uint32_t value = random.Below(bound);
    ASSERT_LT(value, bound);
    lowerHalf += value < bound / 2 ? 1 : 0;
    even += value % 2 == 0 ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<double>(lowerHalf) / draws, 0.5, 0.03) << "the lower half is favoured";
  EXPECT_NEAR(static_cast<double>(even) / draws, 0.5, 0.03) << "even values are favoured";
}

// Pins the rejection itself: seed 3 rejects twice in its third draw at this bound, so the third
// value comes from the generator's fifth output and six draws use eight outputs. Another way of
// rejecting, even an unbiased one, would change what a seed gives.
TEST(PortableRandomTest, BoundedDrawRejectsAsLemireDoes) {
  constexpr std::uint32_t bound = 2863311531U;
  PortableRandom random(3);
  std::vector<std::uint32_t> values;
  values.reserve(6);
  for (int i = 0; i < 6; ++i) {
    values.push_back(random.Below(bound));
  }
  EXPECT_EQ(values, (std::vector<std::uint32_t>{1977512593U, 1834182982U, 1215749556U, 1143915945U,
                                                601775395U, 2048913216U}));
  PortableRandom outputs(3);
  for (int i = 0; i < 8; ++i) {
    outputs.Next();
  }
  EXPECT_EQ(random.Next(), outputs.Next());
}

}  // namespace
}  // namespace challenges::platform
