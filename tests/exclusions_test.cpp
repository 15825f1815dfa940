// Leaving entries out: an excluded entry, by its text as drawn or as written, is never drawn; a
// side that what is left cannot fill is reported with its figures; nothing excluded draws as
// always.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/bank.hpp"
#include "generation/builtin_source.hpp"
#include "generation/draw_engine.hpp"
#include "generation/exclusions.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"

namespace challenges {
namespace {

std::vector<std::string> DrawnTexts(Bank::Game game, std::int32_t level, std::uint64_t seed,
                                    const DrawOptions& options) {
  platform::NullLog log;
  std::optional<Bank> own;
  BuiltInSource source{game, own};
  platform::PortableRandom random{seed};
  const DrawnRequest request = DrawRequest(source, level, random, log, options);
  std::vector<std::string> texts{request.haveToText, request.mustNotText};
  for (const SideDraw* side : {&request.draw.haveTo, &request.draw.mustNot}) {
    for (const Challenge& line : side->challenges) {
      texts.emplace_back(line.text);
    }
  }
  return texts;
}

TEST(Exclusions, LeftOutEntriesAreNeverDrawn) {
  // "Have 5 sons" as drawn, and every "Achieve level 6 in …" through its written form.
  const Exclusions excluded{{"Have 5 sons", "Have sons", "Achieve level 6 in {skillsTS3}"}};
  const Exclusions nothing;
  for (const auto game : {Bank::Game::CrusaderKings2, Bank::Game::TheSims3}) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
      const std::vector<std::string> texts = DrawnTexts(game, 7, seed, {.excluded = &excluded});
      for (std::size_t i = 2; i < texts.size(); ++i) {
        ASSERT_NE(texts[i], "Have 5 sons");
        ASSERT_NE(texts[i], "Have sons");
        ASSERT_FALSE(texts[i].starts_with("Achieve level 6 in ")) << texts[i];
      }
      ASSERT_EQ(DrawnTexts(game, 7, seed, {.excluded = &nothing}), DrawnTexts(game, 7, seed, {}));
    }
  }
}

TEST(Exclusions, SidesThatCannotBeFilledAreNamedWithTheirPoints) {
  const WrittenEntries entries = BuiltInEntries(Bank::Game::CrusaderKings2);
  EXPECT_EQ(ReachablePoints(entries, Side::MustNot, Exclusions{}), 48);
  EXPECT_TRUE(FillWarnings(entries, 7, Exclusions{}).empty()) << "nothing excluded, no note";

  // The hard and insane texts left out: of the easy and medium ones only "Go into hiding" is not
  // repeated in a higher tier, so 2 points are left (counted apart from this code, over the
  // catalogue written as a pack).
  std::vector<std::string> leftOut(entries.sides[1][2]);
  leftOut.insert(leftOut.end(), entries.sides[1][3].begin(), entries.sides[1][3].end());
  const Exclusions excluded{leftOut};
  EXPECT_EQ(ReachablePoints(entries, Side::MustNot, excluded), 2);
  EXPECT_EQ(FillWarnings(entries, 7, excluded),
            std::vector<std::string>{"level 7: must-not can reach 2 of 12 points"});
  EXPECT_TRUE(FillWarnings(entries, 0, excluded).empty()) << "2 points fill level 0's sides";
}

TEST(Exclusions, AGameWithTooFewEntriesIsNamedWithNothingLeftOut) {
  // Every built-in game fills every level with nothing left out, so its requests show no line.
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    for (std::int32_t level = 0; level <= 7; ++level) {
      EXPECT_TRUE(FillWarnings(BuiltInEntries(static_cast<Bank::Game>(code)), level, {}).empty())
          << "game " << code << " level " << level;
    }
  }
  // A pack game of one entry a tier holds 10 points a side; a game that draws nothing, none.
  WrittenEntries few;
  for (auto& side : few.sides) {
    side = {{{"Easy"}, {"Medium"}, {"Hard"}, {"Insane"}}};
  }
  EXPECT_EQ(FillWarnings(few, 7, {}),
            (std::vector<std::string>{"level 7: have-to can reach 10 of 12 points",
                                      "level 7: must-not can reach 10 of 12 points"}));
  EXPECT_TRUE(FillWarnings(few, 5, {}).empty()) << "level 5: 10 of 10 points";
  EXPECT_TRUE(FillWarnings(WrittenEntries{}, 7, {}).empty());
}

TEST(Exclusions, EachLevelNeedsHalfItsLargestTotalRoundedUp) {
  // docs/exclusions.md: 2 points a side at level 0 (largest total 4) up to 12 at level 7 (24). A
  // have-to side of that many easy entries is enough; one entry fewer is named, with its figures.
  constexpr std::array<std::int32_t, 8> Needs{2, 4, 5, 7, 8, 10, 11, 12};
  for (std::int32_t level = 0; level <= 7; ++level) {
    const std::int32_t need = Needs[static_cast<std::size_t>(level)];
    for (const std::int32_t reach : {need, need - 1}) {
      WrittenEntries entries;
      for (std::int32_t i = 0; i < reach; ++i) {
        entries.sides[0][0].push_back("Easy " + std::to_string(i));
      }
      entries.sides[1][3] = {"Insane 1", "Insane 2", "Insane 3"};
      std::vector<std::string> expected;
      if (reach < need) {
        expected.push_back("level " + std::to_string(level) + ": have-to can reach " +
                           std::to_string(reach) + " of " + std::to_string(need) + " points");
      }
      EXPECT_EQ(FillWarnings(entries, level, {}), expected) << "level " << level;
    }
  }
}

}  // namespace
}  // namespace challenges
