#include "runs/runs.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "generation/exclusions.hpp"
#include "generation/one_of_a_kind.hpp"
#include "platform/portable_random.hpp"
#include "sets/daily_set.hpp"
#include "sets/share_code.hpp"
#include "support/fakes.hpp"
#include "support/screen_rig.hpp"

namespace challenges::runs {
namespace {

using Game = Bank::Game;

/// A clock that says what the test sets, and moves on a minute at every reading.
class SteppingClock final : public platform::Clock {
 public:
  platform::DateTime Now() override {
    platform::DateTime moment = next;
    next.minute = (next.minute + 1) % 60;
    if (next.minute == 0) {
      next.hour = (next.hour + 1) % 24;
    }
    return moment;
  }
  platform::DateTime next{2026, 12, 23, 4, 5, 6};
};

constexpr sets::Date SomeDay{2026, 12, 23};

/// The runs and the history of a state: what undo and redo restore (the selection stays).
std::pair<std::array<std::optional<Run>, Bank::GameCount>, std::vector<HistoryEntry>> RunsOf(
    const RunsState& state) {
  return {state.runs, state.history};
}

/// A model as a front end holds it, with the screen whose requests it takes.
class RunsTest : public ::testing::Test {
 public:
  RunsTest() : runs(random, Bank::Get(random, log), clock) {}

  /// What a front end's Generate does: the screen's request, handed to the model.
  void Deal(Game game, std::int32_t level) {
    ASSERT_TRUE(runs.Generate(screen.Request(game, level)));
  }

  /// The current set; the test needs one.
  const sets::ChallengeSet& Set() const { return runs.Current()->set; }

  platform::PortableRandom random{20261223};
  platform::NullLog log;
  SteppingClock clock;
  testing::ScreenRig screen{random, log};
  Runs runs;
};

TEST_F(RunsTest, GenerateShowsTheRequestAndKeepsTheSetItReplaces) {
  EXPECT_EQ(runs.Current(), nullptr);
  EXPECT_EQ(runs.ScoreLine(), "");
  EXPECT_EQ(runs.PlainText(), "");

  Deal(Game::CrusaderKings2, 7);
  EXPECT_EQ(runs.CurrentSettings().game, Game::CrusaderKings2);
  EXPECT_EQ(runs.CurrentSettings().level, 7);
  EXPECT_EQ(runs.Current()->dealt, (platform::DateTime{2026, 12, 23, 4, 5, 6}));
  EXPECT_TRUE(runs.History().empty());
  // The copy is the two label texts exactly, as today.
  EXPECT_EQ(runs.PlainText(), screen.haveTo.text + "\n\n" + screen.mustnt.text);
  const sets::ChallengeSet first = Set();

  Deal(Game::CrusaderKings2, 3);
  ASSERT_EQ(runs.History().size(), 1U);
  EXPECT_EQ(runs.History()[0].set, first);
  EXPECT_EQ(runs.History()[0].dealt, (platform::DateTime{2026, 12, 23, 4, 5, 6}));
  EXPECT_EQ(runs.Current()->dealt, (platform::DateTime{2026, 12, 23, 4, 6, 6}));
  EXPECT_EQ(runs.CurrentSettings().level, 3);
}

// Every kind of change is one step: undo gives back exactly the runs before it, history
// included, and redo exactly the runs after it.
TEST_F(RunsTest, UndoAndRedoTakeBackEveryKindOfChange) {
  struct Case {
    const char* name;
    std::function<void(RunsTest&)> change;
    std::function<void(RunsTest&)> prepare = [](RunsTest&) {};
  };
  const std::vector<Case> cases{
      {"generate", [](RunsTest& t) { t.Deal(Game::TheSims2, 5); }},
      {"generate another game", [](RunsTest& t) { t.Deal(Game::MnBWarband, 2); }},
      {"daily", [](RunsTest& t) { t.runs.Daily(SomeDay); }},
      {"daily of today",
       [](RunsTest& t) {
         t.clock.next = {2027, 3, 4, 23, 59, 0};
         t.runs.DailyToday();
         EXPECT_EQ(t.Set(), sets::Daily(Game::TheSims2, 7, {2027, 3, 4}));
       }},
      {"open code",
       [](RunsTest& t) {
         const std::string code = sets::EncodeShareCode(sets::Daily(Game::TheSims2, 1, SomeDay));
         ASSERT_TRUE(t.runs.OpenCode(code).opened);
       }},
      {"open from the history", [](RunsTest& t) { ASSERT_TRUE(t.runs.Open(0)); }},
      {"reroll",
       [](RunsTest& t) {
         ASSERT_TRUE(t.runs.Reroll({Side::HaveTo, 0}).changed);
       }},
      {"keep",
       [](RunsTest& t) {
         ASSERT_TRUE(t.runs.TogglePin({Side::MustNot, 1}));
       }},
      {"deal the rest", [](RunsTest& t) { ASSERT_TRUE(t.runs.DealRest().changed); },
       [](RunsTest& t) {
         t.runs.TogglePin({Side::HaveTo, 1});
       }},
      {"mark a have-to line",
       [](RunsTest& t) {
         ASSERT_TRUE(t.runs.ToggleMark({Side::HaveTo, 0}));
       }},
      {"mark a must-not line",
       [](RunsTest& t) {
         ASSERT_TRUE(t.runs.ToggleMark({Side::MustNot, 2}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunsTest& t = *this;
    t.runs.Clear();
    Deal(Game::TheSims2, 7);
    t.runs.ToggleMark({Side::HaveTo, 1});
    Deal(Game::TheSims2, 7);
    t.runs.ToggleMark({Side::MustNot, 0});
    c.prepare(t);
    const auto before = RunsOf(t.runs.State());
    c.change(t);
    const auto after = RunsOf(t.runs.State());
    ASSERT_NE(after, before);
    ASSERT_TRUE(t.runs.CanUndo());
    ASSERT_TRUE(t.runs.Undo());
    EXPECT_EQ(RunsOf(t.runs.State()), before);
    ASSERT_TRUE(t.runs.CanRedo());
    ASSERT_TRUE(t.runs.Redo());
    EXPECT_EQ(RunsOf(t.runs.State()), after);
    EXPECT_FALSE(t.runs.CanRedo());
    ASSERT_TRUE(t.runs.Undo());
    EXPECT_EQ(RunsOf(t.runs.State()), before);
  }
}

// Undo and redo never lose a set: when the entry a Generate put into the history was deleted,
// undo still brings its set back as the current one, and redo puts it into the history again.
TEST_F(RunsTest, UndoAndRedoOfAGenerateWhoseEntryWasDeleted) {
  Deal(Game::TheSims3, 2);
  const sets::ChallengeSet first = Set();
  Deal(Game::TheSims3, 2);
  const sets::ChallengeSet second = Set();
  ASSERT_TRUE(runs.Delete(0));
  ASSERT_TRUE(runs.Undo());
  EXPECT_EQ(Set(), first);
  EXPECT_TRUE(runs.History().empty());
  ASSERT_TRUE(runs.Redo());
  EXPECT_EQ(Set(), second);
  ASSERT_EQ(runs.History().size(), 1U);
  EXPECT_EQ(runs.History()[0].set, first);
}

TEST_F(RunsTest, UndoHoldsItsLimitAndANewChangeDropsWhatCouldBeRedone) {
  Deal(Game::Civilization6, 4);
  for (std::size_t i = 0; i < Runs::UndoLimit + 20; ++i) {
    runs.ToggleMark({Side::HaveTo, 0});
  }
  std::size_t undone = 0;
  while (runs.Undo()) {
    ++undone;
  }
  EXPECT_EQ(undone, Runs::UndoLimit);
  EXPECT_GE(Runs::UndoLimit, 50U);

  ASSERT_TRUE(runs.Redo());
  runs.ToggleMark({Side::MustNot, 0});
  EXPECT_FALSE(runs.CanRedo());
  EXPECT_FALSE(runs.Redo());
}

TEST_F(RunsTest, EachGameHasItsOwnRunAndItsOwnUndo) {
  Deal(Game::TheSims3, 6);
  const sets::ChallengeSet sims = Set();
  Deal(Game::ProjectZomboid, 2);
  const sets::ChallengeSet zomboid = Set();
  runs.ToggleMark({Side::HaveTo, 0});

  runs.SelectGame(Game::TheSims3);
  EXPECT_EQ(Set(), sims);
  // The Sims 3's last step is its Generate; undoing it leaves the Zomboid run alone.
  ASSERT_TRUE(runs.Undo());
  EXPECT_EQ(runs.Current(), nullptr);
  runs.SelectGame(Game::ProjectZomboid);
  EXPECT_TRUE(Set().haveTo[0].marked);
  ASSERT_TRUE(runs.Undo());
  EXPECT_EQ(Set(), zomboid);

  runs.SelectGame(Game::Spore);
  EXPECT_EQ(runs.Current(), nullptr);
  EXPECT_FALSE(runs.CanUndo());
}

TEST_F(RunsTest, KeptLinesAreClearedWhenTheGameOrTheLevelChanges) {
  struct Case {
    const char* name;
    std::function<void(Runs&)> select;
    bool clears;
  };
  const std::vector<Case> cases{
      {"same level", [](Runs& r) { r.SelectLevel(7); }, false},
      {"same game", [](Runs& r) { r.SelectGame(Game::MadGamesTycoon); }, false},
      {"other level", [](Runs& r) { r.SelectLevel(6); }, true},
      {"other game and back",
       [](Runs& r) {
         r.SelectGame(Game::TheSims2);
         r.SelectGame(Game::MadGamesTycoon);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runs.Clear();
    runs.SelectLevel(7);
    Deal(Game::MadGamesTycoon, 7);
    runs.TogglePin({Side::HaveTo, 0});
    runs.ToggleMark({Side::MustNot, 0});
    c.select(runs);
    runs.SelectGame(Game::MadGamesTycoon);
    EXPECT_EQ(runs.Current()->pins.empty(), c.clears);
    EXPECT_EQ(runs.Lines(Side::HaveTo)[0].pinned, !c.clears);
    // Undo takes back the mark, and does not bring back a pin the change let go.
    ASSERT_TRUE(runs.Undo());
    EXPECT_EQ(runs.Current()->pins.empty(), c.clears);
  }
}

TEST_F(RunsTest, DealTheRestKeepsThePinnedLinesWithTheirMarks) {
  Deal(Game::TheSims2, 7);
  const sets::ChallengeSet before = Set();
  ASSERT_GE(before.haveTo.size(), 3U);
  runs.ToggleMark({Side::HaveTo, 2});
  runs.TogglePin({Side::HaveTo, 2});
  runs.TogglePin({Side::MustNot, 0});

  const DealResult dealt = runs.DealRest();
  ASSERT_TRUE(dealt.changed);
  const sets::ChallengeSet& after = Set();
  // Each side's kept lines come first, in their order, marks and pins with them.
  sets::Line kept = before.haveTo[2];
  kept.marked = true;
  EXPECT_EQ(after.haveTo[0], kept);
  EXPECT_EQ(after.mustNot[0], before.mustNot[0]);
  EXPECT_EQ(runs.Current()->pins, (std::vector<LineRef>{{Side::HaveTo, 0}, {Side::MustNot, 0}}));
  EXPECT_EQ(sets::PointsOf(after.haveTo) + dealt.haveToShort, sets::PointsOf(before.haveTo));
  EXPECT_EQ(sets::PointsOf(after.mustNot) + dealt.mustNotShort, sets::PointsOf(before.mustNot));
  EXPECT_TRUE(runs.History().empty());
}

TEST_F(RunsTest, RerollKeepsThePointsAndDoesNotBringBackWhatItRolledAway) {
  // The Sims 2 has 32 easy have-to entries: five rolls in a row must give six texts.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    random = platform::PortableRandom(seed);
    runs.Clear();
    runs.Generate(sets::Daily(Game::TheSims2, 7, {2027, 1, static_cast<std::int32_t>(seed)}));
    const LineRef line{Side::HaveTo, 0};
    const std::int32_t tier = Set().haveTo[0].tier;
    std::set<std::string> seen{runs.Lines(Side::HaveTo)[0].text};
    for (int roll = 0; roll < 5; ++roll) {
      runs.ToggleMark(line);
      ASSERT_TRUE(runs.Reroll(line).changed);
      EXPECT_EQ(Set().haveTo[0].tier, tier);
      EXPECT_FALSE(Set().haveTo[0].marked);
      EXPECT_TRUE(seen.insert(runs.Lines(Side::HaveTo)[0].text).second)
          << "seed " << seed << " roll " << roll << ": " << runs.Lines(Side::HaveTo)[0].text;
    }
  }
}

TEST_F(RunsTest, ARerollThatFindsNothingChangesNothingAndSaysWhy) {
  // Roll every line of many sets until the avoided texts run out; a line with nothing else that
  // fits must say so and leave the model as it was.
  std::size_t refusals = 0;
  for (std::int32_t day = 1; day <= 28 && refusals == 0; ++day) {
    for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
      runs.Clear();
      runs.Generate(sets::Daily(static_cast<Game>(code), 7, {2027, 2, day}));
      for (const Side side : {Side::HaveTo, Side::MustNot}) {
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(Set().Of(side).size()); ++i) {
          const RunsState before = runs.State();
          const std::uint64_t revision = runs.Revision();
          const RerollResult result = runs.Reroll({side, i});
          if (!result.changed) {
            ++refusals;
            EXPECT_NE(result.reason, "");
            EXPECT_EQ(runs.State(), before);
            EXPECT_EQ(runs.Revision(), revision);
          }
        }
      }
    }
  }
  EXPECT_GT(refusals, 0U);
  EXPECT_FALSE(runs.Reroll({Side::HaveTo, 99}).changed);
}

TEST_F(RunsTest, ABadCodeLeavesEverythingAsItWas) {
  Deal(Game::CrusaderKings2, 5);
  runs.ToggleMark({Side::HaveTo, 0});
  Deal(Game::CrusaderKings2, 5);
  const RunsState before = runs.State();
  const std::uint64_t revision = runs.Revision();
  std::string code = runs.ShareCode();
  code[2] = code[2] == 'A' ? 'B' : 'A';
  for (const std::string& bad : {code, std::string{"!!"}, std::string{}}) {
    const OpenResult result = runs.OpenCode(bad);
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(result.reason, std::get<sets::DecodeFailure>(sets::DecodeShareCode(bad)).message);
    EXPECT_EQ(runs.State(), before);
    EXPECT_EQ(runs.Revision(), revision);
  }
  ASSERT_TRUE(runs.Undo());
  EXPECT_EQ(runs.History().size(), 0U);
}

TEST_F(RunsTest, TheCodeOfACurrentSetShowsItsRunWithoutACopy) {
  Deal(Game::TheSims3, 4);
  runs.ToggleMark({Side::HaveTo, 0});
  const std::string code = runs.ShareCode();
  Deal(Game::MnBWarband, 1);
  const RunsState before = runs.State();
  ASSERT_TRUE(runs.OpenCode(code).opened);
  EXPECT_EQ(runs.CurrentSettings().game, Game::TheSims3);
  EXPECT_EQ(runs.CurrentSettings().level, 4);
  EXPECT_EQ(RunsOf(runs.State()), RunsOf(before));
  // With another mark it is another set: the current one goes into the history.
  runs.ToggleMark({Side::HaveTo, 0});
  ASSERT_TRUE(runs.OpenCode(code).opened);
  EXPECT_EQ(runs.History().size(), 1U);
  EXPECT_TRUE(Set().haveTo[0].marked);
}

TEST_F(RunsTest, TheHistoryKeepsTheNewestSetsAndOpensDeletesAndExportsThem) {
  for (std::size_t i = 0; i < Runs::HistoryLimit + 5; ++i) {
    Deal(Game::Civilization6, 1);
  }
  const std::vector<HistoryEntry>& history = runs.History();
  ASSERT_EQ(history.size(), Runs::HistoryLimit);
  // Newest first: each entry was dealt a minute after the one below it.
  for (std::size_t i = 1; i < history.size(); ++i) {
    EXPECT_LT(RunsText::FormatDateTime(history[i].dealt),
              RunsText::FormatDateTime(history[i - 1].dealt));
  }

  Deal(Game::ProjectZomboid, 2);
  const sets::ChallengeSet zomboid = Set();
  const HistoryEntry third = history[3];
  ASSERT_TRUE(runs.Open(3));
  // It became the current set of its game, which is shown, and left the history; the set it
  // replaced went in at the front.
  EXPECT_EQ(runs.CurrentSettings().game, Game::Civilization6);
  EXPECT_EQ(Set(), third.set);
  EXPECT_EQ(runs.Current()->dealt, third.dealt);
  EXPECT_EQ(history[0].set.game, Game::Civilization6);
  EXPECT_NE(history[3], third);
  runs.SelectGame(Game::ProjectZomboid);
  EXPECT_EQ(Set(), zomboid);

  const HistoryEntry second = history[2];
  ASSERT_TRUE(runs.Delete(1));
  EXPECT_EQ(history[1], second);
  EXPECT_FALSE(runs.Delete(history.size()));
  EXPECT_FALSE(runs.Open(history.size()));
  EXPECT_EQ(runs.ExportJson(history.size()), "");
  EXPECT_EQ(runs.HistoryText(history.size()), "");
}

TEST_F(RunsTest, ShowsTheScoreCopyTextsNamesAndExportOfOneSet) {
  // A fixed set: Crusader Kings II, two have-to and three must-not lines.
  sets::ChallengeSet set;
  set.game = Game::CrusaderKings2;
  set.level = 1;
  set.haveTo = {{1, 5, -1, false}, {2, 1, -1, false}};
  set.mustNot = {{1, 0, -1, false}, {1, 1, -1, false}, {1, 2, -1, false}};
  clock.next = {2026, 1, 2, 3, 4, 5};
  ASSERT_TRUE(runs.Generate(set));
  runs.ToggleMark({Side::HaveTo, 0});
  runs.ToggleMark({Side::MustNot, 1});
  runs.TogglePin({Side::MustNot, 2});

  const std::string have0 = sets::TextOf(set.game, Side::HaveTo, set.haveTo[0]);
  const std::string have1 = sets::TextOf(set.game, Side::HaveTo, set.haveTo[1]);
  const std::string must0 = sets::TextOf(set.game, Side::MustNot, set.mustNot[0]);
  const std::string must1 = sets::TextOf(set.game, Side::MustNot, set.mustNot[1]);
  const std::string must2 = sets::TextOf(set.game, Side::MustNot, set.mustNot[2]);
  EXPECT_EQ(have0, "Have 2 sons");

  EXPECT_EQ(runs.Score(), (ScoreFigures{3, 6, 1, 2, 2, 1}));
  EXPECT_EQ(runs.ScoreLine(), "3 of 6 points · have to 1 of 2 done · must not 1 of 3 broken");
  EXPECT_EQ(runs.MarkdownText(), "HAVE TO:\n- [x] " + have0 + "\n- [ ] " + have1 +
                                     "\n\nMUST NOT:\n- [ ] " + must0 + "\n- [ ] ~~" + must1 +
                                     "~~\n- [ ] " + must2);
  EXPECT_EQ(runs.PlainText(), "HAVE TO:\n" + have0 + "\n" + have1 + "\n\nMUST NOT:\n" + must0 +
                                  "\n" + must1 + "\n" + must2);

  EXPECT_EQ(runs.LineName({Side::HaveTo, 0}, LineAction::Reroll), "Reroll: Have 2 sons");
  EXPECT_EQ(runs.LineName({Side::HaveTo, 0}, LineAction::Keep), "Keep: Have 2 sons");
  EXPECT_EQ(runs.LineName({Side::HaveTo, 0}, LineAction::Mark), "Done: Have 2 sons");
  EXPECT_EQ(runs.LineName({Side::MustNot, 1}, LineAction::Mark), "Broken: " + must1);
  EXPECT_EQ(runs.LineName({Side::MustNot, 3}, LineAction::Mark), "");

  const std::vector<LineView> lines = runs.Lines(Side::MustNot);
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_TRUE(lines[1].marked);
  EXPECT_FALSE(lines[1].pinned);
  EXPECT_TRUE(lines[2].pinned);

  const std::string code = runs.ShareCode();
  EXPECT_EQ(std::get<sets::ChallengeSet>(sets::DecodeShareCode(code)), Set());
  EXPECT_EQ(runs.ExportJson(),
            "{\"game\":\"CrusaderKings2\",\"code\":3,\"difficulty\":1,"
            "\"dealt\":\"2026-01-02T03:04:05Z\",\"share\":\"" +
                code +
                "\",\"score\":{\"earned\":3,\"total\":6},"
                "\"haveTo\":{\"points\":3,\"challenges\":[{\"text\":\"Have 2 sons\",\"tier\":1,"
                "\"mark\":true},{\"text\":\"" +
                have1 +
                "\",\"tier\":2,\"mark\":false}]},"
                "\"mustNot\":{\"points\":3,\"challenges\":[{\"text\":\"" +
                must0 + "\",\"tier\":1,\"mark\":false},{\"text\":\"" + must1 +
                "\",\"tier\":1,\"mark\":true},{\"text\":\"" + must2 +
                "\",\"tier\":1,\"mark\":false}]}}");

  ASSERT_TRUE(runs.Generate(sets::Daily(Game::CrusaderKings2, 0, SomeDay)));
  EXPECT_EQ(runs.HistoryText(0), "2026-01-02 03:04 · Crusader Kings II · Level 1 · 3 of 6 points");
  EXPECT_TRUE(
      runs.ExportJson(0).starts_with("{\"game\":\"CrusaderKings2\",\"code\":3,\"difficulty\":1,"
                                     "\"dealt\":\"2026-01-02T03:04:05Z\""))
      << runs.ExportJson(0);
}

TEST_F(RunsTest, SporeShowsItsMessagesAndHasNoScoreLine) {
  Deal(Game::Spore, 3);
  EXPECT_EQ(runs.PlainText(), screen.haveTo.text + "\n\n" + screen.mustnt.text);
  EXPECT_EQ(runs.MarkdownText(), runs.PlainText());
  EXPECT_EQ(runs.ScoreLine(), "");
  EXPECT_FALSE(runs.ToggleMark({Side::HaveTo, 0}));
  EXPECT_FALSE(runs.DealRest().changed);
}

TEST_F(RunsTest, StoresEverythingOrOnlyTheSettingsAndLoadsItBack) {
  Deal(Game::TheSims3, 7);
  runs.TogglePin({Side::HaveTo, 0});
  runs.ToggleMark({Side::MustNot, 0});
  Deal(Game::MnBWarband, 4);
  runs.TogglePin({Side::MustNot, 1});
  runs.SetKeep(true);
  runs.SetOneOfAKind(true);
  ASSERT_TRUE(runs.SetExclusions(Game::TheSims3, {"Read books", "", "Go to\nwork"}));
  EXPECT_EQ(runs.Exclusions(Game::TheSims3), std::vector<std::string>{"Read books"});
  const RunsState state = runs.State();
  const std::string text = runs.Text();

  Runs restarted(random, Bank::Get(random, log), clock);
  EXPECT_EQ(restarted.Load(text), std::nullopt);
  EXPECT_EQ(restarted.State(), state);
  EXPECT_EQ(restarted.Text(), text);
  EXPECT_FALSE(restarted.CanUndo());
  EXPECT_TRUE(restarted.OneOfAKind());
  EXPECT_EQ(restarted.Exclusions(Game::TheSims3), std::vector<std::string>{"Read books"});

  // A text that cannot be read changes nothing.
  const std::uint64_t revision = restarted.Revision();
  const std::optional<ParseFailure> newer = restarted.Load("challenges-runs 3\nanything\n");
  ASSERT_TRUE(newer.has_value());
  EXPECT_EQ(newer->kind, ParseFailure::Kind::Newer);
  EXPECT_EQ(restarted.Load("garbage")->kind, ParseFailure::Kind::Corrupt);
  EXPECT_EQ(restarted.State(), state);
  EXPECT_EQ(restarted.Revision(), revision);

  // With keeping off, the text holds the settings and nothing else.
  runs.SetKeep(false);
  EXPECT_EQ(runs.Text(),
            "challenges-runs 2\nsettings MnBWarband 4 off\nexclude TheSims3 Read books\noption "
            "MnBWarband one-of-a-kind\n");
  Runs empty(random, Bank::Get(random, log), clock);
  EXPECT_EQ(empty.Load(runs.Text()), std::nullopt);
  EXPECT_EQ(empty.Current(), nullptr);
  EXPECT_FALSE(empty.CurrentSettings().keep);
  // The options are settings: they stay when the runs are not kept.
  EXPECT_EQ(empty.Exclusions(Game::TheSims3), std::vector<std::string>{"Read books"});
}

TEST_F(RunsTest, TheOptionsOfAGameGoverneItsRerollsDealsAndDailySets) {
  // Every other entry of each row left out, as written; one of a kind on.
  std::vector<std::string> leftOut;
  for (const auto& side : BuiltInEntries(Game::TheSims2).sides) {
    for (const auto& row : side) {
      for (std::size_t i = 0; i < row.size(); i += 2) {
        leftOut.push_back(row[i]);
      }
    }
  }
  runs.SelectGame(Game::TheSims2);
  EXPECT_FALSE(runs.OneOfAKind());
  const std::uint64_t before = runs.Revision();
  runs.SetOneOfAKind(true);
  ASSERT_TRUE(runs.SetExclusions(Game::TheSims2, leftOut));
  EXPECT_GT(runs.Revision(), before);
  EXPECT_FALSE(runs.SetExclusions(static_cast<Game>(9), leftOut));
  EXPECT_TRUE(runs.Exclusions(Game::TheSims3).empty());
  EXPECT_TRUE(runs.RequestOptions().oneOfAKind);

  const auto check = [this](const char* what) {
    SCOPED_TRACE(what);
    const sets::ChallengeSet& set = Set();
    EXPECT_TRUE(set.oneOfAKind);
    for (const Side side : {Side::HaveTo, Side::MustNot}) {
      for (std::size_t i = 0; i < set.Of(side).size(); ++i) {
        const sets::Line& line = set.Of(side)[i];
        EXPECT_NE(line.index % 2, 0) << sets::TextOf(set.game, side, line);
        for (std::size_t j = i + 1; j < set.Of(side).size(); ++j) {
          EXPECT_FALSE(SameButForNumber(sets::TextOf(set.game, side, line),
                                        sets::TextOf(set.game, side, set.Of(side)[j])));
        }
      }
    }
  };
  for (std::int32_t day = 1; day <= 20; ++day) {
    runs.SelectLevel(7);
    runs.Daily({2026, 1, day});
    check("daily");
    runs.DealRest();
    check("deal");
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(Set().haveTo.size()); ++i) {
      (void)runs.Reroll({Side::HaveTo, i});
    }
    check("reroll");
  }
  // Another game keeps its own options.
  runs.SelectGame(Game::TheSims3);
  EXPECT_FALSE(runs.OneOfAKind());
  EXPECT_EQ(runs.RequestOptions().excluded->Count(), 0U);
}

TEST_F(RunsTest, TheSelectedGameSaysWhatItLeavesOutAndWhichLevelsItCannotFill) {
  // Crusader Kings II with its hard and insane must-not entries left out: 2 points are left there.
  const WrittenEntries entries = BuiltInEntries(Game::CrusaderKings2);
  std::vector<std::string> leftOut(entries.sides[1][2]);
  leftOut.insert(leftOut.end(), entries.sides[1][3].begin(), entries.sides[1][3].end());
  ASSERT_TRUE(runs.SetExclusions(Game::CrusaderKings2, leftOut));
  ASSERT_TRUE(runs.SetExclusions(Game::TheSims2, {"Have 2 sons"}));
  struct Case {
    Game game;
    std::int32_t level;
    std::vector<std::string> warnings;
    std::string leftOut;
  };
  const std::vector<Case> cases{
      {Game::CrusaderKings2,
       7,
       {"level 7: must-not can reach 2 of 12 points"},
       std::to_string(leftOut.size()) + " left out"},
      {Game::CrusaderKings2, 0, {}, std::to_string(leftOut.size()) + " left out"},
      {Game::TheSims2, 7, {}, "1 left out"},
      {Game::TheSims3, 7, {}, ""},
      {Game::Spore, 7, {}, ""},
  };
  for (const Case& c : cases) {
    runs.SelectGame(c.game);
    runs.SelectLevel(c.level);
    EXPECT_EQ(runs.LevelWarnings(), c.warnings)
        << Bank::GameNames[static_cast<std::size_t>(c.game)];
    EXPECT_EQ(runs.LeftOutText(), c.leftOut);
    EXPECT_EQ(runs.LeftOutText(c.game), c.leftOut);
  }
}

}  // namespace
}  // namespace challenges::runs
