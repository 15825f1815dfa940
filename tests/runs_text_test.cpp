/*
 * Checks that runs and earlier sets survive the trip to stored text and back, and that damaged,
 * oversized or newer texts are refused with an exact message. Builder functions make the states:
 * an empty or full one of built-in games, a small hand-written text, and one that mixes in a game
 * of a pack. The tests send these through Write and Parse and compare both the state and the text,
 * so a change in spelling or record order fails as surely as lost data. Texts with pack games are
 * read three ways: with the pack they were written with, with no pack, and with another version of
 * it. ReadRecord, SelectedPack and FormatDateTime are held to the same format, the first by
 * comparing it with Parse record by record.
 */
#include "runs/runs_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "packs/pack_writer.hpp"
#include "sets/daily_set.hpp"
#include "sets/share_code.hpp"
#include "support/farm_pack.hpp"

namespace challenges::runs {
namespace {

using Game = Bank::Game;
using Kind = ParseFailure::Kind;

/// A day of 2027 for day number `n` from 0, for sets that differ.
sets::Date Day(std::size_t n) {
  // Month and day stay in range for any `n`, as no month is shorter than 28 days: 30 gives month
  // 30 % 12 + 1 = 7 and day 30 % 28 + 1 = 3, so 2027-07-03. The dates repeat after 84 numbers, the
  // least common multiple of 12 and 28.
  return {2027, static_cast<std::int32_t>(n % 12) + 1, static_cast<std::int32_t>(n % 28) + 1};
}

/// Everything a stored text can hold: runs for most games, some marked and kept lines, and a
/// full history of level-7 sets.
RunsState FullState() {
  RunsState state;
  state.settings.game = Game::ProjectZomboid;
  state.settings.level = 7;
  state.settings.oneOfAKind[3] = true;
  state.settings.oneOfAKind[7] = true;
  // The braces and the leading, doubled and trailing spaces must come back unchanged, which fails
  // if a reader trims the text or splits it at every space.
  state.settings.exclusions[0] = {"Read books", "Achieve level 6 in {skillsTS3}", " two  spaces "};
  state.settings.exclusions[7] = {"Have 10 friends"};
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    // One game stays without a run, so an empty slot has to survive the trip as well.
    if (code == 6) {
      continue;
    }
    const auto game = static_cast<Game>(code);
    // The code doubles as the level, the day number and the seconds of the deal time, so a run
    // stored under the wrong game shows up as a difference.
    Run run{sets::Daily(game, code, Day(static_cast<std::size_t>(code))),
            {2026, 2, 28, 23, 59, code},
            {}};
    // Indexing haveTo[0] and mustNot.back() needs at least one line on each side of the set. The
    // marks are not part of `pins`: a marked line and a kept line are separate facts, and both
    // have to be read back.
    if (game != Game::Spore) {
      run.set.haveTo[0].marked = true;
      run.set.mustNot.back().marked = true;
      run.pins = {{Side::HaveTo, 0}, {Side::MustNot, 0}};
    }
    state.runs[static_cast<std::size_t>(code)] = run;
  }
  // Fills the history exactly to its bound, which must still be accepted; the bounds test appends
  // one more record to this text to cross it.
  for (std::size_t i = 0; i < RunsText::MaxHistory; ++i) {
    HistoryEntry entry{
        sets::Daily(static_cast<Game>(i % 8), 7, Day(i)), {2024, 2, 29, 0, 0, 0}, {}};
    // The history goes through all eight games, and a set may have an empty haveTo, where index 0
    // would be out of bounds.
    if (i % 3 == 0 && !entry.set.haveTo.empty()) {
      entry.set.haveTo[0].marked = true;
    }
    state.history.push_back(entry);
  }
  return state;
}

/// The text of a small state: settings, one run with kept lines, one earlier set; as version 1
/// wrote it, or as this version writes it when nothing is hidden on stream.
std::string SmallText(std::int32_t version = RunsText::PlainVersion) {
  // The codes are made by the encoder and not written out, so this text stays valid if the sets
  // dealt for a date change.
  const std::string run = sets::EncodeShareCode(sets::Daily(Game::TheSims3, 7, {2026, 12, 1}));
  const std::string old = sets::EncodeShareCode(sets::Daily(Game::TheSims2, 3, {2026, 11, 30}));
  return "challenges-runs " + std::to_string(version) +
         "\nsettings TheSims3 7 on\nrun 2026-12-01T10:00:00Z " + run +
         " h1,m2\nhistory 2026-11-30T09:00:00Z " + old + "\n";
}

// The trip is checked in both directions: equal states show that nothing is lost, and equal texts
// show that a state has one spelling.
TEST(RunsTextTest, WritesAndReadsBackExactly) {
  for (const RunsState& state : {RunsState{}, FullState()}) {
    const std::string text = RunsText::Write(state);
    const ParseOutcome parsed = RunsText::Parse(text);
    // The streamed message is evaluated only when the assertion fails. Otherwise std::get would
    // throw, since the variant then holds a state.
    ASSERT_TRUE(std::holds_alternative<RunsState>(parsed))
        << std::get<ParseFailure>(parsed).message;
    EXPECT_EQ(std::get<RunsState>(parsed), state);
    EXPECT_EQ(RunsText::Write(std::get<RunsState>(parsed)), text);
  }
  EXPECT_EQ(RunsText::Write(RunsState{}), "challenges-runs 3\nsettings TheSims3 0 on\n");
  // The options of each game follow the settings, one record a line, a text to leave out as the
  // rest of its line.
  const std::string full = RunsText::Write(FullState());
  // The search text runs from the line break before the settings to the start of the first run, so
  // no other record can stand between them. Options go by game code, 0, 3, then 7, and in each
  // game the option comes before the texts to leave out. In "TheSims3  two" the first space
  // separates the fields and the second belongs to the text.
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
  // The text counts lines from 1 and the state from 0: "h1,m2" becomes index 0 of the have-to side
  // and index 1 of the must-not side.
  EXPECT_EQ(state.runs[0]->pins, (std::vector<LineRef>{{Side::HaveTo, 0}, {Side::MustNot, 1}}));
  EXPECT_EQ(state.runs[0]->dealt, (platform::DateTime{2026, 12, 1, 10, 0, 0}));
  ASSERT_EQ(state.history.size(), 1U);
  EXPECT_EQ(state.history[0].set.game, Game::TheSims2);
  // Writing does not keep the version that was read: a version 1 text comes out with the header of
  // the plain version.
  EXPECT_EQ(RunsText::Write(state), SmallText());
}

/// The loaded farm pack in `version`.
LoadedPacks Farm(std::string_view version = "1.0") {
  auto pack = testing::FarmPack(version);
  // The digest has to be taken before the pointer is moved into the result, as `pack` is null
  // afterwards.
  const std::uint64_t digest = packs::PackDigest(*pack);
  return {{std::move(pack), digest}};
}

/// A state with a run and an earlier set of the farm pack's game among built-in ones, the pack
/// game selected, and options of it and of a game of a pack never loaded here.
RunsState PackState(const LoadedPacks& farm) {
  RunsState state;
  const auto stardew = sets::GameCatalogue::OfPack(*farm[0].pack, 0);
  state.settings.level = 3;
  state.settings.packGame = "farm-life/stardew";
  state.settings.packOptions["farm-life/stardew"] = {true, {"Fish", "Grow {crops}"}};
  // With its flag false, this game gets an exclude record but no option record. Its options are
  // kept although no pack here defines the game.
  state.settings.packOptions["other/game"] = {false, {"Whatever it left out"}};
  state.runs[0] = Run{sets::Daily(Game::TheSims3, 2, Day(1)), {2026, 12, 1, 10, 0, 0}, {}};
  Run run{sets::Daily(stardew, 3, Day(2)), {2026, 12, 2, 10, 0, 0}, {{Side::MustNot, 0}}};
  run.set.haveTo[0].marked = true;
  state.packRuns.emplace("farm-life/stardew", run);
  // The pack's set stands between two built-in ones, so a reader that drops it or moves it to an
  // end is noticed.
  state.history = {{sets::Daily(Game::TheSims2, 1, Day(3)), {2026, 11, 30, 9, 0, 0}, {}},
                   {sets::Daily(stardew, 5, Day(4)), {2026, 11, 29, 9, 0, 0}, {}},
                   {sets::Daily(Game::Spore, 1, Day(5)), {2026, 11, 28, 9, 0, 0}, {}}};
  return state;
}

TEST(RunsTextTest, RunsOfPackGamesReadWithTheirPackAndAreKeptWordForWordWithout) {
  const LoadedPacks farm = Farm();
  const RunsState state = PackState(farm);
  const std::string text = RunsText::Write(state, farm);
  const std::string runCode = RunsText::CodeOf(state.packRuns.at("farm-life/stardew").set, farm);
  // The part before the colon names the pack, which is how a reader can tell whose code it is
  // without being able to open it.
  ASSERT_TRUE(runCode.starts_with("farm-life:")) << runCode;
  EXPECT_NE(
      text.find(
          "\nsettings TheSims3 3 on farm-life/stardew\noption farm-life/stardew one-of-a-kind\n"
          "exclude farm-life/stardew Fish\nexclude farm-life/stardew Grow {crops}\n"
          "exclude other/game Whatever it left out\nrun "),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("\nrun 2026-12-02T10:00:00Z " + runCode + " m1\n"), std::string::npos);

  const ParseOutcome read = RunsText::Parse(text, farm);
  ASSERT_TRUE(std::holds_alternative<RunsState>(read)) << std::get<ParseFailure>(read).message;
  EXPECT_EQ(std::get<RunsState>(read), state);

  // Without the pack, or with another version of it, its run and earlier set are kept as they
  // stand, in their places, and written back word for word; the rest reads as always.
  for (const LoadedPacks& packs : {LoadedPacks{}, Farm("2.0")}) {
    const ParseOutcome without = RunsText::Parse(text, packs);
    ASSERT_TRUE(std::holds_alternative<RunsState>(without))
        << std::get<ParseFailure>(without).message;
    const RunsState& kept = std::get<RunsState>(without);
    EXPECT_TRUE(kept.packRuns.empty());
    ASSERT_EQ(kept.asideRuns.size(), 1U);
    // The record is kept whole, with its date and kept lines but without its line break. Write has
    // to put it back after the built-in run and before the history for the text to match.
    EXPECT_EQ(kept.asideRuns[0], "run 2026-12-02T10:00:00Z " + runCode + " m1");
    ASSERT_EQ(kept.history.size(), 3U);
    EXPECT_EQ(kept.history[0], state.history[0]);
    // An entry that could not be opened keeps its place in the history and carries its record in
    // `unread`.
    EXPECT_TRUE(kept.history[1].unread.starts_with("history 2026-11-29T09:00:00Z farm-life:"));
    EXPECT_EQ(kept.settings, state.settings);
    EXPECT_EQ(kept.runs, state.runs);
    EXPECT_EQ(RunsText::Write(kept, packs), text);
  }

  // Version 2, before the games of packs, names none; a pack code that does not read is damage, not
  // a pack gone, with its pack or without.
  std::string damaged = text;
  // Changes the last character but one of the code and leaves its length and pack name alone. The
  // code still points to farm-life, so the fault must be found in the code itself, even with no
  // pack loaded.
  damaged.replace(damaged.find(runCode) + runCode.size() - 2, 1, "Z");
  std::string version2 = text;
  // Only the header line is replaced, up to but not including its line break. The settings still
  // name a pack game in a fifth field, which version 2 does not know, so the record is not taken
  // for settings at all.
  version2.replace(0, version2.find('\n'), "challenges-runs 2");
  const std::string head = "challenges-runs 3\nsettings TheSims3 7 on\n";
  struct Case {
    std::string text;
    std::string message;
  };
  // Each text must fail with the same message with and without the pack. The last one shows that
  // kept lines are checked for form even when the run itself would only be set aside.
  const std::vector<Case> cases{
      {version2, "line 2: the settings are missing"},
      {head + "option TheSims3 one-of-a-kind\n" + "settings TheSims3 7 on x\n",
       "line 4: not a record of a run or of an earlier set"},
      {"challenges-runs 3\nsettings TheSims3 7 on farm-life\n",
       "line 2: the settings cannot be read"},
      {"challenges-runs 2\nsettings TheSims3 7 on\nexclude farm-life/stardew Fish\n",
       "line 3: the options of a game cannot be read"},
      {head + "option farm-life/ one-of-a-kind\n", "line 3: the options of a game cannot be read"},
      {head + "option farm life/x one-of-a-kind\n", "line 3: the options of a game cannot be read"},
      {head + "run 2026-12-02T10:00:00Z " + runCode + " x1\n",
       "line 3: the kept lines cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (const LoadedPacks& packs : {LoadedPacks{}, farm}) {
      const ParseOutcome parsed = RunsText::Parse(c.text, packs);
      ASSERT_TRUE(std::holds_alternative<ParseFailure>(parsed));
      EXPECT_EQ(std::get<ParseFailure>(parsed).message, c.message);
    }
  }
  for (const LoadedPacks& packs : {LoadedPacks{}, farm}) {
    const ParseOutcome broken = RunsText::Parse(damaged, packs);
    ASSERT_TRUE(std::holds_alternative<ParseFailure>(broken));
    EXPECT_TRUE(std::get<ParseFailure>(broken).message.starts_with("line 8: "))
        << std::get<ParseFailure>(broken).message;
  }
}

// What a front end that reads its packs after the runs asks first: whether the game shown at once
// is a pack's. Only the settings record's own field names one; a text that does not read names
// none, and fails as it would with the packs.
TEST(RunsTextTest, SelectedPackIsTheOneTheSettingsName) {
  const LoadedPacks farm = Farm();
  const std::string text = RunsText::Write(PackState(farm), farm);
  struct Case {
    std::string text;
    std::string pack;
  };
  // The answer is the part of the settings' last field before the slash. The header and settings
  // are enough, even when the line break after them is absent. A name without a slash, a field too
  // many, or another record in the place of the settings gives an empty answer, not a failure.
  const std::vector<Case> cases{
      {text, "farm-life"},
      {"challenges-runs 3\r\nsettings TheSims3 7 on farm-life/stardew\r\n", "farm-life"},
      {"challenges-runs 4\nsettings TheSims3 7 on a.b_c-d/x", "a.b_c-d"},
      {SmallText(), ""},
      // A run of a pack's game does not make it shown, nor an option of one.
      {"challenges-runs 3\nsettings TheSims3 7 on\noption farm-life/stardew one-of-a-kind\n", ""},
      {"challenges-runs 3\nsettings TheSims3 7 on farm-life\n", ""},
      {"challenges-runs 3\nsettings TheSims3 7 on farm-life/stardew x\n", ""},
      {"challenges-runs 3\nhistory TheSims3 7 on farm-life/stardew\n", ""},
      {"challenges-runs 3", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RunsText::SelectedPack(c.text), c.pack);
  }
}

// Read with the earlier sets left for later, a text keeps each of them as its record, in its
// place, and writes them back word for word; each record reads as Parse reads it in the text. The
// count and the dates are still checked. A text of a version before the games of packs is read at
// once, where no code of a pack opens.
TEST(RunsTextTest, EarlierSetsLeftForLaterAreKeptAsTheirRecords) {
  const LoadedPacks farm = Farm();
  const std::string text = RunsText::Write(PackState(farm), farm);
  const RunsState read = std::get<RunsState>(RunsText::Parse(text, farm));
  // The third argument asks Parse to leave the earlier sets unopened; settings and runs are still
  // read in full.
  const ParseOutcome later = RunsText::Parse(text, farm, true);
  ASSERT_TRUE(std::holds_alternative<RunsState>(later));
  const RunsState& kept = std::get<RunsState>(later);
  EXPECT_EQ(kept.settings, read.settings);
  EXPECT_EQ(kept.runs, read.runs);
  EXPECT_EQ(kept.packRuns, read.packRuns);
  ASSERT_EQ(kept.history.size(), read.history.size());
  for (std::size_t i = 0; i < kept.history.size(); ++i) {
    SCOPED_TRACE(i);
    // Empty sides show that the set was not decoded, even though its pack is loaded.
    EXPECT_TRUE(kept.history[i].set.haveTo.empty() && kept.history[i].set.mustNot.empty());
    // The line breaks on both sides make this match a whole line, so a shortened record would not
    // pass.
    EXPECT_NE(text.find('\n' + kept.history[i].unread + '\n'), std::string::npos);
    RunsState one;
    // Opens one kept record by itself in a fresh state, which is how a caller gets the set later;
    // the result must equal the entry that a full read gives.
    ASSERT_EQ(RunsText::ReadRecord(kept.history[i].unread, one, farm), std::nullopt);
    EXPECT_EQ(one.history, std::vector<HistoryEntry>{read.history[i]});
  }
  EXPECT_EQ(RunsText::Write(kept, farm), text);

  const ParseOutcome old = RunsText::Parse(SmallText(2), {}, true);
  ASSERT_TRUE(std::holds_alternative<RunsState>(old));
  EXPECT_EQ(std::get<RunsState>(old), std::get<RunsState>(RunsText::Parse(SmallText(2))));
  std::string badDate = SmallText();
  // The 18 characters replaced are "history " and the ten of the date. Month 13 must be refused
  // now, with the same failure as in a full read, and not when the record is opened.
  badDate.replace(badDate.find("history 2026-11-30"), 18, "history 2026-13-30");
  const ParseOutcome refused = RunsText::Parse(badDate, {}, true);
  ASSERT_TRUE(std::holds_alternative<ParseFailure>(refused));
  EXPECT_EQ(std::get<ParseFailure>(refused), std::get<ParseFailure>(RunsText::Parse(badDate)));
}

TEST(RunsTextTest, ReadsLineEndingsOfOtherSystemsAndAMissingLastLineFeed) {
  std::string crlf;
  for (const char c : SmallText()) {
    // Both branches must have the same type, hence the explicit strings; the round brackets choose
    // the constructor that takes a count and a character.
    crlf += c == '\n' ? std::string{"\r\n"} : std::string(1, c);
  }
  std::string cut = SmallText();
  cut.pop_back();
  // All three variants must end up as the same text, with plain line feeds, a final line break and
  // the current header.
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
  // Picks a digit that differs from the one in place, so the code is changed whatever it starts
  // with.
  badCode[0] = badCode[0] == '1' ? '2' : '1';
  const std::string head = "challenges-runs 2\nsettings TheSims3 7 on\n";
  struct Case {
    std::string text;
    Kind kind;
    std::string message;
  };
  // The cases follow the order of reading: header, settings, options, then runs and history. A
  // newer version is reported before anything after the header is looked at, and its number is
  // repeated as text, so thirty digits cannot overflow. Fields are separated by exactly one space,
  // so a doubled one makes an empty field and the record is not recognised. Kept lines count from
  // 1, must exist in the set and may not repeat, which rules out h0, m99 and "h1,h1".
  const std::vector<Case> cases{
      {"", Kind::Corrupt, "the text is cut short"},
      {"challenges-runs 1\n", Kind::Corrupt, "the text is cut short"},
      {"hello\n", Kind::Corrupt, "line 1: not a text of stored runs"},
      {"challenges-runs\n", Kind::Corrupt, "line 1: not a text of stored runs"},
      {"challenges-runs 01\n", Kind::Corrupt, "line 1: not a text of stored runs"},
      {"challenges-runs 0\n", Kind::Corrupt, "line 1: an unknown version of stored runs"},
      {"challenges-runs 5\nwhatever it holds\n", Kind::Newer,
       "written by a newer version of the program (stored runs version 5)"},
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
    // Compares kind and message together, as a newer text must not be mistaken for a damaged one.
    EXPECT_EQ(std::get<ParseFailure>(parsed), (ParseFailure{c.kind, c.message}));
  }
}

TEST(RunsTextTest, ReadsOneRecordAsParseReadsItInAText) {
  const LoadedPacks farm = Farm();
  const std::string written = RunsText::Write(PackState(farm), farm);
  const std::string code = sets::EncodeShareCode(sets::Daily(Game::TheSims3, 7, {2026, 12, 1}));
  // Every record of runs and earlier sets the text holds, and damaged ones.
  std::vector<std::string> records{"",
                                   "run 2026-12-01T10:00:00Z " + code,
                                   "run 2026-12-01T10:00:00Z " + code + " h0",
                                   "history 2027-02-29T10:00:00Z " + code,
                                   "history 2026-12-01T10:00:00Z " + code + "\r",
                                   "run 2026-12-01T10:00:00Z farm-life:zz -"};
  for (std::size_t start = 0; start < written.size();) {
    // Relies on the written text ending in a line break. Without one, `end` would be npos, `start`
    // would wrap round to 0 and the loop would not finish.
    const std::size_t end = written.find('\n', start);
    const std::string line = written.substr(start, end - start);
    if (line.starts_with("run ") || line.starts_with("history ")) {
      records.push_back(line);
    }
    start = end + 1;
  }
  // Six records from above, two runs and three earlier sets make 11. The check also keeps the loop
  // over the text from silently finding nothing.
  ASSERT_GE(records.size(), 10U);
  // These are the settings of a default state, so a parsed text of this head and one record can be
  // compared with a state that ReadRecord filled from empty.
  const std::string head = "challenges-runs 3\nsettings TheSims3 0 on\n";
  for (const LoadedPacks& packs : {farm, LoadedPacks{}, Farm("2.0")}) {
    for (const std::string& record : records) {
      SCOPED_TRACE(record);
      RunsState read;
      const std::optional<ParseFailure> failure = RunsText::ReadRecord(record, read, packs);
      const ParseOutcome parsed = RunsText::Parse(head + record + "\n", packs);
      if (const auto* refused = std::get_if<ParseFailure>(&parsed)) {
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->message, "line 1" + refused->message.substr(refused->message.find(':')));
        // A refused record must leave the caller's state untouched, with nothing half read.
        EXPECT_EQ(read, RunsState{});
      } else {
        EXPECT_EQ(failure, std::nullopt);
        EXPECT_EQ(read, std::get<RunsState>(parsed));
      }
    }
  }
  // One record is one line, and a record of options is none of a run or an earlier set.
  for (const std::string& other :
       {records[6] + "\n" + records[7], std::string{"option TheSims3 one-of-a-kind"}}) {
    RunsState read;
    EXPECT_EQ(RunsText::ReadRecord(other, read, farm),
              (ParseFailure{Kind::Corrupt, "line 1: not a record of a run or of an earlier set"}));
    EXPECT_EQ(read, RunsState{});
  }
}

TEST(RunsTextTest, RefusesTextsBeyondItsBounds) {
  std::string text = RunsText::Write(FullState());
  // The last history record with its line break. The full text already holds as many as allowed,
  // so appending it crosses the bound by exactly one.
  const std::string oneMore = text.substr(text.rfind("history "));
  const ParseOutcome tooMany = RunsText::Parse(text + oneMore);
  ASSERT_TRUE(std::holds_alternative<ParseFailure>(tooMany));
  // The line number adds up from the full state: 2 for header and settings, 6 option and exclude
  // records, 7 runs, the full history, and the record too many.
  EXPECT_EQ(std::get<ParseFailure>(tooMany).message,
            "line " + std::to_string(2 + 6 + 7 + RunsText::MaxHistory + 1) + ": more than " +
                std::to_string(RunsText::MaxHistory) + " earlier sets");
  // Texts to leave out have their bound too: one more than it for one game is refused.
  std::string excluding = "challenges-runs 2\nsettings TheSims3 7 on\n";
  // The `<=` makes one entry more than allowed, each with its own number so that none repeats
  // another.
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
  EXPECT_EQ(std::get<ParseFailure>(huge).message, "the text is longer than 4194304 bytes");
}

TEST(RunsTextTest, WritesEveryMomentAsOneThatReadsBack) {
  struct Case {
    platform::DateTime moment;
    const char* text;
  };
  // Each field is brought into its range by itself, with no carry: minute 60 becomes 59 and does
  // not add an hour. The day is limited by the month and year it ends up in, so 29 February stays
  // in 2028 but becomes the 28th in 2100, which is no leap year. Years are held between 1 and
  // 9999, which keeps the text at a fixed width.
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
