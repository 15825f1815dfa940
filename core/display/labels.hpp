#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/bank.hpp"
#include "generation/draw.hpp"

namespace challenges::display {

/// What the front ends show beside the two texts, defined once so that every front end says the
/// same: the game list, the level list and the summary of a set.

/// The title of a game in the game list; empty for a code outside 0 to 7.
std::string_view GameTitle(Bank::Game game) noexcept;

/// The entry of a level in the level list, with its point range: "Level 3 · 11–13 points".
std::string LevelLabel(std::int32_t level);

/// How many challenges one side holds and what they are worth.
struct SideFigures {
  std::int32_t challenges = 0;
  std::int32_t points = 0;

  friend bool operator==(const SideFigures&, const SideFigures&) = default;
};

/// The figures of a dealt set: its points, and each side's challenges with their points. The
/// points are those of the challenges dealt, so the two sides always add up to the whole.
struct Summary {
  std::int32_t points = 0;
  SideFigures haveTo;
  SideFigures mustNot;

  friend bool operator==(const Summary&, const Summary&) = default;
};

/// The figures of a request's result; all zero for Spore, which deals nothing.
Summary Summarise(const Draw& draw);

/// The summary as one line, points and challenges kept apart so that neither reads as the other:
/// "24 points · have to 3 challenges (9 points) · must not 5 (15 points)".
std::string SummaryLine(const Summary& summary);

/// "1 point" or "N points".
std::string Points(std::int32_t points);

}  // namespace challenges::display
