#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace challenges::platform {

/// A moment in UTC, to the second, as the platform's clock tells it.
struct DateTime {
  std::int32_t year = 1970;
  /// 1 to 12.
  std::int32_t month = 1;
  /// 1 to the length of the month.
  std::int32_t day = 1;
  /// 0 to 23.
  std::int32_t hour = 0;
  /// 0 to 59.
  std::int32_t minute = 0;
  /// 0 to 59.
  std::int32_t second = 0;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

/// True for a leap year of the Gregorian calendar.
constexpr bool IsLeapYear(std::int32_t year) noexcept {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

/// The number of days of `month` (1 to 12) in `year`.
constexpr std::int32_t DaysInMonth(std::int32_t year, std::int32_t month) noexcept {
  constexpr std::array<std::int32_t, 12> Days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : Days[static_cast<std::size_t>(month - 1)];
}

/// The platform's clock: the core asks it for the time instead of asking the system.
class Clock {
 public:
  virtual ~Clock() = default;

  /// The current moment in UTC.
  virtual DateTime Now() = 0;

 protected:
  Clock() = default;
  Clock(const Clock&) = default;
  Clock& operator=(const Clock&) = default;
};

}  // namespace challenges::platform
