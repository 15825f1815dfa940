// Reading a pack that passed the checker before: the same pack as the checker builds from every
// file it passes, whatever the layout, escapes and order of fields; and none from a file that is
// not JSON or not of the shape the engine needs.

#include "packs/passed_pack.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packs/pack_checker.hpp"
#include "packs/pack_writer.hpp"
#include "support/farm_pack.hpp"
#include "support/large_pack.hpp"

namespace challenges::packs {
namespace {

// One input file for either test below: its bytes as they would lie on disk, and a name that
// SCOPED_TRACE prints when an expectation fails for it.
struct Case {
  const char* name;
  std::string bytes;
};

/// A pack of one game whose first have-to easy entry is `entry` (JSON, quotes included) and whose
/// game has the fields `extra` before its entries.
std::string OneGame(const std::string& entry, const std::string& extra = "") {
  // Both arguments are pasted in unchecked, so a caller can break the pack on purpose. An entry of
  // "a", with its comma gives haveTo the tier ["a",], and an entry with commas between texts fills
  // the tier with several. A non-empty extra must end in a comma, because "haveTo" follows it
  // directly. It lands after the game's own "title", so a second title passed there makes a
  // repeated key.
  return R"({"format": 1, "id": "p", "title": "P", "version": "1", "games": [{"id": "g", )"
         R"("title": "G", )" +
         extra + R"("haveTo": [[)" + entry +
         R"(], ["b"], ["c"], ["d"]], "mustNot": [["e"], ["f"], ["g"], ["h"]]}]})";
}

// CheckPack serves as the yardstick: the expected pack is not written out by hand but taken from
// the checker for the same bytes. A new case therefore needs only a file that the checker passes.
TEST(PassedPack, ReadsEveryPackThatPassesAsTheCheckerBuildsIt) {
  const std::vector<Case> cases{
      {"the farm pack, with option sets, rules and a game of messages", testing::FarmPackText()},
      {"the large pack", testing::LargePack()},
      {"the built-in games as written", WritePack(BuiltInPack())},
      {"a byte order mark, CRLF line ends and tabs",
       "\xEF\xBB\xBF{\r\n\t\"format\": 1,\r\n\t\"id\": \"p\", \"title\": \"P\", \"version\": "
       "\"1\",\r\n\t\"games\": [{\"id\": \"g\", \"title\": \"G\", \"haveTo\": [[\"a\"], [\"b\"], "
       "[\"c\"], [\"d\"]],\r\n\t\"mustNot\": [[\"e\"], [\"f\"], [\"g\"], [\"h\"]]}]\r\n}\r\n"},
      {"the fields in another order, option sets after the entries that name them",
       R"({"games": [{"mustNot": [["e"], ["f"], ["g"], ["h {s}"]], "rules": [],
          "haveTo": [["a {s}"], ["b"], ["c"], ["d"]], "optionSets": {"s": ["x", "y"]},
          "title": "G", "id": "g"}], "version": "1", "title": "P", "id": "p",
          "$schema": "../pack.schema.json", "format": 1})"},
      {"escapes, one of a key among them",
       OneGame(R"("Say \"hi\" \\ \/ caf\u00e9 \ud83d\ude00 {s\u0065t} now")",
               R"("optionSets": {"set": ["a"]}, "\u0072ules": [], )")},
      {"text beyond ASCII as it is", OneGame("\"Caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x80\x94 done\"")},
      {"an empty set of option sets and no rules", OneGame(R"("a")", R"("optionSets": {}, )")},
      {"a placeholder at either end",
       OneGame(R"("{s} first", "last {s}", "{s}")", R"("optionSets": {"s": ["x"]}, )")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PackCheck check = CheckPack(c.bytes);
    // The pack is dereferenced below, so a missing one has to end the test here. The first problem
    // is printed to show why the checker refused the file, with a guard for an empty list.
    ASSERT_TRUE(check.pack.has_value())
        << (check.problems.empty() ? "" : check.problems[0].message);
    const std::optional<Pack> read = ReadPassedPack(c.bytes);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, *check.pack);
    // Equal packs must also have equal digests, whichever of the two ways built them.
    EXPECT_EQ(PackDigest(*read), PackDigest(*check.pack));
  }
}

// Each file here must give no pack at all, rather than one with the bad part left out. Many are
// well-formed JSON and break only a rule of the format, so parsing alone does not refuse them.
TEST(PassedPack, RefusesWhatItCannotReadIntoAPackTheEngineDrawsFrom) {
  // One character past the limit, counted without the quotes. Plain ASCII keeps bytes and
  // characters the same number.
  const std::string tooLong = "\"" + std::string(PackLimits{}.longestText + 1, 'a') + "\"";
  std::string crowded;
  // The <= makes one entry more than a tier may hold: with a limit of 2 it would write "e0", "e1",
  // "e2". The number keeps the entries distinct, so the tier is too long without repeating a text.
  for (std::size_t i = 0; i <= PackLimits{}.mostEntriesPerTier; ++i) {
    crowded += (i > 0 ? ", \"e" : "\"e") + std::to_string(i) + "\"";
  }
  // Base for the cases that damage a whole file. Cutting its last two characters, ]}, leaves the
  // list of games and the pack itself open, while adding {} puts a second JSON value after a
  // complete one.
  const std::string sound = OneGame(R"("a")");
  // Where a case uses OneGame, the rest of the pack is sound, so the refusal comes from the pasted
  // part. "format" is a known key, but of the pack and not of a game, so a reader has to check
  // keys against the object they stand in. Likewise "a } b {s}" has one valid placeholder and is
  // refused for the stray brace before it.
  const std::vector<Case> cases{
      {"nothing", ""},
      {"cut short", sound.substr(0, sound.size() - 2)},
      {"more after the pack", sound + " {}"},
      {"a comma before a bracket", OneGame(R"("a",)")},
      {"a key twice", OneGame(R"("a")", R"("title": "H", )")},
      {"a field the format has not", OneGame(R"("a")", R"("colour": "red", )")},
      {"a field of another object", OneGame(R"("a")", R"("format": 1, )")},
      {"format 2", R"({"format": 2, "id": "p", "title": "P", "version": "1", "games": []})"},
      {"the format in quotes", R"({"format": "1", "id": "p", "title": "P", "version": "1"})"},
      {"the format with a fraction", R"({"format": 1.0, "id": "p", "title": "P", "version": "1"})"},
      {"no games", R"({"format": 1, "id": "p", "title": "P", "version": "1", "games": []})"},
      {"no version", R"({"format": 1, "id": "p", "title": "P", "games": []})"},
      {"an id that is a number",
       R"({"format": 1, "id": 7, "title": "P", "version": "1", "games": [{"id": "g",
          "title": "G", "messages": {"haveTo": "x", "mustNot": "y"}}]})"},
      {"an empty tier",
       R"({"format": 1, "id": "p", "title": "P", "version": "1", "games": [{"id": "g",
          "title": "G", "haveTo": [[], ["b"], ["c"], ["d"]],
          "mustNot": [["e"], ["f"], ["g"], ["h"]]}]})"},
      {"three tiers",
       R"({"format": 1, "id": "p", "title": "P", "version": "1", "games": [{"id": "g",
          "title": "G", "haveTo": [["a"], ["b"], ["c"]],
          "mustNot": [["e"], ["f"], ["g"], ["h"]]}]})"},
      {"no must-not side",
       R"({"format": 1, "id": "p", "title": "P", "version": "1", "games": [{"id": "g",
          "title": "G", "haveTo": [["a"], ["b"], ["c"], ["d"]]}]})"},
      {"an empty text", OneGame(R"("")")},
      {"a text over the longest", OneGame(tooLong)},
      {"a tier over the most entries", OneGame(crowded)},
      {"a placeholder that names no option set", OneGame(R"("Grow {crops}")")},
      {"two placeholders", OneGame(R"("{s} and {s}")", R"("optionSets": {"s": ["x"]}, )")},
      {"a brace closed before it opens",
       OneGame(R"("a } b {s}")", R"("optionSets": {"s": ["x"]}, )")},
      {"an empty option set", OneGame(R"("{s}")", R"("optionSets": {"s": []}, )")},
      {"an option set twice", OneGame(R"("{s}")", R"("optionSets": {"s": ["x"], "s": ["y"]}, )")},
      {"a rule without keys to test",
       OneGame(R"("a")", R"("rules": [{"trigger": "a", "refuseWhenAll": [], "record": ["k"]}], )")},
      {"a rule with four keys to record",
       OneGame(
           R"("a")",
           R"("rules": [{"trigger": "a", "refuseWhenAll": ["k"], "record": ["1", "2", "3", "4"]}], )")},
      {"a rule without a trigger",
       OneGame(R"("a")", R"("rules": [{"refuseWhenAll": ["k"], "record": ["k"]}], )")},
      {"a game of messages with entries",
       OneGame(R"("a")", R"("messages": {"haveTo": "x", "mustNot": "y"}, )")},
      {"a game of messages with one message",
       R"({"format": 1, "id": "p", "title": "P", "version": "1", "games": [{"id": "g",
          "title": "G", "messages": {"haveTo": "x"}}]})"},
      {"two games with one id",
       R"({"format": 1, "id": "p", "title": "P", "version": "1", "games": [
          {"id": "g", "title": "G", "messages": {"haveTo": "x", "mustNot": "y"}},
          {"id": "g", "title": "H", "messages": {"haveTo": "x", "mustNot": "y"}}]})"},
      {"a byte that is not UTF-8", OneGame("\"caf\xE9\"")},
      {"a low surrogate alone", OneGame(R"("a \udc00")")},
      {"a line break inside a text", OneGame("\"a\nb\"")},
      {"rules that are no list", OneGame(R"("a")", R"("rules": true, )")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT instead of ASSERT lets the loop go on, so one run names all the cases that were
    // wrongly read.
    EXPECT_FALSE(ReadPassedPack(c.bytes).has_value());
    // Every one of them is a file the checker refuses too: a record never names it.
    EXPECT_FALSE(CheckPack(c.bytes).pack.has_value());
  }
}

}  // namespace
}  // namespace challenges::packs
