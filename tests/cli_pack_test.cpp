// Packs through the command line as a process: the built-in games written as a pack and loaded
// again give the same bytes as the built-in games, --check-pack's report and status, the set
// operations and share codes of pack games, and the bad input of the pack options.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "catalogue/bank.hpp"
#include "generation/one_of_a_kind.hpp"
#include "support/program_run.hpp"

namespace {

using challenges::Bank;
using challenges::testing::ProgramRun;
using challenges::testing::RunProgram;

// The build passes in both the program's path and the source folder as macros, so the tests do not
// depend on the folder they are started from.
const std::string Program = CHALLENGES_CLI;
const std::string Example = std::string{CHALLENGES_SOURCE_DIR} + "/docs/examples/stardew-farm.json";
/// The code of the example pack's stardew set of level 5 and seed 4.
const std::string PackCode = "farm-life:73NC-ZRD1-9EJD-QHNX-R1E5-AQ20";
/// The system's reason for a file that is not there.
const std::string NoSuchFile = std::strerror(ENOENT);

/// A file in the temporary folder holding `text`, removed with the object. Its name carries the
/// process id, so that test runs side by side (release and asan builds) never share a file.
class TemporaryFile {
 public:
  // The stream is a temporary that closes at the end of its statement, so the file is complete
  // when the constructor returns and a program started next can read it. Binary mode keeps bytes
  // such as "\r\n" as they are given.
  TemporaryFile(const std::string& name, const std::string& text)
      : path(::testing::TempDir() + std::to_string(::getpid()) + "-" + name) {
    std::ofstream{path, std::ios::binary} << text;
  }
  ~TemporaryFile() { std::remove(path.c_str()); }
  // The destructor deletes the file, so a second object with the same path would remove it while
  // the first still needs it. Copies and moves are therefore ruled out.
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  TemporaryFile(TemporaryFile&&) = delete;
  TemporaryFile& operator=(TemporaryFile&&) = delete;

  std::string path;
};

ProgramRun RunCli(const std::vector<std::string>& arguments) {
  return RunProgram(Program, arguments);
}

TEST(CliPack, BuiltInGamesAsAPackGiveTheSameBytes) {
  const ProgramRun written = RunCli({"--catalogue", "--as-pack"});
  // Everything below reads this output as a pack, so a failed export ends the test here.
  ASSERT_EQ(written.status, 0) << written.err;
  const TemporaryFile pack{"builtin-pack.json", written.out};

  const ProgramRun checked = RunCli({"--check-pack", pack.path});
  EXPECT_EQ(checked.status, 0);
  // Only the end of the report is compared, as the lines for the 310 warnings come before the
  // summary. On failure the last line alone is shown: the search for a newline starts at size() -
  // 2 to step over the one that ends the output.
  EXPECT_TRUE(checked.out.ends_with(pack.path +
                                    ": pack \"builtin\" version catalogue-0: 8 games, 756 entries, "
                                    "34 rules, 310 warnings\n"))
      << checked.out.substr(checked.out.rfind('\n', checked.out.size() - 2));

  // Eight games with three levels and three seeds make 72 requests. Each is run as text and as
  // JSON, for the built-in game and for the pack's, so four runs a request.
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    const std::string name{Bank::GameNames[static_cast<std::size_t>(code)]};
    for (const std::string level : {"0", "4", "7"}) {
      // The last seed is the largest 64-bit unsigned value, 2^64 - 1, which a signed or narrower
      // type on the way would change.
      for (const std::string seed : {"1", "77", "18446744073709551615"}) {
        const std::vector<std::string> request{"-d", level, "-s", seed, "-n", "3", "--verbose"};
        std::vector<std::string> builtIn{"-g", name};
        builtIn.insert(builtIn.end(), request.begin(), request.end());
        // In the exported pack a game's id is its built-in name after "builtin.", which is how the
        // two are told apart once the pack is loaded.
        std::vector<std::string> fromPack{"--pack", pack.path, "-g", "builtin." + name};
        fromPack.insert(fromPack.end(), request.begin(), request.end());
        const ProgramRun expected = RunCli(builtIn);
        const ProgramRun got = RunCli(fromPack);
        ASSERT_EQ(got.status, 0) << got.err;
        ASSERT_EQ(got.out, expected.out) << name << " " << level << " " << seed;
        // --verbose puts the log lines on standard error, so this compares the values drawn on the
        // way as well as the finished texts.
        ASSERT_EQ(got.err, expected.err) << "the seed and fill-in log lines";

        // The same argument lists are used again with one option more, so this must come after the
        // text runs above.
        builtIn.emplace_back("--json");
        fromPack.emplace_back("--json");
        const ProgramRun jsonRun = RunCli(fromPack);
        const ProgramRun expectedRun = RunCli(builtIn);
        // With -n 3 the output goes on after the first object, and json::parse throws on text that
        // follows a value, so only the first line is taken.
        const std::string firstLine = jsonRun.out.substr(0, jsonRun.out.find('\n'));
        const std::string expectedLine = expectedRun.out.substr(0, expectedRun.out.find('\n'));
        const auto gotObject = nlohmann::json::parse(firstLine);
        const auto expectedObject = nlohmann::json::parse(expectedLine);
        EXPECT_EQ(gotObject.at("game"), "builtin." + name);
        EXPECT_EQ(gotObject.at("pack"), "builtin");
        // The game differs by its prefix and is checked on its own above, so only the keys that
        // must be equal are listed here.
        for (const char* key : {"difficulty", "seed", "haveTo", "mustNot"}) {
          EXPECT_EQ(gotObject.at(key), expectedObject.at(key)) << key;
        }
      }
    }
  }
}

TEST(CliPack, CheckPackReportsEveryProblemOrOneSummaryLine) {
  const ProgramRun sound = RunCli({"--check-pack", Example});
  EXPECT_EQ(sound.status, 0);
  EXPECT_EQ(sound.out, Example +
                           ": pack \"farm-life\" version 1.0: 2 games, 19 entries, 4 rules, "
                           "0 warnings\n");
  EXPECT_EQ(sound.err, "");

  // One warning and two errors in a single file show that the check goes on after the first
  // problem. Positions count lines and columns from 1 and point to the start of the value: on the
  // second line the text "Win 1 war" has its opening quote at column 41, the empty tier its
  // bracket at 82, and "{x}" its quote at 87.
  const TemporaryFile bad{
      "bad-pack.json",
      "{\"format\": 1, \"id\": \"p\", \"title\": \"P\", \"version\": \"1\", \"games\": [\n"
      "  {\"id\": \"g\", \"title\": \"G\", \"haveTo\": [[\"Win 1 war\", \"Win 1 war at sea\"], "
      "[\"b\"], [], [\"{x}\"]],\n"
      "   \"mustNot\": [[\"e\"], [\"f\"], [\"h\"], [\"i\"]]}]}\n"};
  const ProgramRun broken = RunCli({"--check-pack", bad.path});
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(broken.out,
            bad.path +
                ":2:41: warning: part of games[0].haveTo[0][1] \"Win 1 war at sea\": once that one "
                "is drawn, this one is refused on the side (games[0].haveTo[0][0])\n" +
                bad.path +
                ":2:82: error: empty tier: the hard tier needs an entry (games[0].haveTo[2])\n" +
                bad.path +
                ":2:87: error: the placeholder {x} names no option set of this game, which has "
                "no \"optionSets\" (games[0].haveTo[3][0])\n" +
                bad.path + ": 2 errors, 1 warning: not loaded\n");
  EXPECT_EQ(broken.err, "");

  // A pack that does not load is not used: its errors, then one line, and nothing drawn.
  const ProgramRun used = RunCli({"--pack", bad.path, "-g", "g"});
  EXPECT_EQ(used.status, 2);
  EXPECT_EQ(used.out, "");
  // Here the errors go to standard error, while --check-pack reports on standard output. The
  // warning at 2:41 is left out, since it would not have kept the pack from loading.
  EXPECT_EQ(used.err, bad.path +
                          ":2:82: error: empty tier: the hard tier needs an entry "
                          "(games[0].haveTo[2])\n" +
                          bad.path +
                          ":2:87: error: the placeholder {x} names no option set of this game, "
                          "which has no \"optionSets\" (games[0].haveTo[3][0])\n"
                          "challenges: --pack: \"" +
                          bad.path + "\" does not load: 2 errors (see --check-pack)\n");
}

TEST(CliPack, ListGamesShowsThePackGamesAfterTheBuiltInOnes) {
  const ProgramRun listed = RunCli({"--pack", Example, "--list-games"});
  EXPECT_EQ(listed.status, 0);
  // Pack games have no number, so a "-" stands in the code column and they are asked for by id.
  EXPECT_TRUE(
      listed.out.ends_with("7  TheSims2        The Sims 2\n"
                           "-  stardew         Stardew Valley (pack farm-life 1.0)\n"
                           "-  farm-sequel     The farm game's sequel (pack farm-life 1.0)\n"))
      << listed.out;
}

TEST(CliPack, PackGamesDrawAndShowTheirMessages) {
  const ProgramRun drawn = RunCli({"--pack", Example, "-g", "stardew", "-d", "5", "-s", "4"});
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_EQ(drawn.out,
            "HAVE TO:\nReach the 40th mine level\nGrow Pumpkins\nCatch every legendary fish\n"
            "Build a coop\n\nMUST NOT:\nMarry\nLeave the farm in spring\nBuy seeds at the shop\n");
  // This game has no challenges to draw, only its two messages. With -n 2 they are printed twice,
  // with a blank line between the two sets.
  const ProgramRun messages = RunCli({"--pack", Example, "-g", "farm-sequel", "-n", "2"});
  EXPECT_EQ(messages.out,
            "Please, choose another game\n\nChallenges for this one are still being written\n\n"
            "Please, choose another game\n\nChallenges for this one are still being written\n");
}

/// The lines of one side of a text set: after `heading`, up to the blank line or the end.
std::vector<std::string> SideLines(const std::string& text, const std::string& heading) {
  std::vector<std::string> lines;
  // The newline is part of the search, so the heading has to end its line. A text without the
  // heading, such as the messages of a game that is not ready, gives an empty list.
  std::size_t at = text.find(heading + "\n");
  if (at == std::string::npos) {
    return lines;
  }
  // Steps over the heading and its newline to the first line of the side.
  at += heading.size() + 1;
  while (at < text.size() && text[at] != '\n') {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Compares lines within one side only: two lines that differ just by a number, one in each side,
// do not count as a family.
bool HoldsAFamily(const std::string& text) {
  for (const std::string heading : {"HAVE TO:", "MUST NOT:"}) {
    const std::vector<std::string> lines = SideLines(text, heading);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Starting at i + 1 looks at each pair once and never compares a line with itself.
      for (std::size_t j = i + 1; j < lines.size(); ++j) {
        if (challenges::SameButForNumber(lines[i], lines[j])) {
          return true;
        }
      }
    }
  }
  return false;
}

TEST(CliPack, OneOfAKindChangesOnlySetsThatHoldAFamily) {
  int changed = 0;
  // One built-in game and one pack game, as the option has to work for both. The pack is given in
  // both runs, though the built-in game does not need it.
  for (const std::string game : {"CrusaderKings2", "stardew"}) {
    for (int seed = 1; seed <= 30; ++seed) {
      const std::vector<std::string> request{"--pack", Example, "-g", game,
                                             "-d",     "7",     "-s", std::to_string(seed)};
      std::vector<std::string> oneOfAKind = request;
      oneOfAKind.emplace_back("--one-of-a-kind");
      const std::string plain = RunCli(request).out;
      const std::string kept = RunCli(oneOfAKind).out;
      EXPECT_FALSE(HoldsAFamily(kept)) << kept;
      // Holds in both directions: a set with a family must change, and a set without one must come
      // out byte for byte the same.
      EXPECT_EQ(plain != kept, HoldsAFamily(plain)) << plain << kept;
      changed += plain != kept ? 1 : 0;
    }
  }
  // Without this the test would also pass if none of the 60 sets held a family, and the option
  // would never have been put to work.
  EXPECT_GT(changed, 0);
}

TEST(CliPack, ExcludeLeavesEntriesOutAndSaysWhenASideCannotBeFilled) {
  // The first line ends in "\r\n" and an empty line follows. The first text must still match its
  // entry, and the empty line must not bring a note, as standard error is checked to be empty.
  const TemporaryFile few{"exclude-few.txt", "Have 5 sons\r\n\nHave sons\n"};
  for (int seed = 1; seed <= 20; ++seed) {
    const ProgramRun run = RunCli(
        {"-g", "CrusaderKings2", "-d", "7", "-s", std::to_string(seed), "--exclude", few.path});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The newline in the search makes the text match only at the end of a line, so a longer
    // challenge that begins the same way is no false hit.
    EXPECT_EQ(run.out.find("Have 5 sons\n"), std::string::npos);
    EXPECT_EQ(run.out.find("Have sons\n"), std::string::npos);
  }
  const TemporaryFile many{
      "exclude-many.txt",
      "Use the bus\nBuy seeds at the shop\nFish\nGo into the mines\nMarry\nWater crops by hand\n"};
  // Every must-not entry of CrusaderKings2, which has no fill-ins, as the catalogue lists them.
  std::string everyMustNot;
  // Code 3 is CrusaderKings2. Asking for one game leaves it first in the list, hence at(0).
  const auto catalogue = nlohmann::json::parse(RunCli({"--catalogue", "-g", "3"}).out);
  for (const auto& tier : catalogue.at("games").at(0).at("mustNot")) {
    for (const auto& text : tier) {
      everyMustNot += text.get<std::string>() + "\n";
    }
  }
  // With each must-not entry of the game listed, nothing is left to draw on that side, which is
  // why its note says 0 of 10 points.
  const TemporaryFile all{"exclude-all.txt", everyMustNot};
  // A new request and the daily set draw alike, so they say alike what cannot be filled.
  const std::string stardewNote = "challenges: note: level 7: must-not can reach 7 of 12 points\n";
  const std::string crusaderNote = "challenges: note: level 5: must-not can reach 0 of 10 points\n";
  // The same exclusions are tried on a seeded request, on a daily set and on a daily set with a
  // mark, and the note has to be the same each time.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--pack", Example, "-g", "stardew", "-d", "7", "-s", "3", "--exclude", many.path},
       stardewNote},
      {{"--pack", Example, "-g", "stardew", "-d", "7", "--daily", "2026-12-23", "--exclude",
        many.path},
       stardewNote},
      {{"--pack", Example, "-g", "stardew", "-d", "7", "--daily", "2026-12-23", "--mark", "have:1",
        "--exclude", many.path},
       stardewNote},
      {{"-g", "3", "-d", "5", "-s", "3", "--exclude", all.path}, crusaderNote},
      {{"-g", "3", "-d", "5", "--daily", "2026-12-23", "--exclude", all.path}, crusaderNote},
  };
  for (const auto& [arguments, note] : cases) {
    const ProgramRun run = RunCli(arguments);
    // A side that falls short is a note and not an error: the status stays 0 and the set is still
    // printed.
    EXPECT_EQ(run.status, 0);
    // The list ends in "--exclude" and its path, so the third argument from the end is the seed,
    // date or mark that tells the cases apart.
    EXPECT_EQ(run.err, note) << arguments[arguments.size() - 3];
    EXPECT_NE(run.out, "");
  }
}

TEST(CliPack, ExcludeNotesEachTextThatNamesNoEntryOfTheGame) {
  struct Case {
    std::vector<std::string> arguments;
    /// Texts that name an entry of the game, and texts that name none.
    std::string named;
    std::string unnamed;
    // The whole of standard error, notes in the order in which the file gives the unknown texts.
    std::string err;
  };
  const std::string note = "challenges: note: --exclude: \u201c";
  // An entry with a fill-in can be named by one of its finished texts, "Achieve level 6 in
  // Writing", or by its pattern, "Achieve level 6 in {skillsTS3}". The misspelt "Writting" is no
  // option of that set, so it names nothing. The cases cover new requests, daily sets and rerolls
  // of a code, for built-in and pack games.
  const std::vector<Case> cases{
      {{"-g", "TheSims3", "-d", "5", "-s", "4"},
       "Achieve level 6 in Writing\nAchieve level 6 in {skillsTS3}\nDonate money\n",
       "Have 5 sons\nAchieve level 6 in Writting\n",
       note + "Have 5 sons\u201d names no entry of TheSims3\n" + note +
           "Achieve level 6 in Writting\u201d names no entry of TheSims3\n"},
      {{"-g", "CrusaderKings2", "--daily", "2026-12-23", "-d", "4"},
       "Have 5 sons\n",
       "Donate money\n",
       note + "Donate money\u201d names no entry of CrusaderKings2\n"},
      {{"--from", "EJNH-RGNF-4K6P-00", "--reroll", "have:1", "-s", "2"},
       "Move 1 time\n",
       "Move 1 tme\n",
       note + "Move 1 tme\u201d names no entry of TheSims3\n"},
      // The notes come before the one that a side cannot be filled.
      {{"--pack", Example, "-g", "stardew", "-d", "7", "-s", "3"},
       "Use the bus\nBuy seeds at the shop\nFish\nGo into the mines\nMarry\nWater crops by hand\n",
       "Catch 10 fsh\nGrow Potatoes\n",
       note + "Catch 10 fsh\u201d names no entry of stardew\n" + note +
           "Grow Potatoes\u201d names no entry of stardew\n" +
           "challenges: note: level 7: must-not can reach 7 of 12 points\n"},
      {{"--pack", Example, "-g", "stardew", "--daily", "2026-12-23", "-d", "3"},
       "Grow {crops}\nBefriend Leah\n",
       "Donate money\n",
       note + "Donate money\u201d names no entry of stardew\n"},
      {{"--pack", Example, "--from", PackCode, "--reroll", "must:1", "-s", "2"},
       "Marry {villagers}\n",
       "Marry {villager}\n",
       note + "Marry {villager}\u201d names no entry of stardew\n"},
  };
  for (const Case& c : cases) {
    // Texts that name no entry change nothing but the notes: the set is drawn as without them.
    const TemporaryFile named{"exclude-named.txt", c.named};
    // The unknown texts stand both before and after the known ones, yet the expected notes hold
    // each just once. This shows that a repeated text is noted a single time and that unknown
    // lines do not stop the ones after them from being read.
    const TemporaryFile both{"exclude-both.txt", c.unnamed + c.named + c.unnamed};
    std::vector<std::string> withNamed = c.arguments;
    withNamed.insert(withNamed.end(), {"--exclude", named.path});
    std::vector<std::string> withBoth = c.arguments;
    withBoth.insert(withBoth.end(), {"--exclude", both.path});
    const ProgramRun expected = RunCli(withNamed);
    const ProgramRun run = RunCli(withBoth);
    EXPECT_EQ(run.status, 0) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_NE(run.out, "");
    EXPECT_EQ(run.out, expected.out) << c.err;
  }
}

TEST(CliPack, BadPackInputIsOneLineAndStatus2) {
  // Each case pairs the arguments with the full text of standard error, so the wording is fixed
  // here too: a change to one of these messages has to be made in both places.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--pack", "/no/such/pack.json", "-g", "x"},
       "challenges: --pack: \"/no/such/pack.json\" cannot be opened: " + NoSuchFile + "\n"},
      {{"--check-pack", "/no/such/pack.json"},
       "challenges: --check-pack: \"/no/such/pack.json\" cannot be opened: " + NoSuchFile + "\n"},
      {{"--pack", Example, "-g", "nothing"},
       "challenges: --game: \"nothing\" is neither a built-in game nor a game of the packs given; "
       "a name from --list-games (any case) or a code 0 to 7, or the id of a game of a pack\n"},
      {{"--pack", Example, "--pack", Example, "-g", "stardew"},
       "challenges: --pack: \"" + Example + "\" has the pack id \"farm-life\" that " + Example +
           " has too\n"},
      {{"--pack", Example, "-g", "stardew", "--catalogue"},
       "challenges: --catalogue: works only with the built-in games, not with a game of a pack\n"},
      {{"--from", PackCode},
       "challenges: --from: \"" + PackCode +
           "\" does not open: the code needs the pack \u201cfarm-life\u201d, which is not "
           "loaded\n"},
      {{"--pack", Example, "--from", "FARM-LIFE:73NC-ZRD1-9EJD-QHNX-R1E5-AQ20"},
       "challenges: --from: \"FARM-LIFE:73NC-ZRD1-9EJD-QHNX-R1E5-AQ20\" does not open: the code "
       "needs the pack \u201cFARM-LIFE\u201d, which is not loaded; letter case counts in a pack "
       "id, unlike in the rest of the code\n"},
      {{"--pack", Example, "--from", "farm-life:73NC-ZRD1-9EJD-QHNX-R1E5-AQ21"},
       "challenges: --from: \"farm-life:73NC-ZRD1-9EJD-QHNX-R1E5-AQ21\" does not open: the check "
       "does not match: a character is wrong, or two are swapped\n"},
      {{"--pack", Example, "--from", "farm life:73NC"},
       "challenges: --from: \"farm life:73NC\" does not open: \u201c \u201d at position 5 cannot "
       "stand in a pack id (letters, digits, \u201c.\u201d, \u201c_\u201d and \u201c-\u201d, a "
       "letter or digit first)\n"},
      {{"--as-pack"}, "challenges: --as-pack: works only with --catalogue\n"},
      {{"--check-pack", ""},
       "challenges: --check-pack: the value is missing; use the path of a challenge pack "
       "(docs/packs.md)\n"},
      {{"-g", "3", "--exclude", "/no/such/list.txt"},
       "challenges: --exclude: \"/no/such/list.txt\" cannot be opened: " + NoSuchFile + "\n"},
      {{"--catalogue", "--as-pack", "-g", "Spore"},
       "challenges: --game: does not go with --as-pack; --as-pack takes only --catalogue\n"},
      {{"--catalogue", "--one-of-a-kind"},
       "challenges: --one-of-a-kind: works only with a request or a set, not --catalogue\n"},
      {{"--check-pack", Example, "--json"},
       "challenges: --json: does not go with --check-pack; --check-pack takes no other options\n"},
  };
  for (const auto& [arguments, message] : cases) {
    const ProgramRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, message);
  }
  // Another version of the pack, or only another pack, never opens the code; two versions of one
  // pack are not loaded together, as the codes they make could not tell them apart.
  std::string text(static_cast<std::size_t>(std::filesystem::file_size(Example)), '\0');
  // The string already has the file's size in bytes, and binary mode makes the number of bytes
  // read agree with it.
  std::ifstream{Example, std::ios::binary}.read(text.data(),
                                                static_cast<std::streamsize>(text.size()));
  // 16 is the length of "version": "1.0" with its quotes, colon and space. If the example no
  // longer holds that text, find gives npos and replace throws, so the test cannot go on with an
  // unchanged pack.
  text.replace(text.find("\"version\": \"1.0\""), 16, "\"version\": \"1.1\"");
  const TemporaryFile newer{"stardew-farm-1.1.json", text};
  const ProgramRun other = RunCli({"--pack", newer.path, "--from", PackCode});
  EXPECT_EQ(other.status, 2);
  EXPECT_EQ(other.err, "challenges: --from: \"" + PackCode +
                           "\" does not open: the loaded pack \u201cfarm-life\u201d is a "
                           "different version from the one the code was made with\n");
  // The second version here renames its games, so that only the pack id is shared.
  std::string renamed = text;
  // The lengths 9 and 13 include the quotes, so only the whole quoted id is replaced. Just the
  // first occurrence of each is changed.
  renamed.replace(renamed.find("\"stardew\""), 9, "\"valley\"");
  renamed.replace(renamed.find("\"farm-sequel\""), 13, "\"sequel\"");
  const TemporaryFile second{"stardew-farm-renamed.json", renamed};
  // A game only the first pack has, a game only the second has, and a code: none of them may get
  // past the clash of pack ids, although each could be matched to a single pack.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-g", "stardew", "-s", "1", "--share"},
        std::vector<std::string>{"-g", "valley", "-s", "1", "--share"},
        std::vector<std::string>{"--from", PackCode}}) {
    std::vector<std::string> both{"--pack", Example, "--pack", second.path};
    both.insert(both.end(), arguments.begin(), arguments.end());
    const ProgramRun two = RunCli(both);
    EXPECT_EQ(two.status, 2);
    EXPECT_EQ(two.out, "");
    EXPECT_EQ(two.err, "challenges: --pack: \"" + second.path +
                           "\" has the pack id \"farm-life\" that " + Example + " has too\n");
  }
}

TEST(CliPack, OnlyARegularFileIsReadAndWhatCannotBeReadSaysWhy) {
  // Each in a name of its own, removed again at the end, whatever the test found.
  struct Removed {
    // filesystem::remove deletes a pipe, an empty folder and a link alike, and for a link it
    // removes the link itself and does not follow it. That matters here, as one of the links leads
    // nowhere but to itself.
    std::string path;
    ~Removed() { std::filesystem::remove(path); }
  };
  const std::string base = ::testing::TempDir() + std::to_string(::getpid());
  const Removed pipe{base + "-pipe.json"};
  const Removed loop{base + "-loop.json"};
  const Removed folder{base + "-folder.json"};
  // Opening a pipe to read normally blocks until something opens it to write, and nothing does so
  // here. The program has to recognise the pipe before it waits on it.
  ASSERT_EQ(::mkfifo(pipe.path.c_str(), 0600), 0);
  // The link names itself as its target, so following it can never end and the system answers with
  // ELOOP.
  ASSERT_EQ(::symlink(loop.path.c_str(), loop.path.c_str()), 0);
  ASSERT_TRUE(std::filesystem::create_directory(folder.path));
  const std::vector<std::pair<std::string, std::string>> files{
      {pipe.path, "is not a regular file: it is a named pipe"},
      {folder.path, "is not a regular file: it is a directory"},
      {loop.path, std::string{"cannot be opened: "} + std::strerror(ELOOP)},
  };
  // Each list ends with the option that takes a file, so adding the path at the end completes the
  // command.
  const std::vector<std::vector<std::string>> uses{
      {"--check-pack"}, {"-g", "stardew", "--pack"}, {"-g", "3", "--exclude"}};
  for (const auto& [file, reason] : files) {
    // Taken by value on purpose: the path is added to a copy, and the lists stay clean for the
    // next file.
    for (std::vector<std::string> arguments : uses) {
      arguments.push_back(file);
      // A run that waits on the pipe is stopped, and fails with the status of timeout(1).
      std::vector<std::string> stopped{"20", Program};
      stopped.insert(stopped.end(), arguments.begin(), arguments.end());
      // timeout passes on the status of the command it ran, so a 2 here comes from the program
      // itself, within the 20 seconds.
      const ProgramRun run = RunProgram("/usr/bin/timeout", stopped);
      EXPECT_EQ(run.status, 2) << arguments.front() << " " << file;
      EXPECT_EQ(run.out, "");
      std::string expected = "challenges: ";
      // The path is now the last argument, so the one before it is the option that the message has
      // to name.
      expected.append(arguments[arguments.size() - 2]).append(": \"").append(file);
      expected.append("\" ").append(reason).append("\n");
      EXPECT_EQ(run.err, expected);
    }
  }
}

TEST(CliPack, AFileOverTheLimitIsTheCheckersOneError) {
  // 4 shifted left by 20 bits is 4 * 1048576 = 4194304 bytes. The file below has ten more,
  // 4194314.
  const std::size_t most = std::size_t{4} << 20U;
  // The file holds only spaces, which is no JSON either, yet the size must be the one error
  // reported.
  const TemporaryFile huge{"huge-pack.json", std::string(most + 10, ' ')};
  const std::string error = huge.path + ":1:1: error: the file has " + std::to_string(most + 10) +
                            " bytes, more than the " + std::to_string(most) + " a pack may have\n";
  const ProgramRun checked = RunCli({"--check-pack", huge.path});
  EXPECT_EQ(checked.status, 2);
  EXPECT_EQ(checked.out, error + huge.path + ": 1 error, 0 warnings: not loaded\n");
  EXPECT_EQ(checked.err, "");
  const ProgramRun used = RunCli({"--pack", huge.path, "--list-games"});
  EXPECT_EQ(used.status, 2);
  EXPECT_EQ(used.out, "");
  // The checker's line comes first, unchanged, followed by the line that --pack adds. Not even
  // --list-games goes ahead with a pack that does not load.
  EXPECT_EQ(used.err, error + "challenges: --pack: \"" + huge.path +
                          "\" does not load: 1 error (see --check-pack)\n");
  // A list of entries is no pack: it is refused in a line of its own.
  const ProgramRun excluded = RunCli({"-g", "3", "--exclude", huge.path});
  EXPECT_EQ(excluded.status, 2);
  EXPECT_EQ(excluded.err, "challenges: --exclude: \"" + huge.path +
                              "\" is larger than the 4 MiB (4194304 bytes) this option reads\n");
}

TEST(CliPack, PackGamesTakeCodesRerollsKeepsMarksAndTheDailySet) {
  const std::string drawn =
      "HAVE TO:\nReach the 40th mine level\nGrow Pumpkins\nCatch every legendary fish\n"
      "Build a coop\n\nMUST NOT:\nMarry\nLeave the farm in spring\nBuy seeds at the shop\n";
  // The first three cases go round in a circle: a request gives a code, and the code gives back
  // the same set, also when the part after the pack id is in small letters. The reroll of have:2
  // may change the second line only, and the daily set's own code is opened again with a mark. A
  // game without challenges can be shared as well.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"-g", "stardew", "-d", "5", "-s", "4", "--share"}, drawn + "\nShare: " + PackCode + "\n"},
      {{"--from", PackCode}, drawn},
      {{"--from", "farm-life:73nc-zrd1-9ejd-qhnx-r1e5-aq20"}, drawn},
      {{"--from", PackCode, "--reroll", "have:2", "--mark", "must:1", "-s", "9"},
       "HAVE TO:\nReach the 40th mine level\nBefriend Sebastian\nCatch every legendary fish\n"
       "Build a coop\n\nMUST NOT:\nMarry [broken]\nLeave the farm in spring\n"
       "Buy seeds at the shop\n"},
      {{"-g", "stardew", "--daily", "2026-12-23", "-d", "3", "--share"},
       "HAVE TO:\nBuild a deluxe barn\nGrow Pumpkins\nBefriend Leah\nCatch 10 fish\n"
       "Reach the 40th mine level\n\nMUST NOT:\nBuy seeds at the shop\nUse the bus\n\n"
       "Share: farm-life:1TH7-426P-422D-QHNX-R1E5-AQ20\n"},
      {{"--from", "farm-life:1TH7-426P-422D-QHNX-R1E5-AQ20", "--mark", "have:5"},
       "HAVE TO:\nBuild a deluxe barn\nGrow Pumpkins\nBefriend Leah\nCatch 10 fish\n"
       "Reach the 40th mine level [done]\n\nMUST NOT:\nBuy seeds at the shop\nUse the bus\n"},
      {{"-g", "farm-sequel", "--daily", "2026-12-23", "--share"},
       "Please, choose another game\n\nChallenges for this one are still being written\n\n"
       "Share: farm-life:JAJD-QHNX-R1E5-AQ20\n"},
  };
  for (const auto& [arguments, expected] : cases) {
    // The pack comes first in each run, since neither the game ids nor the codes mean anything
    // without it.
    std::vector<std::string> withPack{"--pack", Example};
    withPack.insert(withPack.end(), arguments.begin(), arguments.end());
    const ProgramRun run = RunCli(withPack);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected) << arguments.front() << " " << arguments[1];
  }

  // The JSON of a kept and dealt set names the pack, and its code opens the set it shows.
  const ProgramRun kept =
      RunCli({"--pack", Example, "--from", PackCode, "--keep", "have:1", "-s", "2", "--json"});
  // The output is parsed next, and json::parse throws on an empty text, so a failed run has to
  // stop here with its message.
  ASSERT_EQ(kept.status, 0) << kept.err;
  const auto object = nlohmann::json::parse(kept.out);
  EXPECT_EQ(object.at("pack"), "farm-life");
  EXPECT_EQ(object.at("game"), "stardew");
  // The kept line must still be the first of the set and have its old text, while the other lines
  // may be dealt anew.
  EXPECT_EQ(object.at("haveTo").at("challenges").at(0).at("text"), "Reach the 40th mine level");
  EXPECT_EQ(object.at("changes").at(0).at("operation"), "keep");
  const ProgramRun reopened =
      RunCli({"--pack", Example, "--from", object.at("share").get<std::string>(), "--json"});
  const auto again = nlohmann::json::parse(reopened.out);
  // Compares what makes up the set itself. The share code is among the keys, so opening a code and
  // sharing the set again must give the same code.
  for (const char* key : {"pack", "game", "haveTo", "mustNot", "share"}) {
    EXPECT_EQ(again.at(key), object.at(key)) << key;
  }
}

TEST(CliPack, RerollsOfOneLineGoRoundTheirTierAndStartAgain) {
  // The easy have-to tier of the example holds three entries; this set's one have-to line is one
  // of them. Rerolling it goes through the other two, then starts the round again, as the window
  // and the page do: it never stops while another entry fits.
  std::vector<std::string> arguments{"--pack", Example, "-g", "stardew", "-d",
                                     "0",      "-s",    "2",  "--json"};
  std::vector<std::string> texts;
  // Pass 0 is the set as drawn. Each pass adds one more reroll to the arguments and runs the whole
  // chain from the start, so pass 6 replays six rerolls and the list ends with seven texts.
  for (int reroll = 0; reroll <= 6; ++reroll) {
    const ProgramRun run = RunCli(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << reroll;
    const auto object = nlohmann::json::parse(run.out);
    texts.push_back(object.at("haveTo").at("challenges").at(0).at("text"));
    if (reroll > 0) {
      // The last of the changes belongs to the reroll added most recently, and it must have
      // changed the one line it was given.
      EXPECT_EQ(object.at("changes").back().at("changed"), nlohmann::json::array({"have:1"}))
          << reroll;
    }
    // Added after the run, so the next pass makes one reroll more than this one.
    arguments.insert(arguments.end(), {"--reroll", "have:1"});
  }
  // Each reroll gives another text, the first round all three.
  for (std::size_t i = 1; i < texts.size(); ++i) {
    EXPECT_NE(texts[i], texts[i - 1]) << i;
  }
  // The drawn text and the first two rerolls must be all three entries of the tier. Comparing
  // neighbours alone would let two entries alternate and leave the third out.
  EXPECT_EQ(std::set<std::string>(texts.begin(), texts.begin() + 3).size(), 3U);
}

TEST(CliPack, BuiltInGamesAsAPackTakeTheOperationsOfTheBuiltInGames) {
  const TemporaryFile pack{"builtin-pack-operations.json",
                           RunCli({"--catalogue", "--as-pack"}).out};
  // The operations are mixed with one another and with options that affect the draw, as pack games
  // have to handle the same combinations and not just each operation alone.
  const std::vector<std::vector<std::string>> operations{
      {"-d", "5", "-s", "4", "--reroll", "have:1", "--mark", "must:2"},
      {"-d", "7", "-s", "11", "--keep", "have:1,must:2", "--reroll", "must:1", "--verbose"},
      {"-d", "6", "-s", "8", "--one-of-a-kind", "--keep", "must:1"},
  };
  for (const std::string game : {"TheSims3", "CrusaderKings2", "Spore"}) {
    for (const std::vector<std::string>& request : operations) {
      std::vector<std::string> builtIn{"-g", game};
      builtIn.insert(builtIn.end(), request.begin(), request.end());
      std::vector<std::string> fromPack{"--pack", pack.path, "-g", "builtin." + game};
      fromPack.insert(fromPack.end(), request.begin(), request.end());
      const ProgramRun expected = RunCli(builtIn);
      const ProgramRun got = RunCli(fromPack);
      // The status is compared with the built-in game's and not with 0: Spore has no lines to
      // reroll, keep or mark, and what counts is that both forms of the game give the same answer.
      EXPECT_EQ(got.status, expected.status);
      // request[3] is the seed, which differs in each list and so shows which one failed.
      EXPECT_EQ(got.out, expected.out) << game << " " << request[3];
      EXPECT_EQ(got.err, expected.err);
    }
  }
}

}  // namespace
