/*
 * Checks FindClash against a table of hand-built sets, comparing the whole result: no clash, or
 * the refused line, the line it clashes with and the sentence that explains it. The expected
 * results pin the replay order, have-to lines before must-not lines and each side from its first
 * line on, so a pair's later line is the one refused. A line that cannot stand on its own account,
 * such as one outside its row, is named as both lines of the clash.
 */
#include "sets/set_validity.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace challenges::sets {

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it must stay in
// the namespace of Clash and outside the anonymous one, which that lookup does not search.
void PrintTo(const Clash& clash, std::ostream* out) {
  *out << "{" << static_cast<int>(clash.side) << ", " << clash.line << ", "
       << static_cast<int>(clash.otherSide) << ", " << clash.otherLine << ", " << clash.reason
       << "}";
}

namespace {

using Game = Bank::Game;

struct Case {
  std::string_view name;
  ChallengeSet set;
  std::optional<Clash> clash;
};

TEST(SetValidityTest, ReplaysHaveToThenMustNotAndNamesBothLinesOfAClash) {
  constexpr auto H = Side::HaveTo;
  constexpr auto M = Side::MustNot;
  const std::vector<Case> cases{
      {"a have-to key rules out a must-not line",
       {Game::CrusaderKings2, 1, {{1, 5, -1, false}}, {{3, 4, -1, false}}},
       Clash{M, 0, H, 0,
             "must-not line 1 \u201cHave sons\u201d is ruled out by have-to line 1 \u201cHave 2 "
             "sons\u201d"}},
      {"the have-to side is replayed first, whatever the must-not side holds",
       {Game::TheSims3, 4, {{1, 0, -1, false}, {3, 2, 3, false}}, {{2, 8, -1, false}}},
       Clash{M, 0, H, 1,
             "must-not line 1 \u201cGo to work\u201d is ruled out by have-to line 2 \u201cMaster "
             "the Culinary job\u201d"}},
      {"a later line that is part of an earlier one on its side",
       {Game::Civilization6, 2, {}, {{1, 9, -1, false}, {2, 10, -1, false}, {1, 1, -1, false}}},
       Clash{M, 2, M, 0,
             "must-not line 3 \u201cDeclare war\u201d is part of must-not line 1 \u201cDeclare war "
             "on city-states\u201d"}},
      {"in the other order the duplicate test lets both through",
       {Game::Civilization6, 2, {}, {{1, 1, -1, false}, {1, 9, -1, false}}},
       std::nullopt},
      {"the same text twice",
       {Game::TheSims3, 2, {{1, 10, -1, false}, {2, 1, 0, false}, {1, 10, -1, true}}, {}},
       Clash{H, 2, H, 0,
             "have-to line 3 \u201cWin 3 matches\u201d repeats have-to line 1 \u201cWin 3 "
             "matches\u201d"}},
      {"the same fill-in entry with two picks is two texts",
       {Game::TheSims3, 2, {{1, 1, 0, false}, {1, 1, 1, false}}, {}},
       std::nullopt},
      {"a key of each of two lines: the one that completes the refusal is named",
       {Game::TheSims2, 3, {{1, 1, 0, false}, {1, 2, -1, false}}, {{2, 13, -1, false}}},
       Clash{M, 0, H, 1,
             "must-not line 1 \u201cGo to work\u201d is ruled out by have-to line 2 \u201cMaster 2 "
             "jobs\u201d"}},
      {"an entry that matches several rules is judged on the register before it",
       {Game::Civilization6, 3, {{1, 0, -1, false}}, {{1, 1, -1, false}}},
       std::nullopt},
      {"and records every key its rules record",
       {Game::Civilization6, 3, {{1, 0, -1, false}, {1, 7, -1, false}}, {}},
       Clash{H, 1, H, 0,
             "have-to line 2 \u201cMeet the year 1500 AD\u201d is ruled out by have-to line 1 "
             "\u201cWin before year 1000 AD\u201d"}},
      {"a line outside its row",
       {Game::TheSims3, 1, {{1, 0, -1, false}}, {{4, 4, -1, false}}},
       Clash{M, 0, M, 0, "must-not line 1 is not an entry of the catalogue of TheSims3"}},
      {"a fill-in without its pick",
       {Game::TheSims3, 1, {{1, 1, -1, false}}, {}},
       Clash{H, 0, H, 0, "have-to line 1 is not an entry of the catalogue of TheSims3"}},
      {"Spore with a line",
       {Game::Spore, 1, {}, {{1, 0, -1, false}}},
       Clash{M, 0, M, 0,
             "must-not line 1 cannot stand in a set of Spore, which has no challenges"}},
      {"Spore without lines", {Game::Spore, 1, {}, {}}, std::nullopt},
      {"a game outside 0 to 7",
       {static_cast<Game>(9), 1, {{1, 0, -1, false}}, {}},
       Clash{H, 0, H, 0, "have-to line 1 is not an entry of the catalogue of game 9"}},
  };
  for (const Case& c : cases) {
    // All rows share the one expectation below, so the trace is what tells which row failed; the
    // loop then goes on to the rest.
    SCOPED_TRACE(c.name);
    // The reason is compared too, so a change to its wording or to a quoted catalogue text fails
    // here even when the right lines are named.
    EXPECT_EQ(FindClash(c.set), c.clash);
  }
}

}  // namespace
}  // namespace challenges::sets
