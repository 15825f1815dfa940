/*
 * Makes the titles, labels and figures shown beside a game, a level or a dealt set. Summarise
 * counts each side of a draw through FiguresOf, and SummaryLine puts the result into words, with
 * Points and Challenges choosing between singular and plural.
 */
#include "display/labels.hpp"

#include "generation/levels.hpp"

namespace challenges::display {

namespace {

/// "1 challenge" or "N challenges".
std::string Challenges(std::int32_t count) {
  return std::to_string(count) + (count == 1 ? " challenge" : " challenges");
}

/// The figures of one side of a request.
SideFigures FiguresOf(const SideDraw& side) {
  SideFigures figures;
  figures.challenges = static_cast<std::int32_t>(side.challenges.size());
  // A challenge is worth its tier in points, so tiers 1, 1 and 4 make 3 challenges and 6 points.
  for (const Challenge& challenge : side.challenges) {
    figures.points += challenge.tier;
  }
  return figures;
}

}  // namespace

std::string_view GameTitle(Bank::Game game) noexcept {
  const auto code = static_cast<std::int32_t>(game);
  // The code is checked before it serves as an index into the titles.
  return Bank::IsGame(code) ? Bank::Titles[static_cast<std::size_t>(code)] : std::string_view{};
}

std::string LevelLabel(std::int32_t level) {
  std::string label = "Level " + std::to_string(level);
  // A number that is no level has no range to look up, so its label stays at "Level" and the
  // number.
  if (IsLevel(level)) {
    const LevelRange& range = Levels[static_cast<std::size_t>(level)];
    label += " · ";
    label += std::to_string(range.lowest);
    label += "–";
    label += std::to_string(range.highest);
    label += " points";
  }
  return label;
}

Summary Summarise(const Draw& draw) {
  Summary summary;
  if (draw.spore) {
    return summary;
  }
  summary.haveTo = FiguresOf(draw.haveTo);
  summary.mustNot = FiguresOf(draw.mustNot);
  summary.points = summary.haveTo.points + summary.mustNot.points;
  return summary;
}

std::string SummaryLine(const Summary& summary) {
  std::string line = Points(summary.points);
  line += " · have to ";
  line += Challenges(summary.haveTo.challenges);
  line += " (";
  line += Points(summary.haveTo.points);
  line += ") · must not ";
  // The noun is left to the have-to side, so no singular is needed here: one challenge reads "must
  // not 1".
  line += std::to_string(summary.mustNot.challenges);
  line += " (";
  line += Points(summary.mustNot.points);
  line += ')';
  return line;
}

std::string Points(std::int32_t points) {
  return std::to_string(points) + (points == 1 ? " point" : " points");
}

}  // namespace challenges::display
