/*
 * Turns a finished draw into the stored form of a set, and that form back into text, scores and
 * marks. A line holds only numbers, so its text has to be looked up in the catalogue of the same
 * game. The overloads without a catalogue build one from the built-in game and do not look at
 * `pack`; a set of a pack game needs those that take its catalogue.
 */
#include "sets/challenge_set.hpp"

#include <numeric>

#include "generation/levels.hpp"
#include "generation/manager.hpp"
#include "sets/game_catalogue.hpp"
#include "sets/line_text.hpp"

namespace challenges::sets {

std::vector<Line>& ChallengeSet::Of(Side side) noexcept {
  return side == Side::HaveTo ? haveTo : mustNot;
}

const std::vector<Line>& ChallengeSet::Of(Side side) const noexcept {
  return side == Side::HaveTo ? haveTo : mustNot;
}

bool InCatalogue(Bank::Game game, Side side, const Line& line) noexcept {
  return GameCatalogue{game}.Contains(side, line);
}

std::string TextOf(Bank::Game game, Side side, const Line& line) {
  std::string text;
  // The tier chooses the row and the index the entry, with no range check here, so the line must
  // have passed InCatalogue.
  detail::AppendText(
      text, detail::RowOf(game, side, line.tier)[static_cast<std::size_t>(line.index)], line.pick);
  return text;
}

std::string TextOf(const GameCatalogue& catalogue, Side side, const Line& line) {
  std::string text;
  catalogue.AppendText(text, side, line);
  return text;
}

namespace {

std::string LabelText(const ChallengeSet& set, const GameCatalogue& catalogue, Side side) {
  if (catalogue.DrawsNothing()) {
    return std::string{catalogue.Message(side)};
  }
  std::string text{side == Side::HaveTo ? Manager::HaveToHeading : Manager::MustNotHeading};
  for (const Line& line : set.Of(side)) {
    // The break goes before each line, so the text never ends in one and an empty side is the
    // heading alone.
    text += '\n';
    catalogue.AppendText(text, side, line);
  }
  return text;
}

}  // namespace

std::string HaveToText(const ChallengeSet& set) {
  return LabelText(set, GameCatalogue{set.game}, Side::HaveTo);
}

std::string MustNotText(const ChallengeSet& set) {
  return LabelText(set, GameCatalogue{set.game}, Side::MustNot);
}

std::string HaveToText(const ChallengeSet& set, const GameCatalogue& catalogue) {
  return LabelText(set, catalogue, Side::HaveTo);
}

std::string MustNotText(const ChallengeSet& set, const GameCatalogue& catalogue) {
  return LabelText(set, catalogue, Side::MustNot);
}

ChallengeSet FromDraw(const Draw& draw, const GameCatalogue& catalogue) {
  ChallengeSet set = FromDraw(draw);
  // A Bank::Game cannot name a game of a pack, so both fields are taken from the catalogue instead
  // of the draw.
  set.game = catalogue.BuiltIn();
  set.pack = catalogue.Ref();
  return set;
}

ChallengeSet FromDraw(const Draw& draw) {
  ChallengeSet set;
  set.game = draw.game;
  // Every level outside the range is stored as the same value: 9 becomes -1.
  set.level = IsLevel(draw.difficulty) ? draw.difficulty : OtherLevel;
  if (draw.spore) {
    return set;
  }
  // Tier, index and pick are copied as drawn. The one-of-a-kind flag is not set here and stays
  // false until the caller sets it.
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
  // With have-to lines of 1 (done) and 3 (open) and must-not lines of 2 (unbroken) and 4 (broken),
  // earned is 1 + 2 = 3 of 10. A set without marks already earns all its must-not points.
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
