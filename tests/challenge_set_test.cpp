/*
 * Checks that a challenge set needs only places in the catalogue, and that its texts, its validity
 * and its score follow from them. A line is written as tier, index in the row, pick and mark, with
 * -1 for a text that has no fill-in. Sets are made from a draw or written out by hand, and marks
 * are then toggled in place to see the score move.
 */
#include "sets/challenge_set.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generation/draw.hpp"

namespace challenges::sets {
namespace {

using Game = Bank::Game;

TEST(ChallengeSetTest, TextsFollowFromTheLinesAlone) {
  struct Case {
    Game game;
    Side side;
    Line line;
    std::string_view text;
  };
  // Tier and index start from 1 and 0: {1, 1, 9} is the second easy entry, and pick 9 is the tenth
  // skill, Handiness. The marked line shows that a mark adds nothing to the text.
  const std::vector<Case> cases{
      {Game::TheSims3, Side::HaveTo, {1, 0, -1, false}, "Donate 500 simoleons"},
      {Game::TheSims3, Side::HaveTo, {1, 1, 9, false}, "Achieve level 6 in Handiness"},
      {Game::TheSims3, Side::HaveTo, {3, 2, 0, false}, "Master the Athletic job"},
      {Game::MnBWarband, Side::HaveTo, {1, 2, 23, true}, "Upgrade Trade to level 35"},
      {Game::Civilization6, Side::MustNot, {4, 1, 8, false}, "Build warriors of Future age"},
      {Game::TheSims2, Side::MustNot, {3, 22, -1, false}, "Satisfy your Sim\u2019s needs"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(InCatalogue(c.game, c.side, c.line)) << c.text;
    EXPECT_EQ(TextOf(c.game, c.side, c.line), c.text);
  }
}

TEST(ChallengeSetTest, LinesOutsideTheCatalogueAreKnownAsSuch) {
  struct Case {
    Game game;
    Side side;
    Line line;
  };
  // Each line breaks one rule at a time, most of them by a single step, so a check that is off by
  // one shows up here.
  const std::vector<Case> cases{
      {Game::TheSims3, Side::HaveTo, {0, 0, -1, false}},   // no tier 0
      {Game::TheSims3, Side::HaveTo, {5, 0, -1, false}},   // no tier 5
      {Game::TheSims3, Side::HaveTo, {1, -1, -1, false}},  // before the row
      {Game::TheSims3, Side::MustNot, {4, 4, -1, false}},  // past the end of its row of 4
      {Game::TheSims3, Side::HaveTo, {1, 1, -1, false}},   // fill-in without a pick
      {Game::TheSims3, Side::HaveTo, {1, 1, 10, false}},   // past its option set of 10
      {Game::TheSims3, Side::HaveTo, {1, 0, 0, false}},    // a pick for a fixed text
      {Game::Spore, Side::HaveTo, {1, 0, -1, false}},      // Spore's placeholders
      {static_cast<Game>(9), Side::HaveTo, {1, 0, -1, false}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(InCatalogue(c.game, c.side, c.line))
        << static_cast<int>(c.game) << " " << c.line.tier << " " << c.line.index << " "
        << c.line.pick;
  }
}

TEST(ChallengeSetTest, FromDrawKeepsEachChallengesPlaceAndShowsTheRequestsTexts) {
  Draw draw;
  draw.game = Game::CrusaderKings2;
  draw.difficulty = 1;
  // The numbers after the text are the tier, the index and the pick, so {"Have 2 sons", 1, 5, -1}
  // must become the line {1, 5, -1, false}, unmarked.
  draw.haveTo.challenges = {{"Have 2 sons", 1, 5, -1}, {"Win 2 wars", 2, 1, -1}};
  draw.mustNot.challenges = {{"Plot", 2, 0, -1}};
  const ChallengeSet set = FromDraw(draw);
  EXPECT_EQ(
      set,
      (ChallengeSet{
          Game::CrusaderKings2, 1, {{1, 5, -1, false}, {2, 1, -1, false}}, {{2, 0, -1, false}}}));
  EXPECT_EQ(HaveToText(set), "HAVE TO:\nHave 2 sons\nWin 2 wars");
  EXPECT_EQ(MustNotText(set), "MUST NOT:\nPlot");

  // A difficulty of 8 is not kept as a number: the set's level becomes OtherLevel.
  draw.difficulty = 8;
  EXPECT_EQ(FromDraw(draw).level, OtherLevel);

  Draw spore;
  spore.game = Game::Spore;
  spore.spore = true;
  const ChallengeSet sporeSet = FromDraw(spore);
  // A Spore draw gives a set without lines, and the two messages then come from the set's game.
  EXPECT_TRUE(sporeSet.haveTo.empty() && sporeSet.mustNot.empty());
  EXPECT_EQ(HaveToText(sporeSet), "Please, choose another game");
  EXPECT_EQ(MustNotText(sporeSet), "Challenges in this one aren't ready yet");
}

TEST(ChallengeSetTest, ScoreCountsDoneHaveToAndKeptMustNotPoints) {
  ChallengeSet set{Game::CrusaderKings2,
                   1,
                   {{1, 5, -1, false}, {2, 1, -1, false}},
                   {{2, 0, -1, false}, {1, 0, -1, false}}};
  // A line is worth its tier in points. No have-to line is done, so only the kept must-not lines
  // count, 2 + 1 = 3, out of 1 + 2 + 2 + 1 = 6.
  EXPECT_EQ(ScoreOf(set), (Score{3, 6})) << "nothing done, nothing broken";
  ASSERT_TRUE(ToggleMark(set, Side::HaveTo, 1));
  // Marking the second have-to line, of tier 2, adds its points: 3 + 2 = 5.
  EXPECT_EQ(ScoreOf(set), (Score{5, 6}));
  ASSERT_TRUE(ToggleMark(set, Side::MustNot, 0));
  // A mark means the opposite on this side: the broken tier 2 line takes its points away, 5 - 2 =
  // 3.
  EXPECT_EQ(ScoreOf(set), (Score{3, 6})) << "a broken must-not line earns nothing";
  ASSERT_TRUE(ToggleMark(set, Side::HaveTo, 1));
  EXPECT_FALSE(set.haveTo[1].marked);
  // The side has two lines, so index 2 is refused and the set stays as it was. The score of 1
  // below is the one must-not line still kept, after the have-to mark was toggled off again.
  EXPECT_FALSE(ToggleMark(set, Side::MustNot, 2));
  EXPECT_EQ(ScoreOf(set), (Score{1, 6}));
  EXPECT_EQ(ScoreOf(ChallengeSet{Game::Spore, 0, {}, {}}), (Score{0, 0}));
}

}  // namespace
}  // namespace challenges::sets
