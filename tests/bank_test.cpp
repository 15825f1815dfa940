#include "catalogue/bank.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/fakes.hpp"

namespace challenges {
namespace {

using testing::LowestRandom;
using testing::RecordingLog;
using testing::ScriptedRandom;
using Game = Bank::Game;

struct GroupLengths {
  Side side;
  std::int32_t tier;
  std::array<std::size_t, Bank::GameCount> lengths;
};

// Row lengths by game code, as the catalogue lists them.
constexpr std::array<GroupLengths, 8> Lengths{{
    {Side::HaveTo, 1, {11, 2, 9, 11, 12, 7, 12, 32}},
    {Side::HaveTo, 2, {12, 2, 11, 12, 13, 7, 14, 32}},
    {Side::HaveTo, 3, {14, 2, 12, 12, 13, 7, 15, 28}},
    {Side::HaveTo, 4, {12, 2, 13, 12, 13, 8, 14, 27}},
    {Side::MustNot, 1, {14, 1, 8, 4, 10, 9, 7, 24}},
    {Side::MustNot, 2, {17, 1, 11, 9, 13, 13, 11, 35}},
    {Side::MustNot, 3, {12, 1, 13, 11, 15, 14, 12, 26}},
    {Side::MustNot, 4, {4, 2, 12, 10, 14, 13, 10, 10}},
}};

// The sizes of the option sets in the order the 31 fill-in entries pick from them.
constexpr std::array<std::int32_t, 31> PickSizes{
    10, 24, 4,  26, 38, 11,      // easy have-to
    10, 24, 4,  26, 38, 11,      // medium have-to
    10, 11, 24, 4,  4,  26, 38,  // hard have-to
    11, 24, 4,  4,  26, 38,      // insane have-to
    9,  9,  10, 9,  10, 9,       // easy, medium, hard and insane must-not
};

const Bank::Row& RowOf(const Bank& bank, Side side, std::int32_t tier, Game game) {
  return bank.Of(side, tier)[static_cast<std::size_t>(game)];
}

TEST(BankTest, EveryRowHasItsListedLength) {
  LowestRandom random;
  platform::NullLog log;
  const Bank bank(random, log);
  for (const auto& group : Lengths) {
    for (std::size_t code = 0; code < Bank::GameCount; ++code) {
      EXPECT_EQ(bank.Of(group.side, group.tier)[code].size(), group.lengths[code])
          << (group.side == Side::HaveTo ? "have-to" : "must-not") << " tier " << group.tier << " "
          << Bank::GameNames[code];
    }
  }
}

TEST(BankTest, GroupFieldsMatchTheirSideAndTier) {
  LowestRandom random;
  platform::NullLog log;
  const Bank bank(random, log);
  EXPECT_EQ(&bank.Of(Side::HaveTo, 1), &bank.easyHaveTo);
  EXPECT_EQ(&bank.Of(Side::HaveTo, 2), &bank.mediumHaveTo);
  EXPECT_EQ(&bank.Of(Side::HaveTo, 3), &bank.hardHaveTo);
  EXPECT_EQ(&bank.Of(Side::HaveTo, 4), &bank.insaneHaveTo);
  EXPECT_EQ(&bank.Of(Side::MustNot, 1), &bank.easyMustNot);
  EXPECT_EQ(&bank.Of(Side::MustNot, 2), &bank.mediumMustNot);
  EXPECT_EQ(&bank.Of(Side::MustNot, 3), &bank.hardMustNot);
  EXPECT_EQ(&bank.Of(Side::MustNot, 4), &bank.insaneMustNot);
}

struct Spot {
  Side side;
  std::int32_t tier;
  Game game;
  std::size_t index;
  const char* text;
};

// Entries whose exact characters matter: the typographic apostrophes, odd spellings kept as they
// are, the Spore placeholders, and the first and last entries of long rows.
constexpr std::array<Spot, 16> Spots{{
    {Side::HaveTo, 1, Game::MadGamesTycoon, 3, "Meet the year 1990 (can\u2019t start this year)"},
    {Side::HaveTo, 2, Game::MadGamesTycoon, 4, "Meet the year 2000 (can\u2019t start this year)"},
    {Side::HaveTo, 3, Game::MadGamesTycoon, 4, "Meet the year 2010 (can\u2019t start this year)"},
    {Side::HaveTo, 4, Game::MadGamesTycoon, 3, "Meet the year 2020 (can\u2019t start this year)"},
    {Side::MustNot, 3, Game::TheSims2, 22, "Satisfy your Sim\u2019s needs"},
    {Side::MustNot, 4, Game::TheSims2, 7, "Satisfy your Sim\u2019s needs"},
    {Side::HaveTo, 3, Game::TheSims3, 5, "Move 5 time"},
    {Side::HaveTo, 4, Game::CrusaderKings2, 5, "Arrange marriage between your child and a emperor"},
    {Side::MustNot, 1, Game::MadGamesTycoon, 0, "MadGamesTycoon"},
    {Side::HaveTo, 1, Game::Spore, 1, ""},
    {Side::MustNot, 1, Game::Spore, 0, "spore"},
    {Side::MustNot, 4, Game::Spore, 1, ""},
    {Side::HaveTo, 1, Game::TheSims2, 31, "Get 10 negative memories"},
    {Side::MustNot, 2, Game::TheSims2, 34, "Let anyone in"},
    {Side::MustNot, 3, Game::TheSims2, 25, "Be outside for more than an hour a day"},
    {Side::HaveTo, 1, Game::Civilization6, 5,
     "Be at war with every country at once (2+ opponents)"},
}};

TEST(BankTest, EntriesKeepTheirExactText) {
  LowestRandom random;
  platform::NullLog log;
  const Bank bank(random, log);
  for (const Spot& spot : Spots) {
    EXPECT_EQ(RowOf(bank, spot.side, spot.tier, spot.game).at(spot.index), spot.text);
  }
}

TEST(BankTest, NoEntryUsesAnAsciiApostrophe) {
  LowestRandom random;
  platform::NullLog log;
  const Bank bank(random, log);
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      for (const auto& row : bank.Of(side, tier)) {
        for (const auto& text : row) {
          EXPECT_EQ(text.find('\''), std::string::npos) << text;
        }
      }
    }
  }
}

TEST(BankTest, SporeRowsHoldOnlyPlaceholders) {
  LowestRandom random;
  platform::NullLog log;
  const Bank bank(random, log);
  const auto spore = static_cast<std::size_t>(Game::Spore);
  const Bank::Row pair{"spore", ""};
  const Bank::Row single{"spore"};
  for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
    EXPECT_EQ(bank.Of(Side::HaveTo, tier)[spore], pair);
  }
  EXPECT_EQ(bank.easyMustNot[spore], single);
  EXPECT_EQ(bank.mediumMustNot[spore], single);
  EXPECT_EQ(bank.hardMustNot[spore], single);
  EXPECT_EQ(bank.insaneMustNot[spore], pair);
}

TEST(BankTest, FillInsPickInCatalogueOrderAndLogEachPick) {
  // The k-th pick takes index k modulo its set's size, so that picks from the same set differ.
  ScriptedRandom random;
  for (std::size_t k = 0; k < PickSizes.size(); ++k) {
    random.Then({static_cast<std::int32_t>(k) % PickSizes[k]});
  }
  RecordingLog log;
  const Bank bank(random, log);

  ASSERT_EQ(log.lines.size(), PickSizes.size());
  for (std::size_t k = 0; k < PickSizes.size(); ++k) {
    const std::int32_t index = static_cast<std::int32_t>(k) % PickSizes[k];
    EXPECT_EQ(log.lines[k],
              "Option set " + std::to_string(PickSizes[k]) + " " + std::to_string(index));
    EXPECT_EQ(random.ranges[k], (testing::DrawRange{0, PickSizes[k]})) << "pick " << k;
  }
  EXPECT_EQ(random.Left(), 0U);

  // Three independent skill picks for the same game, and four independent ages.
  EXPECT_EQ(bank.easyHaveTo[0][1], "Achieve level 6 in Bowling");   // pick 0
  EXPECT_EQ(bank.mediumHaveTo[0][1], "Achieve level 8 in Logic");   // pick 6
  EXPECT_EQ(bank.hardHaveTo[0][1], "Achieve level 10 in Writing");  // pick 12
  EXPECT_EQ(bank.hardHaveTo[0][2], "Master the Criminal job");      // pick 13
  const auto civ = static_cast<std::size_t>(Game::Civilization6);
  EXPECT_EQ(bank.easyMustNot[civ][0], "Build warriors of Information age");    // pick 25
  EXPECT_EQ(bank.mediumMustNot[civ][1], "Build warriors of Future age");       // pick 26
  EXPECT_EQ(bank.hardMustNot[civ][1], "Build warriors of Classic age");        // pick 28
  EXPECT_EQ(bank.insaneMustNot[civ][1], "Build warriors of Renaissance age");  // pick 30
  // Prefix, pick and suffix in one entry.
  EXPECT_EQ(bank.easyHaveTo[2][2], "Upgrade Power Strike to level 35");  // pick 1
  EXPECT_EQ(bank.easyHaveTo[5][5], "Collect 10 Suit");                   // pick 4
  EXPECT_EQ(bank.insaneHaveTo[5][3], "Upgrade Fishing 7 times");         // pick 23
  EXPECT_EQ(bank.mediumMustNot[7][10], "Master skill Fitness");          // pick 27 % 10
}

TEST(BankTest, LastElementsOfEverySetArePickable) {
  ScriptedRandom random;
  for (const std::int32_t size : PickSizes) {
    random.Then({size - 1});
  }
  platform::NullLog log;
  const Bank bank(random, log);
  EXPECT_EQ(bank.insaneHaveTo[5][6], "Collect 40 Weapons");
  EXPECT_EQ(bank.insaneHaveTo[0][1], "Master the Science job");
  EXPECT_EQ(bank.insaneHaveTo[2][5], "Upgrade Charisma to level 22");
  EXPECT_EQ(bank.insaneHaveTo[4][0], "Win by Religious");
  EXPECT_EQ(bank.insaneMustNot[4][1], "Build warriors of Future age");
  EXPECT_EQ(bank.hardMustNot[7][1], "Master skill Handiness");
  EXPECT_EQ(bank.easyHaveTo[7][1], "Master the job Science");
}

TEST(BankTest, GamesAreNamedCaseInsensitively) {
  EXPECT_EQ(Bank::GameNamed("CrusaderKings2"), Game::CrusaderKings2);
  EXPECT_EQ(Bank::GameNamed("thesims2"), Game::TheSims2);
  EXPECT_EQ(Bank::GameNamed("MNBWARBAND"), Game::MnBWarband);
  EXPECT_EQ(Bank::GameNamed("Spore"), Game::Spore);
  EXPECT_EQ(Bank::GameNamed("TheSims"), std::nullopt);
  EXPECT_EQ(Bank::GameNamed("TheSims3 "), std::nullopt);
  EXPECT_EQ(Bank::GameNamed(""), std::nullopt);
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    EXPECT_EQ(Bank::GameNamed(Bank::GameNames[static_cast<std::size_t>(code)]),
              static_cast<Game>(code));
  }
}

}  // namespace
}  // namespace challenges
