// The pack checker: a table of bad packs, each with the exact lines it must give, the limits, and
// the strict JSON reader underneath with its positions.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "packs/json_reader.hpp"
#include "packs/pack_checker.hpp"

namespace challenges::packs {
namespace {

/// A sound game to build bad packs around; `%` is replaced by the game's extra text.
std::string GameWith(std::string_view haveToEasy, std::string_view extra = "") {
  // Both arguments go in as raw JSON. `haveToEasy` is the inside of the easy tier, so the caller
  // writes the quotes and commas and can pass several entries. `extra` lands after the "mustNot"
  // array and so has to begin with a comma. The other seven tiers hold one entry apiece, so a call
  // with one easy entry makes a game of 8 entries.
  return R"({"id": "g", "title": "G", "haveTo": [[)" + std::string{haveToEasy} +
         R"(], ["b"], ["c"], ["d"]], "mustNot": [["e"], ["f"], ["h"], ["i"]])" +
         std::string{extra} + "}";
}

// Wraps one or more game objects, joined by the caller with commas, in a pack whose own fields are
// complete, so that the problems a case expects come from the games alone.
std::string PackWith(std::string_view games) {
  // The expected columns below depend on the exact length of this text. The '[' of "games" stands
  // at column 65 and the first game at 66. With the 38 characters that `GameWith` puts before its
  // first entry, that entry stands at column 104. One character more or less here shifts the
  // positions in the tables.
  return R"({"format": 1, "id": "p", "title": "P", "version": "1", "games": [)" +
         std::string{games} + "]}";
}

// Turns a check's problems into the printed form, under the fixed file name "p.json" that the
// expected lines begin with. The order of `problems` is kept, so comparing the result also tests
// the order of the report.
std::vector<std::string> Lines(const PackCheck& check) {
  std::vector<std::string> lines;
  for (const PackProblem& problem : check.problems) {
    lines.push_back(FormatProblem("p.json", problem));
  }
  return lines;
}

// One row of the table. `name` serves only to tell which row failed.
struct BadPack {
  std::string name;
  std::string text;
  // The whole report in order, warnings included: a line too many fails the row just as a missing
  // one does.
  std::vector<std::string> lines;
};

TEST(PackChecker, EveryProblemGetsItsLineAndPosition) {
  // Positions are line:column, both counted from 1. In `{"format": 1, "id": ["a" "b"]}` the text
  // "a" ends at column 24, so the missing comma is reported at 25. Rows with several lines list
  // them by rising position, which puts missing top-level fields, reported at 1:1, first. The rows
  // also pin what stays unsaid: a pack of format 2 gets no complaint about its "games" being a
  // number, and a misspelt field brings no second line about the missing one.
  const std::vector<BadPack> cases{
      {"not JSON",
       R"({"format": 1,)",
       {"p.json:1:14: error: JSON: the file ends where a key in "
        "double quotes should follow"}},
      {"trailing comma, at the comma",
       "{\"format\": 1,\n \"id\": [1,]}",
       {"p.json:2:10: error: JSON: a comma before ']': remove it (JSON has no trailing comma)"}},
      {"missing comma between values, where it goes",
       R"({"format": 1, "id": ["a" "b"]})",
       {"p.json:1:25: error: JSON: a comma is missing here, before the next value"}},
      {"missing comma at a line's end, at that end",
       "{\"format\": 1\n \"id\": \"p\"}",
       {"p.json:1:13: error: JSON: a comma is missing here, before the next key"}},
      {"a double quote inside a text, at the quote that ends it",
       R"({"format": 1, "id": "Say "hi""})",
       {"p.json:1:26: error: JSON: the text ends at this '\"' but goes on after it: write a "
        "'\"' inside a text as \\\""}},
      {"a closing quote missing, at the line's end",
       "{\"format\": 1,\r\n \"id\": \"p}\r\n",
       {"p.json:2:11: error: JSON: the text that begins at column 8 runs to the end of the line: "
        "close it with '\"' (a text holds no line break)"}},
      {"the file ends inside an array",
       "{\"format\": 1,\n \"games\": [{}",
       {"p.json:2:14: error: JSON: the file ends before the '[' of line 2, column 11 is closed"}},
      {"an empty file", "\xEF\xBB\xBF \n", {"p.json:2:1: error: JSON: the file is empty"}},
      {"not UTF-8",
       "{\"format\": \"\xff\"}",
       {"p.json:1:13: error: the file is not UTF-8: byte 255 here"}},
      {"duplicate key",
       R"({"format": 1, "format": 1})",
       {"p.json:1:15: error: JSON: the key \"format\" twice"}},
      {"no format", R"({"id": "p"})", {"p.json:1:1: error: missing field \"format\""}},
      {"newer format",
       R"({"format": 2, "games": 7})",
       {"p.json:1:12: error: unknown format version 2: this program reads format 1 (the pack was "
        "made for a newer version) (format)"}},
      {"wrong type and missing fields",
       R"({"format": 1, "id": 5, "games": []})",
       {"p.json:1:1: error: missing field \"title\"",
        "p.json:1:1: error: missing field \"version\"",
        "p.json:1:21: error: expected a string, found a number: write it in double quotes, \"5\" "
        "(id)",
        "p.json:1:33: error: a pack needs at least one game (games)"}},
      {"misspelt fields: one line each, no missing field beside it",
       PackWith(GameWith(R"("a")",
                         R"(, "rulez": [], "rules": [{"trigger": "a", "refuseWhenAl": ["k"], )"
                         R"("Record": ["k"]}])")),
       {"p.json:1:173: error: unknown field \"rulez\": did you mean \"rules\"? (games[0].rulez)",
        "p.json:1:213: error: unknown field \"refuseWhenAl\": did you mean \"refuseWhenAll\"? "
        "(games[0].rules[0].refuseWhenAl)",
        "p.json:1:236: error: unknown field \"Record\": did you mean \"record\"? "
        "(games[0].rules[0].Record)"}},
      {"a misspelt format",
       R"({"Format": 1})",
       {"p.json:1:2: error: unknown field \"Format\": did you mean \"format\"? (Format)"}},
      {"an unknown field like no other",
       PackWith(R"({"id": "m", "title": "M", "messages": {"haveTo": "a", "mustNot": "b", )"
                R"("tiers": 1}})"),
       {"p.json:1:136: error: unknown field \"tiers\": the fields here are \"haveTo\", "
        "\"mustNot\" (games[0].messages.tiers)"}},
      {"a format in quotes",
       R"({"format": "1"})",
       {"p.json:1:12: error: the format version is a whole number written without quotes: 1 "
        "(format)"}},
      {"empty text and control character",
       PackWith(GameWith(R"("", "a\u0001")")),
       {"p.json:1:104: error: empty text (games[0].haveTo[0][0])",
        "p.json:1:108: error: control character U+0001 in the text: remove it "
        "(games[0].haveTo[0][1])"}},
      {"a tab written as an escape",
       PackWith(GameWith(R"("a\tb")")),
       {"p.json:1:104: error: a tab in the text: write a space (games[0].haveTo[0][0])"}},
      {"text too long",
       PackWith(GameWith("\"" + std::string(201, 'x') + "\"")),
       {"p.json:1:104: error: a text of 201 bytes, longer than the 200 allowed "
        "(games[0].haveTo[0][0])"}},
      {"unknown and empty option sets",
       PackWith(R"({"id": "g", "title": "G", "optionSets": {"s": []}, "haveTo": [["Grow {t}"], )"
                R"(["b"], ["c"], ["d"]], "mustNot": [["e"], ["f"], ["h"], ["i"]]})"),
       {"p.json:1:112: error: empty option set (games[0].optionSets.s)",
        "p.json:1:129: error: the placeholder {t} names no option set of this game: its sets are "
        "{s} (games[0].haveTo[0][0])"}},
      {"a placeholder near a set's name, and one in a game without sets",
       PackWith(
           R"({"id": "h", "title": "H", "optionSets": {"crops": ["x"]}, "haveTo": )"
           R"([["Grow {Crop}"], ["b"], ["c"], ["d"]], "mustNot": [["e"], ["f"], ["h"], ["i"]]}, )" +
           GameWith(R"("Sell {crops}")")),
       {"p.json:1:136: error: the placeholder {Crop} names no option set of this game: did you "
        "mean {crops}? (games[0].haveTo[0][0])",
        "p.json:1:254: error: the placeholder {crops} names no option set of this game, which has "
        "no \"optionSets\" (games[1].haveTo[0][0])"}},
      {"two placeholders",
       PackWith(R"({"id": "g", "title": "G", "optionSets": {"s": ["x"]}, "haveTo": [["{s}{s}"], )"
                R"(["b"], ["c"], ["d"]], "mustNot": [["e"], ["f"], ["h"], ["i"]]})"),
       {"p.json:1:132: error: more than one placeholder: an entry takes at most one fill-in "
        "(games[0].haveTo[0][0])"}},
      {"empty tier and missing tier",
       PackWith(R"({"id": "g", "title": "G", "haveTo": [["a"], [], ["c"], ["d"]], )"
                R"("mustNot": [["e"], ["f"], ["h"]]})"),
       {"p.json:1:110: error: empty tier: the medium tier needs an entry (games[0].haveTo[1])",
        "p.json:1:140: error: expected 4 tiers (easy, medium, hard, insane), found 3 "
        "(games[0].mustNot)"}},
      {"entries not in tiers, and options not in a list",
       PackWith(R"({"id": "g", "title": "G", "optionSets": {"s": "x, y"}, "haveTo": ["a", "b"], )"
                R"("mustNot": [["e"], ["f"], ["h"], ["i"]]})"),
       {"p.json:1:112: error: expected an array, found a string: a list is written in [ ] "
        "(games[0].optionSets.s)",
        "p.json:1:131: error: expected 4 tiers (easy, medium, hard, insane), found 2: each tier "
        "is a list of entries in [ ] (games[0].haveTo)"}},
      {"contained entries and a rule that never applies",
       PackWith(GameWith(R"("Win 1 war", "Win 1 war", "Win 1 war at sea")",
                         R"(, "rules": [{"trigger": "peace", "refuseWhenAll": ["p"], )"
                         R"("record": ["p"]}])")),
       {"p.json:1:104: warning: part of games[0].haveTo[0][2] \"Win 1 war at sea\": once that one "
        "is drawn, this one is refused on the side (games[0].haveTo[0][0])",
        "p.json:1:117: warning: the same text as games[0].haveTo[0][0]: a side holds it only once "
        "(games[0].haveTo[0][1])",
        "p.json:1:117: warning: part of games[0].haveTo[0][2] \"Win 1 war at sea\": once that one "
        "is drawn, this one is refused on the side (games[0].haveTo[0][1])",
        "p.json:1:236: warning: no entry of this game contains the trigger \"peace\", so the rule "
        "never applies (games[0].rules[0].trigger)"}},
      {"a trigger in other letter case",
       PackWith(GameWith(R"("Win at sea")", R"(, "rules": [{"trigger": "Sea", "refuseWhenAll": )"
                                            R"(["s"], "record": ["s"]}])")),
       {"p.json:1:204: warning: no entry of this game contains the trigger \"Sea\", so the rule "
        "never applies: letter case counts, and an entry has \"sea\" "
        "(games[0].rules[0].trigger)"}},
      {"triggers that stand only across a fill-in's joins, one in other letter case",
       PackWith(R"({"id": "g", "title": "G", "optionSets": {"crops": ["Melons", "Pumpkins"]}, )"
                R"("haveTo": [["Grow {crops} here"], ["b"], ["x"], ["d"]], )"
                R"("mustNot": [["e"], ["f"], ["h"], ["i"]], "rules": [)"
                R"({"trigger": "w Pumpkins h", "refuseWhenAll": ["k"], "record": ["k"]}, )"
                R"({"trigger": "KINS HERE", "refuseWhenAll": ["k"], "record": ["k"]}]})"),
       {"p.json:1:330: warning: no entry of this game contains the trigger \"KINS HERE\", so the "
        "rule never applies: letter case counts, and an entry has \"kins here\" "
        "(games[0].rules[1].trigger)"}},
      {"rule keys",
       PackWith(GameWith(R"("a")", R"(, "rules": [{"trigger": "a", "refuseWhenAll": [], )"
                                   R"("record": ["1", "2", "3", "4"]}])")),
       {"p.json:1:217: error: expected 1 to 3 keys, found 0 (games[0].rules[0].refuseWhenAll)",
        "p.json:1:231: error: expected 1 to 3 keys, found 4 (games[0].rules[0].record)"}},
      {"duplicate and built-in ids",
       PackWith(R"({"id": "m", "title": "M", "messages": {"haveTo": "a", "mustNot": "b"}}, )"
                R"({"id": "m", "title": "M", "messages": {"haveTo": "a", "mustNot": "b"}}, )"
                R"({"id": "spore", "title": "S", "messages": {"haveTo": "a", "mustNot": "b"}})"),
       {"p.json:1:145: error: the game id \"m\" again (first at games[0].id) (games[1].id)",
        "p.json:1:217: error: the game id \"spore\" is the name of a built-in game (games[2].id)"}},
      {"messages with entries",
       PackWith(R"({"id": "m", "title": "M", "rules": [], "messages": {"haveTo": "a"}})"),
       {"p.json:1:92: error: a game with \"messages\" draws nothing and takes no \"rules\" "
        "(games[0].rules)",
        "p.json:1:117: error: missing field \"mustNot\" (games[0].messages)"}},
      {"bad id",
       PackWith(R"({"id": "my game", "title": "M", "messages": {"haveTo": "a", )"
                R"("mustNot": "b"}})"),
       {"p.json:1:73: error: an id is a letter or digit, then letters, digits, '.', '_' and '-': "
        "\"my game\" (games[0].id)"}},
  };
  for (const BadPack& bad : cases) {
    const PackCheck check = CheckPack(bad.text);
    // EXPECT rather than ASSERT, so one failing row doesn't hide the results of the rows after it.
    EXPECT_EQ(Lines(check), bad.lines) << bad.name;
    // Only errors count here. The row with contained entries gives four warnings and no error, so
    // its pack must still load.
    const bool errors = check.errors > 0;
    // Tests both directions: an error must leave no pack at all, and a report of warnings alone
    // must come with one.
    EXPECT_EQ(check.pack.has_value(), !errors) << bad.name << ": never half loaded";
  }
}

TEST(PackChecker, LimitsAreCheckedBeforeTheWorkTheyCost) {
  PackLimits limits;
  // The pack built below has 173 bytes: 65 before the game, 106 for the game and 2 to close. A
  // limit of 100 is therefore exceeded by size alone, and the single line expected at 1:1 shows
  // that nothing else is reported with it.
  limits.mostBytes = 100;
  const std::string big = PackWith(GameWith(R"("a")"));
  EXPECT_EQ(
      Lines(CheckPack(big, limits)),
      std::vector<std::string>{"p.json:1:1: error: the file has " + std::to_string(big.size()) +
                               " bytes, more than the 100 a pack may have"});

  // Starting again from the defaults lifts the byte limit of the step before, which would
  // otherwise hide the entry limit under test.
  limits = PackLimits{};
  // Two easy entries, three in the other have-to tiers and four on the must-not side make 9, one
  // over this limit. The count runs over the whole pack, so the problem is placed at the "games"
  // array, column 65, and not at an entry.
  limits.mostEntries = 8;
  EXPECT_EQ(Lines(CheckPack(PackWith(GameWith(R"("a", "z")")), limits)),
            std::vector<std::string>{
                "p.json:1:65: error: 9 entries, more than the 8 a pack may have (games)"});

  limits = PackLimits{};
  // These three limits serve both checks below. The first pack breaks only the limit on games,
  // since its tiers hold one entry apiece and it has no rules.
  limits.mostGames = 1;
  limits.mostEntriesPerTier = 1;
  limits.mostRules = 0;
  EXPECT_EQ(Lines(CheckPack(PackWith(GameWith(R"("a")") + ", " + GameWith(R"("a")")), limits)),
            std::vector<std::string>{
                "p.json:1:65: error: 2 games, more than the 1 a pack may have (games)"});
  // Now there is one game, but its easy tier holds two entries, and the line points at that tier's
  // '[' in column 103. The empty "rules" array holds no more than the zero rules allowed, so it
  // adds no line.
  EXPECT_EQ(Lines(CheckPack(PackWith(GameWith(R"("a", "z")", R"(, "rules": [])")), limits)),
            std::vector<std::string>{"p.json:1:103: error: 2 entries, more than the 1 a tier may "
                                     "have (games[0].haveTo[0])"});

  // The brackets balance, so depth is the only fault in the JSON. The 17th '[' is the first beyond
  // 16 levels, which gives column 17, and reading ends there with one line.
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  EXPECT_EQ(Lines(CheckPack(deep)),
            std::vector<std::string>{"p.json:1:17: error: JSON: nested deeper than 16 levels"});
}

// The expected warnings come from a plain comparison of all ordered pairs, written out in the test
// itself, so they don't depend on how the checker finds its matches.
TEST(PackChecker, EntriesThatBeginMuchAlikeGetEveryContainmentWarning) {
  // 200 have-to entries that begin with the same 150 letters fill one place of the checker's index
  // of entries by their first bytes, which makes it hand the side over to its automaton part of
  // the way through. Their warnings must be those of comparing every pair: the repeated texts,
  // and the short entries that stand in longer ones.
  std::vector<std::string> entries;
  entries.reserve(200);
  for (int i = 0; i < 200; ++i) {
    // The remainder makes repeats: entries 0, 97 and 194 are equal, as are 6 and 103. The closing
    // dash keeps different numbers from containing one another: "-1-" is not part of "-12-", while
    // "-1" would be.
    entries.push_back(std::string(150, 'a') + "-" + std::to_string(i % 97) + "-");
  }
  // This one doesn't begin with the shared letters, yet it is part of entries 4, 101 and 198,
  // whose number is 4. It covers a match that starts late in the longer text.
  entries[10] = "-4-";
  // A short run of the same letter, so it matches in the middle of the longer entries, just before
  // their dash. It is part of 22 entries: the 21 whose number begins with 1, and entry 110 set
  // below.
  entries[60] = "aaaa-1";
  // Without the closing dash this is a true beginning of the entries numbered 1 and 10 to 19, so
  // here the match starts at the first byte.
  entries[110] = std::string(150, 'a') + "-1";
  std::string text = R"({"format": 1, "id": "p", "title": "P", "version": "1", "games": [)"
                     R"({"id": "g", "title": "G", "haveTo": [)";
  // Position and path of each entry are noted while the text is built, since the expected lines
  // need both for either member of a pair.
  std::vector<std::size_t> columns;
  std::vector<std::string> paths;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    // Fifty entries go to a tier, so the 200 fill exactly the four tiers a side needs. Entry 0
    // opens the first; entries 50, 100 and 150 close the tier before them and open the next.
    text += e % 50 == 0 ? (e == 0 ? "[" : "], [") : ", ";
    // Taken after the separator and before the entry, so the opening quote is the next character,
    // and columns count from 1. The size in bytes can stand for the column because the text is
    // ASCII on a single line.
    columns.push_back(text.size() + 1);
    // Quotient and remainder give tier and place: entry 110 becomes games[0].haveTo[2][10].
    paths.push_back("games[0].haveTo[" + std::to_string(e / 50) + "][" + std::to_string(e % 50) +
                    "]");
    text += "\"" + entries[e] + "\"";
  }
  text += R"(]], "mustNot": [["e"], ["f"], ["h"], ["i"]]}]})";

  std::vector<std::string> expected;
  // The loop order is part of what is expected: warnings go by the position of the contained entry
  // `a`, and for one entry by the order of the entries `b` that hold it.
  for (std::size_t a = 0; a < entries.size(); ++a) {
    for (std::size_t b = 0; b < entries.size(); ++b) {
      const std::string where = "p.json:1:" + std::to_string(columns[a]) + ": warning: ";
      // Equal texts also pass this test, because a string contains itself. Only an entry compared
      // with itself has to be excluded by index.
      if (a == b || entries[b].find(entries[a]) == std::string::npos) {
        continue;
      }
      // Unequal texts here mean real containment, which warns at the shorter entry wherever the
      // longer one stands, before or after it.
      if (entries[a] != entries[b]) {
        expected.push_back(where + "part of " + paths[b] + " \"" + entries[b] +
                           "\": once that one is drawn, this one is refused on the side (" +
                           paths[a] + ")");
      } else if (a > b) {
        expected.push_back(where + "the same text as " + paths[b] +
                           ": a side holds it only once (" + paths[a] + ")");
      }
    }
  }
  // The comparison below needs the complete list, so it has to stay under this bound. It has 152
  // lines: 106 for repeated texts and 46 for contained ones (3 for entry 10, 22 for entry 60 and
  // 21 for entry 110). Keep this in mind when adding entries.
  ASSERT_LT(expected.size(), PackCheck::MostReported);
  EXPECT_EQ(Lines(CheckPack(text)), expected);
}

TEST(PackChecker, SoundPackLoadsWithItsSummary) {
  // The trigger "Logic" stands in no entry as written, only in "Master {skills} skill" once that
  // option is filled in. The rule must still count as one that can apply, or the summary would
  // show a warning.
  const std::string text =
      PackWith(R"({"id": "g", "title": "G", "optionSets": {"skills": ["Cooking", "Logic"]}, )"
               R"("haveTo": [["Master {skills} skill"], ["b"], ["c"], ["d"]], )"
               R"("mustNot": [["e"], ["f"], ["h"], ["i"]], )"
               R"("rules": [{"trigger": "Logic", "refuseWhenAll": ["L"], "record": ["L", "M"]}]})");
  const PackCheck check = CheckPack(text);
  // ASSERT, because the lines below read through the optional.
  ASSERT_TRUE(check.pack.has_value());
  // The entry with a placeholder counts once, not once per option, so the total is 8. The summary
  // also pins the singular forms "1 game" and "1 rule".
  EXPECT_EQ(Summary("p.json", check),
            "p.json: pack \"p\" version 1: 1 game, 8 entries, 1 rule, 0 warnings");
  const PackGame& game = check.pack->games.at(0);
  const PackEntry& entry = game.haveTo[0].at(0);
  EXPECT_EQ(entry.optionSet, 0);
  // Options count from 0, so 1 picks "Logic", the second of the list, and it replaces the
  // placeholder together with its braces.
  EXPECT_EQ(game.Compose(entry, 1), "Master Logic skill");
  EXPECT_EQ(game.rules.at(0).records, (std::vector<std::string>{"L", "M"}));
}

TEST(JsonReader, ReadsStrictJsonWithPositionsInCharacters) {
  // The text begins with a byte order mark and has two-byte letters in its key, so that counting
  // bytes and counting characters give different columns.
  const auto read = ReadJson(
      "\xEF\xBB\xBF{\"\xC3\xA9t\xC3\xA9\": [\"\\u00e9\\ud83d\\ude00\", 1.5e3, true, null]}");
  // ASSERT, since `std::get` throws if the variant holds the error instead.
  ASSERT_TRUE(std::holds_alternative<JsonValue>(read));
  const JsonValue& root = std::get<JsonValue>(read);
  const JsonValue* items = root.Find("\xC3\xA9t\xC3\xA9");
  ASSERT_NE(items, nullptr);
  // The '[' is the ninth character. Counted in bytes it would be the 14th: three more for the byte
  // order mark and one for each of the two accented letters.
  EXPECT_EQ(items->position, (TextPosition{1, 9}));
  EXPECT_EQ(items->items.at(0).text, "\xC3\xA9\xF0\x9F\x98\x80");
  // A number keeps its spelling from the file, so 1.5e3 is not turned into 1500.
  EXPECT_EQ(items->items.at(1).text, "1.5e3");
  // Columns follow the source as written: the three escapes before this value take six columns
  // apiece, although they decode to two characters.
  EXPECT_EQ(items->items.at(3).position, (TextPosition{1, 45}));

  // Here "\t" is a real tab, refused by the reader at the tab itself, column 3. The pack table
  // above has the escape written out, which is valid JSON and is refused later, at the start of
  // the entry. The curly-quote row splits its literal because C++ would read the letter a as one
  // more hex digit of \x9C. The last two rows are byte sequences UTF-8 forbids: an overlong form
  // and an encoded surrogate.
  const std::vector<std::pair<std::string, JsonError>> bad{
      {"01", {{1, 2}, "JSON: a number with a leading zero"}},
      {"\"\\ud83d\"", {{1, 2}, "JSON: a \\u escape of a high surrogate without a low one"}},
      {"\"a\tb\"", {{1, 3}, "JSON: a tab inside a text: write a space"}},
      {"\"a\x01\"", {{1, 3}, "JSON: control character U+0001 inside a text: remove it"}},
      {"[\"a",
       {{1, 4},
        "JSON: the file ends inside the text that begins at line 1, column 2: close it "
        "with '\"'"}},
      {"[1] 2", {{1, 5}, "JSON: more text after the end of the value"}},
      {"{'a': 1}",
       {{1, 2},
        "JSON: expected a key in double quotes, found ''' (JSON takes only the straight double "
        "quote \")"}},
      {"[\xE2\x80\x9C"
       "a\xE2\x80\x9D]",
       {{1, 2},
        "JSON: expected a value, found '\xE2\x80\x9C' (JSON takes only the straight double "
        "quote \")"}},
      {"{// a note\n}",
       {{1, 2}, "JSON: expected a key in double quotes, found '/' (JSON has no comments)"}},
      {"[True]",
       {{1, 2}, "JSON: expected a value, found 'T' (write true, false and null in lower case)"}},
      {"[Nullify]", {{1, 2}, "JSON: expected a value, found 'N' (a text goes in double quotes)"}},
      {"\"\xC0\xAF\"", {{1, 2}, "the file is not UTF-8: byte 192 here"}},
      {"\"\xED\xA0\x80\"", {{1, 2}, "the file is not UTF-8: a malformed character"}},
  };
  for (const auto& [text, error] : bad) {
    const auto result = ReadJson(text);
    // Input that is wrongly accepted ends the test here, with the text in the message, before
    // `std::get` could throw.
    ASSERT_TRUE(std::holds_alternative<JsonError>(result)) << text;
    // Compares position and message together, so a right message at a wrong column fails too.
    EXPECT_EQ(std::get<JsonError>(result), error) << text;
  }
}

}  // namespace
}  // namespace challenges::packs
