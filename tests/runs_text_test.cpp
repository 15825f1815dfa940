#include "runs/runs_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "sets/daily_set.hpp"
#include "sets/share_code.hpp"

namespace challenges::runs {
namespace {

using Game = Bank::Game;
using Kind = ParseFailure::Kind;

/// A day of 2027 for day number `n` from 0, for sets that differ.
sets::Date Day(std::size_t n) {
  return {2027, static_cast<std::int32_t>(n % 12) + 1, static_cast<std::int32_t>(n % 28) + 1};
}

/// Everything a stored text can hold: runs for most games, some marked and kept lines, and a
/// full history of level-7 sets.
RunsState FullState() {
  RunsState state;
  state.settings = {Game::ProjectZomboid, 7, true};
  state.settings.oneOfAKind[3] = true;
  state.settings.oneOfAKind[7] = true;
  state.settings.exclusions[0] = {"Read books", "Achieve level 6 in {skillsTS3}", " two  spaces "};
  state.settings.exclusions[7] = {"Have 10 friends"};
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    if (code == 6) {
      continue;
    }
    const auto game = static_cast<Game>(code);
    Run run{sets::Daily(game, code, Day(static_cast<std::size_t>(code))),
            {2026, 2, 28, 23, 59, code},
            {}};
    if (game != Game::Spore) {
      run.set.haveTo[0].marked = true;
      run.set.mustNot.back().marked = true;
      run.pins = {{Side::HaveTo, 0}, {Side::MustNot, 0}};
    }
    state.runs[static_cast<std::size_t>(code)] = run;
  }
  for (std::size_t i = 0; i < RunsText::MaxHistory; ++i) {
    HistoryEntry entry{sets::Daily(static_cast<Game>(i % 8), 7, Day(i)), {2024, 2, 29, 0, 0, 0}};
    if (i % 3 == 0 && !entry.set.haveTo.empty()) {
      entry.set.haveTo[0].marked = true;
    }
    state.history.push_back(entry);
  }
  return state;
}

/// The text of a small state: settings, one run with kept lines, one earlier set; as version 1
/// wrote it, or as this version writes it.
std::string SmallText(std::int32_t version = RunsText::Version) {
  const std::string run = sets::EncodeShareCode(sets::Daily(Game::TheSims3, 7, {2026, 12, 1}));
  const std::string old = sets::EncodeShareCode(sets::Daily(Game::TheSims2, 3, {2026, 11, 30}));
  return "challenges-runs " + std::to_string(version) +
         "\nsettings TheSims3 7 on\nrun 2026-12-01T10:00:00Z " + run +
         " h1,m2\nhistory 2026-11-30T09:00:00Z " + old + "\n";
}

TEST(RunsTextTest, WritesAndReadsBackExactly) {
  for (const RunsState& state : {RunsState{}, FullState()}) {
    const std::string text = RunsText::Write(state);
    const ParseOutcome parsed = RunsText::Parse(text);
    ASSERT_TRUE(std::holds_alternative<RunsState>(parsed))
        << std::get<ParseFailure>(parsed).message;
    EXPECT_EQ(std::get<RunsState>(parsed), state);
    EXPECT_EQ(RunsText::Write(std::get<RunsState>(parsed)), text);
  }
  EXPECT_EQ(RunsText::Write(RunsState{}), "challenges-runs 2\nsettings TheSims3 0 on\n");
  // The options of each game follow the settings, one record a line, a text to leave out as the
  // rest of its line.
  const std::string full = RunsText::Write(FullState());
  EXPECT_NE(
      full.find("\nsettings ProjectZomboid 7 on\nexclude TheSims3 Read books\nexclude TheSims3 "
                "Achieve level 6 in {skillsTS3}\nexclude TheSims3  two  spaces \noption "
                "CrusaderKings2 one-of-a-kind\noption TheSims2 one-of-a-kind\nexclude "
                "TheSims2 Have 10 friends\nrun "),
      std::string::npos);

  // A text of version 1, which has no options, reads as the same state.
  const ParseOutcome small = RunsText::Parse(SmallText(1));
  ASSERT_TRUE(std::holds_alternative<RunsState>(small));
  const RunsState& state = std::get<RunsState>(small);
  ASSERT_TRUE(state.runs[0].has_value());
  EXPECT_EQ(state.runs[0]->pins, (std::vector<LineRef>{{Side::HaveTo, 0}, {Side::MustNot, 1}}));
  EXPECT_EQ(state.runs[0]->dealt, (platform::DateTime{2026, 12, 1, 10, 0, 0}));
  ASSERT_EQ(state.history.size(), 1U);
  EXPECT_EQ(state.history[0].set.game, Game::TheSims2);
  EXPECT_EQ(RunsText::Write(state), SmallText());
}

TEST(RunsTextTest, ReadsLineEndingsOfOtherSystemsAndAMissingLastLineFeed) {
  std::string crlf;
  for (const char c : SmallText()) {
    crlf += c == '\n' ? std::string{"\r\n"} : std::string(1, c);
  }
  std::string cut = SmallText();
  cut.pop_back();
  for (const std::string& text : {crlf, cut, SmallText(1)}) {
    const ParseOutcome parsed = RunsText::Parse(text);
    ASSERT_TRUE(std::holds_alternative<RunsState>(parsed));
    EXPECT_EQ(RunsText::Write(std::get<RunsState>(parsed)), SmallText());
  }
}

TEST(RunsTextTest, RefusesDamagedTextsAndTellsANewerVersionApart) {
  const std::string small = SmallText();
  const std::string runLine =
      small.substr(small.find("run "), small.find("history") - small.find("run "));
  const std::string code = sets::EncodeShareCode(sets::Daily(Game::TheSims3, 7, {2026, 12, 1}));
  std::string badCode = code;
  badCode[0] = badCode[0] == '1' ? '2' : '1';
  const std::string head = "challenges-runs 2\nsettings TheSims3 7 on\n";
  struct Case {
    std::string text;
    Kind kind;
    std::string message;
  };
  const std::vector<Case> cases{
      {"", Kind::Corrupt, "the text is cut short"},
      {"challenges-runs 1\n", Kind::Corrupt, "the text is cut short"},
      {"hello\n", Kind::Corrupt, "line 1: not a text of stored runs"},
      {"challenges-runs\n", Kind::Corrupt, "line 1: not a text of stored runs"},
      {"challenges-runs 01\n", Kind::Corrupt, "line 1: not a text of stored runs"},
      {"challenges-runs 0\n", Kind::Corrupt, "line 1: an unknown version of stored runs"},
      {"challenges-runs 3\nwhatever it holds\n", Kind::Newer,
       "written by a newer version of the program (stored runs version 3)"},
      {"challenges-runs 123456789012345678901234567890\n", Kind::Newer,
       "written by a newer version of the program (stored runs version "
       "123456789012345678901234567890)"},
      {"challenges-runs 1\nrun 2026-12-01T10:00:00Z " + code + " -\n", Kind::Corrupt,
       "line 2: the settings are missing"},
      {"challenges-runs 1\nsettings Sims 7 on\n", Kind::Corrupt,
       "line 2: the settings cannot be read"},
      {"challenges-runs 1\nsettings TheSims3 8 on\n", Kind::Corrupt,
       "line 2: the settings cannot be read"},
      {"challenges-runs 1\nsettings TheSims3 7 yes\n", Kind::Corrupt,
       "line 2: the settings cannot be read"},
      {head + "\n", Kind::Corrupt, "line 3: not a record of a run or of an earlier set"},
      {"challenges-runs 1\nsettings TheSims3 7 on\noption TheSims3 one-of-a-kind\n", Kind::Corrupt,
       "line 3: not a record of a run or of an earlier set"},
      {head + "option Sims one-of-a-kind\n", Kind::Corrupt,
       "line 3: the options of a game cannot be read"},
      {head + "exclude TheSims3\n", Kind::Corrupt, "line 3: the options of a game cannot be read"},
      {head + "option TheSims3 two-of-a-kind\n", Kind::Corrupt, "line 3: an unknown option"},
      {head + "option TheSims3 one-of-a-kind on\n", Kind::Corrupt, "line 3: an unknown option"},
      {head + "exclude TheSims3 \n", Kind::Corrupt, "line 3: an empty text to leave out"},
      {head + "run 2026-12-01T10:00:00Z " + code + "\n", Kind::Corrupt,
       "line 3: not a record of a run or of an earlier set"},
      {head + "run 2026-12-01T10:00:00Z  " + code + " -\n", Kind::Corrupt,
       "line 3: not a record of a run or of an earlier set"},
      {head + "history 2027-02-29T10:00:00Z " + code + "\n", Kind::Corrupt,
       "line 3: the date and time cannot be read"},
      {head + "history 2026-12-01 10:00:00 " + code + "\n", Kind::Corrupt,
       "line 3: not a record of a run or of an earlier set"},
      {head + "history 2026-12-01T24:00:00Z " + code + "\n", Kind::Corrupt,
       "line 3: the date and time cannot be read"},
      {head + "history 2026-12-01T10:00:00Z " + badCode + "\n", Kind::Corrupt,
       "line 3: " + std::get<sets::DecodeFailure>(sets::DecodeShareCode(badCode)).message},
      {head + "run 2026-12-01T10:00:00Z " + code + " h0\n", Kind::Corrupt,
       "line 3: the kept lines cannot be read"},
      {head + "run 2026-12-01T10:00:00Z " + code + " h1,h1\n", Kind::Corrupt,
       "line 3: the kept lines cannot be read"},
      {head + "run 2026-12-01T10:00:00Z " + code + " m99\n", Kind::Corrupt,
       "line 3: the kept lines cannot be read"},
      {head + "run 2026-12-01T10:00:00Z " + code + " h1,\n", Kind::Corrupt,
       "line 3: the kept lines cannot be read"},
      {head + "run 2026-12-01T10:00:00Z " + code + " x1\n", Kind::Corrupt,
       "line 3: the kept lines cannot be read"},
      {head + runLine + runLine, Kind::Corrupt, "line 4: a second run of one game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ParseOutcome parsed = RunsText::Parse(c.text);
    ASSERT_TRUE(std::holds_alternative<ParseFailure>(parsed));
    EXPECT_EQ(std::get<ParseFailure>(parsed), (ParseFailure{c.kind, c.message}));
  }
}

TEST(RunsTextTest, RefusesTextsBeyondItsBounds) {
  std::string text = RunsText::Write(FullState());
  const std::string oneMore = text.substr(text.rfind("history "));
  const ParseOutcome tooMany = RunsText::Parse(text + oneMore);
  ASSERT_TRUE(std::holds_alternative<ParseFailure>(tooMany));
  EXPECT_EQ(std::get<ParseFailure>(tooMany).message,
            "line " + std::to_string(2 + 6 + 7 + RunsText::MaxHistory + 1) + ": more than " +
                std::to_string(RunsText::MaxHistory) + " earlier sets");
  // Texts to leave out have their bound too: one more than it for one game is refused.
  std::string excluding = "challenges-runs 2\nsettings TheSims3 7 on\n";
  for (std::size_t i = 0; i <= RunsText::MaxExclusions; ++i) {
    excluding += "exclude TheSims3 entry " + std::to_string(i) + "\n";
  }
  const ParseOutcome tooManyLeftOut = RunsText::Parse(excluding);
  ASSERT_TRUE(std::holds_alternative<ParseFailure>(tooManyLeftOut));
  EXPECT_EQ(std::get<ParseFailure>(tooManyLeftOut).message,
            "line " + std::to_string(2 + RunsText::MaxExclusions + 1) + ": more than " +
                std::to_string(RunsText::MaxExclusions) + " texts to leave out for one game");

  const ParseOutcome huge = RunsText::Parse(std::string(RunsText::MaxBytes + 1, '\n'));
  ASSERT_TRUE(std::holds_alternative<ParseFailure>(huge));
  EXPECT_EQ(std::get<ParseFailure>(huge).message, "the text is longer than 1048576 bytes");
}

TEST(RunsTextTest, WritesEveryMomentAsOneThatReadsBack) {
  struct Case {
    platform::DateTime moment;
    const char* text;
  };
  const std::vector<Case> cases{
      {{2026, 12, 23, 4, 5, 6}, "2026-12-23T04:05:06Z"},
      {{2028, 2, 29, 23, 59, 59}, "2028-02-29T23:59:59Z"},
      {{2100, 2, 29, 0, 0, 0}, "2100-02-28T00:00:00Z"},
      {{0, 0, 0, -1, 60, 99}, "0001-01-01T00:59:59Z"},
      {{12345, 13, 32, 24, 0, 0}, "9999-12-31T23:00:00Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunsText::FormatDateTime(c.moment), c.text);
  }
}

}  // namespace
}  // namespace challenges::runs
