// The parts of JSON lines kept from one request to the next: a run's lines are the same bytes as
// lines written each from nothing, whatever the kept parts were written for before.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/bank.hpp"
#include "formatter.hpp"
#include "generation/draw.hpp"
#include "generation/draw_engine.hpp"
#include "packs/pack.hpp"
#include "repeated_json.hpp"
#include "sets/game_catalogue.hpp"

namespace challenges::cli {
namespace {

/// A request of `game` at `level` with one line a side.
Draw OneLineEach(Bank::Game game, std::int32_t level, const Challenge& haveTo,
                 const Challenge& mustNot) {
  Draw draw;
  draw.game = game;
  draw.difficulty = level;
  // Each side's budget is just what its one line is worth: tiers 2 and 1 give budgets 2 and 1 and
  // a total of 3, the figures in the JSON written out below.
  draw.total = haveTo.tier + mustNot.tier;
  draw.haveTo.budget = haveTo.tier;
  draw.haveTo.challenges = {haveTo};
  draw.mustNot.budget = mustNot.tier;
  draw.mustNot.challenges = {mustNot};
  return draw;
}

// One object serves nine steps in a row, so each step meets what the steps before left in it; a
// fresh object, with nothing to reuse, gives the bytes to match.
TEST(RepeatedJson, KeptLinesMatchLinesWrittenFromNothing) {
  // Texts of two catalogues, each at its own place, as two runs' fill-ins would be.
  const std::string war = "Win 1 war";
  const std::string otherWar = "Win 4 wars";
  // Ten characters, as many as "Win 4 wars". The third step puts both at tier 1 and index 0, so
  // tier, index and length together do not tell the two texts apart.
  const std::string sameLength = "Lose 1 war";
  const std::string quoted = R"(Say "hi" \ bye)";
  const Challenge easyWar{.text = war, .tier = 1, .index = 0};
  struct Step {
    const char* name;
    Draw draw;
    std::uint64_t seed;
  };
  // The order counts: the level, then the game, changes alone from one step to the next, and the
  // last step returns to the first after all the others. The fourth step must stay fourth, since
  // steps[3] is looked up below.
  const std::vector<Step> steps{
      {"first", OneLineEach(Bank::Game::CrusaderKings2, 7, easyWar, easyWar), 1},
      {"the same again", OneLineEach(Bank::Game::CrusaderKings2, 7, easyWar, easyWar), 1},
      {"another text at the same index",
       OneLineEach(Bank::Game::CrusaderKings2, 7, {.text = otherWar, .tier = 1, .index = 0},
                   {.text = sameLength, .tier = 1, .index = 0}),
       1},
      {"a text that needs escapes",
       OneLineEach(Bank::Game::CrusaderKings2, 7, {.text = quoted, .tier = 2, .index = 3}, easyWar),
       1},
      {"another seed", OneLineEach(Bank::Game::CrusaderKings2, 7, easyWar, easyWar), 2},
      {"another level", OneLineEach(Bank::Game::CrusaderKings2, 3, easyWar, easyWar), 2},
      {"another game", OneLineEach(Bank::Game::TheSims3, 3, easyWar, easyWar), 2},
      {"lines outside every row",
       OneLineEach(Bank::Game::TheSims3, 3, {.text = otherWar, .tier = 0, .index = 0},
                   {.text = war, .tier = 1, .index = -1}),
       2},
      {"back to the first", OneLineEach(Bank::Game::CrusaderKings2, 7, easyWar, easyWar), 1},
  };
  RepeatedJson kept;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    RepeatedJson fresh;
    const sets::GameCatalogue catalogue{step.draw.game};
    EXPECT_EQ(Formatter::Json(catalogue, nullptr, step.draw.difficulty, &step.draw, step.seed,
                              "CODE", kept),
              Formatter::Json(catalogue, nullptr, step.draw.difficulty, &step.draw, step.seed,
                              "CODE", fresh));
  }
  RepeatedJson fresh;
  // Two equal outputs could both be wrong, so one is also spelled out: the escaped text, the
  // points of each side and the closing line break.
  EXPECT_EQ(
      Formatter::Json(sets::GameCatalogue{Bank::Game::CrusaderKings2}, nullptr, 7, &steps[3].draw,
                      1, "CODE", fresh),
      R"({"game":"CrusaderKings2","code":3,"difficulty":7,"seed":"1","total":3,)"
      R"("haveTo":{"points":2,"challenges":[{"text":"Say \"hi\" \\ bye","tier":2,"mark":"not yet"}]},)"
      R"("mustNot":{"points":1,"challenges":[{"text":"Win 1 war","tier":1,"mark":"not yet"}]},)"
      R"("share":"CODE"})"
      "\n");
}

TEST(RepeatedJson, EachPackGameOpensItsOwnLines) {
  packs::Pack pack;
  pack.id = "farm";
  pack.version = "1.0";
  pack.games.resize(2);
  pack.games[0].id = "first";
  pack.games[0].title = "The first";
  pack.games[1].id = "second";
  pack.games[1].title = "The \"second\"";
  const std::string text = "Catch 10 fish";
  DrawnRequest drawn;
  // Both games of the pack get this same draw, so for one seed their lines differ only in what
  // names the game; parts kept for one and written for the other would show there.
  drawn.draw = OneLineEach(Bank::Game::TheSims3, 2, {.text = text, .tier = 1, .index = 0},
                           {.text = text, .tier = 1, .index = 0});
  RepeatedJson kept;
  // Leaves the first game and comes back to it, with two seeds each time, so the object meets a
  // new seed within a game as well as a change of game.
  for (const std::size_t game : {0U, 1U, 0U}) {
    for (const std::uint64_t seed : {5U, 6U}) {
      RepeatedJson fresh;
      const auto catalogue = sets::GameCatalogue::OfPack(pack, game);
      EXPECT_EQ(Formatter::Json(catalogue, &pack, 2, &drawn.draw, seed, "CODE", kept),
                Formatter::Json(catalogue, &pack, 2, &drawn.draw, seed, "CODE", fresh));
    }
  }
}

}  // namespace
}  // namespace challenges::cli
