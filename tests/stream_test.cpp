// The stream's view of the runs: lines hidden until revealed (kept, stored and undone with the
// run), the state the overlay reads, and the text files.
#include "stream/stream_state.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "packs/json_reader.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"
#include "runs/runs.hpp"
#include "runs/runs_text.hpp"

namespace challenges::stream {
namespace {

using runs::LineRef;

// Gives the same instant on each call, so what the runs take from the clock can't differ between
// two executions of a test.
class FixedClock final : public platform::Clock {
 public:
  platform::DateTime Now() override { return {2026, 12, 23, 4, 5, 6}; }
};

constexpr sets::Date SomeDay{2026, 12, 23};

class StreamTest : public ::testing::Test {
 public:
  // The bank is fetched with the fixture's own generator and log, so both must be built by the
  // time this initialiser runs; the member order below sees to that.
  StreamTest() : runs(random, Bank::Get(random, log), clock) {}

  /// A level-7 set of Crusader Kings II: several lines a side.
  void Deal() {
    // Game and level are chosen before the daily set is dealt, because Daily takes only the date
    // and deals for the current selection.
    runs.SelectGame(Bank::Game::CrusaderKings2);
    runs.SelectLevel(7);
    runs.Daily(SomeDay);
  }

  /// Which lines of the current set are hidden, have-to lines first.
  std::vector<bool> HiddenLines() const {
    // One flat list for both sides lets a test compare the whole set at once. With three have-to
    // lines, the first must-not line is at index 3.
    std::vector<bool> hidden;
    for (const Side side : {Side::HaveTo, Side::MustNot}) {
      for (std::size_t i = 0; i < runs.Lines(side).size(); ++i) {
        hidden.push_back(runs.Hidden({side, static_cast<std::int32_t>(i)}));
      }
    }
    return hidden;
  }

  // Reads the overlay's JSON back, so the tests check values instead of raw text. If it can't be
  // read, the check prints the JSON and std::get then throws, which ends the test instead of going
  // on with an empty value.
  packs::JsonValue State() const {
    auto read = packs::ReadJson(StateJson(runs));
    EXPECT_TRUE(std::holds_alternative<packs::JsonValue>(read)) << StateJson(runs);
    return std::get<packs::JsonValue>(std::move(read));
  }

  // Members are built in the order they are declared, whatever the constructor lists. The runs use
  // the three above them, so they must stay last; they are also destroyed first.
  platform::PortableRandom random{20261223};
  platform::NullLog log;
  FixedClock clock;
  runs::Runs runs;
};

TEST_F(StreamTest, LinesStayHiddenUntilRevealedAndDealtLinesHideAgain) {
  Deal();
  const std::size_t haveTo = runs.Lines(Side::HaveTo).size();
  ASSERT_GE(haveTo, 2U);
  ASSERT_GE(runs.Lines(Side::MustNot).size(), 2U);
  // Off: nothing is hidden and nothing can be revealed.
  EXPECT_EQ(HiddenLines(), std::vector<bool>(HiddenLines().size(), false));
  EXPECT_FALSE(runs.Reveal({Side::HaveTo, 0}));
  EXPECT_FALSE(runs.RevealAll());

  // The switch goes on before a fresh deal, so the lines start hidden instead of having been on
  // show already.
  runs.SetHideOnStream(true);
  Deal();
  EXPECT_EQ(HiddenLines(), std::vector<bool>(HiddenLines().size(), true));
  // The revision is part of the state JSON, so a reveal has to raise it even though no line's text
  // changes.
  const std::uint64_t before = runs.Revision();
  ASSERT_TRUE(runs.Reveal({Side::MustNot, 1}));
  EXPECT_GT(runs.Revision(), before);
  EXPECT_FALSE(runs.Hidden({Side::MustNot, 1}));
  EXPECT_FALSE(runs.Reveal({Side::MustNot, 1})) << "a line shown already";
  EXPECT_FALSE(runs.Reveal({Side::MustNot, 99})) << "no such line";
  ASSERT_TRUE(runs.Reveal({Side::HaveTo, 0}));
  ASSERT_TRUE(runs.Reveal({Side::HaveTo, 1}));

  // A rerolled line is a new line, hidden again; the others stay as they were.
  ASSERT_TRUE(runs.Reroll({Side::HaveTo, 0}).changed);
  EXPECT_TRUE(runs.Hidden({Side::HaveTo, 0}));
  EXPECT_FALSE(runs.Hidden({Side::HaveTo, 1}));
  // Dealing the rest keeps the kept lines revealed, moved to the front of their side as the deal
  // moves them, and hides the ones dealt anew.
  ASSERT_TRUE(runs.TogglePin({Side::MustNot, 1}));
  ASSERT_TRUE(runs.TogglePin({Side::HaveTo, 1}));
  // Copied before the deal, since afterwards index 1 holds another line.
  const std::string keptText = runs.Lines(Side::MustNot)[1].text;
  ASSERT_TRUE(runs.DealRest().changed);
  EXPECT_EQ(runs.Lines(Side::MustNot)[0].text, keptText);
  EXPECT_FALSE(runs.Hidden({Side::MustNot, 0}));
  EXPECT_FALSE(runs.Hidden({Side::HaveTo, 0}));
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    // Starts at 1 because index 0 is the kept line of each side.
    for (std::size_t i = 1; i < runs.Lines(side).size(); ++i) {
      EXPECT_TRUE(runs.Hidden({side, static_cast<std::int32_t>(i)})) << i;
    }
  }

  ASSERT_TRUE(runs.RevealAll());
  EXPECT_EQ(HiddenLines(), std::vector<bool>(HiddenLines().size(), false));
  EXPECT_FALSE(runs.RevealAll()) << "none left hidden";
  // Turning it off shows every line; on again, what was revealed stays revealed.
  runs.SetHideOnStream(false);
  runs.SetHideOnStream(true);
  EXPECT_EQ(HiddenLines(), std::vector<bool>(HiddenLines().size(), false));
}

TEST_F(StreamTest, RevealingIsUndoneWithTheStepThatMadeIt) {
  runs.SetHideOnStream(true);
  Deal();
  // Two snapshots to return to: this one has every line hidden, the next differs only at index 0,
  // the first have-to line.
  const std::vector<bool> fresh = HiddenLines();
  ASSERT_TRUE(runs.Reveal({Side::HaveTo, 0}));
  const std::vector<bool> one = HiddenLines();
  ASSERT_TRUE(runs.RevealAll());
  // RevealAll is a single step however many lines it uncovers, so one undo leads back to the one
  // line revealed before it.
  ASSERT_TRUE(runs.Undo());
  EXPECT_EQ(HiddenLines(), one);
  ASSERT_TRUE(runs.Undo());
  EXPECT_EQ(HiddenLines(), fresh);
  ASSERT_TRUE(runs.Redo());
  EXPECT_EQ(HiddenLines(), one);
  // A new set hides every line; undoing it brings back the set before with what it revealed.
  runs.SelectLevel(3);
  runs.Daily(SomeDay);
  EXPECT_EQ(HiddenLines(), std::vector<bool>(HiddenLines().size(), true));
  ASSERT_TRUE(runs.Undo());
  EXPECT_EQ(HiddenLines(), one);
}

TEST_F(StreamTest, TheSwitchAndTheRevealedLinesAreKeptAcrossARestart) {
  runs.SetHideOnStream(true);
  Deal();
  ASSERT_TRUE(runs.Reveal({Side::HaveTo, 1}));
  ASSERT_TRUE(runs.Reveal({Side::MustNot, 0}));
  const std::string text = runs.Text();
  EXPECT_EQ(text.substr(0, text.find('\n')), "challenges-runs 4");
  EXPECT_NE(text.find("\nhide-on-stream\n"), std::string::npos);
  // In the text a line is a side letter and a number counted from 1, so have-to index 1 is h2 and
  // must-not index 0 is m1.
  EXPECT_NE(text.find(" h2,m1\n"), std::string::npos) << text;

  // A generator with another seed, so that what matches below comes from the loaded text and not
  // from repeating the same draws.
  platform::PortableRandom otherRandom{1};
  runs::Runs restarted(otherRandom, Bank::Get(otherRandom, log), clock);
  // Load returns a value only when it fails; an empty result means the text was taken.
  ASSERT_FALSE(restarted.Load(text).has_value());
  EXPECT_TRUE(restarted.HideOnStream());
  EXPECT_EQ(restarted.Current()->revealed, runs.Current()->revealed);
  EXPECT_EQ(restarted.Text(), text);

  // Switched off and nothing revealed, the text is the one older versions read.
  runs.SetHideOnStream(false);
  // Dealing the same day again gives a run with nothing revealed. Both changes are needed, as the
  // switch line and a revealed list each call for version 4.
  runs.Daily(SomeDay);
  const std::string plain = runs.Text();
  EXPECT_EQ(plain.substr(0, plain.find('\n')), "challenges-runs 3");
}

TEST(StreamTextTest, RefusesRevealedLinesItCannotRead) {
  const std::string code =
      sets::EncodeShareCode(sets::Daily(Bank::Game::TheSims3, 7, {2026, 12, 1}));
  // Everything up to the last field is valid, so a refusal below is due to the ending or the
  // version put around it. The accepted text after the loop uses the same head.
  const std::string head = "settings TheSims3 7 on\nrun 2026-12-01T10:00:00Z " + code + " - ";
  const std::vector<std::string> bad{
      "challenges-runs 3\n" + head + "h1\n",   // revealed lines in a version without them
      "challenges-runs 4\n" + head + "h99\n",  // no such line
      "challenges-runs 4\n" + head + "h1,h1\n",
      "challenges-runs 4\n" + head + "-\n",  // an empty list is not written
      "challenges-runs 4\n" + head + "x1\n",
      "challenges-runs 3\nsettings TheSims3 7 on\nhide-on-stream\n",
      "challenges-runs 4\nsettings TheSims3 7 on\nhide-on-stream yes\n",
  };
  for (const std::string& text : bad) {
    EXPECT_TRUE(std::holds_alternative<runs::ParseFailure>(runs::RunsText::Parse(text))) << text;
  }
  const auto read = runs::RunsText::Parse("challenges-runs 4\n" + head + "m2,h1\n");
  ASSERT_TRUE(std::holds_alternative<runs::RunsState>(read));
  // The list may be written in any order but is held sorted, have-to lines first and counted from
  // 0: "m2,h1" becomes have-to 0, must-not 1.
  EXPECT_EQ(std::get<runs::RunsState>(read).runs[0]->revealed,
            (std::vector<LineRef>{{Side::HaveTo, 0}, {Side::MustNot, 1}}));
}

TEST_F(StreamTest, StateHoldsTheRunAndNeverAHiddenText) {
  // With no set dealt the JSON still has all its fields, empty or zero, so a reader needn't test
  // for missing ones. The whole text is compared, which fixes the order of the fields too.
  EXPECT_EQ(StateJson(runs),
            R"({"set":false,"revision":0,"game":"","gameKey":"","level":0,)"
            R"("hideUntilRevealed":false,"haveTo":{"heading":"","message":"","lines":[]},)"
            R"("mustNot":{"heading":"","message":"","lines":[]},"score":"","code":""})");

  runs.SetHideOnStream(true);
  Deal();
  ASSERT_TRUE(runs.Reveal({Side::HaveTo, 0}));
  ASSERT_TRUE(runs.ToggleMark({Side::HaveTo, 0}));
  ASSERT_TRUE(runs.Reveal({Side::MustNot, 0}));
  ASSERT_TRUE(runs.ToggleMark({Side::MustNot, 0}));
  const packs::JsonValue state = State();
  EXPECT_TRUE(state.Find("set")->boolean);
  // Numbers are compared through the text the reader keeps for them.
  EXPECT_EQ(state.Find("revision")->text, std::to_string(runs.Revision()));
  EXPECT_EQ(state.Find("game")->text, "Crusader Kings II");
  EXPECT_EQ(state.Find("gameKey")->text, "CrusaderKings2");
  EXPECT_EQ(state.Find("level")->text, "7");
  EXPECT_TRUE(state.Find("hideUntilRevealed")->boolean);
  EXPECT_EQ(state.Find("score")->text, runs.ScoreLine());
  EXPECT_EQ(state.Find("code")->text, runs.ShareCode());
  // The raw JSON is searched as well, so a hidden line's text would be found in whatever field it
  // turned up.
  const std::string json = StateJson(runs);
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const packs::JsonValue& part = *state.Find(side == Side::HaveTo ? "haveTo" : "mustNot");
    EXPECT_EQ(part.Find("heading")->text, side == Side::HaveTo ? "HAVE TO:" : "MUST NOT:");
    EXPECT_EQ(part.Find("message")->text, "");
    // These views hold the real text of hidden lines too; it is StateJson that replaces it.
    const std::vector<runs::LineView> views = runs.Lines(side);
    const std::vector<packs::JsonValue>& lines = part.Find("lines")->items;
    ASSERT_EQ(lines.size(), views.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const bool hidden = i > 0;
      EXPECT_EQ(lines[i].Find("hidden")->boolean, hidden);
      EXPECT_EQ(lines[i].Find("text")->text, hidden ? "? ? ?" : views[i].text);
      // A hidden line is sent with tier 0, so its real tier isn't given away either.
      EXPECT_EQ(lines[i].Find("tier")->text, hidden ? "0" : std::to_string(views[i].tier));
      const std::string mark = side == Side::HaveTo ? "done" : "broken";
      EXPECT_EQ(lines[i].Find("mark")->text, i == 0 ? mark : "not yet");
      if (hidden) {
        EXPECT_EQ(json.find(views[i].text), std::string::npos) << views[i].text;
      }
    }
  }
}

TEST_F(StreamTest, AGameThatDrawsNothingSendsItsMessages) {
  runs.SelectGame(Bank::Game::Spore);
  runs.Daily(SomeDay);
  const packs::JsonValue state = State();
  for (const char* side : {"haveTo", "mustNot"}) {
    EXPECT_NE(state.Find(side)->Find("message")->text, "") << side;
    EXPECT_TRUE(state.Find(side)->Find("lines")->items.empty()) << side;
  }
  // Hiding is off in this test, so the files match the plain text of each side.
  EXPECT_EQ(TextFilesOf(runs).haveTo, runs.SideText(Side::HaveTo));
  EXPECT_EQ(TextFilesOf(runs).mustNot, runs.SideText(Side::MustNot));
}

TEST_F(StreamTest, TextFilesMarkLinesInPlainCharacters) {
  // Before any set is dealt, all the files are empty.
  EXPECT_EQ(TextFilesOf(runs), TextFiles{});
  runs.SetHideOnStream(true);
  Deal();
  ASSERT_TRUE(runs.Reveal({Side::HaveTo, 0}));
  ASSERT_TRUE(runs.ToggleMark({Side::HaveTo, 0}));
  ASSERT_TRUE(runs.Reveal({Side::MustNot, 1}));
  ASSERT_TRUE(runs.ToggleMark({Side::MustNot, 1}));
  const TextFiles files = TextFilesOf(runs);
  const std::vector<runs::LineView> haveTo = runs.Lines(Side::HaveTo);
  const std::vector<runs::LineView> mustNot = runs.Lines(Side::MustNot);
  std::string expectHaveTo = "HAVE TO:\n[x] " + haveTo[0].text;
  for (std::size_t i = 1; i < haveTo.size(); ++i) {
    expectHaveTo += "\n[ ] ? ? ?";
  }
  std::string expectMustNot = "MUST NOT:\n[ ] ? ? ?\n[broken] " + mustNot[1].text;
  for (std::size_t i = 2; i < mustNot.size(); ++i) {
    expectMustNot += "\n[ ] ? ? ?";
  }
  EXPECT_EQ(files.haveTo, expectHaveTo);
  EXPECT_EQ(files.mustNot, expectMustNot);
  // The combined file is both sides with a blank line between them.
  EXPECT_EQ(files.set, expectHaveTo + "\n\n" + expectMustNot);
  EXPECT_EQ(files.score, runs.ScoreLine());
  EXPECT_EQ(files.code, runs.ShareCode());
}

}  // namespace
}  // namespace challenges::stream
