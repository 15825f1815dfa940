// The "Leave out…" lists: a game's entries by side and tier as written, found by a search that
// ignores case and looks into the fill-ins, each with its left-out state, and the texts one tick
// leaves; and the count shown beside the game.

#include "display/catalogue_browser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packs/pack_checker.hpp"

namespace challenges::display {
namespace {

const packs::Pack& Farm() {
  static const packs::Pack pack = *packs::CheckPack(R"({"format": 1, "id": "farm", "title": "F",
    "version": "1", "games": [{"id": "farm", "title": "Farm",
      "optionSets": {"crops": ["Melons", "Pumpkins"]},
      "haveTo": [["Catch 10 fish", "Grow {crops}"], ["Build a coop"], ["Marry"], ["Fish all day"]],
      "mustNot": [["Sell {crops} at the market"], ["Fish"], ["Go out"], ["Use the bus"]]}]})")
                                       .pack;
  return pack;
}

/// The groups as "heading: text, text[out]" lines, for one comparison.
std::vector<std::string> Shown(const std::vector<BrowserGroup>& groups) {
  std::vector<std::string> lines;
  for (const BrowserGroup& group : groups) {
    std::string line = group.heading + ":";
    for (const BrowserEntry& entry : group.entries) {
      line += " " + entry.text + (entry.leftOut ? "[out]" : "");
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(CatalogueBrowser, SearchFindsEntriesByTheirTextAndFillInsIgnoringCase) {
  struct Case {
    std::string search;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases{
      {"FISH",
       {"Have to · easy (1 point): Catch 10 fish", "Have to · insane (4 points): Fish all day",
        "Must not · medium (2 points): Fish"}},
      {"pumpkin",
       {"Have to · easy (1 point): Grow {crops}",
        "Must not · easy (1 point): Sell {crops} at the market"}},
      {"melons at the", {"Must not · easy (1 point): Sell {crops} at the market"}},
      {"{crops}",
       {"Have to · easy (1 point): Grow {crops}",
        "Must not · easy (1 point): Sell {crops} at the market"}},
      {"nothing like it", {}},
  };
  const CatalogueBrowser browser = CatalogueBrowser::OfPack(Farm().games[0]);
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(browser.Groups({}, c.search)), c.shown) << c.search;
  }
  EXPECT_EQ(browser.Groups({}, "").size(), 8U) << "an empty search shows every tier";

  // A built-in game's fill-ins are searched too: "Bowling" is one of The Sims 3's skills.
  const auto sims = CatalogueBrowser::OfBuiltIn(Bank::Game::TheSims3).Groups({}, "bowling");
  ASSERT_FALSE(sims.empty());
  EXPECT_EQ(sims[0].heading, "Have to · easy (1 point)");
  EXPECT_EQ(sims[0].entries[0].text, "Achieve level 6 in {skillsTS3}");
  EXPECT_EQ(sims[0].entries[0].index, 1U);
  EXPECT_TRUE(CatalogueBrowser::OfBuiltIn(Bank::Game::Spore).Empty());
}

TEST(CatalogueBrowser, ATickTakesOutOrPutsBackOneEntryWithItsFillIns) {
  struct Case {
    std::string name;
    std::vector<std::string> before;
    Side side;
    std::int32_t tier;
    std::size_t index;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases{
      {"leave out a fixed text", {"Go out"}, Side::HaveTo, 1, 0, {"Go out", "Catch 10 fish"}},
      {"put it back", {"Go out", "Catch 10 fish"}, Side::HaveTo, 1, 0, {"Go out"}},
      // A drawn text from a list made elsewhere is taken up by the written one.
      {"leave out a fill-in entry",
       {"Grow Melons", "Go out"},
       Side::HaveTo,
       1,
       1,
       {"Go out", "Grow {crops}"}},
      {"put back a fill-in entry and its drawn texts",
       {"Grow {crops}", "Grow Pumpkins", "Grow Pumpkins and more"},
       Side::HaveTo,
       1,
       1,
       {"Grow Pumpkins and more"}},
      {"no such entry", {"Go out"}, Side::MustNot, 1, 5, {"Go out"}},
      {"no such tier", {"Go out"}, Side::MustNot, 5, 0, {"Go out"}},
  };
  const CatalogueBrowser browser = CatalogueBrowser::OfPack(Farm().games[0]);
  for (const Case& c : cases) {
    EXPECT_EQ(browser.Toggled(c.before, c.side, c.tier, c.index), c.after) << c.name;
  }
  EXPECT_EQ(Shown(browser.Groups({"Go out", "Grow {crops}", "Grow Melons"}, "o")),
            (std::vector<std::string>{
                "Have to · easy (1 point): Grow {crops}[out]",
                "Have to · medium (2 points): Build a coop",
                "Must not · easy (1 point): Sell {crops} at the market",
                "Must not · hard (3 points): Go out[out]",
            }));
}

TEST(CatalogueBrowser, TextsBesideTheGameAndAboveTheList) {
  EXPECT_EQ(LeftOutText(0), "");
  EXPECT_EQ(LeftOutText(1), "1 left out");
  EXPECT_EQ(LeftOutText(3), "3 left out");
  EXPECT_EQ(CatalogueBrowser::TitleFor("The Sims 3"), "Leave out of The Sims 3");
  EXPECT_EQ(CatalogueBrowser::NoMatchText("xyz"), "Nothing matches \"xyz\".");
}

}  // namespace
}  // namespace challenges::display
