// Tests of the command line, challenges: each runs the real program as a process and checks what
// it writes to standard output and standard error, and its exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <numeric>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/bank.hpp"
#include "support/program_run.hpp"

namespace {

using Json = nlohmann::ordered_json;
using challenges::Bank;

/// What one run of the program gave.
using Outcome = challenges::testing::ProgramRun;

/// The lines of a text that ends with a line feed, without their line feeds.
std::vector<std::string> Lines(const std::string& text) {
  // A last piece without a line feed still counts as a line, so "a\nb" and "a\nb\n" both give two
  // lines. An empty text gives none, and a blank line in the middle stays as an empty string.
  std::vector<std::string> lines;
  std::istringstream stream{text};
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

/// The pieces of `text` between occurrences of `separator`.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  // The result has one piece more than there are separators, so a text without any comes back
  // whole as one piece. `separator` must not be empty: find would then match at `start` without
  // moving on, and the loop would not end.
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t found = text.find(separator); found != std::string::npos;
       found = text.find(separator, start)) {
    pieces.push_back(text.substr(start, found - start));
    start = found + separator.size();
  }
  // What follows the last separator is kept as it is, including a closing line feed. It is the
  // empty string when the text ends with the separator.
  pieces.push_back(text.substr(start));
  return pieces;
}

/// The keys of a JSON object in their order.
std::vector<std::string> Keys(const Json& object) {
  // `Json` is nlohmann's ordered_json, which keeps members in the order they were parsed.
  // Comparing this list with an expected one therefore checks the order of the fields in the
  // output as well as their names.
  std::vector<std::string> keys;
  for (const auto& item : object.items()) {
    keys.push_back(item.key());
  }
  return keys;
}

/// Holds the program's path and runs it, as CLI11's TApp holds its app.
class CliTest : public ::testing::Test {
 protected:
  static constexpr const char* Program = CHALLENGES_CLI;

  /// Runs the program with `arguments`; standard output goes to `outPath` when one is given.
  static Outcome Run(const std::vector<std::string>& arguments, const char* outPath = nullptr) {
    // The argument vector starts with the program's own name, as argv[0] does in any process, so
    // the caller's arguments begin at index 1.
    std::vector<std::string> words{Program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return Spawn(Program, words, outPath);
  }

  /// Runs `executable` with the argument vector `words`, its name first.
  static Outcome Spawn(const char* executable, std::vector<std::string> words,
                       const char* outPath = nullptr) {
    Outcome outcome = challenges::testing::SpawnProgram(executable, std::move(words), outPath);
    // A status of -1 is taken as a run that gave no proper result, with the explanation in `err`.
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller still gets the
    // outcome and its own checks go on.
    if (outcome.status == -1) {
      ADD_FAILURE() << outcome.err;
    }
    return outcome;
  }

  /// Runs the program and expects it to succeed quietly.
  static std::string Output(const std::vector<std::string>& arguments) {
    // These are EXPECT checks, so the text is returned even after a failure. A caller that parses
    // it as JSON may then throw, which GoogleTest reports as a further failure of the same test. A
    // run that is meant to write to standard error has to go through Run instead.
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    return outcome.out;
  }

  /// The texts of one side of a JSON request.
  static std::vector<std::string> Texts(const Json& side) {
    std::vector<std::string> texts;
    // `at` throws when the key is absent. A side of Spore holds a "message" in place of
    // "challenges", so it must not be passed here.
    for (const Json& challenge : side.at("challenges")) {
      texts.push_back(challenge.at("text").get<std::string>());
    }
    return texts;
  }
};

TEST_F(CliTest, TextShowsBothLabelsWithOneBlankLineAndMatchesJson) {
  const std::vector<std::string> request{"--game", "TheSims3", "--difficulty", "3", "--seed", "42"};
  const std::string text = Output(request);

  // One blank line between the two sides makes exactly two pieces. A second blank line anywhere,
  // for example between the sets of a repeated run, would add pieces and fail the count below.
  const std::vector<std::string> labels = Split(text, "\n\n");
  ASSERT_EQ(labels.size(), 2U) << text;
  // Split leaves the final line feed on the last piece, so this is where the output is shown to
  // end with one line feed and no blank line.
  ASSERT_TRUE(labels[1].ends_with('\n') && !labels[1].ends_with("\n\n")) << text;
  const std::vector<std::string> haveTo = Lines(labels[0]);
  const std::vector<std::string> mustNot = Lines(labels[1]);
  // A heading and at least one challenge on either side. The check also has to stop the test here,
  // because the lists are read from begin() + 1 further down.
  ASSERT_GE(haveTo.size(), 2U);
  ASSERT_GE(mustNot.size(), 2U);
  EXPECT_EQ(haveTo.front(), "HAVE TO:");
  EXPECT_EQ(mustNot.front(), "MUST NOT:");

  // The same request as JSON lists the same challenges in the same order.
  std::vector<std::string> withJson = request;
  withJson.emplace_back("--json");
  const Json line = Json::parse(Output(withJson));
  // The first line of a text side is its heading, which JSON does not carry, so the comparison
  // starts one line later.
  EXPECT_EQ(Texts(line.at("haveTo")), std::vector<std::string>(haveTo.begin() + 1, haveTo.end()));
  EXPECT_EQ(Texts(line.at("mustNot")),
            std::vector<std::string>(mustNot.begin() + 1, mustNot.end()));
}

TEST_F(CliTest, RepeatSeparatesRequestsByOneBlankLine) {
  const std::string one = Output({"-g", "3", "-d", "2", "-s", "7"});
  const std::string three = Output({"-g", "3", "-d", "2", "-s", "7", "-n", "3"});

  const std::vector<std::string> labels = Split(three, "\n\n");
  // Three requests of two sides each give six pieces, since the blank line between requests looks
  // the same as the one between sides. Even positions are then have-to sides and odd ones must-not
  // sides.
  ASSERT_EQ(labels.size(), 6U) << three;
  for (std::size_t index = 0; index < labels.size(); ++index) {
    EXPECT_TRUE(labels[index].starts_with(index % 2 == 0 ? "HAVE TO:\n" : "MUST NOT:\n"))
        << labels[index];
  }
  EXPECT_TRUE(three.ends_with('\n') && !three.ends_with("\n\n"));
  // The first request of a run does not depend on how many follow.
  EXPECT_TRUE(three.starts_with(one + "\n")) << one << "---\n" << three;
}

TEST_F(CliTest, SporeShowsItsTwoMessagesInTextAndJson) {
  // Spore prints a message for each side with no headings, and the blank lines fall as they do for
  // other games: between the sides and between requests, with none at the end.
  EXPECT_EQ(Output({"--game", "spore", "--repeat", "2"}),
            "Please, choose another game\n\nChallenges in this one aren't ready yet\n\n"
            "Please, choose another game\n\nChallenges in this one aren't ready yet\n");
  // The whole line is compared as text, so this also fixes the compact form, the field order, the
  // seed written as a string and the absence of "total". Spore has a share code all the same.
  EXPECT_EQ(Output({"-g", "1", "-d", "4", "-s", "5", "--json"}),
            R"({"game":"Spore","code":1,"difficulty":4,"seed":"5",)"
            R"("haveTo":{"message":"Please, choose another game"},)"
            R"("mustNot":{"message":"Challenges in this one aren't ready yet"},"share":"10WX-0"})"
            "\n");
}

TEST_F(CliTest, JsonRequestsHaveTheirFieldsAndPointsAddUp) {
  const std::vector<std::string> requestKeys{"game",  "code",   "difficulty", "seed",
                                             "total", "haveTo", "mustNot",    "share"};
  const std::vector<std::string> sideKeys{"points", "challenges"};
  const std::vector<std::string> challengeKeys{"text", "tier", "mark"};
  // Code 1 is left out because Spore has messages in place of points and challenges, so the fields
  // checked here would not be there.
  const std::vector<std::int32_t> games{0, 2, 3, 4, 5, 6, 7};
  for (std::int32_t level = 0; level < 8; ++level) {
    // Eight levels go round seven games: level 0 takes code 0, level 1 takes code 2, level 6 takes
    // code 7, and level 7 wraps round to code 0 again.
    const std::int32_t code = games[static_cast<std::size_t>(level) % games.size()];
    const std::string seed = std::to_string(1000 + level);
    const std::vector<std::string> lines =
        Lines(Output({"-g", std::to_string(code), "-d", std::to_string(level), "-s", seed, "-n",
                      "10", "--json"}));
    ASSERT_EQ(lines.size(), 10U);
    // The range is half open and three totals wide: level 0 allows 2 to 4 and level 6 allows 20 to
    // 22. Level 7 starts at 23 and is cut at 25, so only 23 and 24 are allowed.
    const std::int32_t low = 2 + 3 * level;
    const std::int32_t high = level == 7 ? 25 : low + 3;
    for (const std::string& text : lines) {
      SCOPED_TRACE(text);
      const Json line = Json::parse(text);
      EXPECT_EQ(Keys(line), requestKeys);
      EXPECT_EQ(line.at("game"), std::string{Bank::GameNames[static_cast<std::size_t>(code)]});
      EXPECT_EQ(line.at("code"), code);
      EXPECT_EQ(line.at("difficulty"), level);
      // The ten lines all show the seed of the run, not one of their own, and show it as a string.
      EXPECT_EQ(line.at("seed"), seed);
      const auto total = line.at("total").get<std::int32_t>();
      EXPECT_GE(total, low);
      EXPECT_LT(total, high);

      std::int32_t points = 0;
      for (const char* name : {"haveTo", "mustNot"}) {
        const Json& side = line.at(name);
        EXPECT_EQ(Keys(side), sideKeys);
        const auto budget = side.at("points").get<std::int32_t>();
        // Both sides get at least one point, even at level 0 where the total may be as low as 2.
        EXPECT_GE(budget, 1);
        // Two sums are kept apart: `points` adds up what the sides were given and must equal the
        // total, while `spent` adds up the tiers of one side's challenges, a challenge costing as
        // many points as its tier.
        points += budget;
        std::int32_t spent = 0;
        for (const Json& challenge : side.at("challenges")) {
          EXPECT_EQ(Keys(challenge), challengeKeys);
          const auto tier = challenge.at("tier").get<std::int32_t>();
          EXPECT_TRUE(tier >= 1 && tier <= 4) << tier;
          // "Kept" names a line kept by Keep: a line not marked is "not yet" on either side.
          EXPECT_EQ(challenge.at("mark"), "not yet");
          spent += tier;
        }
        // Less when deductions struck; a side may even be empty (see
        // EmptySideShowsItsHeadingAlone).
        EXPECT_LE(spent, budget);
        const std::vector<std::string> texts = Texts(side);
        // A set drops duplicates, so equal sizes mean that no text appears twice on the same side.
        EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size());
      }
      EXPECT_EQ(points, total);
    }
  }
}

// A side whose points all went to deductions before anything was accepted keeps its heading and
// its points and shows no challenge. With seed 1, request 94,799 of TheSims3 at level 0 is the
// first such: its one must-not point is deducted in an attempt whose candidate the rules refuse.
TEST_F(CliTest, EmptySideShowsItsHeadingAlone) {
  // The same long run is made twice, once as JSON and once as text, and only its last set is
  // looked at. The seed and the count belong together: another value of either would end on a
  // different set.
  const std::vector<std::string> request{"-g", "TheSims3", "-d", "0", "-s", "1", "-n", "94799"};
  std::vector<std::string> withJson = request;
  withJson.emplace_back("--json");
  const std::string json = Output(withJson);
  // The output ends with a line feed, so the search for the one before it starts at size - 2. For
  // "a\nb\n", of size 4, it starts at index 2, finds index 1, and the last line begins at index 2.
  const std::string last = json.substr(json.rfind('\n', json.size() - 2) + 1);
  const Json line = Json::parse(last);
  // The side is dumped back to compact text, which checks the point, the empty list and the order
  // of the two fields in one comparison.
  EXPECT_EQ(line.at("mustNot").dump(), R"({"points":1,"challenges":[]})") << last;
  EXPECT_FALSE(line.at("haveTo").at("challenges").empty()) << last;

  const std::string text = Output(request);
  EXPECT_TRUE(text.ends_with("\n\nMUST NOT:\n")) << text.substr(text.size() - 200);
}

TEST_F(CliTest, SameSeedAndArgumentsGiveTheSameBytes) {
  // One request each for text, JSON and the catalogue. The seed of the second is 2^64 - 1, the
  // highest one accepted; BadInputTest has the number after it refused.
  const std::vector<std::vector<std::string>> requests{
      {"-g", "3", "-d", "5", "-s", "123", "-n", "4"},
      {"-g", "6", "-d", "7", "-s", "18446744073709551615", "-n", "4", "--json"},
      {"--catalogue", "-s", "123"},
  };
  for (const std::vector<std::string>& request : requests) {
    const std::string first = Output(request);
    // Without this, two runs that both printed nothing would count as the same output.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(Output(request), first);
  }
  // A game by code, by name and by name in another case is the same request.
  const std::string byCode = Output({"-g", "3", "-d", "4", "-s", "9"});
  EXPECT_EQ(Output({"-g", "CrusaderKings2", "-d", "4", "-s", "9"}), byCode);
  EXPECT_EQ(Output({"-g", "CRUSADERKINGS2", "-d", "4", "-s", "9"}), byCode);
  // Different seeds must give different output. Four sets are compared rather than one, which
  // makes it much less likely that two seeds agree by chance.
  EXPECT_NE(Output({"-g", "3", "-d", "4", "-s", "10", "-n", "4"}),
            Output({"-g", "3", "-d", "4", "-s", "9", "-n", "4"}));
}

TEST_F(CliTest, DrawnSeedReplaysTheRun) {
  // No seed is given, so the program draws one itself. The output has to name it, or the run could
  // not be repeated.
  const std::string drawn = Output({"-g", "4", "-d", "5", "-n", "3", "--json"});
  // The seed of the first line serves for the whole run, and being a string it goes back on the
  // command line unchanged.
  const std::string seed = Json::parse(Lines(drawn).front()).at("seed").get<std::string>();
  EXPECT_EQ(Output({"-g", "4", "-d", "5", "-n", "3", "--json", "-s", seed}), drawn);
}

TEST_F(CliTest, RepeatBuildsTheCatalogueOnceAndKeepsItsFillIns) {
  const Outcome outcome =
      Run({"-g", "ProjectZomboid", "-d", "7", "-n", "300", "-s", "11", "--json", "--verbose"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<std::string> log = Lines(outcome.err);
  // The log has one "Option set" line for each pick made while the catalogue is built. Building it
  // anew for each of the 300 requests would give 9300 such lines instead of 31.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.starts_with("Option set "); }),
            31);

  // Each fill-in entry ("Upgrade <skill> 3 times", "Collect 20 <items>") keeps its one pick in
  // every request of the run.
  const std::regex upgrade{"Upgrade .+ ([0-9]+) times"};
  const std::regex collect{"Collect ([0-9]+) .+"};
  // `picks` gathers the different texts seen for an entry over the whole run, and `requests`
  // counts the requests in which that entry turned up.
  std::map<std::string, std::set<std::string>> picks;
  std::map<std::string, std::size_t> requests;
  for (const std::string& text : Lines(outcome.out)) {
    const Json line = Json::parse(text);
    std::set<std::string> seen;
    for (const char* side : {"haveTo", "mustNot"}) {
      for (const std::string& challenge : Texts(line.at(side))) {
        std::smatch match;
        if (std::regex_match(challenge, match, upgrade) ||
            std::regex_match(challenge, match, collect)) {
          // The key is the first two letters and the number, leaving out the part that was picked:
          // "Upgrade <skill> 3 times" becomes "Up3" and "Collect 20 <items>" becomes "Co20". This
          // works as long as no two entries share both the verb and the number.
          const std::string entry = challenge.substr(0, 2) + match[1].str();
          picks[entry].insert(challenge);
          // `seen` is a set, so an entry found on both sides of one request is counted once for
          // that request.
          seen.insert(entry);
        }
      }
    }
    for (const std::string& entry : seen) {
      ++requests[entry];
    }
  }
  // This has to stop the test when nothing matched: `requests` would be empty too, and max_element
  // would return an end iterator that is dereferenced below.
  ASSERT_FALSE(picks.empty());
  for (const auto& [entry, texts] : picks) {
    EXPECT_EQ(texts.size(), 1U) << *texts.begin() << " and " << *texts.rbegin();
  }
  // At least one entry must have come up in two or more requests. If none had, each would have a
  // single text in any case, and the check above would say nothing about the pick being kept.
  EXPECT_GE(std::max_element(requests.begin(), requests.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; })
                ->second,
            2U);
}

TEST_F(CliTest, CatalogueListsEveryGameByTier) {
  const std::string text = Output({"--catalogue", "--seed", "9"});
  ASSERT_EQ(Lines(text).size(), 1U);
  // Texts are written as UTF-8, not as \u escapes.
  EXPECT_NE(text.find("can\xE2\x80\x99t start this year"), std::string::npos);

  const Json catalogue = Json::parse(text);
  EXPECT_EQ(Keys(catalogue), (std::vector<std::string>{"seed", "games"}));
  EXPECT_EQ(catalogue.at("seed"), "9");
  const Json& games = catalogue.at("games");
  // The count must hold before the loop, because `code` also indexes Bank::GameNames. A game's
  // place in the list is its code.
  ASSERT_EQ(games.size(), 8U);
  for (std::size_t code = 0; code < games.size(); ++code) {
    const Json& game = games[code];
    EXPECT_EQ(Keys(game), (std::vector<std::string>{"game", "code", "haveTo", "mustNot"}));
    EXPECT_EQ(game.at("game"), std::string{Bank::GameNames[code]});
    EXPECT_EQ(game.at("code"), code);
    // Each side is a list of four lists, one for each tier, so index 0 below is the list of tier
    // 1.
    EXPECT_EQ(game.at("haveTo").size(), 4U);
    EXPECT_EQ(game.at("mustNot").size(), 4U);
  }
  const Json& easySims = games[0].at("haveTo")[0];
  ASSERT_EQ(easySims.size(), 11U);
  const auto fillIn = easySims[1].get<std::string>();
  // "Achieve level 6 in " is 19 characters long, so a longer text shows that something was filled
  // in after it.
  EXPECT_TRUE(fillIn.starts_with("Achieve level 6 in ") && fillIn.size() > 19) << fillIn;
  const Json& easyTycoon = games[6].at("haveTo")[0];
  EXPECT_NE(std::find(easyTycoon.begin(), easyTycoon.end(),
                      "Meet the year 1990 (can\u2019t start this year)"),
            easyTycoon.end());

  // One game alone is that game's entry of the same run.
  const Json one = Json::parse(Output({"--catalogue", "--game", "mnbwarband", "--seed", "9"}));
  ASSERT_EQ(one.at("games").size(), 1U);
  // The whole entry is compared, fill-ins included, so asking for one game must not change what
  // the seed picks for it. The lower-case name stands for code 2.
  EXPECT_EQ(one.at("games")[0], games[2]);
}

struct VerboseCase {
  // GoogleTest uses this as part of the test's name, so it has to be unique in the suite and made
  // of letters and digits.
  const char* name;
  // The command line without --verbose. The test adds that option itself when `verbose` is set, so
  // that it can run the same request both ways.
  std::vector<std::string> arguments;
  bool verbose;
  // How many "Option set" lines must follow the seed line. It is read only when `verbose` is set.
  std::ptrdiff_t picks;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter. Without
// it a failed case would show the raw bytes of the struct.
void PrintTo(const VerboseCase& given, std::ostream* stream) {
  *stream << given.name;
}

// CliTest brings the fixture and its helpers for running the program, and WithParamInterface adds
// only GetParam, so a plain fixture can be used in a parameterized suite.
class VerboseTest : public CliTest, public ::testing::WithParamInterface<VerboseCase> {};

TEST_P(VerboseTest, LogGoesToStandardErrorOnlyWithVerbose) {
  const VerboseCase& given = GetParam();
  std::vector<std::string> arguments = given.arguments;
  if (given.verbose) {
    arguments.emplace_back("--verbose");
  }
  const Outcome outcome = Run(arguments);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // The log leaves standard output as it is.
  EXPECT_EQ(outcome.out, Output(given.arguments));
  if (!given.verbose) {
    EXPECT_EQ(outcome.err, "");
    return;
  }
  const std::vector<std::string> log = Lines(outcome.err);
  ASSERT_FALSE(log.empty());
  // The seed comes first in the log, and all the lines after it must be picks. Any other kind of
  // line fails the match in the loop.
  EXPECT_EQ(log.front(), "Seed 1");
  const std::regex pick{"Option set ([0-9]+) ([0-9]+)"};
  for (auto line = log.begin() + 1; line != log.end(); ++line) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(*line, match, pick)) << *line;
    // The first number is the size of the option set and the second the index picked from it,
    // counted from 0. "Option set 5 4" passes and "Option set 5 5" does not.
    EXPECT_LT(std::stoi(match[2].str()), std::stoi(match[1].str())) << *line;
  }
  // One is taken off for the seed line. Spore logs only that line, which gives 0 picks.
  EXPECT_EQ(static_cast<std::ptrdiff_t>(log.size()) - 1, given.picks);
}

// One request, five requests and the whole catalogue all expect 31 picks, so the number depends
// neither on the repeat count nor on what is printed. Spore expects 0 because it needs no
// catalogue. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cli, VerboseTest,
    ::testing::Values(VerboseCase{"Request", {"-g", "0", "-s", "1"}, true, 31},
                      VerboseCase{"Repeat", {"-g", "0", "-s", "1", "-n", "5"}, true, 31},
                      VerboseCase{"Catalogue", {"--catalogue", "-s", "1"}, true, 31},
                      VerboseCase{"SporeBuildsNoCatalogue", {"-g", "Spore", "-s", "1"}, true, 0},
                      VerboseCase{"QuietRequest", {"-g", "0", "-s", "1"}, false, 0},
                      VerboseCase{"QuietCatalogue", {"--catalogue", "-s", "1"}, false, 0}),
    [](const ::testing::TestParamInfo<VerboseCase>& test) { return test.param.name; });

struct BadCase {
  const char* name;
  // Passed to the program as they are, so an empty string, a leading space or a line feed in a
  // value reaches it unchanged, with no shell in between.
  std::vector<std::string> arguments;
  /// What the one line on standard error must contain: the flag and the value.
  std::vector<std::string> mentions;
};

void PrintTo(const BadCase& given, std::ostream* stream) {
  *stream << given.name;
}

class BadInputTest : public CliTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadInputTest, OneLineOnStandardErrorAndExitStatus2) {
  const BadCase& given = GetParam();
  const Outcome outcome = Run(given.arguments);
  // Status 2 stands for a command line that cannot be used. A run that starts properly and then
  // fails, as in the tests of a full device and of tight memory, ends with 1.
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_TRUE(outcome.err.starts_with("challenges: ")) << outcome.err;
  // Exactly one line feed, and that one at the end, means exactly one line. This is why a line
  // feed inside a value must be shown escaped, as the case ValueWithLineFeed expects.
  EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
  EXPECT_TRUE(outcome.err.ends_with('\n')) << outcome.err;
  // Mentions are looked for anywhere in the message, so most cases fix only the flag and the
  // value. A mention that runs from "challenges: " to the line feed fixes the full wording, as
  // LevelTooHigh does.
  for (const std::string& mention : given.mentions) {
    EXPECT_NE(outcome.err.find(mention), std::string::npos) << outcome.err;
  }
}

// Some cases depend on more than their own flag. SeedOverflow is 2^64, one above the highest seed.
// DailyNoSuchDay works because 2026 is not a leap year. LineBeyondItsSide and KeepBeyondItsSide
// need the set of game 3, level 3, seed 42, with one have-to line and three must-not lines, so a
// change in how sets are drawn can break them. HelpAfterAFault shows that an unknown option is
// reported even when --help is given, while HelpVersionAndGameList shows that bad values are not.
INSTANTIATE_TEST_SUITE_P(
    Cli, BadInputTest,
    ::testing::Values(
        BadCase{"UnknownGame", {"--game", "Sims"}, {"--game: \"Sims\" is not a game", "0 to 7"}},
        BadCase{"GameCodeTooHigh", {"-g", "8"}, {"--game: \"8\""}},
        BadCase{"NegativeGameCode", {"-g", "-1"}, {"--game: \"-1\""}},
        BadCase{"LevelTooHigh",
                {"-g", "3", "-d", "9"},
                {"challenges: --difficulty: \"9\" is not a level; use 0 to 7\n"}},
        BadCase{"LevelWithPlus", {"-g", "3", "-d", "+1"}, {"--difficulty: \"+1\""}},
        BadCase{"LevelWithSpace", {"-g", "3", "-d", " 1"}, {"--difficulty: \" 1\""}},
        BadCase{"LevelWithJunk", {"-g", "3", "-d", "1x"}, {"--difficulty: \"1x\""}},
        BadCase{"LevelEmpty", {"-g", "3", "-d", ""}, {"--difficulty: \"\""}},
        BadCase{"SeedOverflow",
                {"-g", "3", "-s", "18446744073709551616"},
                {"--seed: \"18446744073709551616\"", "18446744073709551615"}},
        BadCase{"SeedNegative", {"-g", "3", "-s", "-1"}, {"--seed: \"-1\""}},
        BadCase{"SeedHex", {"-g", "3", "-s", "0x10"}, {"--seed: \"0x10\""}},
        BadCase{"RepeatZero", {"-g", "3", "-n", "0"}, {"--repeat: \"0\"", "1 to"}},
        BadCase{"RepeatWord", {"-g", "3", "-n", "two"}, {"--repeat: \"two\""}},
        BadCase{"UnknownFlag", {"-g", "3", "--bogus"}, {"\"--bogus\" is not an option"}},
        BadCase{"UnknownFlagWithValue", {"--bogus=3", "-g", "3"}, {"\"--bogus\""}},
        BadCase{"StrayArgument", {"-g", "3", "extra"}, {"\"extra\""}},
        BadCase{"MissingGameValue", {"-g"}, {"--game: the value is missing"}},
        BadCase{"MissingSeedValue", {"-g", "3", "--seed"}, {"--seed: the value is missing"}},
        BadCase{"NoArguments", {}, {"--game: missing"}},
        BadCase{"NoGame", {"-d", "2"}, {"--game: missing"}},
        BadCase{"GameTwice", {"-g", "3", "-g", "4"}, {"--game", "\"3\"", "\"4\""}},
        BadCase{"FlagWithValue", {"-g", "3", "--json=yes"}, {"--json: takes no value"}},
        BadCase{"JsonWithTrue",
                {"-g", "3", "--json=true"},
                {"challenges: --json: takes no value; write --json alone\n"}},
        BadCase{"JsonWithEmptyValue", {"-g", "3", "--json="}, {"--json: takes no value"}},
        BadCase{"VerboseWithEmptyValue", {"-g", "3", "--verbose="}, {"--verbose: takes no value"}},
        BadCase{"ListGamesWithEmptyValue", {"--list-games="}, {"--list-games: takes no value"}},
        BadCase{"CatalogueWithEmptyValue", {"--catalogue="}, {"--catalogue: takes no value"}},
        BadCase{"HelpWithValue", {"--help=x"}, {"--help: takes no value"}},
        BadCase{"ShortHelpWithValue", {"-hx"}, {"--help: takes no value"}},
        BadCase{"VersionWithZero", {"--version=0"}, {"--version: takes no value"}},
        BadCase{"VersionWithWord", {"--version=x"}, {"--version: takes no value"}},
        BadCase{"SecondSeparator",
                {"-g", "3", "--", "--"},
                {"challenges: --: given more than once; nothing may follow --, which ends the "
                 "options\n"}},
        BadCase{"ArgumentAfterSeparator", {"-g", "3", "--", "-n"}, {"\"-n\" belongs to no option"}},
        BadCase{"OptionInPlaceOfSeed",
                {"-g", "3", "-s", "-d", "1"},
                {"challenges: --seed: the value is missing; use a whole number from 0 to "
                 "18446744073709551615\n"}},
        BadCase{"OptionInPlaceOfGame", {"-g", "--json"}, {"--game: the value is missing"}},
        BadCase{"HelpAfterAFault", {"--bogus", "--help"}, {"\"--bogus\" is not an option"}},
        BadCase{"CodeWithAWrongCharacter",
                {"--from", "F927-KGJS-1Z1"},
                {"challenges: --from: \"F927-KGJS-1Z1\" does not open: the check does not match"}},
        BadCase{"CodeOutsideTheAlphabet", {"--from", "F9U7"}, {"--from: \"F9U7\" does not open: "}},
        BadCase{"CodeEmpty", {"--from="}, {"--from: the value is missing"}},
        BadCase{
            "CodeWithGame", {"--from", "10WX-0", "-g", "3"}, {"--game: does not go with --from"}},
        BadCase{"CodeWithLevel", {"--from", "10WX-0", "-d", "3"}, {"--difficulty", "--from"}},
        BadCase{"CodeWithRepeat", {"--from", "10WX-0", "-n", "3"}, {"--repeat", "--from"}},
        BadCase{"CodeTwice", {"--from", "10WX-0", "--from", "10WX-0"}, {"--from: given more"}},
        BadCase{"CodeWithDaily", {"--from", "10WX-0", "--daily"}, {"--daily", "--from"}},
        BadCase{"LineOfNoSide", {"-g", "3", "--reroll", "both:1"}, {"--reroll: \"both:1\""}},
        BadCase{"LineNumberZero", {"-g", "3", "--mark", "have:0"}, {"--mark: \"have:0\""}},
        BadCase{"LineWithoutNumber", {"-g", "3", "--reroll", "must"}, {"--reroll: \"must\""}},
        BadCase{"LineInCapitals", {"-g", "3", "--reroll", "HAVE:1"}, {"--reroll: \"HAVE:1\""}},
        BadCase{"KeepWithAnEmptyPiece",
                {"-g", "3", "--keep", "have:1,,must:1"},
                {"--keep: \"\" is not a line"}},
        BadCase{
            "LineBeyondItsSide",
            {"-g", "3", "-d", "3", "-s", "42", "--reroll", "have:2"},
            {"challenges: --reroll: \"have:2\" is beyond the have-to side, which has 1 line\n"}},
        BadCase{"KeepBeyondItsSide",
                {"-g", "3", "-d", "3", "-s", "42", "--keep", "have:1,must:4"},
                {"--keep: \"must:4\" is beyond the must-not side, which has 3 lines"}},
        BadCase{"SporeHasNoLines", {"-g", "Spore", "--mark", "must:1"}, {"which has no lines"}},
        BadCase{"LineBeyondAfterAKeep",
                {"--from", "FXET-ZW6Z-DZ0", "--keep", "have:1", "-s", "1", "--reroll", "must:9"},
                {"--reroll: \"must:9\" is beyond the must-not side"}},
        BadCase{"OperationWithRepeat",
                {"-g", "3", "-n", "2", "--mark", "have:1"},
                {"--repeat", "--mark"}},
        BadCase{"DailyWithoutGame", {"--daily"}, {"--game: missing; --daily needs a game"}},
        BadCase{"DailyNotADate",
                {"--daily", "2026-1-1", "-g", "0"},
                {"challenges: --daily: \"2026-1-1\" is not a date written YYYY-MM-DD\n"}},
        BadCase{"DailyNoSuchDay",
                {"-g", "0", "--daily=2026-02-29"},
                {"challenges: --daily: \"2026-02-29\": February 2026 has days 01 to 28\n"}},
        BadCase{"DailyEmpty", {"-g", "0", "--daily="}, {"--daily: "}},
        BadCase{"DailyWithRepeat", {"-g", "0", "--daily", "-n", "2"}, {"--repeat", "--daily"}},
        BadCase{"ShareWithValue", {"-g", "0", "--share=yes"}, {"--share: takes no value"}},
        BadCase{"ShareWithCatalogue", {"--catalogue", "--share"}, {"--share", "--catalogue"}},
        BadCase{
            "ListGamesWithMark", {"--list-games", "--mark", "have:1"}, {"--mark", "--list-games"}},
        BadCase{"CatalogueWithRepeat", {"--catalogue", "-n", "2"}, {"--repeat", "--catalogue"}},
        BadCase{"CatalogueWithJson", {"--catalogue", "--json"}, {"--json", "--catalogue"}},
        BadCase{"ListGamesWithGame", {"--list-games", "-g", "3"}, {"--game", "--list-games"}},
        // What an option takes is the rest of the table: --pack, which goes with every run that
        // reads games, is left out, and the options are named in the order of --help.
        BadCase{"ListGamesTakesNoOtherOption",
                {"--list-games", "-s", "1"},
                {"challenges: --seed: does not go with --list-games; --list-games takes no other "
                 "options\n"}},
        BadCase{"DailySaysWhatItTakes",
                {"-g", "0", "--daily", "-n", "2"},
                {"challenges: --repeat: does not go with --daily; --daily takes only --game, "
                 "--difficulty, --seed, --json, --verbose, --reroll, --keep, --mark, --share, "
                 "--one-of-a-kind and --exclude\n"}},
        BadCase{"KeepAppliesToOneSet",
                {"-g", "3", "-n", "2", "--keep", "have:1"},
                {"challenges: --repeat: does not go with --keep; --keep applies to one set\n"}},
        BadCase{"ExcludeWithCatalogue",
                {"--catalogue", "--exclude", "list.txt"},
                {"challenges: --exclude: works only with a request or a set, not --catalogue\n"}},
        // Of several options that do not go with one, the first in the table is named.
        BadCase{"FirstRefusedInTableOrder",
                {"--check-pack", "p.json", "--pack", "p.json", "--one-of-a-kind"},
                {"challenges: --one-of-a-kind: does not go with --check-pack; --check-pack takes "
                 "no other options\n"}},
        BadCase{"ValueWithLineFeed", {"-g", "a\nb"}, {"--game: \"a\\nb\""}}),
    [](const ::testing::TestParamInfo<BadCase>& test) { return test.param.name; });

TEST_F(CliTest, HelpVersionAndGameList) {
  const std::string help = Output({"--help"});
  EXPECT_TRUE(help.starts_with("Usage:\n")) << help;
  for (const char* option : {"--game", "--difficulty", "--seed", "--repeat", "--json", "--verbose",
                             "--from", "--daily", "--reroll", "--keep", "--mark", "--share",
                             "--catalogue", "--list-games", "--help", "--version"}) {
    // Only the presence of the option names is checked, so the wording and layout of the help can
    // change freely after its first line.
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(Output({"-h"}), help);
  // A command line that splits into options is answered by --help whatever its values are.
  EXPECT_EQ(Output({"-g", "9", "-n", "0", "--catalogue", "--help"}), help);
  // With both options given, --version is the one answered, although --help wins over --catalogue
  // just above.
  EXPECT_EQ(Output({"--version", "--help"}), "challenges 1.0.0\n");

  EXPECT_EQ(Output({"--version"}), "challenges 1.0.0\n");

  const std::vector<std::string> games = Lines(Output({"--list-games"}));
  // The sizes must agree before the loop, which uses the line's index both as the game's code and
  // as an index into Bank::GameNames.
  ASSERT_EQ(games.size(), Bank::GameNames.size());
  for (std::size_t code = 0; code < games.size(); ++code) {
    // A line starts with the code, two spaces and the name. The space after the name makes sure
    // that the name ends there and is not the start of a longer one.
    EXPECT_TRUE(games[code].starts_with(std::to_string(code) + "  " +
                                        std::string{Bank::GameNames[code]} + " "))
        << games[code];
  }
}

TEST_F(CliTest, ShareCodeOpensTheSameSetAsTextAndJson) {
  for (const char* game : {"0", "1", "2", "3", "4", "5", "6", "7"}) {
    for (const char* level : {"0", "4", "7"}) {
      // Spore, code 1, is in this list too, so a code must also bring back its two messages. Seven
      // games with challenges and Spore at three levels make 24 sets.
      const std::vector<std::string> request{"-g", game, "-d", level, "-s", "77"};
      std::vector<std::string> json = request;
      json.emplace_back("--json");
      const Json drawn = Json::parse(Output(json));
      const auto code = drawn.at("share").get<std::string>();
      SCOPED_TRACE(code);
      ASSERT_FALSE(code.empty());

      // The seed is given again because JSON shows the seed of the run. Without it the program
      // would draw its own, and the two objects would differ in that field alone.
      const Json opened = Json::parse(Output({"--from", code, "--json", "-s", "77"}));
      EXPECT_EQ(opened, drawn);  // a dealt set's points are its lines' points
      // Text output shows no seed, so here the code is enough by itself.
      EXPECT_EQ(Output({"--from", code}), Output(request));
      // Case, hyphens and spaces do not matter when a code is typed in.
      std::string typed;
      for (const char c : code) {
        if (c != '-') {
          // tolower is undefined for negative values other than EOF, and a plain char may be
          // negative, hence the cast to unsigned char first. The code "10WX-0" ends up as "1 0 w x
          // 0 ", passed as a single argument.
          typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          typed += ' ';
        }
      }
      EXPECT_EQ(Json::parse(Output({"--from", typed, "--json", "-s", "77"})), drawn);
    }
  }
}

TEST_F(CliTest, ShareAddsItsLineAfterEachTextSetAndNothingElse) {
  const std::vector<std::string> request{"-g", "3", "-d", "2", "-s", "7", "-n", "3"};
  std::vector<std::string> json = request;
  json.emplace_back("--json");
  std::vector<std::string> shared = request;
  shared.emplace_back("--share");

  // The expected text is put together from two runs without --share: the sides come from the text
  // run and the codes from the JSON run. Set number `index` has its sides at 2 * index and 2 *
  // index + 1.
  const std::vector<std::string> sets = Split(Output(request), "\n\n");
  const std::vector<std::string> lines = Lines(Output(json));
  ASSERT_EQ(sets.size(), 6U);
  ASSERT_EQ(lines.size(), 3U);
  std::string expected;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    // A share line already ends with a line feed, so one more gives the blank line before the next
    // set. The first set has nothing before it.
    expected += index == 0 ? "" : "\n";
    expected += sets[2 * index] + "\n\n" + sets[2 * index + 1];
    if (index + 1 == lines.size()) {
      // Split removed the line feeds after the other pieces but not the one that ends the output.
      // Left in place, it would make two blank lines before the last share line.
      expected.pop_back();  // the last piece keeps the run's final line feed
    }
    expected += "\n\nShare: " + Json::parse(lines[index]).at("share").get<std::string>() + "\n";
  }
  EXPECT_EQ(Output(shared), expected);
}

TEST_F(CliTest, OperationsApplyInOrderToThePrintedSet) {
  const std::vector<std::string> request{"-g", "4", "-d", "7", "-s", "5", "--json"};
  const Json plain = Json::parse(Output(request));
  // Runs the base request with the extra options added at its end, so their order on the command
  // line is the order given here. The seed is fixed, which makes any difference from `plain` the
  // work of those options.
  const auto with = [&request](std::initializer_list<std::string> more) {
    std::vector<std::string> arguments = request;
    arguments.insert(arguments.end(), more);
    return Json::parse(Output(arguments));
  };

  // A mark toggles, and a second toggle gives the same set and code back.
  const Json marked = with({"--mark", "have:1", "--mark", "must:2"});
  // A marked line is called "done" on the have-to side and "broken" on the must-not side. Lines
  // are numbered from 1 on the command line, so have:1 is index 0 and must:2 is index 1.
  EXPECT_EQ(marked.at("haveTo").at("challenges")[0].at("mark"), "done");
  EXPECT_EQ(marked.at("mustNot").at("challenges")[1].at("mark"), "broken");
  EXPECT_EQ(Texts(marked.at("haveTo")), Texts(plain.at("haveTo")));
  // The code carries the marks along with the lines, so marking changes it even though the texts
  // stay the same.
  EXPECT_NE(marked.at("share"), plain.at("share"));
  const Json twice = with({"--mark", "have:1", "--mark", "have:1"});
  EXPECT_EQ(twice.at("share"), plain.at("share"));
  // "changes" records both operations although they cancel each other out: it is a log of what was
  // done, not a difference between two sets.
  EXPECT_EQ(twice.at("changes").size(), 2U);
  const Json unbroken = with({"--mark", "must:2", "--mark", "must:2"});
  EXPECT_EQ(unbroken.at("mustNot").at("challenges")[1].at("mark"), "not yet");
  // Each entry holds the mark as it was just after that operation, so the first toggle still shows
  // "broken" although the set ends as "not yet".
  EXPECT_EQ(unbroken.at("changes")[0].at("mark"), "broken");
  EXPECT_EQ(unbroken.at("changes")[1].at("mark"), "not yet");

  // A reroll keeps every other line and the points; its mark is reset.
  const Json rerolled = with({"--mark", "must:2", "--reroll", "must:2"});
  EXPECT_EQ(rerolled.at("total"), plain.at("total"));
  EXPECT_EQ(rerolled.at("haveTo"), plain.at("haveTo"));
  std::vector<std::string> before = Texts(plain.at("mustNot"));
  std::vector<std::string> after = Texts(rerolled.at("mustNot"));
  ASSERT_EQ(after.size(), before.size());
  EXPECT_NE(after[1], before[1]);
  EXPECT_EQ(rerolled.at("mustNot").at("challenges")[1].at("mark"), "not yet");
  // The new line costs the same as the old one, which is how the points of the side can stay as
  // they were.
  EXPECT_EQ(rerolled.at("mustNot").at("challenges")[1].at("tier"),
            plain.at("mustNot").at("challenges")[1].at("tier"));
  // With the old text put back in its place, the two lists must be equal, which shows that the
  // reroll touched no other line and moved none.
  after[1] = before[1];
  EXPECT_EQ(after, before);
  // Index 1, because the mark that came before the reroll is entry 0.
  EXPECT_EQ(rerolled.at("changes")[1],
            Json::parse(R"({"operation":"reroll","lines":"must:2","changed":["must:2"]})"));

  // A keep leaves the kept lines first on their sides, with their marks.
  const Json kept = with({"--mark", "have:2", "--keep", "have:2,must:1"});
  // The second have-to line moves to the front, and the whole object is compared, so its text,
  // tier and mark must all come along.
  EXPECT_EQ(kept.at("haveTo").at("challenges")[0],
            with({"--mark", "have:2"}).at("haveTo").at("challenges")[1]);
  EXPECT_EQ(kept.at("haveTo").at("challenges")[0].at("mark"), "done");
  EXPECT_EQ(kept.at("mustNot").at("challenges")[0], plain.at("mustNot").at("challenges")[0]);
  const Json& keep = kept.at("changes")[1];
  EXPECT_EQ(keep.at("operation"), "keep");
  // "short" says how many points of a side could not be filled again around the kept lines. The
  // points shown and the shortfall must add up to the points before: a side that had 12 and is
  // short of 2 shows 10.
  const auto shortOf = [&keep](const char* side) { return keep.at("short").at(side).get<int>(); };
  EXPECT_EQ(kept.at("haveTo").at("points").get<int>() + shortOf("haveTo"),
            plain.at("haveTo").at("points").get<int>());
  EXPECT_EQ(kept.at("mustNot").at("points").get<int>() + shortOf("mustNot"),
            plain.at("mustNot").at("points").get<int>());

  // The same seed replays the operations, from a code as from a request.
  EXPECT_EQ(with({"--reroll", "have:1", "--keep", "must:1"}),
            with({"--reroll", "have:1", "--keep", "must:1"}));
  // The code fixes the set to start from, and -s 9 seeds only what the reroll draws. Two equal
  // command lines must then give the same bytes.
  const std::string code = plain.at("share").get<std::string>();
  const std::vector<std::string> fromCode{"--from",   code,     "-s",    "9",
                                          "--reroll", "must:3", "--json"};
  EXPECT_EQ(Output(fromCode), Output(fromCode));
}

TEST_F(CliTest, RerollThatFindsNothingKeepsTheSetAndSaysWhy) {
  // In this set every other 4-point must-not text clashes with the first must-not line.
  const std::vector<std::string> request{"-g", "0", "-d", "7", "-s", "2"};
  std::vector<std::string> rerolled = request;
  rerolled.insert(rerolled.end(), {"--reroll", "must:1"});
  // Run is used here and not Output, because the run succeeds and still writes a notice to
  // standard error, which Output would count as a failure.
  const Outcome text = Run(rerolled);
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out, Output(request));
  EXPECT_TRUE(
      text.err.starts_with("challenges: --reroll must:1: nothing else fits, the line stays: "
                           "every other 4-point must-not challenge clashes with the set"))
      << text.err;
  EXPECT_EQ(std::count(text.err.begin(), text.err.end(), '\n'), 1);

  // With --json the reason is part of the output and standard error stays empty, which Output
  // checks. The list "changed" is then empty, as no line was replaced.
  rerolled.emplace_back("--json");
  const Json line = Json::parse(Output(rerolled));
  const Json& change = line.at("changes")[0];
  EXPECT_TRUE(change.at("changed").empty());
  EXPECT_TRUE(change.at("reason").get<std::string>().starts_with("every other 4-point")) << change;
}

TEST_F(CliTest, DailySetIsTheSameForTheSameDayAndTodayByDefault) {
  const std::string day = Output({"--daily", "2026-03-14", "-g", "TheSims3", "-d", "5", "--json"});
  const Json set = Json::parse(day);
  EXPECT_EQ(set.at("daily"), "2026-03-14");
  EXPECT_EQ(set.at("difficulty"), 5);
  // The run's own seed does not move it.
  const Json again =
      Json::parse(Output({"--daily=2026-03-14", "-g", "0", "-d", "5", "-s", "3", "--json"}));
  // Only the share codes are compared, since the runs have different seeds and the seed is a field
  // of the JSON. The game is given by name in one and by code in the other, and the date in both
  // forms, after a space and after "=".
  EXPECT_EQ(again.at("share"), set.at("share"));
  EXPECT_NE(
      Json::parse(Output({"--daily", "2026-03-15", "-g", "0", "-d", "5", "--json"})).at("share"),
      set.at("share"));

  // The date is taken in UTC, so the test expects the program to change the day at midnight UTC,
  // whatever the local time zone. Sixteen characters hold the ten of YYYY-MM-DD and the closing
  // null.
  const auto today = [] {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d", &utc);
    return std::string{text.data()};
  };
  // Midnight may pass while the program runs, so the date is read before and after. The default
  // set has to match one of the two; on nearly all runs they are the same day.
  const std::string before = today();
  const std::string byDefault = Output({"--daily", "-g", "2", "-d", "1"});
  const std::string after = today();
  EXPECT_TRUE(byDefault == Output({"--daily", before, "-g", "2", "-d", "1"}) ||
              byDefault == Output({"--daily", after, "-g", "2", "-d", "1"}));
}

TEST_F(CliTest, FailedWriteIsReportedAndNotSuccess) {
  // On Linux each write to /dev/full fails as if the disk had no space left. Where the device is
  // missing the test fails here with a clear message, rather than later for a reason hard to see.
  ASSERT_EQ(access("/dev/full", W_OK), 0) << "no /dev/full to write to";
  for (const std::vector<std::string>& request :
       {std::vector<std::string>{"-g", "3", "-s", "1"}, std::vector<std::string>{"--catalogue"}}) {
    // Standard output is usually buffered, so a short output may meet the error only when it is
    // flushed at the end. The program has to check that too, or it would lose its output and still
    // end with 0.
    const Outcome outcome = Run(request, "/dev/full");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.err.starts_with("challenges: cannot write to standard output: "))
        << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
  }
}

TEST_F(CliTest, TightMemoryEndsWithAMessageNotAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer reserves a huge range of addresses for its shadow memory, far above any limit
  // tried here.
  GTEST_SKIP() << "the address sanitizer cannot run under a limit on address space";
#else
  // The limit comes down from well above the need in small steps. While it suffices the run
  // completes; the first limit that does not is met where the run's last memory is taken, in the
  // program's own work, and that run must end with the one line and status 1, not an abort.
  const std::vector<std::string> catalogue{"--catalogue", "--seed", "1"};
  // The output of a run without a limit, against which the limited runs are compared.
  const std::string whole = Output(catalogue);
  constexpr int Highest = 12000;  // KiB
  constexpr int Step = 20;
  constexpr int Lowest = 500;
  int limit = Highest;
  Outcome outcome;
  // The limits go 12000, 11980 and so on down to 500, at most 576 runs. Small steps matter: a
  // large one could jump to a limit so low that the process fails while being loaded, before the
  // program can report anything.
  for (; limit >= Lowest; limit -= Step) {
    // The shell sets the limit on itself and exec then replaces it with the program, which
    // inherits the limit and whose exit status is the one seen. The word after the script becomes
    // "$0", here the program's path, and the catalogue arguments appended next become "$@".
    std::vector<std::string> words{
        "sh", "-c", "ulimit -v " + std::to_string(limit) + " && exec \"$0\" \"$@\"", Program};
    words.insert(words.end(), catalogue.begin(), catalogue.end());
    outcome = Spawn("/bin/sh", words);
    if (outcome.status != 0) {
      break;
    }
    // A run that ends with 0 must have written everything. Output cut short by lack of memory but
    // reported as success fails here.
    ASSERT_EQ(outcome.out, whole) << "ulimit -v " << limit;
  }
  // If no run failed, the loop leaves `limit` at 480, below Lowest, and there is no failed outcome
  // to check.
  ASSERT_GE(limit, Lowest) << "the run never ran out of memory";
  SCOPED_TRACE("ulimit -v " + std::to_string(limit));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "challenges: not enough memory to finish the run\n");
#endif
}

}  // namespace
