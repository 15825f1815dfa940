#pragma once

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
