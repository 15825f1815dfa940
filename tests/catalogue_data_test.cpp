/*
 * Checks the built-in challenge data at three levels: the option sets that fill-ins draw from, the
 * joining of an entry with a drawn option, and a whole bank built from them. The bank test records
 * the random values the bank draws, then walks the finished rows in building order and matches
 * each reported pick to the next recorded value. A pick is a position in the entry's option set,
 * and -1 stands for no pick. The death tests are compiled only where NDEBUG is not defined.
 */
#include "catalogue/catalogue_data.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/bank.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"
#include "support/fakes.hpp"

namespace challenges::catalogue {
namespace {

using testing::RecordingRandom;

struct SetCase {
  OptionSetId set;
  std::string_view name;
  std::size_t size;
  std::string_view first;
  std::string_view last;
};

// The array's length is OptionSetCount, so a table with more rows than there are sets does not
// compile.
constexpr std::array<SetCase, OptionSetCount> Sets{{
    {OptionSetId::SkillsTS3, "skillsTS3", 10, "Bowling", "Handiness"},
    {OptionSetId::JobsTS3, "jobsTS3", 11, "Athletic", "Science"},
    {OptionSetId::SkillsTS2, "skillsTS2", 10, "Bowling", "Handiness"},
    {OptionSetId::JobsTS2, "jobsTS2", 11, "Athletic", "Science"},
    {OptionSetId::SkillsMnBW, "skillsMnBW", 24, "Ironflesh", "Trade"},
    {OptionSetId::AttributesMnBW, "attributesMnBW", 4, "Strength", "Charisma"},
    {OptionSetId::VictoryTypeCVI, "victoryTypeCVI", 4, "Scientific", "Religious"},
    {OptionSetId::AgeCVI, "ageCVI", 9, "Ancient", "Future"},
    {OptionSetId::SkillsPZ, "skillsPZ", 26, "Fitness", "Foraging"},
    {OptionSetId::ItemsPZ, "itemsPZ", 38, "T-shirts", "Weapons"},
}};

TEST(CatalogueDataTest, OptionSetsByIdHaveTheirNamesAndElements) {
  for (const SetCase& c : Sets) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OptionSetName(c.set), c.name);
    const auto options = Options(c.set);
    // A wrong size ends the test here, before front() and back() read from what might be an empty
    // list.
    ASSERT_EQ(options.size(), c.size);
    EXPECT_EQ(options.front(), c.first);
    EXPECT_EQ(options.back(), c.last);
  }
}

TEST(CatalogueDataTest, ComposeJoinsTheTextThePickAndTheSuffix) {
  struct Case {
    Entry entry;
    std::int32_t pick;
    std::string_view text;
  };
  // The first two cases show that a fixed text ignores its pick, whether that is -1 or 3. In the
  // third, pick 37 is the last of the 38 items, so "Collect 10 " becomes "Collect 10 Weapons".
  constexpr std::array<Case, 4> cases{{
      {{"Have 2 sons"}, -1, "Have 2 sons"},
      {{"Have 2 sons"}, 3, "Have 2 sons"},
      {{"Collect 10 ", OptionSetId::ItemsPZ}, 37, "Collect 10 Weapons"},
      {{"Upgrade ", OptionSetId::AttributesMnBW, " to level 10"}, 1, "Upgrade Agility to level 10"},
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(Compose(c.entry, c.pick), c.text);
  }
}

// Every text of a built catalogue is its entry composed with the pick the catalogue reports, and
// the reported picks, in building order, are the values the catalogue drew.
TEST(CatalogueDataTest, PickOfGivesTheDrawOfEveryBuiltEntry) {
  for (const std::uint64_t seed : {1U, 42U, 2024U}) {
    SCOPED_TRACE(seed);
    platform::PortableRandom source(seed);
    RecordingRandom random(source);
    platform::NullLog log;
    const Bank bank(random, log);
    // The count is checked straight after construction, so the bank must have made all its draws
    // in its constructor, one for each fill-in.
    ASSERT_EQ(random.values.size(), static_cast<std::size_t>(Bank::FillInCount));

    // Runs on across sides, tiers and games. The loops below must therefore nest in the bank's
    // building order, or picks would be matched to the wrong draws.
    std::size_t drawn = 0;
    for (const Side side : {Side::HaveTo, Side::MustNot}) {
      for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
        for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
          const auto game = static_cast<Bank::Game>(code);
          const auto entries = Row(game, side, tier);
          const Bank::Row& texts = bank.Of(side, tier)[static_cast<std::size_t>(code)];
          ASSERT_EQ(texts.size(), entries.size());
          for (std::size_t index = 0; index < entries.size(); ++index) {
            const std::int32_t pick = bank.PickOf(side, tier, game, index);
            EXPECT_EQ(texts[index], Compose(entries[index], pick));
            if (entries[index].HasFillIn()) {
              // at() throws once the entries with a fill-in outnumber the recorded draws, and the
              // check after the loops catches draws left over.
              EXPECT_EQ(pick, random.values.at(drawn++)) << texts[index];
            } else {
              EXPECT_EQ(pick, -1) << texts[index];
            }
          }
        }
      }
    }
    EXPECT_EQ(drawn, random.values.size());
    EXPECT_EQ(bank.PickOf(Side::HaveTo, 1, Bank::Game::TheSims3, 11), -1) << "past the row's end";
  }
}

#ifndef NDEBUG
// Reading outside the data is a caller's fault that debug and test builds stop at.
TEST(CatalogueDataDeathTest, ReadsOutsideTheDataFail) {
  platform::PortableRandom random(1);
  platform::NullLog log;
  const Bank bank(random, log);
  // Tiers run from 1 to 4, so 0 and 5 are the nearest values outside on either end; likewise game
  // code 8 follows the last code, 7.
  EXPECT_DEATH(Row(Bank::Game::TheSims3, Side::HaveTo, 0), "");
  EXPECT_DEATH(Row(Bank::Game::TheSims3, Side::MustNot, 5), "");
  EXPECT_DEATH(Row(static_cast<Bank::Game>(8), Side::HaveTo, 1), "");
  EXPECT_DEATH(Options(OptionSetId::None), "");
  EXPECT_DEATH(OptionSetName(static_cast<OptionSetId>(OptionSetCount)), "");
  // The set has 38 options, numbered 0 to 37, so 38 is the first pick outside it.
  EXPECT_DEATH(Compose({"Collect 10 ", OptionSetId::ItemsPZ}, 38), "");
  EXPECT_DEATH(static_cast<void>(bank.PickOf(Side::HaveTo, 0, Bank::Game::TheSims3, 1)), "");
  EXPECT_DEATH(static_cast<void>(bank.Of(Side::HaveTo, 0)), "");
}
#endif

}  // namespace
}  // namespace challenges::catalogue
