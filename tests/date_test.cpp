#include "platform/date.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>
#include <variant>
#include <vector>

namespace challenges::platform {
namespace {

TEST(DateTest, PullsAnyNumbersToTheNearestDayThatReadsBack) {
  constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t Least = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int32_t year;
    std::int32_t month;
    std::int32_t day;
    std::string_view clamped;
  };
  const std::vector<Case> cases{
      {2026, 12, 23, "2026-12-23"},
      {2000, 2, 30, "2000-02-29"},
      {2100, 2, 29, "2100-02-28"},
      {0, 0, 0, "0001-01-01"},
      {10000, 13, 32, "9999-12-31"},
      // Beyond what the calendar types hold, a number still pulls the right way: a year of
      // 1900 + 65536 or a month of 256 + 2 must not wrap round to 1900 or to February.
      {1900 + 65536, 2, 29, "9999-02-28"},
      {2024, 256 + 2, 29, "2024-12-29"},
      {2024, 2, 256 + 1, "2024-02-29"},
      {-40000, -1, -1, "0001-01-01"},
      {Most, Least, Most, "9999-01-31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clamped);
    const Date date = Date{c.year, c.month, c.day}.Clamped();
    EXPECT_TRUE(date.Ok());
    EXPECT_EQ(FormatDate(date), c.clamped);
    const auto read = ParseDate(FormatDate(date));
    ASSERT_TRUE(std::holds_alternative<Date>(read));
    EXPECT_EQ(std::get<Date>(read), date);
  }
  EXPECT_FALSE((Date{2026, 2, 29}.Ok()));
  EXPECT_EQ(FormatDate(Date{}), "1970-01-01");
}

}  // namespace
}  // namespace challenges::platform
