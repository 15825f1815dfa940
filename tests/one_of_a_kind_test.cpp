// The one-of-a-kind comparison against a table drawn from the catalogue, its count over every pair
// of entries of a side, and the option in the draw loop: no side holds two lines of one family.
// (With the option off a request draws as always: the golden files hold that.)

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/bank.hpp"
#include "generation/builtin_source.hpp"
#include "generation/draw_engine.hpp"
#include "generation/one_of_a_kind.hpp"
#include "packs/pack_writer.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"

namespace challenges {
namespace {

struct Pair {
  std::string a;
  std::string b;
  bool same;
};

TEST(OneOfAKind, CatchesTheCatalogueFamiliesAndNothingElse) {
  const std::vector<Pair> pairs{
      {"Win 1 war", "Win 4 wars", true},
      {"Move 1 time", "Move 5 times", true},
      {"Move 5 time", "Move 7 time", true},
      {"Develop 1 MMO", "Develop 3 MMOs", true},
      {"Take more than 1 item from houses", "Take more than 5 items from houses", true},
      {"Upgrade Strength to level 10", "Upgrade Strength to level 22", true},
      {"Read 1 books (excluding magazines)", "Read 8 books (excluding magazines)", true},
      {"Win before year 1000 AD", "Win before year 200 AD", true},
      {"Have more than 40 people in the army", "Have more than 70 people in the army", true},
      {"Have 2 sons", "Have 2 daughters", false},
      {"Have 2 sons", "Have 3 daughters", false},
      {"Achieve level 6 in Writing", "Achieve level 8 in Logic", false},
      {"Win before year 200 BC", "Win before year 200 AD", false},
      {"Win before year 500 BC", "Win before year 1000 AD", false},
      {"Have 1000 gold", "Have more than 1000 gold", false},
      {"Declare war", "Declare war on city-states", false},
      {"Win 1 war", "Win 1 war", false},
      {"Have 5 friends", "Have 5 enemies", false},
      {"Win 3 matches", "Win 3 match", false},
      {"Win 3 wars", "Win 4 warships", false},
      {"Meet the year 1990 (can’t start this year)", "Meet the year 2020 (can’t start this year)",
       true},
  };
  for (const Pair& pair : pairs) {
    EXPECT_EQ(SameButForNumber(pair.a, pair.b), pair.same) << pair.a << " / " << pair.b;
    EXPECT_EQ(SameButForNumber(pair.b, pair.a), pair.same) << pair.b << " / " << pair.a;
  }
}

TEST(OneOfAKind, CountOverEveryPairOfASideIsPinned) {
  // 494 pairs of entries of one side of one game, as written (fill-ins as placeholders), counted
  // by an independent script over `challenges --catalogue --as-pack`.
  std::size_t pairs = 0;
  for (const packs::PackGame& game : packs::BuiltInPack().games) {
    for (const packs::PackSide* side : {&game.haveTo, &game.mustNot}) {
      std::vector<std::string> texts;
      for (const auto& tier : *side) {
        for (const packs::PackEntry& entry : tier) {
          texts.push_back(entry.text);
        }
      }
      for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
          pairs += SameButForNumber(texts[i], texts[j]) ? 1U : 0U;
        }
      }
    }
  }
  EXPECT_EQ(pairs, 494U);
}

TEST(OneOfAKind, OptionKeepsFamiliesApartOnASide) {
  platform::NullLog log;
  std::optional<Bank> own;
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    const auto game = static_cast<Bank::Game>(code);
    if (game == Bank::Game::Spore) {
      continue;
    }
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      platform::PortableRandom random{seed};
      BuiltInSource source{game, own};
      const DrawnRequest request = DrawRequest(source, 7, random, log, {.oneOfAKind = true});
      for (const SideDraw* side : {&request.draw.haveTo, &request.draw.mustNot}) {
        for (std::size_t i = 0; i < side->challenges.size(); ++i) {
          for (std::size_t j = i + 1; j < side->challenges.size(); ++j) {
            ASSERT_FALSE(SameButForNumber(side->challenges[i].text, side->challenges[j].text))
                << side->challenges[i].text << " / " << side->challenges[j].text;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace challenges
