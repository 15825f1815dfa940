#pragma once

#include <string_view>

namespace challenges {

/// The comparison of the one-of-a-kind option: true when `a` and `b` are the same challenge but
/// for its number, as "Win 1 war" and "Win 4 wars" or "Move 1 time" and "Move 5 times".
///
/// Both texts split at blanks into the same number of words; at least one pair of words at the
/// same place are both numbers (ASCII digits only) and differ; every other pair is equal, except
/// that the word right after a number may be the other's word with "s" or "es" added (the plural
/// after a different count). Everything is compared exactly, case included.
[[nodiscard]] bool SameButForNumber(std::string_view a, std::string_view b) noexcept;

/// True when one of the lines of `lines` (a side's text: a line feed before each line) is the same
/// challenge as `candidate` but for its number.
[[nodiscard]] bool AnySameButForNumber(std::string_view lines, std::string_view candidate) noexcept;

}  // namespace challenges
