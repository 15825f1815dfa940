#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace challenges::display {

/// What a seed may be, in the words every front end's message uses.
inline constexpr std::string_view SeedValues = "a whole number from 0 to 18446744073709551615";

/// The one rule for a seed typed by a person, the same in every front end: ASCII digits only, with
/// nothing before or after them (no sign, no blanks), and no more than fits in 64 bits.
std::optional<std::uint64_t> ParseSeed(std::string_view text) noexcept;

}  // namespace challenges::display
