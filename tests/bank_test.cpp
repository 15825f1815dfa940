#include "catalogue/bank.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/expected_catalogue.hpp"
#include "support/fakes.hpp"

namespace challenges {
namespace {

using testing::ExpectedCatalogue;
using testing::ExpectedEntry;
using testing::ExpectedGroup;
using testing::LowestRandom;
using testing::OptionSet;
using testing::RecordingLog;
using testing::ScriptedRandom;
using Game = Bank::Game;

const Bank::Row& RowOf(const Bank& bank, Side side, std::int32_t tier, Game game) {
  return bank.Of(side, tier)[static_cast<std::size_t>(game)];
}

/// The elements of an option set of the table.
const std::vector<std::string_view>& ElementsOf(OptionSet set) {
  return testing::OptionSets.at(static_cast<std::size_t>(set) - 1);
}

/// The fill-in entries of the table in the order the catalogue builds them.
std::vector<const ExpectedEntry*> FillIns() {
  std::vector<const ExpectedEntry*> fillIns;
  for (const ExpectedGroup& group : ExpectedCatalogue) {
    for (const auto& row : group.rows) {
      for (const ExpectedEntry& entry : row) {
        if (entry.set != OptionSet::None) {
          fillIns.push_back(&entry);
        }
      }
    }
  }
  return fillIns;
}

const char* GroupName(Side side, std::int32_t tier) {
  static constexpr std::array<const char*, 8> Names{
      "easyHaveTo",  "mediumHaveTo",  "hardHaveTo",  "insaneHaveTo",
      "easyMustNot", "mediumMustNot", "hardMustNot", "insaneMustNot",
  };
  return Names.at(static_cast<std::size_t>((side == Side::HaveTo ? 0 : TierCount) + tier - 1));
}

TEST(BankTest, TheTableListsWhatTheCatalogueHolds) {
  // A check of the table itself, so that a slip in writing it out shows here and not as a
  // puzzling failure below.
  EXPECT_EQ(FillIns().size(), 31U);
  for (const ExpectedGroup& group : ExpectedCatalogue) {
    for (std::size_t code = 0; code < Bank::GameCount; ++code) {
      const std::size_t length = group.rows.at(code).size();
      if (code == static_cast<std::size_t>(Game::Spore)) {
        EXPECT_TRUE(length == 1 || length == 2);
      } else {
        EXPECT_TRUE(length >= 4 && length <= 35) << GroupName(group.side, group.tier) << " "
                                                 << Bank::GameNames.at(code) << ": " << length;
      }
    }
  }
  for (const auto& elements : testing::OptionSets) {
    EXPECT_TRUE(elements.size() >= 4 && elements.size() <= 38) << elements.front();
  }
}

// Builds the catalogue 38 times. In build i the k-th fill-in pick takes index (i + k) modulo its
// set's size, so that over the builds every entry shows every element of its set, and two entries
// that pick from the same set show different elements in one build. Each time every text of every
// row must be the table's, every pick must ask for its set's size, and each must be logged.
TEST(BankTest, EveryTextOfEveryRowIsTheListedOneForEveryPick) {
  const std::vector<const ExpectedEntry*> fillIns = FillIns();
  std::size_t largest = 0;
  for (const auto& elements : testing::OptionSets) {
    largest = std::max(largest, elements.size());
  }
  for (std::size_t build = 0; build < largest; ++build) {
    SCOPED_TRACE("build " + std::to_string(build));
    std::map<const ExpectedEntry*, std::size_t> picks;
    ScriptedRandom random;
    for (std::size_t k = 0; k < fillIns.size(); ++k) {
      picks[fillIns[k]] = (build + k) % ElementsOf(fillIns[k]->set).size();
      random.Then({static_cast<std::int32_t>(picks[fillIns[k]])});
    }
    RecordingLog log;
    const Bank bank(random, log);

    ASSERT_EQ(random.ranges.size(), fillIns.size()) << "the number of picks";
    ASSERT_EQ(log.lines.size(), fillIns.size()) << "the number of log lines";
    for (std::size_t k = 0; k < fillIns.size(); ++k) {
      const auto size = static_cast<std::int32_t>(ElementsOf(fillIns[k]->set).size());
      EXPECT_EQ(random.ranges[k], (testing::DrawRange{0, size}))
          << "pick " << k << " (\"" << fillIns[k]->text << "\" ...)";
      EXPECT_EQ(log.lines[k],
                "Option set " + std::to_string(size) + " " + std::to_string(picks[fillIns[k]]));
    }

    for (const ExpectedGroup& group : ExpectedCatalogue) {
      for (std::size_t code = 0; code < Bank::GameCount; ++code) {
        const std::vector<ExpectedEntry>& expected = group.rows.at(code);
        const Bank::Row& row = RowOf(bank, group.side, group.tier, static_cast<Game>(code));
        const std::string where = std::string{GroupName(group.side, group.tier)} + " " +
                                  std::string{Bank::GameNames.at(code)};
        EXPECT_EQ(row.size(), expected.size()) << where;
        for (std::size_t index = 0; index < std::min(row.size(), expected.size()); ++index) {
          const ExpectedEntry& entry = expected[index];
          std::string text{entry.text};
          if (entry.set != OptionSet::None) {
            text += ElementsOf(entry.set).at(picks.at(&entry));
            text += entry.suffix;
          }
          EXPECT_EQ(row[index], text) << where << " entry " << index;
        }
      }
    }
    if (HasFailure()) {
      break;  // one build's findings say it all; the others would repeat the fixed texts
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
