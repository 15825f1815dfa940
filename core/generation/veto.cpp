#include "generation/veto.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "generation/manager.hpp"
#include "generation/rule_check.hpp"

namespace challenges {

namespace {

using Rule = Veto::Rule;

constexpr std::array<Rule, 4> TheSims3Rules{{
    {"Donate", {"Donate"}, {"Donate"}},
    {"Master", {"Master"}, {"Go to work"}},
    {"Go to work", {"Go to work"}, {"Master"}},
    {"sex", {"sex"}, {"sex"}},
}};

constexpr std::array<Rule, 3> MnBWarbandRules{{
    {"tournaments", {"tournaments"}, {"tournaments"}},
    {"quests", {"quests"}, {"quests"}},
    {"Recruit ", {"Recruit "}, {"Recruit "}},
}};

constexpr std::array<Rule, 4> CrusaderKings2Rules{{
    {"Plot", {"Plot"}, {"Plot"}},
    {"marri", {"marri"}, {"marri"}},
    {"sons", {"sons"}, {"sons"}},
    {"daughters", {"daughters"}, {"daughters"}},
}};

constexpr std::array<Rule, 7> Civilization6Rules{{
    {"Win", {"Win"}, {"Win"}},
    {"Win before", {"Win", "wonders", "year "}, {"Win", "wonders", "year "}},
    {"gold", {"gold"}, {"gold"}},
    {"wonders", {"wonders", "Win before"}, {"wonders", "Win before"}},
    {"year ", {"year "}, {"year "}},
    {"city-states", {"city-states"}, {"city-states"}},
    {"Found ", {"Found ", "settlers"}, {"Found ", "settlers"}},
}};

// Rules 3 and 4 keep "Be inside every house on the map" and "Leave the starting building" apart in
// either order: each tests the key that the other one records.
constexpr std::array<Rule, 4> ProjectZomboidRules{{
    {"books", {"books"}, {"books"}},
    {"zombies", {"zombies"}, {"zombies"}},
    {"inside ", {"inside "}, {"starting building"}},
    {"starting building", {"starting building"}, {"inside "}},
}};

constexpr std::array<Rule, 4> MadGamesTycoonRules{{
    {"videogames", {"videogames"}, {"videogames"}},
    {"game engines", {"game engines"}, {"game engines"}},
    {"PC", {"PC"}, {"PC"}},
    {"rooms", {"rooms", "Move "}, {"rooms", "Move "}},
}};

// Rules 6 and 7 share the key "garden": a "Grow … plants" entry keeps both a second one and
// "Have garden" out of the request, and "Have garden" keeps the "Grow" entries out.
constexpr std::array<Rule, 8> TheSims2Rules{{
    {"Master the job", {"jobs", "Go to work"}, {"jobs", "Go to work"}},
    {"jobs", {"Master the job", "Go to work"}, {"Master the job", "Go to work"}},
    {"Go to work", {"Master the job", "jobs"}, {"Master the job", "jobs"}},
    {"dates", {"dates"}, {"dates"}},
    {"friends", {"friends"}, {"friends"}},
    {"plants", {"garden"}, {"garden"}},
    {"garden", {"garden"}, {"garden"}},
    {"Master skill", {"Master skill"}, {"Master skill"}},
}};

/// The rule lists by game code; Spore has none, as a request for it draws nothing.
constexpr std::array<std::span<const Rule>, Bank::GameCount> RulesByGame{
    TheSims3Rules,      std::span<const Rule>{}, MnBWarbandRules,     CrusaderKings2Rules,
    Civilization6Rules, ProjectZomboidRules,     MadGamesTycoonRules, TheSims2Rules,
};

/// The keys of a rule stand first in their array, one to three of them, with the unused slots
/// after them; a rule has a trigger.
constexpr bool WellFormed(const Rule& rule) {
  const auto keysFirst = [](const std::array<std::string_view, 3>& keys) {
    if (keys[0].empty()) {
      return false;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
      if (keys[i - 1].empty() && !keys[i].empty()) {
        return false;
      }
    }
    return true;
  };
  return !rule.trigger.empty() && keysFirst(rule.tests) && keysFirst(rule.records);
}

static_assert(std::all_of(RulesByGame.begin(), RulesByGame.end(),
                          [](auto rules) {
                            return std::all_of(rules.begin(), rules.end(), WellFormed);
                          }),
              "a rule has no trigger, no test or record key, or a gap among its keys");
static_assert(RulesByGame[static_cast<std::size_t>(Bank::Game::Spore)].empty(),
              "Spore has no rules");

}  // namespace

std::span<const Veto::Rule> Veto::RulesOf(Bank::Game game) noexcept {
  const auto code = static_cast<std::int32_t>(game);
  if (!Bank::IsGame(code)) {
    return {};
  }
  return RulesByGame[static_cast<std::size_t>(code)];
}

bool Veto::Check(Bank::Game game, std::string_view str) {
  Manager* const manager = Manager::Instance;
  if (manager == nullptr) {
    return true;
  }
  return Check(game, str, manager->Vetos);
}

bool Veto::Check(Bank::Game game, std::string_view str, std::vector<std::string>& vetos) {
  const auto code = static_cast<std::int32_t>(game);
  if (!Bank::IsGame(code)) {
    return true;
  }

  return CheckRules(RulesOf(game), str, vetos);
}

}  // namespace challenges
