// The "Leave out…" lists: a game's entries by side and tier as written, found by a search that
// ignores case and looks into the fill-ins, each with its left-out state, and the texts one tick
// leaves; and the count shown beside the game.

#include "display/catalogue_browser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue_data.hpp"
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

TEST(CatalogueBrowser, HasEntriesAgreesWithTheListItWouldBuild) {
  // Every built-in game (Spore shows two messages and has none), a code that names no game, a
  // pack's game with entries, and one that shows two messages.
  for (std::int32_t code = -1; code <= Bank::GameCount; ++code) {
    const auto game = static_cast<Bank::Game>(code);
    EXPECT_EQ(CatalogueBrowser::HasEntries(game), !CatalogueBrowser::OfBuiltIn(game).Empty())
        << code;
  }
  EXPECT_FALSE(CatalogueBrowser::HasEntries(Bank::Game::Spore));
  EXPECT_TRUE(CatalogueBrowser::HasEntries(Farm().games[0]));
  const packs::Pack messages = *packs::CheckPack(R"({"format": 1, "id": "m", "title": "M",
    "version": "1", "games": [{"id": "m", "title": "M",
      "messages": {"haveTo": "Not yet", "mustNot": "Soon"}}]})")
                                    .pack;
  EXPECT_FALSE(CatalogueBrowser::HasEntries(messages.games[0]));
  EXPECT_TRUE(CatalogueBrowser::OfPack(messages.games[0]).Empty());
}

/// The text in upper case, as a player may type a search.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

TEST(CatalogueBrowser, SearchesAcrossTheFillInsOfEveryBuiltInGameFindWhatTheTextsHold) {
  // Each search is a piece of a text as drawn that runs across the place of its fill-in, so that
  // neither the entry as written nor any part of it alone holds it; the entries shown are exactly
  // those with a text as drawn (or as written) that holds it, letter case aside.
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    const auto game = static_cast<Bank::Game>(code);
    const CatalogueBrowser browser = CatalogueBrowser::OfBuiltIn(game);
    std::vector<std::pair<std::string, std::vector<std::string>>> entries;  // written, drawn
    for (const Side side : {Side::HaveTo, Side::MustNot}) {
      for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
        for (const catalogue::Entry& entry : catalogue::Row(game, side, tier)) {
          const auto options = entry.HasFillIn() ? catalogue::Options(entry.set)
                                                 : std::span<const std::string_view>{};
          std::vector<std::string> drawn;
          drawn.reserve(options.size());
          for (std::int32_t pick = 0; pick < static_cast<std::int32_t>(options.size()); ++pick) {
            drawn.push_back(catalogue::Compose(entry, pick));
          }
          entries.emplace_back(catalogue::Written(entry), std::move(drawn));
        }
      }
    }
    for (const auto& [written, drawn] : entries) {
      for (const std::string& text : drawn) {
        const std::size_t join = written.find('{');
        if (join < 2) {
          continue;
        }
        const std::string search = Upper(text.substr(join - 2, 5));
        std::vector<std::string> expected;
        for (const auto& [otherWritten, otherDrawn] : entries) {
          const auto holds = [&](const std::string& t) {
            return Upper(t).find(search) != std::string::npos;
          };
          if (holds(otherWritten) || std::any_of(otherDrawn.begin(), otherDrawn.end(), holds)) {
            expected.push_back(otherWritten);
          }
        }
        std::vector<std::string> shown;
        for (const BrowserGroup& group : browser.Groups({}, search)) {
          for (const BrowserEntry& entry : group.entries) {
            shown.push_back(entry.text);
          }
        }
        EXPECT_EQ(shown, expected)
            << Bank::GameNames[static_cast<std::size_t>(code)] << ": \"" << search << "\"";
        EXPECT_NE(std::find(shown.begin(), shown.end(), written), shown.end()) << search;
      }
    }
  }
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
