#include "sets/challenge_set.hpp"

#include <numeric>

#include "generation/levels.hpp"
#include "generation/manager.hpp"
#include "sets/line_text.hpp"

namespace challenges::sets {

std::vector<Line>& ChallengeSet::Of(Side side) noexcept {
  return side == Side::HaveTo ? haveTo : mustNot;
}

const std::vector<Line>& ChallengeSet::Of(Side side) const noexcept {
  return side == Side::HaveTo ? haveTo : mustNot;
}

bool InCatalogue(Bank::Game game, Side side, const Line& line) noexcept {
  const std::span<const catalogue::Entry> row = detail::RowOf(game, side, line.tier);
  if (line.index < 0 || static_cast<std::size_t>(line.index) >= row.size()) {
    return false;
  }
  const std::int32_t picks = detail::PickCount(row[static_cast<std::size_t>(line.index)]);
  return picks == 0 ? line.pick == -1 : line.pick >= 0 && line.pick < picks;
}

std::string TextOf(Bank::Game game, Side side, const Line& line) {
  std::string text;
  detail::AppendText(
      text, detail::RowOf(game, side, line.tier)[static_cast<std::size_t>(line.index)], line.pick);
  return text;
}

namespace {

std::string LabelText(const ChallengeSet& set, Side side) {
  if (set.game == Bank::Game::Spore) {
    return std::string{side == Side::HaveTo ? Manager::SporeHaveTo : Manager::SporeMustNot};
  }
  std::string text{side == Side::HaveTo ? Manager::HaveToHeading : Manager::MustNotHeading};
  for (const Line& line : set.Of(side)) {
    text += '\n';
    text += TextOf(set.game, side, line);
  }
  return text;
}

}  // namespace

std::string HaveToText(const ChallengeSet& set) {
  return LabelText(set, Side::HaveTo);
}

std::string MustNotText(const ChallengeSet& set) {
  return LabelText(set, Side::MustNot);
}

ChallengeSet FromDraw(const Draw& draw) {
  ChallengeSet set;
  set.game = draw.game;
  set.level = IsLevel(draw.difficulty) ? draw.difficulty : OtherLevel;
  if (draw.spore) {
    return set;
  }
  const auto lines = [](const SideDraw& side) {
    std::vector<Line> result;
    result.reserve(side.challenges.size());
    for (const Challenge& challenge : side.challenges) {
      result.push_back({challenge.tier, challenge.index, challenge.pick, false});
    }
    return result;
  };
  set.haveTo = lines(draw.haveTo);
  set.mustNot = lines(draw.mustNot);
  return set;
}

std::int32_t PointsOf(const std::vector<Line>& lines) noexcept {
  return std::accumulate(lines.begin(), lines.end(), std::int32_t{0},
                         [](std::int32_t sum, const Line& line) { return sum + line.tier; });
}

Score ScoreOf(const ChallengeSet& set) noexcept {
  Score score;
  for (const Line& line : set.haveTo) {
    score.earned += line.marked ? line.tier : 0;
  }
  for (const Line& line : set.mustNot) {
    score.earned += line.marked ? 0 : line.tier;
  }
  score.total = PointsOf(set.haveTo) + PointsOf(set.mustNot);
  return score;
}

bool ToggleMark(ChallengeSet& set, Side side, std::size_t line) noexcept {
  std::vector<Line>& lines = set.Of(side);
  if (line >= lines.size()) {
    return false;
  }
  lines[line].marked = !lines[line].marked;
  return true;
}

}  // namespace challenges::sets
