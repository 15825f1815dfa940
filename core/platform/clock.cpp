#include "platform/clock.hpp"

namespace challenges::platform {

DateTime DateTimeOfUnixTime(std::int64_t seconds) noexcept {
  constexpr std::int64_t SecondsADay = 86400;
  constexpr std::int64_t SecondsAnHour = 3600;
  constexpr std::int64_t SecondsAMinute = 60;
  // The second of its day, 0 to 86399, also for a moment before 1970.
  const std::int64_t ofDay = ((seconds % SecondsADay) + SecondsADay) % SecondsADay;
  return {DateOfUnixTime(seconds), static_cast<std::int32_t>(ofDay / SecondsAnHour),
          static_cast<std::int32_t>(ofDay % SecondsAnHour / SecondsAMinute),
          static_cast<std::int32_t>(ofDay % SecondsAMinute)};
}

}  // namespace challenges::platform
