#include "sets/big_number.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace challenges::sets {
namespace {

/// The decimal digits of a number, which the division takes apart.
std::string Decimal(BigNumber number) {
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
  ASSERT_TRUE(number.MultiplyAdd(1, 1));
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(number.MultiplyAdd(2, 0));
  }
  EXPECT_EQ(Decimal(number), "1267650600228229401496703205376");  // 2^100
  ASSERT_TRUE(number.MultiplyAdd(4294967295U, 4294967295U));
  EXPECT_EQ(Decimal(number), "5444517869467364815185764317415883145215");
  EXPECT_EQ(number.DivideBy(1021), 402U);
  EXPECT_EQ(Decimal(number), "5332534641985665832699083562601256753");
}

TEST(BigNumberTest, RefusesToGrowPastItsLimbs) {
  BigNumber number;
  ASSERT_TRUE(number.MultiplyAdd(1, 1));
  for (std::size_t i = 0; i < 32 * BigNumber::LimbCount - 1; ++i) {
    ASSERT_TRUE(number.MultiplyAdd(2, 0)) << i;
  }
  EXPECT_FALSE(number.MultiplyAdd(2, 0));
}

}  // namespace
}  // namespace challenges::sets
