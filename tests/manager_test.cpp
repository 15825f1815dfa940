#include "generation/manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_data.hpp"
#include "platform/portable_random.hpp"
#include "support/fakes.hpp"
#include "support/invariants.hpp"
#include "support/screen_rig.hpp"

namespace challenges {
namespace {

using Game = Bank::Game;
using testing::DrawRange;

constexpr auto Code(Game game) {
  return static_cast<std::int32_t>(game);
}

// The run's catalogue is built before any test, so that scripted draws never feed its fill-ins.
class CatalogueBuilt : public ::testing::Environment {
 public:
  void SetUp() override {
    platform::PortableRandom random(1);
    platform::NullLog log;
    Bank::Get(random, log);
  }
};
const auto* const catalogueBuilt = ::testing::AddGlobalTestEnvironment(new CatalogueBuilt);

const Bank& Catalogue() {
  testing::LowestRandom unused;
  platform::NullLog log;
  return Bank::Get(unused, log);
}

/// A composed and started screen whose random source the test chooses.
template <class Random>
using Rig = testing::OwningScreenRig<Random>;

// Ranges of the draws of a scripted request.
constexpr DrawRange TierRange{1, 5};
constexpr DrawRange DeductionRange{0, 1000};
constexpr DrawRange CoinRange{0, 2};

TEST(GeneratorPathTest, TierIsRedrawnUntilItFitsThePointsLeft) {
  // CrusaderKings2 at level 0 with a total of 2: one point per side.
  Rig<testing::ScriptedRandom> rig(std::vector<std::int32_t>{
      2,              // total
      4, 3, 2, 1, 0,  // have-to: three redraws, then tier 1 and no deduction
      5,              // "Have 2 sons"
      1, 0, 0,        // must-not: tier 1, no deduction, "Kill relatives"
  });
  const Draw& draw = rig.Request(Game::CrusaderKings2, 0);

  EXPECT_EQ(rig.haveTo.text, "HAVE TO:\nHave 2 sons");
  EXPECT_EQ(rig.mustnt.text, "MUST NOT:\nKill relatives");
  EXPECT_EQ(rig.random.ranges, (std::vector<DrawRange>{{2, 5},
                                                       TierRange,
                                                       TierRange,
                                                       TierRange,
                                                       TierRange,
                                                       DeductionRange,
                                                       {0, 11},
                                                       TierRange,
                                                       DeductionRange,
                                                       {0, 4}}));
  EXPECT_EQ(rig.random.Left(), 0U);
  EXPECT_EQ(draw.total, 2);
  EXPECT_EQ(draw.haveTo.budget, 1);
  EXPECT_EQ(draw.haveTo.challenges, (std::vector<Challenge>{{"Have 2 sons", 1, 5, -1}}));
  EXPECT_EQ(draw.mustNot.challenges, (std::vector<Challenge>{{"Kill relatives", 1, 0, -1}}));
  EXPECT_EQ(rig.screen.Controller().Vetos, (std::vector<std::string>{"sons"}));
}

TEST(GeneratorPathTest, DeductionOnTheLastAcceptedChallengeEndsAtMinusOne) {
  Rig<testing::ScriptedRandom> rig(std::vector<std::int32_t>{
      2,         // total
      1, 10, 5,  // have-to: tier 1, the deduction, "Have 2 sons" still accepted at full cost
      1, 0, 0,   // must-not: "Kill relatives"
  });
  const Draw& draw = rig.Request(Game::CrusaderKings2, 0);
  EXPECT_EQ(rig.haveTo.text, "HAVE TO:\nHave 2 sons");
  EXPECT_EQ(draw.haveTo.left, -1);
  EXPECT_EQ(draw.mustNot.left, 0);
}

TEST(GeneratorPathTest, VetoKeysCarryAcrossSidesButNotAcrossRequests) {
  Rig<testing::ScriptedRandom> rig(std::vector<std::int32_t>{
      2,         // total
      1, 0, 0,   // have-to: "Donate 500 simoleons" records "Donate"
      1, 10, 0,  // must-not: the deduction, and "Donate money" is refused: heading alone
      2,         // the next request
      1, 0, 4,   // have-to: "Move 1 time"
      1, 0, 0,   // must-not: "Donate money" is allowed again
  });
  rig.Request(Game::TheSims3, 0);
  EXPECT_EQ(rig.haveTo.text, "HAVE TO:\nDonate 500 simoleons");
  EXPECT_EQ(rig.mustnt.text, "MUST NOT:");
  EXPECT_EQ(rig.screen.Controller().Result().mustNot.left, 0);

  rig.Request(Game::TheSims3, 0);
  EXPECT_EQ(rig.haveTo.text, "HAVE TO:\nMove 1 time");
  EXPECT_EQ(rig.mustnt.text, "MUST NOT:\nDonate money");
  EXPECT_EQ(rig.random.Left(), 0U);
}

TEST(GeneratorPathTest, DuplicateTestLooksForTheCandidateInsideEarlierEntries) {
  const std::vector<std::int32_t> opening{
      3,        // total
      1,        // the one coin flip gives the must-not side 2 points
      1, 0, 2,  // have-to: "Have 1000 gold"
  };
  {
    SCOPED_TRACE("the longer text first: the shorter one is part of it and refused");
    Rig<testing::ScriptedRandom> rig(opening);
    rig.random.Then({1, 0, 9, 1, 0, 1, 1, 0, 3});
    rig.Request(Game::Civilization6, 0);
    EXPECT_EQ(rig.mustnt.text, "MUST NOT:\nDeclare war on city-states\nBuild ships");
    EXPECT_EQ(rig.random.Left(), 0U);
  }
  {
    SCOPED_TRACE("the shorter text first: both pass");
    Rig<testing::ScriptedRandom> rig(opening);
    rig.random.Then({1, 0, 1, 1, 0, 9});
    rig.Request(Game::Civilization6, 0);
    EXPECT_EQ(rig.mustnt.text, "MUST NOT:\nDeclare war\nDeclare war on city-states");
    EXPECT_EQ(rig.random.Left(), 0U);
  }
}

TEST(GeneratorPathTest, SameTextFromAnotherTierIsADuplicate) {
  Rig<testing::ScriptedRandom> rig(std::vector<std::int32_t>{
      6,           // level 1's total
      0, 0, 0, 0,  // every coin to the have-to side: 5 points against 1
      3, 0, 13,    // "Reach LTW" from the hard row
      2, 0, 11,    // "Reach LTW" from the medium row: refused
      2, 0, 3,     // "Have 4 children"
      1, 0, 12,    // must-not: "Go to the park"
  });
  const Draw& draw = rig.Request(Game::TheSims3, 1);
  EXPECT_EQ(rig.haveTo.text, "HAVE TO:\nReach LTW\nHave 4 children");
  EXPECT_EQ(rig.mustnt.text, "MUST NOT:\nGo to the park");
  EXPECT_EQ(draw.haveTo.budget, 5);
  EXPECT_EQ(draw.mustNot.budget, 1);
  EXPECT_EQ(draw.haveTo.attempts, 3);
  EXPECT_EQ(rig.random.Left(), 0U);
}

TEST(GeneratorPathTest, ChallengeRecordsItsIndexAndTheCataloguePick) {
  Rig<testing::ScriptedRandom> rig(std::vector<std::int32_t>{
      2,        // total
      1, 0, 1,  // have-to: "Achieve level 6 in " and a skill
      1, 0, 0,  // must-not: "Donate money"
  });
  const Draw& draw = rig.Request(Game::TheSims3, 0);
  ASSERT_EQ(draw.haveTo.challenges.size(), 1U);
  const Challenge& filled = draw.haveTo.challenges.front();
  EXPECT_EQ(filled.index, 1);
  ASSERT_GE(filled.pick, 0);
  EXPECT_EQ(filled.pick, Catalogue().PickOf(Side::HaveTo, 1, Game::TheSims3, 1));
  EXPECT_EQ(filled.text,
            "Achieve level 6 in " +
                std::string{catalogue::Options(
                    catalogue::OptionSetId::SkillsTS3)[static_cast<std::size_t>(filled.pick)]});
  EXPECT_EQ(draw.mustNot.challenges, (std::vector<Challenge>{{"Donate money", 1, 0, -1}}));
}

TEST(GeneratorPathTest, SporeDrawsNothingAndShowsItsMessages) {
  Rig<testing::ScriptedRandom> rig;
  for (const std::int32_t level : {0, 7, -1, 12}) {
    const Draw& draw = rig.Request(Game::Spore, level);
    EXPECT_EQ(rig.haveTo.text, "Please, choose another game");
    EXPECT_EQ(rig.mustnt.text, "Challenges in this one aren't ready yet");
    EXPECT_TRUE(draw.spore);
    EXPECT_EQ(draw.total, 0);
    EXPECT_TRUE(draw.haveTo.challenges.empty());
  }
  EXPECT_TRUE(rig.random.ranges.empty());
  EXPECT_EQ(rig.haveTo.sets, 4);
  EXPECT_EQ(rig.mustnt.sets, 4);
}

TEST(GeneratorPathTest, GameCodeOutsideTheCatalogueDrawsNothing) {
  for (const std::int32_t code : {-1, 8, 1000}) {
    SCOPED_TRACE(code);
    Rig<testing::ScriptedRandom> rig(std::vector<std::int32_t>{3, 0});  // total 3, one coin
    const Draw& draw = rig.Request(static_cast<Game>(code), 0);
    EXPECT_EQ(rig.haveTo.text, "HAVE TO:");
    EXPECT_EQ(rig.mustnt.text, "MUST NOT:");
    EXPECT_EQ(draw.haveTo.budget, 2);
    EXPECT_EQ(draw.haveTo.attempts + draw.mustNot.attempts, 0);
    EXPECT_EQ(rig.random.Left(), 0U);
  }
}

struct LevelCase {
  std::int32_t level;
  DrawRange total;  // {0, 0} where no total is drawn
};

constexpr std::array<LevelCase, 12> Levels{{
    {0, {2, 5}},
    {1, {5, 8}},
    {2, {8, 11}},
    {3, {11, 14}},
    {4, {14, 17}},
    {5, {17, 20}},
    {6, {20, 23}},
    {7, {23, 25}},
    {8, {0, 0}},
    {-1, {0, 0}},
    {100, {0, 0}},
    {INT_MIN, {0, 0}},
}};

TEST(GeneratorLevelTest, LevelSetsTheTotalAndTheSplitFollowsTheCoins) {
  for (const LevelCase& level : Levels) {
    SCOPED_TRACE(level.level);
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
      platform::PortableRandom source(seed);
      Rig<testing::RecordingRandom> rig(source);
      const Draw& draw = rig.Request(Game::MadGamesTycoon, level.level);
      const auto& ranges = rig.random.ranges;
      const bool drawn = level.total.high > 0;
      std::size_t next = 0;
      if (drawn) {
        ASSERT_EQ(ranges.at(0), level.total);
        EXPECT_EQ(draw.total, rig.random.values.at(0));
        next = 1;
      } else {
        EXPECT_EQ(draw.total, 0);
      }
      const std::size_t coins = static_cast<std::size_t>(std::max(draw.total - 2, 0));
      std::int32_t haveTo = 1;
      for (std::size_t i = next; i < next + coins; ++i) {
        ASSERT_EQ(ranges.at(i), CoinRange);
        haveTo += rig.random.values.at(i) == 0 ? 1 : 0;
      }
      EXPECT_EQ(ranges.at(next + coins), TierRange) << "drawing starts after the coins";
      EXPECT_EQ(draw.haveTo.budget, haveTo);
      EXPECT_EQ(draw.haveTo.budget + draw.mustNot.budget, drawn ? draw.total : 2);
      EXPECT_GE(draw.mustNot.budget, 1);
    }
  }
}

TEST(GeneratorLevelTest, SideDrawsOnlyTiersThatFitThePointsLeft) {
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    platform::PortableRandom source(seed);
    Rig<testing::RecordingRandom> rig(source);
    rig.Request(Game::TheSims2, 7);
    const Draw& draw = rig.screen.Controller().Result();
    // Replay the have-to side's points from the draws: every accepted tier fits.
    std::int32_t points = draw.haveTo.budget;
    for (const Challenge& challenge : draw.haveTo.challenges) {
      EXPECT_LE(challenge.tier, points);
      points -= challenge.tier;
    }
  }
}

TEST(GeneratorExhaustionTest, SideWhoseEntriesRunOutStillEnds) {
  // CrusaderKings2's must-not rows are short and share their texts across tiers: a large budget
  // runs out of acceptable entries and only the deduction ends the side.
  std::int64_t mostAttempts = 0;
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    Rig<platform::PortableRandom> rig(seed);
    rig.game.Select(Code(Game::CrusaderKings2));
    rig.difficulty.Select(7);
    rig.screen.GenerateActivated();
    const Draw& draw = rig.screen.Controller().Result();
    EXPECT_GE(draw.mustNot.left, -1);
    EXPECT_LE(draw.mustNot.left, 0);
    std::int32_t spent = 0;
    for (const Challenge& challenge : draw.mustNot.challenges) {
      spent += challenge.tier;
    }
    EXPECT_LE(spent, draw.mustNot.budget + 1);
    mostAttempts = std::max(mostAttempts, draw.mustNot.attempts);
  }
  EXPECT_GT(mostAttempts, 1000) << "some request should have needed deductions to end";
}

/// A faulty source that always answers the highest value of the range asked for.
class HighestRandom final : public platform::RandomSource {
 public:
  std::int32_t Uniform(std::int32_t /*low*/, std::int32_t high) override { return high - 1; }
};

// A source that never draws the deduction keeps a side whose entries are used up drawing, and one
// that always draws tier 4 never finds a tier for a side with fewer points: the bounds end both.
TEST(GeneratorExhaustionTest, FaultySourceCannotMakeASideDrawForever) {
  {
    // Lowest values: CrusaderKings2 level 1 gives the have-to side 4 points, "Win 1 war" takes
    // one, and every later attempt draws it again.
    Rig<testing::LowestRandom> rig;
    const Draw& draw = rig.Request(Game::CrusaderKings2, 1);
    EXPECT_EQ(draw.haveTo.attempts, Manager::MostAttempts);
    EXPECT_EQ(draw.haveTo.challenges, (std::vector<Challenge>{{"Win 1 war", 1, 0, -1}}));
    EXPECT_EQ(draw.haveTo.left, 3);
    EXPECT_EQ(rig.haveTo.text, "HAVE TO:\nWin 1 war");
    EXPECT_EQ(rig.mustnt.text, "MUST NOT:\nKill relatives");
  }
  {
    // Highest values: 4 points at level 0, the coin gives 3 to the must-not side, and tier 4
    // fits neither side.
    Rig<HighestRandom> rig;
    const Draw& draw = rig.Request(Game::TheSims3, 0);
    EXPECT_EQ(draw.haveTo.budget, 1);
    EXPECT_EQ(draw.mustNot.budget, 3);
    EXPECT_EQ(draw.haveTo.attempts + draw.mustNot.attempts, 0);
    EXPECT_EQ(rig.haveTo.text, "HAVE TO:");
    EXPECT_EQ(rig.mustnt.text, "MUST NOT:");
  }
}

TEST(GeneratorInvariantTest, SeededRequestsKeepEveryRule) {
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    const auto game = static_cast<Game>(code);
    SCOPED_TRACE(Bank::GameNames[static_cast<std::size_t>(code)]);
    Rig<platform::PortableRandom> rig(static_cast<std::uint64_t>(code) * 7919U);
    for (std::int32_t level = -1; level <= Manager::LevelCount; ++level) {
      for (int request = 0; request < 60; ++request) {
        const Draw& draw = rig.Request(game, level);
        ASSERT_EQ(testing::CheckRequest(Catalogue(), draw, rig.haveTo.text, rig.mustnt.text), "")
            << "level " << level << ", request " << request;
      }
    }
  }
}

// Two live screens, the second activated last: each request draws against its own screen's
// register, so interleaved requests give each screen exactly what it gives alone.
TEST(TwoScreensTest, InterleavedRequestsGiveEachScreenItsOwnSets) {
  constexpr std::size_t Requests = 40;
  const auto alone = [](std::uint64_t seed, Game game) {
    Rig<platform::PortableRandom> rig(seed);
    std::vector<std::string> texts;
    for (std::size_t request = 0; request < Requests; ++request) {
      rig.Request(game, 7);
      texts.push_back(rig.haveTo.text + rig.mustnt.text);
    }
    return texts;
  };
  const std::vector<std::string> firstAlone = alone(1U, Game::Civilization6);
  const std::vector<std::string> secondAlone = alone(2U, Game::Civilization6);

  Rig<platform::PortableRandom> first(1U);
  Rig<platform::PortableRandom> second(2U);
  ASSERT_EQ(Manager::Instance, &second.screen.Controller());
  for (std::size_t request = 0; request < Requests; ++request) {
    SCOPED_TRACE(request);
    const Draw& firstDraw = first.Request(Game::Civilization6, 7);
    EXPECT_EQ(testing::CheckRequest(Catalogue(), firstDraw, first.haveTo.text, first.mustnt.text),
              "");
    EXPECT_EQ(first.haveTo.text + first.mustnt.text, firstAlone[request]);
    second.Request(Game::Civilization6, 7);
    EXPECT_EQ(second.haveTo.text + second.mustnt.text, secondAlone[request]);
  }
  EXPECT_EQ(Manager::Instance, &second.screen.Controller()) << "the screen activated last again";
}

// A side drawn on its own also uses its own controller's register, whichever screen is active.
TEST(TwoScreensTest, SideDrawnOnItsOwnUsesItsOwnRegister) {
  Rig<testing::ScriptedRandom> first(std::vector<std::int32_t>{
      2,        // total
      1, 0, 5,  // have-to: "Have 2 sons" records "sons"
      1, 0, 0,  // must-not: "Kill relatives"
      1, 0, 5,  // a have-to side alone: "Have 2 sons"
      3, 0, 4,  // a must-not side alone: "Have sons" is refused
      3, 0, 0,  // "Plot"
  });
  first.Request(Game::CrusaderKings2, 0);
  Rig<platform::PortableRandom> second(3U);
  Manager& manager = first.screen.Controller();
  manager.Vetos.clear();
  EXPECT_EQ(manager.GenerateHaveTos(1), "\nHave 2 sons");
  second.Request(Game::CrusaderKings2, 3);
  EXPECT_EQ(manager.GenerateMustNots(3), "\nPlot");
  EXPECT_EQ(manager.Vetos, (std::vector<std::string>{"sons", "Plot"}));
  EXPECT_EQ(first.random.Left(), 0U);
}

TEST(GeneratorInvariantTest, SameSeedGivesTheSameRequests) {
  const auto run = [] {
    Rig<platform::PortableRandom> rig(42U);
    std::vector<std::string> texts;
    for (std::int32_t level = 0; level < Manager::LevelCount; ++level) {
      rig.Request(Game::TheSims2, level);
      texts.push_back(rig.haveTo.text);
      texts.push_back(rig.mustnt.text);
    }
    return texts;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace challenges
