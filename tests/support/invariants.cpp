/*
 * Recomputes what a finished request must look like from its Draw, the catalogue and the two label
 * texts, and reports the first mismatch as a short phrase; an empty string means no fault at every
 * level. CheckRequest settles the Spore case first, then the total and its split into budgets,
 * then hands each side to CheckSide. Only when both sides pass does it hold the veto table against
 * the two sides together. Nothing but that constant table outlives a call.
 */
#include "support/invariants.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "generation/manager.hpp"

namespace challenges::testing {

namespace {

using Game = Bank::Game;

/// Texts the veto rules keep apart within one request: with one group, at most one text holding
/// any of its words; with two, not a text of each.
struct Apart {
  Game game;
  // Needs at least one text, because the fault message quotes the front one.
  std::vector<std::string_view> first;
  // Empty for a rule with one group; CheckRequest picks the kind of test by this.
  std::vector<std::string_view> second;
};

// Words match as case-sensitive parts of a text, so "marri" finds both "marries" and "marriage",
// and the trailing space in "Recruit " keeps "Recruits" out.
const std::vector<Apart>& KeptApart() {
  static const std::vector<Apart> rules{
      {Game::TheSims3, {"Donate"}, {}},
      {Game::TheSims3, {"sex"}, {}},
      {Game::TheSims3, {"Master"}, {"Go to work"}},
      {Game::MnBWarband, {"tournaments"}, {}},
      {Game::MnBWarband, {"quests"}, {}},
      {Game::MnBWarband, {"Recruit "}, {}},
      {Game::CrusaderKings2, {"Plot"}, {}},
      {Game::CrusaderKings2, {"marri"}, {}},
      {Game::CrusaderKings2, {"sons"}, {}},
      {Game::CrusaderKings2, {"daughters"}, {}},
      {Game::Civilization6, {"Win"}, {}},
      {Game::Civilization6, {"gold"}, {}},
      {Game::Civilization6, {"wonders"}, {}},
      {Game::Civilization6, {"year "}, {}},
      {Game::Civilization6, {"city-states"}, {}},
      {Game::Civilization6, {"Found "}, {}},
      {Game::ProjectZomboid, {"books"}, {}},
      {Game::ProjectZomboid, {"zombies"}, {}},
      {Game::ProjectZomboid, {"inside ", "starting building"}, {}},
      {Game::MadGamesTycoon, {"videogames"}, {}},
      {Game::MadGamesTycoon, {"game engines"}, {}},
      {Game::MadGamesTycoon, {"PC"}, {}},
      {Game::MadGamesTycoon, {"rooms"}, {}},
      {Game::TheSims2, {"Master the job"}, {}},
      {Game::TheSims2, {"jobs"}, {}},
      {Game::TheSims2, {"dates"}, {}},
      {Game::TheSims2, {"friends"}, {}},
      {Game::TheSims2, {"plants", "garden"}, {}},
      {Game::TheSims2, {"Master skill"}, {}},
  };
  return rules;
}

// Counts texts, not words, over both sides: a text holding two of the words adds 1, and a have-to
// and a must-not text with one each add up to 2.
int Holding(const Draw& draw, const std::vector<std::string_view>& words) {
  int count = 0;
  for (const SideDraw* side : {&draw.haveTo, &draw.mustNot}) {
    for (const Challenge& challenge : side->challenges) {
      const bool holds = std::any_of(words.begin(), words.end(), [&](std::string_view word) {
        return challenge.text.find(word) != std::string_view::npos;
      });
      count += holds ? 1 : 0;
    }
  }
  return count;
}

// Rebuilds the label line by line while checking each challenge, and returns at the first fault.
// The order matters: the tier is checked before it selects a row, and the index before it is used
// to look up a pick.
std::string CheckSide(const Bank& bank, const SideDraw& side, Side which, Game game,
                      std::string_view label, std::string_view heading) {
  const char* name = which == Side::HaveTo ? "have-to" : "must-not";
  if (side.budget < 1) {
    return std::string{name} + " budget below 1";
  }
  if (side.left < -1 || side.left > 0) {
    return std::string{name} + " ended with " + std::to_string(side.left) + " points left";
  }
  std::string expected{heading};
  std::int32_t spent = 0;
  for (const Challenge& challenge : side.challenges) {
    if (challenge.tier < EasyTier || challenge.tier > InsaneTier) {
      return std::string{name} + " tier out of range";
    }
    const Bank::Row& row = bank.Of(which, challenge.tier)[static_cast<std::size_t>(game)];
    if (std::find(row.begin(), row.end(), challenge.text) == row.end()) {
      return std::string{name} + " text not in its row: " + std::string{challenge.text};
    }
    // A negative index turns into a huge value here, so the next test looks at the sign and the
    // row's size before it reads the row.
    const auto index = static_cast<std::size_t>(challenge.index);
    if (challenge.index < 0 || index >= row.size() || row[index] != challenge.text) {
      return std::string{name} + " index not that of its text: " + std::string{challenge.text};
    }
    if (challenge.pick != bank.PickOf(which, challenge.tier, game, index)) {
      return std::string{name} + " pick not the catalogue's: " + std::string{challenge.text};
    }
    // The search starts after the heading, whose own words must not count. A repeated text is
    // caught too, but a longer text that contains an earlier one passes.
    if (expected.find(challenge.text, heading.size()) != std::string::npos) {
      return std::string{name} + " text part of an earlier one: " + std::string{challenge.text};
    }
    expected += '\n';
    expected += challenge.text;
    spent += challenge.tier;
  }
  // A side may end with its heading alone, but only when deductions took all its points before
  // anything was accepted: then it ends at 0, after at least one attempt for each point.
  if (side.challenges.empty() && (side.left != 0 || side.attempts < side.budget)) {
    return std::string{name} + " empty with " + std::to_string(side.left) + " points left after " +
           std::to_string(side.attempts) + " attempts";
  }
  // A challenge costs its tier number: with a budget of 5, tiers 2 and 3 fit exactly, and one more
  // of tier 1 makes 6 and fails.
  if (spent > side.budget) {
    return std::string{name} + " spent " + std::to_string(spent) + " of " +
           std::to_string(side.budget);
  }
  if (label != expected) {
    return std::string{name} + " label differs from the drawn challenges";
  }
  return {};
}

}  // namespace

std::string CheckRequest(const Bank& bank, const Draw& draw, std::string_view haveToLabel,
                         std::string_view mustNotLabel) {
  if (draw.spore) {
    if (haveToLabel != Manager::SporeHaveTo || mustNotLabel != Manager::SporeMustNot) {
      return "Spore messages differ";
    }
    return {};
  }
  const bool sized = draw.difficulty >= 0 && draw.difficulty < Manager::LevelCount;
  if (sized) {
    const std::int32_t low = 2 + 3 * draw.difficulty;
    // The upper end is exclusive: level 0 allows 2 to 4, level 6 allows 20 to 22, and level 7 only
    // 23 or 24.
    const std::int32_t high = draw.difficulty == 7 ? 25 : low + 3;
    if (draw.total < low || draw.total >= high) {
      return "total " + std::to_string(draw.total) + " outside its level's range";
    }
  } else if (draw.total != 0) {
    return "a level outside 0 to 7 drew a total";
  }
  // Without a valid level the total stays 0 yet the budgets must add up to 2, which means 1 a
  // side, as CheckSide refuses less.
  if (draw.haveTo.budget + draw.mustNot.budget != (sized ? draw.total : 2)) {
    return "budgets do not add up to the total";
  }
  std::string fault =
      CheckSide(bank, draw.haveTo, Side::HaveTo, draw.game, haveToLabel, Manager::HaveToHeading);
  if (fault.empty()) {
    fault = CheckSide(bank, draw.mustNot, Side::MustNot, draw.game, mustNotLabel,
                      Manager::MustNotHeading);
  }
  if (!fault.empty()) {
    return fault;
  }
  for (const Apart& apart : KeptApart()) {
    if (apart.game != draw.game) {
      continue;
    }
    const int first = Holding(draw, apart.first);
    // One group breaks at a second matching text; two groups break as soon as each has a match, on
    // either side.
    if (apart.second.empty() ? first > 1 : first > 0 && Holding(draw, apart.second) > 0) {
      return "veto rules broken around \"" + std::string{apart.first.front()} + "\"";
    }
  }
  return {};
}

}  // namespace challenges::testing
