// The packs a front end keeps: each stored pack checked at start (loaded, or listed with its first
// problem and not loaded), a file added with the checker's lines and the name to store it under,
// the packs it would replace, clashes refused, and removal.

#include "packs/pack_shelf.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packs/pack_checker.hpp"

namespace challenges::packs {
namespace {

/// A sound pack whose games are `games` (ids), each drawn from one entry a tier.
std::string PackText(std::string_view id, std::string_view version,
                     const std::vector<std::string>& games) {
  std::string text = R"({"format": 1, "id": ")" + std::string{id} + R"(", "title": "Farm", )" +
                     R"("version": ")" + std::string{version} + R"(", "games": [)";
  for (std::size_t i = 0; i < games.size(); ++i) {
    text += (i > 0 ? ", " : "") + std::string{R"({"id": ")"} + games[i] + R"(", "title": "T", )" +
            R"("haveTo": [["a"], ["b"], ["c"], ["d"]], "mustNot": [["e"], ["f"], ["g"], ["h"]]})";
  }
  return text + "]}";
}

const std::string Broken =
    "{\"format\": 1, \"title\": \"T\", \"version\": \"1\",\n  \"id\": 7, \"games\": []}";

std::vector<std::string> Texts(const PackShelf& shelf) {
  std::vector<std::string> texts;
  for (const ShelfEntry& entry : shelf.Entries()) {
    texts.push_back(entry.text);
  }
  return texts;
}

TEST(PackShelf, StoredPacksLoadWholeOrAreListedWithTheirFirstProblem) {
  PackShelf shelf;
  // Handed over out of order: the shelf takes them by name, so the earlier name wins a clash.
  shelf.Load({{"zz.json", PackText("other", "1", {"corn"})},
              {"b.json", PackText("farm", "2", {"wheat"})},
              {"broken.json", Broken},
              {"a.json", PackText("farm", "1", {"corn", "rice"})},
              {"c.json", PackText("mill", "1", {"oats", "corn"})}});
  EXPECT_EQ(
      Texts(shelf),
      (std::vector<std::string>{
          "Farm 1 · 2 games",
          R"(b.json — b.json has the pack id "farm" that a.json has too)",
          R"(broken.json — broken.json:2:9: error: expected a string, found a number: write it in double quotes, "7" (id))",
          R"(c.json — c.json has the game id "corn" that a.json has too)",
          R"(zz.json — zz.json has the game id "corn" that a.json has too)",
      }));
  const std::vector<ShelfEntry> entries = shelf.Entries();
  EXPECT_TRUE(entries[0].Loaded());
  EXPECT_EQ(entries[0].id, "farm");
  EXPECT_EQ(entries[0].games, 2U);
  EXPECT_FALSE(entries[2].Loaded());
  EXPECT_EQ(entries[2].id, "") << "nothing of a pack that does not load is taken up";
  ASSERT_EQ(shelf.Loaded().size(), 1U);
  EXPECT_EQ(shelf.Loaded()[0]->games[1].id, "rice");
  EXPECT_EQ(shelf.Find("farm"), shelf.Loaded()[0]);
  EXPECT_EQ(shelf.Find("mill"), nullptr);
}

TEST(PackShelf, APackTheFrontEndCouldNotLoadIsListedWithWhatWentWrong) {
  // The page's core stopped while it read "big.json", so the page hands it over with the
  // browser's message: it is listed with that message, and kept from loading or clashing.
  PackShelf shelf;
  shelf.Load(
      {{"big.json", PackText("farm", "1", {"corn"}), std::nullopt, "RuntimeError: Aborted(OOM)"},
       {"c.json", PackText("mill", "1", {"corn"})}});
  EXPECT_EQ(Texts(shelf),
            (std::vector<std::string>{
                "big.json — big.json: error: it could not be loaded: RuntimeError: Aborted(OOM)",
                "Farm 1 · 1 game"}));
  ASSERT_EQ(shelf.Loaded().size(), 1U);
  EXPECT_EQ(shelf.Loaded()[0]->id, "mill");
  EXPECT_EQ(shelf.RemoveQuestion("big.json"), "Remove big.json?");
}

TEST(PackShelf, AddingAFileSaysWhatTheCheckerSaysAndWhereToStoreIt) {
  struct Case {
    std::string name;
    std::string bytes;
    bool ok;
    /// The lines after the checker's own.
    std::vector<std::string> extra;
    std::string storageName;
    std::vector<std::string> replaces;
    std::string question;
  };
  const std::vector<Case> cases{
      {"a new pack", PackText("mill", "1", {"oats"}), true, {}, "mill.json", {}, ""},
      {"a newer version of a stored pack",
       PackText("farm", "1.1", {"corn", "beans"}),
       true,
       {},
       "farm.json",
       {"farm.json"},
       "Replace Farm 1 with Farm 1.1?"},
      {"the same version again",
       PackText("farm", "1", {"corn"}),
       true,
       {},
       "farm.json",
       {"farm.json"},
       "Replace Farm 1 with the copy in new.json?"},
      {"a pack stored under the name of a broken one",
       PackText("broken", "1", {"oats"}),
       true,
       {},
       "broken.json",
       {"broken.json"},
       "Replace broken.json with Farm 1?"},
      {"a game id of another pack",
       PackText("mill", "1", {"oats", "corn"}),
       false,
       {R"(new.json has the game id "corn" that farm.json has too)"},
       "",
       {},
       ""},
      {"a name that differs from a stored one only in case",
       PackText("Farm", "1", {"oats"}),
       false,
       {R"(new.json would be stored as Farm.json, where the pack "farm" is stored)"},
       "",
       {},
       ""},
      {"an id that names a device elsewhere",
       PackText("con.x", "1", {"oats"}),
       true,
       {},
       "pack-con.x.json",
       {},
       ""},
      {"a broken file", Broken, false, {}, "", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PackShelf shelf;
    shelf.Load({{"farm.json", PackText("farm", "1", {"corn"})}, {"broken.json", Broken}});
    // The lines of `challenges --check-pack`, word for word, come first.
    const PackCheck check = CheckPack(c.bytes);
    std::vector<std::string> lines;
    for (const PackProblem& problem : check.problems) {
      lines.push_back(FormatProblem("new.json", problem));
    }
    lines.push_back(Summary("new.json", check));
    lines.insert(lines.end(), c.extra.begin(), c.extra.end());

    const AddCheck checked = shelf.Check("new.json", c.bytes);
    EXPECT_EQ(checked.ok, c.ok);
    EXPECT_EQ(checked.lines, lines);
    EXPECT_EQ(checked.storageName, c.storageName);
    EXPECT_EQ(checked.replaces, c.replaces);
    EXPECT_EQ(checked.question, c.question);
    EXPECT_EQ(shelf.Entries().size(), 2U) << "a check changes nothing";

    const std::vector<std::string> before = Texts(shelf);
    const AddCheck added = shelf.Add("new.json", c.bytes);
    EXPECT_EQ(added.lines, checked.lines);
    if (!c.ok) {
      EXPECT_EQ(Texts(shelf), before);
      continue;
    }
    // Added in its place by name, replacing exactly what was named.
    const std::vector<ShelfEntry> entries = shelf.Entries();
    EXPECT_EQ(entries.size(), 3 - c.replaces.size());
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const ShelfEntry& e) { return e.name == c.storageName; });
    ASSERT_NE(found, entries.end());
    EXPECT_TRUE(found->Loaded());
    EXPECT_TRUE(
        std::is_sorted(entries.begin(), entries.end(),
                       [](const ShelfEntry& a, const ShelfEntry& b) { return a.name < b.name; }));
  }
}

TEST(PackShelf, AFileOverTheLimitIsRefusedWithItsWholeSize) {
  // A front end reads no more than one byte beyond the largest pack; the line names the size of
  // the whole file, in the checker's words, whatever was read of it.
  const std::size_t most = PackLimits{}.mostBytes;
  const std::string start(most + 1, ' ');
  const std::string sound = PackText("farm", "1", {"corn"});
  struct Case {
    const char* name;
    std::string_view bytes;
    std::optional<std::size_t> fileSize;
    /// The size the refusal names; none for a pack that is added.
    std::optional<std::size_t> named;
  };
  const std::vector<Case> cases = {
      {"the start of a larger file", start, 5 * most, 5 * most},
      {"a file read whole", start, std::nullopt, most + 1},
      {"a file one byte over, read whole", start, most + 1, most + 1},
      {"a sound pack read whole", sound, sound.size(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PackShelf shelf;
    const AddCheck checked = shelf.Check("huge.json", c.bytes, c.fileSize);
    EXPECT_EQ(checked.ok, !c.named);
    if (c.named) {
      EXPECT_EQ(checked.lines,
                (std::vector<std::string>{"huge.json:1:1: error: the file has " +
                                              std::to_string(*c.named) + " bytes, more than the " +
                                              std::to_string(most) + " a pack may have",
                                          "huge.json: 1 error, 0 warnings: not loaded"}));
    }
    EXPECT_EQ(shelf.Add("huge.json", c.bytes, c.fileSize).lines, checked.lines);
    // A stored file that grew too large is listed with the same first line.
    shelf.Load({{"huge.json", std::string{c.bytes}, c.fileSize}});
    EXPECT_EQ(shelf.Entries().at(0).problem, c.named ? checked.lines.front() : "");
  }
}

TEST(PackShelf, RemovingAPackAsksFirstAndLeavesHeldPacksWhole) {
  PackShelf shelf;
  shelf.Load({{"farm.json", PackText("farm", "1", {"corn", "rice"})}, {"broken.json", Broken}});
  EXPECT_EQ(shelf.RemoveQuestion("farm.json"),
            "Remove Farm 1 and its 2 games? Their runs are kept and come back when the pack is "
            "added again.");
  EXPECT_EQ(shelf.RemoveQuestion("broken.json"), "Remove broken.json?");
  EXPECT_EQ(shelf.RemoveQuestion("none.json"), "");

  const auto held = shelf.Find("farm");
  const std::size_t revision = shelf.Revision();
  EXPECT_TRUE(shelf.Remove("farm.json"));
  EXPECT_FALSE(shelf.Remove("farm.json"));
  EXPECT_GT(shelf.Revision(), revision);
  EXPECT_TRUE(shelf.Loaded().empty());
  EXPECT_EQ(Texts(shelf),
            std::vector<std::string>{"broken.json — broken.json:2:9: error: expected a string, "
                                     "found a number: write it in double quotes, \"7\" (id)"});
  EXPECT_EQ(held->games[1].id, "rice") << "a pack in use stays whole for its holder";
  // Its game id is free again.
  EXPECT_TRUE(shelf.Add("x.json", PackText("mill", "1", {"corn"})).ok);
}

}  // namespace
}  // namespace challenges::packs
