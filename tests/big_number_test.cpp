/*
 * Tests the big number's arithmetic, bit access and upper limit. Results are mostly checked as
 * decimal text, which Decimal produces through the number's own division, so a broken DivideBy
 * would show in nearly every test.
 */
#include "sets/big_number.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace challenges::sets {
namespace {

/// The decimal digits of a number, which the division takes apart.
std::string Decimal(BigNumber number) {
  // Division yields the lowest digit first, hence the reversal at the end. The loop runs once even
  // for zero, giving "0", and the by-value parameter keeps the caller's number intact.
  std::string digits;
  do {
    digits += static_cast<char>('0' + number.DivideBy(10));
  } while (!number.IsZero());
  std::reverse(digits.begin(), digits.end());
  return digits;
}

TEST(BigNumberTest, MultipliesAddsAndDividesAcrossLimbs) {
  BigNumber number;
  EXPECT_TRUE(number.IsZero());
  EXPECT_EQ(Decimal(number), "0");
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(number.MultiplyAdd(2, 0) || number.IsZero());
  }
  EXPECT_TRUE(number.IsZero()) << "zero times anything stays zero";
  // Zero times one plus one makes 1, the start for the hundred doublings.
  ASSERT_TRUE(number.MultiplyAdd(1, 1));
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(number.MultiplyAdd(2, 0));
  }
  EXPECT_EQ(Decimal(number), "1267650600228229401496703205376");  // 2^100
  // The largest 32-bit factor and addend together, so that carries run through the limbs: 2^100 *
  // (2^32 - 1) + (2^32 - 1).
  ASSERT_TRUE(number.MultiplyAdd(4294967295U, 4294967295U));
  EXPECT_EQ(Decimal(number), "5444517869467364815185764317415883145215");
  // DivideBy returns the remainder and leaves the quotient in the number, which the next line
  // checks.
  EXPECT_EQ(number.DivideBy(1021), 402U);
  EXPECT_EQ(Decimal(number), "5332534641985665832699083562601256753");
}

TEST(BigNumberTest, SetsAndReadsItsBitsAcrossLimbs) {
  struct Case {
    std::vector<std::uint8_t> digits;  // base 32, highest first
    std::string decimal;
    std::size_t bitLength;
    std::vector<std::pair<std::size_t, std::uint32_t>> bitsAt;
  };
  // BitsAt reads 32 bits upwards from a position, with zeros past the top. For 2^100, position 96
  // gives 2^4 = 16, and position 70 gives bit 30, read across a limb boundary. Leading zero digits
  // do not add to the bit length: {0, 0, 7} has 3 bits.
  const std::vector<Case> cases{
      {{}, "0", 0, {{0, 0U}, {40, 0U}}},
      {{0, 0, 7}, "7", 3, {{0, 7U}, {1, 3U}, {3, 0U}}},
      // 2^100: a one and twenty zeros.
      {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "1267650600228229401496703205376",
       101,
       {{0, 0U}, {96, 16U}, {100, 1U}, {101, 0U}, {70, 0x40000000U}}},
      // 2^65 - 1, thirteen symbols of five ones.
      {std::vector<std::uint8_t>(13, 31),
       "36893488147419103231",
       65,
       {{0, 0xFFFFFFFFU}, {33, 0xFFFFFFFFU}, {40, 0x1FFFFFFU}, {64, 1U}, {65, 0U}}},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.decimal);
    BigNumber number;
    ASSERT_TRUE(number.MultiplyAdd(1, 12345));  // setting replaces what was there
    // Five bits per digit, matching base 32.
    number.SetDigits(one.digits, 5);
    EXPECT_EQ(number.BitLength(), one.bitLength);
    for (const auto& [position, bits] : one.bitsAt) {
      EXPECT_EQ(number.BitsAt(position), bits) << position;
    }
    EXPECT_EQ(Decimal(number), one.decimal);
  }
}

TEST(BigNumberTest, RefusesToGrowPastItsLimbs) {
  BigNumber number;
  ASSERT_TRUE(number.MultiplyAdd(1, 1));
  // Starting from 1, this many doublings leave only the topmost bit set, so one more would need a
  // bit beyond the last limb.
  for (std::size_t i = 0; i < 32 * BigNumber::LimbCount - 1; ++i) {
    ASSERT_TRUE(number.MultiplyAdd(2, 0)) << i;
  }
  EXPECT_FALSE(number.MultiplyAdd(2, 0));
}

}  // namespace
}  // namespace challenges::sets
