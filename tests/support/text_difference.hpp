#pragma once

// Says where two texts first differ, in words a failing test can print: the line, the column and
// both versions of that line.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace challenges::testing {

namespace detail {

/// The line of `text` that holds byte `offset`, without its line feed, cut to about 160 bytes
/// around the offset so that a one-line catalogue stays readable.
inline std::string LineAround(std::string_view text, std::size_t offset) {
  const std::size_t start = offset == 0 ? 0 : text.rfind('\n', offset - 1) + 1;
  const std::size_t end = std::min(text.find('\n', offset), text.size());
  constexpr std::size_t Context = 80;
  const std::size_t from = offset - start > Context ? offset - Context : start;
  const std::size_t to = end - offset > Context ? offset + Context : end;
  std::string line{text.substr(from, to - from)};
  if (from > start) {
    line.insert(0, "...");
  }
  if (to < end) {
    line += "...";
  }
  return line;
}

}  // namespace detail

/// Empty when the texts are equal; otherwise the first line (counted from 1) and column where
/// they part, and that line of each.
inline std::string FirstDifference(std::string_view expected, std::string_view actual) {
  const auto [atExpected, atActual] =
      std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  if (atExpected == expected.end() && atActual == actual.end()) {
    return "";
  }
  const auto offset = static_cast<std::size_t>(atExpected - expected.begin());
  const std::string_view before = expected.substr(0, offset);
  const std::size_t line =
      static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
  const std::size_t lineStart =
      before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  std::string report = "line " + std::to_string(line) + ", byte " +
                       std::to_string(offset - lineStart + 1) + " of the line:\n  expected: ";
  report += offset < expected.size() ? detail::LineAround(expected, offset) : "(end of text)";
  report += "\n  actual:   ";
  report += offset < actual.size() ? detail::LineAround(actual, offset) : "(end of text)";
  return report;
}

}  // namespace challenges::testing
