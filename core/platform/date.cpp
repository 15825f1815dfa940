/*
 * Converts dates to and from text, and Unix seconds to a date. ParseDate tests the form, then
 * year, month and day, and stops at the first failure, so its message names one fault. FormatDate
 * pads each number to its fixed width, so a date that ParseDate accepted is written back as the
 * same text.
 */
#include "platform/date.hpp"

#include <array>

namespace challenges::platform {

namespace {

constexpr std::array<std::string_view, 12> MonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

/// "YYYY-MM-DD".
constexpr std::size_t DateLength = 10;

/// `text` in typographic quotes, as the messages about it start.
std::string Quoted(std::string_view text) {
  return "\u201c" + std::string{text} + "\u201d";
}

}  // namespace

std::variant<Date, DateFailure> ParseDate(std::string_view text) {
  const auto digit = [&](std::size_t at) { return text[at] >= '0' && text[at] <= '9'; };
  // The length is tested first, as the indexing after it needs all ten characters.
  if (text.size() != DateLength || text[4] != '-' || text[7] != '-' || !digit(0) || !digit(1) ||
      !digit(2) || !digit(3) || !digit(5) || !digit(6) || !digit(8) || !digit(9)) {
    return DateFailure{Quoted(text) + " is not a date written YYYY-MM-DD"};
  }
  const auto number = [&](std::size_t at, std::size_t count) {
    std::int32_t value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const Date date{number(0, 4), number(5, 2), number(8, 2)};
  if (date.Year() < Date::FirstYear) {
    return DateFailure{Quoted(text) + ": the year must be 0001 to 9999"};
  }
  if (!date.YearMonthDay().month().ok()) {
    return DateFailure{Quoted(text) + ": the month must be 01 to 12"};
  }
  // Only the day can be wrong by now, and the month is a valid index: 2023-02-29 gives "February
  // 2023 has days 01 to 28".
  if (!date.Ok()) {
    return DateFailure{Quoted(text) + ": " +
                       std::string{MonthNames[static_cast<std::size_t>(date.Month() - 1)]} + " " +
                       std::to_string(date.Year()) + " has days 01 to " +
                       std::to_string(date.DaysInMonth())};
  }
  return date;
}

std::string FormatDate(Date date) {
  std::string text;
  text.reserve(DateLength);
  AppendPadded(text, date.Year(), 4);
  text += '-';
  AppendPadded(text, date.Month(), 2);
  text += '-';
  AppendPadded(text, date.Day(), 2);
  return text;
}

void AppendPadded(std::string& text, std::int32_t value, std::size_t width) {
  const std::string digits = std::to_string(value);
  // Compared before subtracting, because the unsigned difference would wrap for a number longer
  // than `width`.
  text.append(width > digits.size() ? width - digits.size() : 0, '0');
  text += digits;
}

Date DateOfUnixTime(std::int64_t seconds) noexcept {
  using std::chrono::sys_seconds;
  // floor rounds towards the past: -1 gives 1969-12-31, where a truncating cast would give
  // 1970-01-01.
  return Date{std::chrono::floor<std::chrono::days>(sys_seconds{std::chrono::seconds{seconds}})};
}

}  // namespace challenges::platform
