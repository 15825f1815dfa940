// Exclusions and one of a kind through the set operations: rerolling, dealing again and the
// daily set never draw an excluded entry, and with one of a kind never give a side two lines that
// differ only in a number.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue_data.hpp"
#include "generation/exclusions.hpp"
#include "generation/one_of_a_kind.hpp"
#include "platform/portable_random.hpp"
#include "sets/daily_set.hpp"
#include "sets/deal.hpp"
#include "sets/reroll.hpp"
#include "sets/set_validity.hpp"
#include "support/fakes.hpp"
#include "support/set_rig.hpp"

namespace challenges::sets {
namespace {

using Game = Bank::Game;

using testing::Dealt;
using testing::Running;

/// Every other entry of every row of `game`, as written, so that a fill-in entry is left out
/// with all its fill-ins: enough left to deal from, and plenty to catch.
std::vector<std::string> EveryOtherEntry(Game game) {
  std::vector<std::string> texts;
  const WrittenEntries written = BuiltInEntries(game);
  for (const auto& side : written.sides) {
    for (const auto& row : side) {
      for (std::size_t i = 0; i < row.size(); i += 2) {
        texts.push_back(row[i]);
      }
    }
  }
  return texts;
}

/// True when the line is an entry that EveryOtherEntry leaves out.
bool LeftOutEntry(const Line& line) {
  return line.index % 2 == 0;
}

/// The first pair of lines of a side that differ only in a number, as "a / b"; empty for none.
std::string SameButForNumberPair(const ChallengeSet& set) {
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const std::vector<Line>& lines = set.Of(side);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      for (std::size_t j = i + 1; j < lines.size(); ++j) {
        std::string pair = TextOf(set.game, side, lines[i]);
        const std::string b = TextOf(set.game, side, lines[j]);
        if (SameButForNumber(pair, b)) {
          pair += " / ";
          pair += b;
          return pair;
        }
      }
    }
  }
  return {};
}

constexpr std::array DealtGames{Game::TheSims3,      Game::MnBWarband,     Game::CrusaderKings2,
                                Game::Civilization6, Game::ProjectZomboid, Game::MadGamesTycoon,
                                Game::TheSims2};

TEST(SetOptionsTest, NoOperationDrawsAnExcludedEntry) {
  for (const Game game : DealtGames) {
    const Exclusions excluded{EveryOtherEntry(game)};
    const DrawOptions options{.excluded = &excluded};
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
      SCOPED_TRACE(std::string{Bank::GameNames[static_cast<std::size_t>(game)]} + " seed " +
                   std::to_string(seed));
      platform::PortableRandom random(seed);
      // Dealing again with nothing kept draws every line anew.
      const DealOutcome dealt = DealRest(Dealt(game, 7, seed), {}, random, Running(), options);
      ChallengeSet set = dealt.set;
      const ChallengeSet daily =
          Daily(game, 7, {2025, 1, 1 + static_cast<std::int32_t>(seed % 28)}, options);
      for (const ChallengeSet* each : {static_cast<const ChallengeSet*>(&set), &daily}) {
        EXPECT_FALSE(FindClash(*each).has_value());
        for (const Side side : {Side::HaveTo, Side::MustNot}) {
          for (const Line& line : each->Of(side)) {
            EXPECT_FALSE(LeftOutEntry(line)) << TextOf(game, side, line);
          }
        }
      }
      for (std::size_t i = 0; i < set.haveTo.size(); ++i) {
        if (Reroll(set, Side::HaveTo, i, random, Running(), {}, options).changed) {
          EXPECT_FALSE(LeftOutEntry(set.haveTo[i])) << TextOf(game, Side::HaveTo, set.haveTo[i]);
        }
      }
    }
  }
}

TEST(SetOptionsTest, OneOfAKindKeepsEverySideFreeOfNumberTwinsAndChangesSomeSets) {
  const DrawOptions options{.oneOfAKind = true};
  std::size_t plainTwins = 0;
  for (const Game game : DealtGames) {
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
      SCOPED_TRACE(std::string{Bank::GameNames[static_cast<std::size_t>(game)]} + " seed " +
                   std::to_string(seed));
      const ChallengeSet start = Dealt(game, 7, seed);
      platform::PortableRandom plainRandom(seed);
      if (!SameButForNumberPair(DealRest(start, {}, plainRandom, Running()).set).empty()) {
        ++plainTwins;
      }
      platform::PortableRandom random(seed);
      ChallengeSet set = DealRest(start, {}, random, Running(), options).set;
      EXPECT_EQ(SameButForNumberPair(set), "");
      EXPECT_EQ(SameButForNumberPair(
                    Daily(game, 7, {2024, 3, 1 + static_cast<std::int32_t>(seed % 28)}, options)),
                "");
      for (const Side side : {Side::HaveTo, Side::MustNot}) {
        for (std::size_t i = 0; i < set.Of(side).size(); ++i) {
          (void)Reroll(set, side, i, random, Running(), {}, options);
          EXPECT_EQ(SameButForNumberPair(set), "");
          EXPECT_FALSE(FindClash(set).has_value());
        }
      }
    }
  }
  // Without the option such pairs are common at level 7, so the checks above are not idle.
  EXPECT_GT(plainTwins, 50U);
}

TEST(SetOptionsTest, ARerollSaysWhenTheRestOfTheRowIsLeftOut) {
  ChallengeSet set;
  set.game = Game::CrusaderKings2;
  set.level = 0;
  set.haveTo = {{1, 0, -1, false}};
  set.mustNot = {{1, 0, -1, false}};
  std::vector<std::string> row;
  for (const catalogue::Entry& entry : catalogue::Row(set.game, Side::MustNot, 1)) {
    row.emplace_back(entry.text);
  }
  const Exclusions excluded{row};
  platform::PortableRandom random(3);
  const ChallengeSet before = set;
  const RerollOutcome outcome =
      Reroll(set, Side::MustNot, 0, random, Running(), {}, {.excluded = &excluded});
  EXPECT_FALSE(outcome.changed);
  EXPECT_EQ(outcome.reason, "every other 1-point must-not challenge is left out");
  EXPECT_EQ(set, before);
}

}  // namespace
}  // namespace challenges::sets
