/*
 * Reads a typed seed strictly, giving nothing for text that is not wholly a number in range.
 */
#include "display/seed_text.hpp"

#include <algorithm>
#include <charconv>

namespace challenges::display {

std::optional<std::uint64_t> ParseSeed(std::string_view text) noexcept {
  // The empty text needs its own test, because all_of is true for an empty range.
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, fault] = std::from_chars(text.data(), end, value);
  // Digits alone can still be too large: 18446744073709551616 ends here.
  if (fault != std::errc{} || stop != end) {
    return std::nullopt;
  }
  return value;
}

}  // namespace challenges::display
