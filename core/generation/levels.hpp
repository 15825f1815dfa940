#pragma once

#include <array>
#include <cstdint>

namespace challenges {

/// The totals one difficulty level can draw: every value from `lowest` to `highest`, each equally
/// likely.
struct LevelRange {
  std::int32_t lowest = 0;
  std::int32_t highest = 0;
};

/// The difficulty levels with a total of their own, by level. Each level's range starts three
/// points above the one before; level 7 stops one short of the pattern, at 24.
inline constexpr std::array<LevelRange, 8> Levels{{
    {2, 4},
    {5, 7},
    {8, 10},
    {11, 13},
    {14, 16},
    {17, 19},
    {20, 22},
    {23, 24},
}};

/// True for the levels 0 to 7; any other level draws no total and gives one point per side.
constexpr bool IsLevel(std::int32_t level) noexcept {
  return level >= 0 && level < static_cast<std::int32_t>(Levels.size());
}

}  // namespace challenges
