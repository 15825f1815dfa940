#include "sets/deal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue_data.hpp"
#include "platform/portable_random.hpp"
#include "sets/set_validity.hpp"
#include "support/fakes.hpp"
#include "support/set_rig.hpp"

namespace challenges::sets {
namespace {

using Game = Bank::Game;
using Kept = std::vector<std::pair<Side, std::size_t>>;

using testing::Dealt;
using testing::Running;

/// True when no entry of a tier up to `points`, with its running pick, could still join the end
/// of `side`: what a side that ends short must show.
bool NothingFits(const ChallengeSet& set, Side side, std::int32_t points) {
  for (std::int32_t tier = EasyTier; tier <= std::min(points, InsaneTier); ++tier) {
    const auto entries = static_cast<std::int32_t>(catalogue::Row(set.game, side, tier).size());
    for (std::int32_t index = 0; index < entries; ++index) {
      const Line line{tier, index,
                      Running().PickOf(side, tier, set.game, static_cast<std::size_t>(index)),
                      false};
      ChallengeSet tried = set;
      tried.Of(side).push_back(line);
      if (!FindClash(tried)) {
        return false;
      }
    }
  }
  return true;
}

/// Checks one deal against the set it was dealt from and the lines it kept.
void ExpectDealtAround(const ChallengeSet& before, const Kept& kept, const DealOutcome& outcome) {
  const ChallengeSet& after = outcome.set;
  EXPECT_EQ(after.game, before.game);
  EXPECT_EQ(after.level, before.level);
  EXPECT_FALSE(FindClash(after).has_value()) << FindClash(after)->reason;
  Kept changed;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    std::vector<Line> keptLines;
    for (std::size_t i = 0; i < before.Of(side).size(); ++i) {
      if (std::find(kept.begin(), kept.end(), std::pair{side, i}) != kept.end()) {
        keptLines.push_back(before.Of(side)[i]);
      }
    }
    const std::vector<Line>& lines = after.Of(side);
    ASSERT_GE(lines.size(), keptLines.size());
    EXPECT_TRUE(std::equal(keptLines.begin(), keptLines.end(), lines.begin()))
        << "kept lines first, in their order, with their marks";
    for (std::size_t i = keptLines.size(); i < lines.size(); ++i) {
      EXPECT_FALSE(lines[i].marked);
      EXPECT_EQ(lines[i].pick, Running().PickOf(side, lines[i].tier, before.game,
                                                static_cast<std::size_t>(lines[i].index)));
      changed.emplace_back(side, i);
    }
    const std::int32_t shortBy = side == Side::HaveTo ? outcome.haveToShort : outcome.mustNotShort;
    EXPECT_EQ(PointsOf(lines) + shortBy, PointsOf(before.Of(side)));
    if (shortBy > 0) {
      EXPECT_TRUE(NothingFits(after, side, shortBy));
    }
  }
  EXPECT_EQ(outcome.changed, changed);
}

TEST(DealTest, KeepsTheKeptLinesAndDealsTheRestValidToTheSamePoints) {
  platform::PortableRandom random(13);
  int shortSides = 0;
  for (std::uint64_t seed = 0; seed < 60; ++seed) {
    for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
      for (const std::int32_t level : {1, 7}) {
        const ChallengeSet before = Dealt(static_cast<Game>(code), level, seed);
        SCOPED_TRACE(::testing::Message()
                     << "seed " << seed << ", game " << code << ", level " << level);
        Kept kept;
        for (const Side side : {Side::HaveTo, Side::MustNot}) {
          for (std::size_t i = 0; i < before.Of(side).size(); ++i) {
            if (random.Uniform(0, 3) == 0) {
              kept.emplace_back(side, i);
            }
          }
        }
        ChallengeSet marked = before;
        for (Line& line : marked.haveTo) {
          line.marked = random.Uniform(0, 2) == 0;
        }
        const DealOutcome outcome = DealRest(marked, kept, random, Running());
        ExpectDealtAround(marked, kept, outcome);
        shortSides += (outcome.haveToShort > 0 ? 1 : 0) + (outcome.mustNotShort > 0 ? 1 : 0);
      }
    }
  }
  std::printf("%d sides ended short\n", shortSides);
}

TEST(DealTest, EndsShortByWhatNothingAcceptableIsLeftFor) {
  // CrusaderKings2: the have-to lines record "Plot", "marri", "sons" and "daughters", which rule
  // out four of the must-not texts; the nine others at their highest tiers are 32 points, which a
  // deal reaches only by drawing each at that tier.
  const ChallengeSet before{
      Game::CrusaderKings2,
      7,
      {{1, 1, -1, true}, {1, 4, -1, false}, {1, 5, -1, false}, {1, 6, -1, true}},
      {{3, 3, -1, false},
       {4, 5, -1, false},
       {4, 6, -1, false},
       {2, 8, -1, false},
       {3, 7, -1, false},
       {4, 7, -1, false},
       {4, 8, -1, false},
       {4, 1, -1, false},
       {4, 9, -1, false}}};
  ASSERT_FALSE(FindClash(before));
  const Kept kept{{Side::HaveTo, 0}, {Side::HaveTo, 1}, {Side::HaveTo, 2}, {Side::HaveTo, 3}};
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    platform::PortableRandom random(seed);
    const DealOutcome outcome = DealRest(before, kept, random, Running());
    ExpectDealtAround(before, kept, outcome);
    EXPECT_EQ(outcome.haveToShort, 0);
    EXPECT_GT(outcome.mustNotShort, 0);
  }
}

TEST(DealTest, FollowsTheDocumentedDraw) {
  // TheSims3, one point a side. Keeping the have-to "Donate 500 simoleons", the must-not side
  // draws its tier from the one tier that fits, [0, 1), then entry 0 of the 14 easy ones, "Donate
  // money", which the kept line rules out; then again, from the 13 left, entry 0: "Have fridge at
  // home".
  const ChallengeSet before{Game::TheSims3, 0, {{1, 0, -1, true}}, {{1, 3, -1, false}}};
  testing::ScriptedRandom random({0, 0, 0, 0});
  const DealOutcome outcome = DealRest(before, Kept{{Side::HaveTo, 0}}, random, Running());
  EXPECT_EQ(random.ranges, (std::vector<testing::DrawRange>{{0, 1}, {0, 14}, {0, 1}, {0, 13}}));
  EXPECT_EQ(outcome.set,
            (ChallengeSet{Game::TheSims3, 0, {{1, 0, -1, true}}, {{1, 1, -1, false}}}));
  EXPECT_EQ(outcome.changed, (Kept{{Side::MustNot, 0}}));

  // Keeping nothing, the have-to side draws first: tier from [0, 1), entry 10 of 11.
  testing::ScriptedRandom again({0, 10, 0, 0});
  const DealOutcome fresh = DealRest(before, {}, again, Running());
  EXPECT_EQ(fresh.set,
            (ChallengeSet{Game::TheSims3, 0, {{1, 10, -1, false}}, {{1, 0, -1, false}}}));
  EXPECT_EQ(again.Left(), 0U);
}

TEST(DealTest, IgnoresLinesThatAreNotThereAndLeavesSporeAsItIs) {
  const ChallengeSet before{Game::TheSims3, 0, {{1, 0, -1, true}}, {{1, 3, -1, false}}};
  platform::PortableRandom random(1);
  const Kept kept{{Side::HaveTo, 0}, {Side::HaveTo, 0}, {Side::HaveTo, 5}, {Side::MustNot, 1}};
  ExpectDealtAround(before, Kept{{Side::HaveTo, 0}}, DealRest(before, kept, random, Running()));

  const ChallengeSet spore{Game::Spore, 4, {}, {}};
  testing::ScriptedRandom none;
  const DealOutcome outcome = DealRest(spore, {}, none, Running());
  EXPECT_EQ(outcome.set, spore);
  EXPECT_TRUE(outcome.changed.empty());
  EXPECT_EQ(outcome.haveToShort + outcome.mustNotShort, 0);
}

}  // namespace
}  // namespace challenges::sets
