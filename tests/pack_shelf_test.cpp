// The packs a front end keeps: each stored pack checked at start (loaded, or listed with its first
// problem and not loaded), a file added with the checker's lines and the name to store it under,
// the packs it would replace, clashes refused, and removal; and the record of what passed, which
// lets an unchanged file be read without its check until its warnings are asked for.

#include "packs/pack_shelf.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packs/pack_checker.hpp"
#include "packs/pack_writer.hpp"
#include "packs/pass_record.hpp"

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
  shelf.Load({{"big.json", PackText("farm", "1", {"corn"}), std::nullopt, std::nullopt,
               "RuntimeError: Aborted(OOM)"},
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

TEST(PackShelf, PacksOfOneRunJoinInTheirOrderAndReplaceNone) {
  // The command line's --pack, one file after another: a second version of a pack, or a game id
  // that another pack has, is refused and leaves the packs before it as they are.
  struct Case {
    std::string name;
    std::string bytes;
    bool ok;
    std::string refusal;
    std::size_t errors;
  };
  const std::vector<Case> cases{
      {"b/mill.json", PackText("mill", "1", {"oats"}), true, "", 0},
      {"a/farm.json", PackText("farm", "1", {"corn", "rice"}), true, "", 0},
      {"a/farm-1.1.json", PackText("farm", "1.1", {"beans"}), false,
       R"(has the pack id "farm" that a/farm.json has too)", 0},
      {"a/farm-again.json", PackText("farm", "1", {"corn", "rice"}), false,
       R"(has the pack id "farm" that a/farm.json has too)", 0},
      {"c/barn.json", PackText("barn", "1", {"hay", "rice"}), false,
       R"(has the game id "rice" that a/farm.json has too)", 0},
      {"broken.json", Broken, false, "", 2},
      {"c/Farm.json", PackText("Farm", "1", {"wheat"}), true, "", 0},
  };
  PackShelf shelf;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JoinCheck joined = shelf.Join(c.name, c.bytes);
    EXPECT_EQ(joined.ok, c.ok);
    EXPECT_EQ(joined.refusal, c.refusal);
    EXPECT_EQ(joined.check.errors, c.errors);
  }
  std::vector<std::string> order;
  for (const auto& pack : shelf.Loaded()) {
    order.push_back(pack->id + " " + pack->version);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"mill 1", "farm 1", "Farm 1"}));
  EXPECT_EQ(Texts(shelf),
            (std::vector<std::string>{"Farm 1 · 1 game", "Farm 1 · 2 games", "Farm 1 · 1 game"}));
  EXPECT_EQ(shelf.Entries().at(1).name, "a/farm.json");

  // A file over the limit is the checker's one error, with the file's whole size.
  const std::string start(PackLimits{}.mostBytes + 1, ' ');
  const JoinCheck huge = shelf.Join("huge.json", start, 3 * start.size());
  EXPECT_FALSE(huge.ok);
  ASSERT_EQ(huge.check.problems.size(), 1U);
  EXPECT_EQ(FormatProblem("huge.json", huge.check.problems[0]),
            "huge.json:1:1: error: the file has " + std::to_string(3 * start.size()) +
                " bytes, more than the " + std::to_string(start.size() - 1) + " a pack may have");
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

/// A sound pack with one warning: "Fish" is part of "Fish at night".
const std::string Warned =
    R"({"format": 1, "id": "sea", "title": "Sea", "version": "1", "games": [{"id": "boat",
  "title": "Boat", "haveTo": [["Fish", "Fish at night"], ["b"], ["c"], ["d"]],
  "mustNot": [["e"], ["f"], ["g"], ["h"]]}]})";

/// A stored file read whole, last modified at `modified`.
StoredPack File(std::string name, const std::string& bytes, std::int64_t modified = 100) {
  return {std::move(name), bytes, bytes.size(), modified};
}

/// What `shelf` lists of the pack stored as `name`.
ShelfEntry EntryOf(const PackShelf& shelf, std::string_view name) {
  for (const ShelfEntry& entry : shelf.Entries()) {
    if (entry.name == name) {
      return entry;
    }
  }
  ADD_FAILURE() << "no entry " << name;
  return {};
}

TEST(PackShelf, AFileTheRecordVouchesForIsReadWithoutItsCheck) {
  PackShelf first;
  first.Load({File("sea.json", Warned), File("broken.json", Broken)});
  const ShelfEntry checked = EntryOf(first, "sea.json");
  EXPECT_EQ(checked.text, "Sea 1 · 1 game · 1 warning");
  EXPECT_EQ(checked.warnings, 1U);
  const PackCheck check = CheckPack(Warned);
  EXPECT_EQ(checked.lines, (std::vector<std::string>{FormatProblem("sea.json", check.problems[0]),
                                                     Summary("sea.json", check)}));
  // What passed, and only that, with the digest of its bytes and of its pack.
  const PassRecord record = first.Passed();
  ASSERT_EQ(record.Files().size(), 1U);
  EXPECT_EQ(record.Files()[0].name, "sea.json");
  EXPECT_EQ(record.Files()[0].stamp, (FileStamp{Warned.size(), 100, FileDigest(Warned)}));
  EXPECT_EQ(record.Files()[0].packDigest, PackDigest(*check.pack));

  // The next start reads it on the record's word: the same pack and digest, its warnings not yet
  // looked for.
  PackShelf second;
  second.Load({File("sea.json", Warned), File("broken.json", Broken)}, record);
  const ShelfEntry read = EntryOf(second, "sea.json");
  EXPECT_TRUE(read.Loaded());
  EXPECT_EQ(read.text, "Sea 1 · 1 game");
  EXPECT_TRUE(read.lines.empty());
  EXPECT_EQ(*second.Find("sea"), *check.pack);
  ASSERT_EQ(second.LoadedWithDigests().size(), 1U);
  EXPECT_EQ(second.LoadedWithDigests()[0].digest, PackDigest(*check.pack));
  EXPECT_EQ(second.Passed(), record);
  EXPECT_EQ(EntryOf(second, "broken.json"), EntryOf(first, "broken.json"));

  // Asked for, the warnings are found; the pack in use stays the one its holders have.
  const auto held = second.Find("sea");
  const std::size_t revision = second.Revision();
  EXPECT_FALSE(second.CheckInFull());
  EXPECT_EQ(second.Entries(), first.Entries());
  EXPECT_EQ(second.Find("sea"), held);
  EXPECT_EQ(second.Revision(), revision);
  EXPECT_FALSE(second.CheckInFull()) << "checked once";
}

TEST(PackShelf, AChangedFileOrARecordOfAnotherCheckerIsCheckedAgain) {
  PackShelf first;
  first.Load({File("sea.json", Warned)});
  const PassRecord record = first.Passed();
  const FileStamp stamp = record.Files().at(0).stamp;
  const std::uint64_t packDigest = record.Files()[0].packDigest;
  const auto noted = [&](const FileStamp& changed) {
    PassRecord other;
    other.Note("sea.json", changed, packDigest);
    return other;
  };
  std::string otherChecker = record.Text();
  const std::string versions = "checker " + std::to_string(CheckerVersion) + " ";
  otherChecker.replace(otherChecker.find(versions), versions.size(),
                       "checker " + std::to_string(CheckerVersion + 1) + " ");
  // Other bytes of the same size, in a file whose time was put back.
  std::string edited = Warned;
  edited.replace(edited.find("night"), 5, "NIGHT");

  struct Case {
    const char* name;
    StoredPack file;
    PassRecord record;
    /// Whether the next start takes the file into the record.
    bool recorded;
  };
  const std::vector<Case> cases{
      {"another size", File("sea.json", Warned), noted({stamp.size + 1, 100, stamp.digest}), true},
      {"another time", File("sea.json", Warned, 101), record, true},
      {"other bytes of the same size and time", File("sea.json", edited), record, true},
      {"another digest", File("sea.json", Warned), noted({stamp.size, 100, stamp.digest + 1}),
       true},
      {"a record of another checker", File("sea.json", Warned), *PassRecord::Parse(otherChecker),
       true},
      {"a file whose time is not known",
       {"sea.json", Warned, Warned.size(), std::nullopt},
       record,
       false},
      {"a file read only in part", {"sea.json", Warned, Warned.size() + 1, 100}, record, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PackShelf shelf;
    shelf.Load({c.file}, c.record);
    const ShelfEntry entry = EntryOf(shelf, "sea.json");
    EXPECT_EQ(entry.warnings, 1U) << "checked in full at once";
    EXPECT_EQ(entry.lines.size(), 2U);
    if (c.recorded) {
      const std::string& bytes = c.file.bytes;
      ASSERT_EQ(shelf.Passed().Files().size(), 1U);
      EXPECT_EQ(shelf.Passed().Files()[0].stamp,
                (FileStamp{bytes.size(), *c.file.modified, FileDigest(bytes)}));
    } else {
      EXPECT_TRUE(shelf.Passed().Files().empty());
    }
  }
}

TEST(PackShelf, ARecordThatLiesIsFoundOut) {
  // A file the reader reads but the checker refuses: a game named as a built-in game.
  std::string refused = Warned;
  refused.replace(refused.find("\"boat\""), 6, "\"TheSims3\"");
  ASSERT_FALSE(CheckPack(refused).pack.has_value());
  PassRecord lying;
  lying.Note("sea.json", {refused.size(), 100, FileDigest(refused)}, 1);
  lying.Note("broken.json", {Broken.size(), 100, FileDigest(Broken)}, 2);

  PackShelf shelf;
  shelf.Load({File("sea.json", refused), File("broken.json", Broken)}, lying);
  // A file the reader cannot take is checked at once.
  EXPECT_EQ(EntryOf(shelf, "broken.json").problem,
            R"(broken.json:2:9: error: expected a string, found a number: write it in double )"
            R"(quotes, "7" (id))");
  // The other loads on the record's word, until its full check refuses it.
  EXPECT_TRUE(EntryOf(shelf, "sea.json").Loaded());
  const std::size_t revision = shelf.Revision();
  EXPECT_TRUE(shelf.CheckInFull());
  EXPECT_GT(shelf.Revision(), revision);
  const ShelfEntry entry = EntryOf(shelf, "sea.json");
  EXPECT_FALSE(entry.Loaded());
  EXPECT_EQ(entry.problem, FormatProblem("sea.json", CheckPack(refused).problems[0]));
  EXPECT_TRUE(shelf.Loaded().empty());
  EXPECT_TRUE(shelf.Passed().Files().empty());

  // A pack digest the record has wrong is put right by the full check.
  PassRecord wrongDigest;
  wrongDigest.Note("sea.json", {Warned.size(), 100, FileDigest(Warned)}, 1);
  PackShelf other;
  other.Load({File("sea.json", Warned)}, wrongDigest);
  EXPECT_EQ(other.LoadedWithDigests().at(0).digest, 1U);
  EXPECT_TRUE(other.CheckInFull()) << "the loaded pack's digest changed";
  EXPECT_EQ(other.LoadedWithDigests().at(0).digest, PackDigest(*CheckPack(Warned).pack));
  EXPECT_EQ(other.Passed().Files().at(0).packDigest, PackDigest(*CheckPack(Warned).pack));
}

TEST(PackShelf, AnAddedPackJoinsTheRecordOnceItsCopyIsStored) {
  PackShelf shelf;
  shelf.Load({});
  const AddCheck added = shelf.Add("new.json", Warned);
  ASSERT_TRUE(added.ok);
  EXPECT_EQ(EntryOf(shelf, "sea.json").text, "Sea 1 · 1 game · 1 warning");
  EXPECT_TRUE(shelf.Passed().Files().empty()) << "its stored copy's time is not known yet";
  shelf.Stored(added.storageName, 250);
  const PassRecord record = shelf.Passed();
  ASSERT_EQ(record.Files().size(), 1U);
  const PassRecord::Passed* vouched =
      record.Vouches("sea.json", {Warned.size(), 250, FileDigest(Warned)});
  ASSERT_NE(vouched, nullptr);
  EXPECT_EQ(vouched->packDigest, PackDigest(*CheckPack(Warned).pack));
  EXPECT_TRUE(shelf.Remove("sea.json"));
  EXPECT_TRUE(shelf.Passed().Files().empty());
}

}  // namespace
}  // namespace challenges::packs
