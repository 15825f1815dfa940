/*
 * Checks that a reroll swaps one line of a set for another entry of its row that clashes with
 * nothing, and that it leaves the set alone and gives a reason when there is none. Fitting works
 * out the allowed entries by trying each one, which gives the tests an answer to hold Reroll
 * against. Seeded generators cover many sets and the evenness of the draw, and a scripted one
 * fixes single picks. The last test drives RerolledAway, which passes over texts already rolled
 * away and has to be told of a deal, so that its records follow the kept lines.
 */
#include "sets/reroll.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue_data.hpp"
#include "platform/portable_random.hpp"
#include "sets/deal.hpp"
#include "sets/rerolled_away.hpp"
#include "sets/set_validity.hpp"
#include "support/fakes.hpp"
#include "support/set_rig.hpp"

namespace challenges::sets {
namespace {

using Game = Bank::Game;

using testing::Running;

/// The set a request for `game` and `level` deals with `seed`, some lines marked.
ChallengeSet Dealt(Game game, std::int32_t level, std::uint64_t seed) {
  ChallengeSet set = testing::Dealt(game, level, seed);
  for (std::size_t i = 0; i < set.haveTo.size(); i += 2) {
    set.haveTo[i].marked = true;
  }
  for (std::size_t i = 1; i < set.mustNot.size(); i += 2) {
    set.mustNot[i].marked = true;
  }
  return set;
}

/// The entries that may replace a line: the others of its row, with the running picks, that keep
/// the set valid in its place. Found the slow way, one whole validity check each.
std::set<std::int32_t> Fitting(const ChallengeSet& set, Side side, std::size_t line) {
  const Line& replaced = set.Of(side)[line];
  std::set<std::int32_t> fitting;
  const auto entries =
      static_cast<std::int32_t>(catalogue::Row(set.game, side, replaced.tier).size());
  for (std::int32_t index = 0; index < entries; ++index) {
    // The pick comes from the running catalogue, the one the tests hand to Reroll, because the
    // pick is part of the line that is checked for clashes.
    const Line candidate{
        replaced.tier, index,
        Running().PickOf(side, replaced.tier, set.game, static_cast<std::size_t>(index)), false};
    // A new copy for each candidate: the replaced line is gone from it, so the candidate is
    // weighed against the other lines only.
    ChallengeSet tried = set;
    tried.Of(side)[line] = candidate;
    // The line's own entry never counts as a replacement, even where it would be valid.
    if (index != replaced.index && !FindClash(tried)) {
      fitting.insert(index);
    }
  }
  return fitting;
}

TEST(RerollTest, ReplacesOnlyTheLineByAnotherThatFitsWithTheSamePointsUnmarked) {
  platform::PortableRandom random(11);
  int changed = 0;
  int unchanged = 0;
  for (std::uint64_t seed = 0; seed < 40; ++seed) {
    for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
      const ChallengeSet before = Dealt(static_cast<Game>(code), 7, seed);
      for (const Side side : {Side::HaveTo, Side::MustNot}) {
        for (std::size_t line = 0; line < before.Of(side).size(); ++line) {
          // The leading colons reach GoogleTest; a plain testing here names the project's own
          // helpers, where Running comes from.
          SCOPED_TRACE(::testing::Message() << "seed " << seed << ", game " << code << ", side "
                                            << static_cast<int>(side) << ", line " << line);
          const std::set<std::int32_t> fitting = Fitting(before, side, line);
          ChallengeSet after = before;
          const RerollOutcome outcome = Reroll(after, side, line, random, Running());
          ChallengeSet expected = before;
          // A refusal is right only if the slow search found nothing either. With the check below
          // that a new index is among the fitting ones, this ties Reroll to Fitting in both
          // directions.
          if (!outcome.changed) {
            ++unchanged;
            EXPECT_TRUE(fitting.empty());
            EXPECT_FALSE(outcome.reason.empty());
            EXPECT_EQ(after, before);
            continue;
          }
          ++changed;
          EXPECT_EQ(outcome.reason, "");
          const Line& now = after.Of(side)[line];
          EXPECT_EQ(fitting.count(now.index), 1U) << "index " << now.index;
          EXPECT_EQ(now.tier, before.Of(side)[line].tier);
          EXPECT_EQ(now.pick, Running().PickOf(side, now.tier, before.game,
                                               static_cast<std::size_t>(now.index)));
          EXPECT_FALSE(now.marked);
          // Putting the new line into a copy of the old set lets one comparison cover all the
          // rest: the other lines, their marks, the game and the level.
          expected.Of(side)[line] = now;
          EXPECT_EQ(after, expected) << "only the rerolled line changes";
          EXPECT_FALSE(FindClash(after).has_value());
        }
      }
    }
  }
  // These counts show that both branches above really ran; without them the loops could pass
  // having tested no reroll or no refusal.
  EXPECT_GT(changed, 1000);
  EXPECT_GT(unchanged, 0) << "some line should have had nothing else that fits";
}

TEST(RerollTest, DrawsUniformlyOverTheEntriesThatFit) {
  const ChallengeSet before = Dealt(Game::CrusaderKings2, 7, 3);
  const std::set<std::int32_t> fitting = Fitting(before, Side::MustNot, 0);
  ASSERT_GE(fitting.size(), 3U);
  platform::PortableRandom random(5);
  std::map<std::int32_t, int> seen;
  constexpr int Rolls = 6000;
  for (int roll = 0; roll < Rolls; ++roll) {
    // Each roll starts from the same set, so the same entries are open to it and the counts can be
    // compared.
    ChallengeSet set = before;
    ASSERT_TRUE(Reroll(set, Side::MustNot, 0, random, Running()).changed);
    ++seen[set.mustNot[0].index];
  }
  // As many entries seen as fit, and each one seen is among them (checked below), so none that
  // fits is left out.
  ASSERT_EQ(seen.size(), fitting.size());
  const double expected = static_cast<double>(Rolls) / static_cast<double>(fitting.size());
  for (const auto& [index, count] : seen) {
    EXPECT_EQ(fitting.count(index), 1U);
    // With ten fitting entries, for example, each is expected 600 times and may come 480 to 720
    // times, about five standard deviations either way.
    EXPECT_NEAR(count, expected, expected * 0.2) << "index " << index;
  }
}

TEST(RerollTest, FollowsTheScriptedDrawOverTheRowInOrder) {
  // TheSims3, one easy have-to line, "Donate 500 simoleons" (entry 0): the ten other entries fit,
  // and the draw picks among them in row order.
  const ChallengeSet before{Game::TheSims3, 0, {{1, 0, -1, true}}, {{1, 1, -1, false}}};
  for (const auto& [drawn, index] : {std::pair{0, 1}, std::pair{9, 10}}) {
    // Entry 0 is the one replaced, so the candidates are entries 1 to 10: a draw of 0 gives entry
    // 1 and a draw of 9 gives entry 10.
    testing::ScriptedRandom random({drawn});
    ChallengeSet set = before;
    ASSERT_TRUE(Reroll(set, Side::HaveTo, 0, random, Running()).changed);
    // Exactly one draw is made, over the ten candidates, with the upper end left out of the range.
    EXPECT_EQ(random.ranges, (std::vector<testing::DrawRange>{{0, 10}}));
    EXPECT_EQ(set.haveTo[0].index, index);
  }
}

TEST(RerollTest, HonoursTheTextsToAvoid) {
  const ChallengeSet before = Dealt(Game::TheSims2, 7, 1);
  const std::set<std::int32_t> fitting = Fitting(before, Side::HaveTo, 0);
  ASSERT_GE(fitting.size(), 2U);
  const Line& replaced = before.haveTo[0];
  // Texts are avoided as the player reads them, so they are built with the running picks that a
  // reroll would fill in.
  const auto textOf = [&](std::int32_t index) {
    return TextOf(before.game, Side::HaveTo,
                  {replaced.tier, index,
                   Running().PickOf(Side::HaveTo, replaced.tier, before.game,
                                    static_cast<std::size_t>(index)),
                   false});
  };
  std::vector<std::string> avoid;
  avoid.reserve(fitting.size());
  for (const std::int32_t index : fitting) {
    avoid.push_back(textOf(index));
  }
  // A copy, because pop_back destroys the string it was taken from. With every other fitting text
  // avoided, all 50 rolls must land on this one.
  const std::string kept = avoid.back();
  avoid.pop_back();
  platform::PortableRandom random(2);
  for (int roll = 0; roll < 50; ++roll) {
    ChallengeSet set = before;
    ASSERT_TRUE(Reroll(set, Side::HaveTo, 0, random, Running(), avoid).changed);
    EXPECT_EQ(TextOf(set.game, Side::HaveTo, set.haveTo[0]), kept);
  }
  avoid.push_back(kept);
  ChallengeSet set = before;
  const RerollOutcome outcome = Reroll(set, Side::HaveTo, 0, random, Running(), avoid);
  EXPECT_FALSE(outcome.changed);
  EXPECT_EQ(set, before);
  EXPECT_NE(outcome.reason.find(" or is one to avoid"), std::string::npos) << outcome.reason;
}

TEST(RerollTest, SaysWhyWhenNothingElseFits) {
  // TheSims3's insane must-not row: "Characters die", "Have dates", "Go to work", "Read books".
  // The set holds two of them before the rerolled line, and "Master the Athletic job" keeps "Go to
  // work" out.
  const ChallengeSet before{Game::TheSims3,
                            3,
                            {{3, 2, 0, false}},
                            {{3, 5, -1, false}, {2, 14, -1, true}, {4, 0, -1, true}}};
  // The set must be valid to begin with, or a reason could name a clash that was there before the
  // reroll.
  ASSERT_FALSE(FindClash(before));
  struct Case {
    std::vector<std::string> avoid;
    std::size_t line;
    std::string_view reason;
  };
  const std::vector<Case> cases{
      {{},
       2,
       "every other 4-point must-not challenge clashes with the set; for instance, \u201cHave "
       "dates\u201d is already must-not line 1 \u201cHave dates\u201d"},
      {{"Have dates", "Go to work", "Read books"},
       2,
       "every other 4-point must-not challenge is one to avoid"},
      {{}, 3, "the must-not side has no line 4"},
  };
  for (const Case& c : cases) {
    ChallengeSet set = before;
    testing::LowestRandom random;
    const RerollOutcome outcome = Reroll(set, Side::MustNot, c.line, random, Running(), c.avoid);
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(outcome.reason, c.reason);
    EXPECT_EQ(set, before);
  }
}

TEST(RerollTest, RerolledAwayGoesRoundTheRowThenStartsAgain) {
  // TheSims3, one easy have-to line, "Donate 500 simoleons": the ten other easy entries fit. Ten
  // rerolls go through all of them, and the next starts the round again instead of stopping.
  ChallengeSet set{Game::TheSims3, 0, {{1, 0, -1, true}}, {{1, 1, -1, false}}};
  const GameCatalogue catalogue{set.game, &Running()};
  platform::PortableRandom random(5);
  RerolledAway rerolled;
  // Starts with the entry already shown, so ten rerolls without a repeat make eleven.
  std::set<std::int32_t> seen{set.haveTo[0].index};
  for (int roll = 1; roll <= 10; ++roll) {
    ASSERT_TRUE(rerolled.Reroll(set, Side::HaveTo, 0, random, catalogue).changed) << roll;
    seen.insert(set.haveTo[0].index);
    EXPECT_EQ(rerolled.Of(Side::HaveTo, 0).size(), static_cast<std::size_t>(roll));
  }
  EXPECT_EQ(seen.size(), 11U) << "no entry twice in a round";
  const std::int32_t last = set.haveTo[0].index;
  // Read before the next reroll replaces the line: this text alone should be on record once the
  // new round has begun.
  const std::string lastText = TextOf(catalogue, Side::HaveTo, set.haveTo[0]);
  ASSERT_TRUE(rerolled.Reroll(set, Side::HaveTo, 0, random, catalogue).changed);
  EXPECT_NE(set.haveTo[0].index, last);
  EXPECT_EQ(std::vector<std::string>(rerolled.Of(Side::HaveTo, 0).begin(),
                                     rerolled.Of(Side::HaveTo, 0).end()),
            std::vector<std::string>{lastText})
      << "the new round begins with the text just rerolled away";
  // Records are held by side and line, so eleven rerolls of the have-to line leave the must-not
  // line's record empty.
  EXPECT_TRUE(rerolled.Of(Side::MustNot, 0).empty());

  // Dealing the rest again: a kept line keeps its texts in its new place, new lines have none.
  ChallengeSet big = Dealt(Game::TheSims2, 7, 1);
  ASSERT_GE(big.haveTo.size(), 3U);
  const GameCatalogue sims2{big.game, &Running()};
  RerolledAway around;
  ASSERT_TRUE(around.Reroll(big, Side::HaveTo, 2, random, sims2).changed);
  ASSERT_TRUE(around.Reroll(big, Side::HaveTo, 0, random, sims2).changed);
  // Copied out before Dealt rearranges the records, to compare with what arrives at the line's new
  // place.
  const std::vector<std::string> third(around.Of(Side::HaveTo, 2).begin(),
                                       around.Of(Side::HaveTo, 2).end());
  const std::vector<std::pair<Side, std::size_t>> kept{{Side::HaveTo, 2}};
  const DealOutcome outcome = DealRest(big, kept, random, sims2);
  // The deal has moved the kept line from place 2 to place 0; without this call its record would
  // stay under the old number.
  around.Dealt(kept, outcome);
  EXPECT_EQ(outcome.set.haveTo.at(0), big.haveTo[2]);
  EXPECT_EQ(std::vector<std::string>(around.Of(Side::HaveTo, 0).begin(),
                                     around.Of(Side::HaveTo, 0).end()),
            third);
  // Runs two places further than the lines need, so the kept line's old place 2 is checked even if
  // the new side has a single line: i is then 1 and 2.
  for (std::size_t i = 1; i < outcome.set.haveTo.size() + 2; ++i) {
    EXPECT_TRUE(around.Of(Side::HaveTo, i).empty()) << i;
  }
}

}  // namespace
}  // namespace challenges::sets
