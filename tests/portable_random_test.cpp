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

TEST(PortableRandomTest, BoundedDrawIsEven) {
  // Seeded, so the counts are fixed; an even draw keeps each within 3 % of its share.
  PortableRandom random(99);
  constexpr std::uint32_t bound = 7;
  constexpr int perValue = 20000;
  std::array<int, bound> counts{};
  for (int i = 0; i < static_cast<int>(bound) * perValue; ++i) {
    ++counts[random.Below(bound)];
  }
  for (const int count : counts) {
    EXPECT_NEAR(count, perValue, perValue * 0.03);
  }
}

}  // namespace
}  // namespace challenges::platform
