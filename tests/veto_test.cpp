/*
 * Checks how challenge candidates are allowed or refused against a register of veto keys, where an
 * allowed candidate may add keys that refuse later ones. A table of sequences holds the expected
 * verdicts and final registers, and two tests replay it: once on the active controller's register,
 * once on a register passed in by the caller. The other tests pin down the edges: refusal, no
 * match, letter case, games without rules, a new request and a destroyed controller. The fixture's
 * tests share state through Manager::Instance, so whatever they seed or clear there is what the
 * two-argument Veto::Check reads.
 */
#include "generation/veto.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generation/manager.hpp"
#include "support/fakes.hpp"
#include "support/screen_rig.hpp"

namespace challenges {
namespace {

using Game = Bank::Game;
using Keys = std::vector<std::string>;

/// A started screen, so that the veto rules reach its controller's register.
class VetoTest : public ::testing::Test {
 protected:
  // Returns a reference to the live register, so tests can seed, clear and compare it in place. It
  // dereferences Manager::Instance, so it may be called only while a controller is active.
  Keys& Register() { return Manager::Instance->Vetos; }

  // GoogleTest builds a new fixture for each test, so each one starts with its own controller and
  // no keys left by another test.
  testing::OwningScreenRig<testing::LowestRandom> rig;
};

TEST_F(VetoTest, StartUpMakesTheControllerActiveWithAnEmptyRegister) {
  // ASSERT rather than EXPECT: Register() below would dereference a null pointer if the test went
  // on.
  ASSERT_NE(Manager::Instance, nullptr);
  EXPECT_EQ(Manager::Instance, &rig.screen.Controller());
  EXPECT_TRUE(Register().empty());
}

TEST_F(VetoTest, RegisterComparesWholeKeysAndKeepsRepeats) {
  Manager& manager = *Manager::Instance;
  // True means the key is free, false that it is vetoed.
  EXPECT_TRUE(manager.CheckVeto("sons"));
  manager.AddVeto("sons");
  manager.AddVeto("sons");
  // Nothing is merged: two adds give two entries, in order. The expected registers in the
  // sequences depend on this.
  EXPECT_EQ(Register(), (Keys{"sons", "sons"}));
  EXPECT_FALSE(manager.CheckVeto("sons"));
  // With "sons" registered, a shorter key, another letter case and a trailing space all stay free,
  // so neither substrings nor trimmed text count as a match.
  EXPECT_TRUE(manager.CheckVeto("son"));
  EXPECT_TRUE(manager.CheckVeto("Sons"));
  EXPECT_TRUE(manager.CheckVeto("sons "));
}

// One candidate and its expected verdict, which holds only after the steps before it: "Donate
// money" is refused because "Donate 500 simoleons" was allowed first and left "Donate".
struct Step {
  const char* candidate;
  bool allowed;
};

// The final register is compared with its order and repeats. After two allowed "Master the ..."
// jobs in The Sims 3, for example, "Go to work" must stand there twice.
struct Sequence {
  const char* name;
  Game game;
  std::vector<Step> steps;
  Keys registerAfter;
};

// Each sequence starts from an empty register and judges its candidates in order, as the drawing
// of one request would.
const std::vector<Sequence> Sequences{
    {"Sims3DonateKeepsDonatingOut",
     Game::TheSims3,
     {{"Donate 500 simoleons", true}, {"Donate money", false}, {"Have sex", true}},
     {"Donate", "sex"}},
    {"Sims3MasterKeepsGoToWorkOutButNotAnotherMaster",
     Game::TheSims3,
     {{"Master the Music job", true},
      {"Master the Law enforcement job", true},
      {"Go to work", false}},
     {"Go to work", "Go to work"}},
    {"Sims3GoToWorkKeepsMasterOut",
     Game::TheSims3,
     {{"Go to work", true}, {"Master the Music job", false}},
     {"Master"}},
    {"WarbandQuestsAndRecruiting",
     Game::MnBWarband,
     {{"Complete 6 quests", true},
      {"Complete quests", false},
      {"Recruit in taverns", true},
      {"Recruit from villages", false},
      {"Win 5 tournaments", true},
      {"Win 1 tournament", true}},
     {"quests", "Recruit ", "tournaments"}},
    {"CrusaderSonsAndDaughtersApart",
     Game::CrusaderKings2,
     {{"Have 2 sons", true},
      {"Have sons", false},
      {"Have daughters", true},
      {"Have 4 daughters", false},
      {"Marry a count", true},
      {"Get children married", true},
      {"Arrange marriage between your child and a duke", false}},
     {"sons", "daughters", "marri"}},
    {"CivWinBeforeYearIsDrawableOnAFreshRegister",
     Game::Civilization6,
     {{"Win before year 1000 AD", true},
      {"Win by Cultural", false},
      {"Meet the year 1500 AD", false},
      {"Build 2 wonders", true},
      {"Build wonders", false}},
     {"Win", "Win", "wonders", "year ", "year ", "wonders", "Win before"}},
    {"CivRefusedWinBeforeRecordsNothing",
     Game::Civilization6,
     {{"Win by Scientific", true},
      {"Win before year 200 AD", false},
      {"Meet the year 2000 AD", true}},
     {"Win", "year "}},
    {"CivYearKeepsWinBeforeOut",
     Game::Civilization6,
     {{"Meet the year 1500 AD", true},
      {"Win before year 500 BC", false},
      {"Win by Religious", true}},
     {"year ", "Win"}},
    {"CivWondersFirstStillLetsWinBeforeIn",
     Game::Civilization6,
     {{"Build 4 wonders", true}, {"Win before year 200 BC", true}},
     {"wonders", "Win before", "Win", "Win", "wonders", "year ", "year "}},
    {"CivGoldCityStatesAndCities",
     Game::Civilization6,
     {{"Have 1000 gold", true},
      {"Have more than 500 gold", false},
      {"Conquer 2 city-states", true},
      {"Declare war on city-states", false},
      {"Found 3 cities", true},
      {"Found cities", false},
      {"Build settlers", true},
      {"Declare war", true}},
     {"gold", "city-states", "Found ", "settlers"}},
    {"ZomboidBooksAndZombies",
     Game::ProjectZomboid,
     {{"Read 4 books (excluding magazines)", true},
      {"Read books (including magazines)", false},
      {"Kill 5 zombies", true},
      {"Kill zombies", false}},
     {"books", "zombies"}},
    {"ZomboidInsideEveryHouseKeepsLeavingOut",
     Game::ProjectZomboid,
     {{"Be inside every house on the map", true}, {"Leave the starting building", false}},
     {"starting building"}},
    {"ZomboidLeavingKeepsInsideEveryHouseOut",
     Game::ProjectZomboid,
     {{"Leave the starting building", true}, {"Be inside every house on the map", false}},
     {"inside "}},
    {"TycoonRoomsEnginesAndPc",
     Game::MadGamesTycoon,
     {{"Build 10 rooms", true},
      {"Build more than 14 rooms", false},
      {"Move to Old Office Building", true},
      {"Develop 5 game engines", true},
      {"Develop game engines", false},
      {"Develop on PC", true},
      {"Develop not on PC", false},
      {"Develop 20 videogames", true},
      {"Develop videogames", false}},
     {"rooms", "Move ", "game engines", "PC", "videogames"}},
    {"Sims2GrowingKeepsGardenAndMoreGrowingOut",
     Game::TheSims2,
     {{"Grow 15 plants", true}, {"Grow 30 plants", false}, {"Have garden", false}},
     {"garden"}},
    {"Sims2GardenKeepsGrowingOut",
     Game::TheSims2,
     {{"Have garden", true}, {"Grow 60 plants", false}},
     {"garden"}},
    {"Sims2MasterTheJobNeedsBothKeysToBeRefused",
     Game::TheSims2,
     {{"Master the job Music", true},
      {"Master 2 jobs", true},
      {"Master the job Science", false},
      {"Go to work", false}},
     {"jobs", "Go to work", "Master the job", "Go to work"}},
    {"Sims2DatesFriendsAndSkills",
     Game::TheSims2,
     {{"Have 5 first dates", true},
      {"Have dates", false},
      {"Have 7 friends", true},
      {"Have friends", false},
      {"Master skill Cooking", true},
      {"Master skill Logic", false},
      {"Master skills", false}},
     {"dates", "friends", "Master skill"}},
};

TEST_F(VetoTest, RulesJudgeCandidatesInTurn) {
  for (const Sequence& sequence : Sequences) {
    SCOPED_TRACE(sequence.name);
    // All sequences share one controller here. Without this, the keys of one sequence would stand
    // in front of the next one's expected register and could change its verdicts.
    Register().clear();
    for (const Step& step : sequence.steps) {
      // EXPECT lets the remaining steps run after a mismatch; the trace names the sequence and the
      // message the candidate.
      EXPECT_EQ(Veto::Check(sequence.game, step.candidate), step.allowed) << step.candidate;
    }
    EXPECT_EQ(Register(), sequence.registerAfter);
  }
}

// The same sequences on a register of the caller's: the same verdicts and keys, and the active
// controller's register untouched.
TEST_F(VetoTest, RulesRunOnAnExplicitRegister) {
  // These keys clash with candidates in the table, so a check that read this register instead of
  // the caller's would give wrong verdicts, and one that wrote to it would fail the comparison
  // after the loop.
  Register() = {"Donate", "sons", "Win"};
  for (const Sequence& sequence : Sequences) {
    SCOPED_TRACE(sequence.name);
    // Declared inside the loop, so each sequence gets an empty register without clearing.
    Keys vetos;
    for (const Step& step : sequence.steps) {
      EXPECT_EQ(Veto::Check(sequence.game, step.candidate, vetos), step.allowed) << step.candidate;
    }
    EXPECT_EQ(vetos, sequence.registerAfter);
  }
  EXPECT_EQ(Register(), (Keys{"Donate", "sons", "Win"}));
  // Refusal must leave a caller's register unchanged too, not only the active one.
  Keys refused{"Win", "year "};
  EXPECT_FALSE(Veto::Check(Game::Civilization6, "Win before year 1000 AD", refused));
  EXPECT_EQ(refused, (Keys{"Win", "year "}));
}

// When allowed, a "Win before ..." candidate records several keys, so recording any of them before
// the verdict is settled would show here as extra entries.
TEST_F(VetoTest, RefusedCandidateLeavesTheRegisterAsItWas) {
  Register() = {"Win", "year "};
  EXPECT_FALSE(Veto::Check(Game::Civilization6, "Win before year 1000 AD"));
  EXPECT_EQ(Register(), (Keys{"Win", "year "}));
}

TEST_F(VetoTest, CandidateMatchingNoRuleIsAllowedAndRecordsNothing) {
  Register() = {"Donate"};
  EXPECT_TRUE(Veto::Check(Game::TheSims3, "Cook"));
  EXPECT_TRUE(Veto::Check(Game::CrusaderKings2, "Go into hiding"));
  EXPECT_EQ(Register(), (Keys{"Donate"}));
}

TEST_F(VetoTest, TriggersAreCaseSensitive) {
  // "Marry" does not contain "marri", and "Gardening" does not contain "garden".
  EXPECT_TRUE(Veto::Check(Game::CrusaderKings2, "Marry a duke"));
  EXPECT_TRUE(Veto::Check(Game::TheSims2, "Master skill Gardening"));
  // The single key comes from the second candidate, which does match the "Master skill" rule;
  // "marri" or "garden" beside it would mean that letter case was ignored.
  EXPECT_EQ(Register(), (Keys{"Master skill"}));
}

TEST_F(VetoTest, GamesWithoutRulesAllowEverything) {
  Register() = {"spore", "Donate"};
  for (const std::int32_t code : {1, -1, 8, 1000}) {
    // The candidate contains both seeded keys, so a rule looking for either would refuse it or add
    // to the register.
    EXPECT_TRUE(Veto::Check(static_cast<Game>(code), "Donate spore"));
  }
  EXPECT_EQ(Register(), (Keys{"spore", "Donate"}));
}

TEST_F(VetoTest, RegisterIsFreshAtEveryRequest) {
  Register() = {"Donate"};
  // Spore draws no challenges, so nothing refills the register and finding it empty shows that the
  // request cleared the old key.
  rig.Request(Game::Spore, 0);
  EXPECT_TRUE(Register().empty());
}

// A plain TEST, because the fixture's rig would keep a controller alive throughout.
TEST(VetoWithoutControllerTest, DestroyedControllerIsNoLongerActive) {
  {
    const testing::OwningScreenRig<testing::LowestRandom> rig;
    EXPECT_EQ(Manager::Instance, &rig.screen.Controller());
  }
  EXPECT_EQ(Manager::Instance, nullptr);
  // With no controller there is no register to consult, and the two-argument check must then allow
  // the candidate rather than dereference the null instance.
  EXPECT_TRUE(Veto::Check(Game::TheSims3, "Donate money"));
}

}  // namespace
}  // namespace challenges
