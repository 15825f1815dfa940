#pragma once

#include <cstdint>

#include "platform/date.hpp"

namespace challenges::platform {

/// A moment in UTC, to the second, as the platform's clock tells it: a day and a time on it.
struct DateTime {
  constexpr DateTime() noexcept = default;
  /// The moment of these numbers, as the clock tells them; RunsText::Clamped pulls one out of its
  /// range into it.
  constexpr DateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hours,
                     std::int32_t minutes, std::int32_t seconds) noexcept
      : DateTime(Date{year, month, day}, hours, minutes, seconds) {}
  constexpr DateTime(Date day, std::int32_t hours, std::int32_t minutes,
                     std::int32_t seconds) noexcept
      : date(day), hour(hours), minute(minutes), second(seconds) {}

  Date date{};
  /// 0 to 23.
  std::int32_t hour = 0;
  /// 0 to 59.
  std::int32_t minute = 0;
  /// 0 to 59.
  std::int32_t second = 0;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

/// The UTC moment of `seconds` since 1970-01-01 00:00 UTC, as a clock that counts seconds tells
/// it (a moment before 1970 too).
[[nodiscard]] DateTime DateTimeOfUnixTime(std::int64_t seconds) noexcept;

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
