#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace challenges::platform {

/// A day of the Gregorian calendar, on the standard library's calendar types: the one date of the
/// program, whether a clock told it, a user typed it or a stored text held it.
class Date {
 public:
  /// The first year and the last that a date is written and read with: four digits.
  static constexpr std::int32_t FirstYear = 1;
  static constexpr std::int32_t LastYear = 9999;

  /// 1970-01-01.
  constexpr Date() noexcept = default;
  /// The day of these numbers, as they are: Ok() tells whether they make a real day. A number
  /// beyond what the calendar types hold (a year beyond ±32767, a month or a day beyond 0 to 255)
  /// is held as the nearest they hold, so that Clamped still pulls it the right way.
  constexpr Date(std::int32_t year, std::int32_t month, std::int32_t day) noexcept
      : ymd{std::chrono::year{std::clamp(year, -MostYear, MostYear)},
            std::chrono::month{static_cast<unsigned>(std::clamp(month, 0, MostMonthOrDay))},
            std::chrono::day{static_cast<unsigned>(std::clamp(day, 0, MostMonthOrDay))}} {}
  constexpr explicit Date(std::chrono::year_month_day day) noexcept : ymd{day} {}
  constexpr explicit Date(std::chrono::sys_days day) noexcept : ymd{day} {}

  [[nodiscard]] constexpr std::int32_t Year() const noexcept {
    return static_cast<int>(ymd.year());
  }
  /// 1 to 12 for a real day.
  [[nodiscard]] constexpr std::int32_t Month() const noexcept {
    return static_cast<std::int32_t>(static_cast<unsigned>(ymd.month()));
  }
  /// 1 to the length of the month for a real day.
  [[nodiscard]] constexpr std::int32_t Day() const noexcept {
    return static_cast<std::int32_t>(static_cast<unsigned>(ymd.day()));
  }
  /// True for a real day.
  [[nodiscard]] constexpr bool Ok() const noexcept { return ymd.ok(); }
  [[nodiscard]] constexpr std::chrono::year_month_day YearMonthDay() const noexcept { return ymd; }

  /// The number of days of this date's month, 28 to 31; needs a month 1 to 12.
  [[nodiscard]] constexpr std::int32_t DaysInMonth() const noexcept {
    const std::chrono::year_month_day_last last{ymd.year(),
                                                std::chrono::month_day_last{ymd.month()}};
    return static_cast<std::int32_t>(static_cast<unsigned>(last.day()));
  }

  /// The real day nearest to this one, each number pulled into its range, years FirstYear to
  /// LastYear: a date that is written YYYY-MM-DD and read back.
  [[nodiscard]] constexpr Date Clamped() const noexcept {
    const Date month{std::clamp(Year(), FirstYear, LastYear), std::clamp(Month(), 1, MonthCount),
                     1};
    return {month.Year(), month.Month(), std::clamp(Day(), 1, month.DaysInMonth())};
  }

  friend constexpr bool operator==(const Date&, const Date&) noexcept = default;

 private:
  static constexpr std::int32_t MostYear = 32767;
  static constexpr std::int32_t MostMonthOrDay = 255;
  static constexpr std::int32_t MonthCount = 12;

  std::chrono::year_month_day ymd{std::chrono::year{1970}, std::chrono::January,
                                  std::chrono::day{1}};
};

/// Why a text is not a date.
struct DateFailure {
  std::string message;

  friend bool operator==(const DateFailure&, const DateFailure&) = default;
};

/// Reads a real day written strictly as YYYY-MM-DD (year 0001 to 9999); or says what is wrong,
/// quoting the text.
[[nodiscard]] std::variant<Date, DateFailure> ParseDate(std::string_view text);

/// The date written as YYYY-MM-DD.
[[nodiscard]] std::string FormatDate(Date date);

/// Appends `value`, which is not negative, with at least `width` digits, zeros in front: how the
/// numbers of a date and of a time of day are written.
void AppendPadded(std::string& text, std::int32_t value, std::size_t width);

/// The UTC date of a moment given in seconds since 1970-01-01 00:00 UTC.
[[nodiscard]] Date DateOfUnixTime(std::int64_t seconds) noexcept;

}  // namespace challenges::platform
