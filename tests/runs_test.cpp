#include "runs/runs.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "generation/exclusions.hpp"
#include "generation/one_of_a_kind.hpp"
#include "packs/pack_catalogue.hpp"
#include "packs/pack_checker.hpp"
#include "platform/portable_random.hpp"
#include "sets/daily_set.hpp"
#include "sets/share_code.hpp"
#include "support/crowded_pack.hpp"
#include "support/fakes.hpp"
#include "support/farm_pack.hpp"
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
  EXPECT_EQ(runs.SideText(Side::HaveTo), "");

  Deal(Game::CrusaderKings2, 7);
  EXPECT_EQ(runs.CurrentSettings().game, Game::CrusaderKings2);
  EXPECT_EQ(runs.CurrentSettings().level, 7);
  EXPECT_EQ(runs.Current()->dealt, (platform::DateTime{2026, 12, 23, 4, 5, 6}));
  EXPECT_TRUE(runs.History().empty());
  // The copy is the two label texts exactly, as today.
  EXPECT_EQ(runs.PlainText(), screen.haveTo.text + "\n\n" + screen.mustnt.text);
  EXPECT_EQ(runs.SideText(Side::HaveTo), screen.haveTo.text);
  EXPECT_EQ(runs.SideText(Side::MustNot), screen.mustnt.text);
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
         // The set and what the user is told name one day, the clock read once for both.
         EXPECT_EQ(t.runs.DailyToday(), "Daily set of 2027-03-04 (UTC), the same for everyone.");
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
  // 120 marks, each leaving marks no other step leaves (the lines toggled as a Gray code counts):
  // undo takes back the last 100 of them, one at a time and in order, as docs/runs.md says, and
  // redo brings them back.
  constexpr std::size_t Kept = 100;
  constexpr std::size_t Changes = Kept + 20;
  Deal(Game::TheSims2, 7);
  std::vector<LineRef> lines;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::size_t i = 0; i < Set().Of(side).size(); ++i) {
      lines.push_back({side, static_cast<std::int32_t>(i)});
    }
  }
  ASSERT_GE(lines.size(), 7U) << "seven lines give 128 marks";
  std::vector<sets::ChallengeSet> after{Set()};
  for (std::size_t change = 1; change <= Changes; ++change) {
    runs.ToggleMark(lines.at(static_cast<std::size_t>(std::countr_zero(change))));
    after.push_back(Set());
  }
  for (std::size_t undone = 1; undone <= Kept; ++undone) {
    ASSERT_TRUE(runs.Undo()) << undone;
    ASSERT_EQ(Set(), after[Changes - undone]) << undone;
  }
  EXPECT_FALSE(runs.Undo());
  EXPECT_FALSE(runs.CanUndo());
  EXPECT_EQ(Set(), after[Changes - Kept]);
  for (std::size_t redone = 1; redone <= Kept; ++redone) {
    ASSERT_TRUE(runs.Redo()) << redone;
    ASSERT_EQ(Set(), after[Changes - Kept + redone]) << redone;
  }
  EXPECT_FALSE(runs.Redo());

  for (std::size_t undone = 0; undone < 3; ++undone) {
    ASSERT_TRUE(runs.Undo());
  }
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
  if (dealt.haveToShort == 0 && dealt.mustNotShort == 0) {
    EXPECT_EQ(dealt.notice, "Dealt the lines that are not kept again.");
  }
}

TEST_F(RunsTest, DealingAgainSaysHowMuchEachSideEndedShort) {
  // Everything kept: nothing to deal. Leaving out every entry but the kept ones leaves the new
  // lines nothing to be drawn from, so each side ends short by what its other lines were worth.
  Deal(Game::TheSims2, 7);
  const sets::ChallengeSet before = Set();
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(before.Of(side).size()); ++i) {
      runs.TogglePin({side, i});
    }
  }
  EXPECT_EQ(runs.DealRest().notice, "Every line is kept: nothing to deal.");

  runs.TogglePin({Side::MustNot, 0});
  std::vector<std::string> all;
  for (const auto& side : BuiltInEntries(Game::TheSims2).sides) {
    for (const auto& row : side) {
      all.insert(all.end(), row.begin(), row.end());
    }
  }
  ASSERT_TRUE(runs.SetExclusions(Game::TheSims2, all));
  const DealResult dealt = runs.DealRest();
  const std::int32_t tier = before.mustNot[0].tier;
  EXPECT_EQ(dealt.notice,
            "Dealt again; nothing else fitted: must not " +
                std::string(tier == 1 ? "1 point" : std::to_string(tier) + " points") + " short.");
  // The line let go is gone, as the notice says, and every line left stays kept; undo brings the
  // set back as it was.
  EXPECT_TRUE(dealt.changed);
  EXPECT_TRUE(dealt.dealt.empty());
  EXPECT_EQ(Set().haveTo, before.haveTo);
  EXPECT_EQ(Set().mustNot,
            std::vector<sets::Line>(before.mustNot.begin() + 1, before.mustNot.end()));
  EXPECT_EQ(runs.Current()->pins.size(), before.haveTo.size() + before.mustNot.size() - 1);
  ASSERT_TRUE(runs.Undo());
  EXPECT_EQ(Set(), before);
}

/// "Have to: A; B." as a screen reader is told a side's lines.
std::string Told(std::string_view side, const std::vector<LineView>& lines, std::size_t from = 0) {
  std::string told{side};
  for (std::size_t i = from; i < lines.size(); ++i) {
    told += (i > from ? "; " : "") + lines[i].text;
  }
  return told + ".";
}

// After a change that shows lines, a screen reader is told them with the notice, in the order the
// lists show them and without the controls' words; a deal tells the lines that came alone.
TEST_F(RunsTest, AnnouncementsTellTheLinesAChangeShows) {
  EXPECT_EQ(runs.Announcement(), "") << "no set";

  runs.SelectGame(Game::CrusaderKings2);
  runs.SelectLevel(3);
  const std::string daily = runs.Daily(SomeDay);
  EXPECT_EQ(runs.Announcement(daily),
            "Daily set of 2026-12-23 (UTC), the same for everyone. Have to: Have 5 sons; Have "
            "1000 prestige w/o spending any. Must not: Get children married; Declare wars; Kill "
            "relatives.");

  Deal(Game::TheSims3, 7);
  const std::vector<LineView> haveTo = runs.Lines(Side::HaveTo);
  ASSERT_GE(haveTo.size(), 2U);
  EXPECT_EQ(runs.Announcement(),
            Told("Have to: ", haveTo) + " " + Told("Must not: ", runs.Lines(Side::MustNot)));
  EXPECT_EQ(runs.Announcement(OpenedCodeNotice),
            "Opened from a share code. " + runs.Announcement());

  // Every must-not line and the first have-to line kept: only the new have-to lines are told.
  ASSERT_TRUE(runs.TogglePin({Side::HaveTo, 0}));
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(Set().mustNot.size()); ++i) {
    ASSERT_TRUE(runs.TogglePin({Side::MustNot, i}));
  }
  const DealResult dealt = runs.DealRest();
  ASSERT_TRUE(dealt.changed);
  EXPECT_EQ(dealt.announcement,
            dealt.notice + " " + Told("Have to: ", runs.Lines(Side::HaveTo), 1));
  EXPECT_EQ(dealt.announcement.find(runs.Lines(Side::HaveTo)[0].text), std::string::npos)
      << "the kept line is not told again";
  for (std::int32_t i = 1; i < static_cast<std::int32_t>(Set().haveTo.size()); ++i) {
    ASSERT_TRUE(runs.TogglePin({Side::HaveTo, i}));
  }
  const DealResult none = runs.DealRest();
  EXPECT_EQ(none.announcement, "Every line is kept: nothing to deal.");

  // A game that draws nothing is told its two messages.
  Deal(Game::Spore, 2);
  EXPECT_EQ(runs.Announcement(),
            "Please, choose another game. Challenges in this one aren't ready yet.");
  EXPECT_EQ(runs.DealRest().announcement, "Every line is kept: nothing to deal.");
}

/// A running catalogue apart from the run's that counts how often a model asks for it.
struct CountedBank {
  RunningBank Source() {
    return [this]() -> const Bank& {
      ++asked;
      return bank;
    };
  }
  platform::NullLog log;
  platform::PortableRandom random{5};
  Bank bank{random, log};
  int asked = 0;
};

// Generate() draws a built-in game as a press of Generate on a screen does, seed for seed: through
// a screen of the model's own, or through the front end's that DrawWith hands over, whose
// controller then holds the result.
TEST(RunsDrawTest, GenerateDrawsABuiltInGameAsAPressOfGenerate) {
  platform::NullLog log;
  platform::PortableRandom bankRandom{1};
  // Built before either draws, so that neither takes the catalogue's picks from its own seed.
  const Bank& bank = Bank::Get(bankRandom, log);
  struct Case {
    Game game;
    std::int32_t level;
    bool oneOfAKind;
  };
  constexpr std::array<Case, 4> Cases{{{Game::TheSims3, 7, false},
                                       {Game::CrusaderKings2, 3, true},
                                       {Game::Spore, 4, false},
                                       {Game::ProjectZomboid, 0, false}}};
  for (const Case& test : Cases) {
    for (const bool frontEnd : {false, true}) {
      SCOPED_TRACE(std::string{Bank::GameNames[static_cast<std::size_t>(test.game)]} +
                   (frontEnd ? " through the front end's screen" : " through the model's own"));
      platform::PortableRandom pressed{21};
      testing::ScreenRig alone{pressed, log};
      alone.screen.Controller().SetOptions({.oneOfAKind = test.oneOfAKind});
      sets::ChallengeSet expected = sets::FromDraw(alone.Request(test.game, test.level));
      expected.oneOfAKind = test.oneOfAKind;

      platform::PortableRandom random{21};
      SteppingClock clock;
      Runs model(random, bank, clock);
      testing::ScreenRig shown{random, log};
      if (frontEnd) {
        shown.game.Select(static_cast<std::int32_t>(test.game));
        shown.difficulty.Select(test.level);
        model.DrawWith(shown.screen);
      }
      model.SelectGame(test.game);
      model.SelectLevel(test.level);
      model.SetOneOfAKind(test.oneOfAKind);
      ASSERT_TRUE(model.Generate());
      EXPECT_EQ(model.Current()->set, expected);
      if (frontEnd) {
        sets::ChallengeSet held = sets::FromDraw(shown.Result());
        held.oneOfAKind = test.oneOfAKind;
        EXPECT_EQ(held, expected);
      }
    }
  }
}

// A set is shown, copied, stored, opened and marked with its own picks: the model asks for the
// running catalogue, and so has a front end build it, only when a reroll or a deal of a built-in
// game takes its picks, and then once.
TEST(RunsCatalogueTest, OnlyARerollOrADealOfABuiltInGameAsksForTheRunningCatalogue) {
  platform::PortableRandom random{11};
  SteppingClock clock;
  CountedBank counted;
  const std::shared_ptr<const packs::Pack> farm = testing::FarmPack();
  std::string stored;
  std::string code;
  {
    Runs maker(random, counted.bank, clock);
    maker.SetPacks({farm});
    for (const Game game : {Game::TheSims3, Game::TheSims3, Game::Spore}) {
      maker.SelectGame(game);
      maker.SelectLevel(7);
      maker.Daily({2027, 1, 2 + static_cast<std::int32_t>(game)});
    }
    ASSERT_TRUE(maker.SelectGame("farm-life/stardew"));
    maker.Daily(SomeDay);
    maker.SelectGame(Game::TheSims3);
    code = maker.ShareCode();
    stored = maker.Text();
  }
  Runs model(random, counted.Source(), clock);
  model.SetPacks({farm});
  ASSERT_EQ(model.Load(stored), std::nullopt);
  const std::vector<std::pair<const char*, std::function<void()>>> reading{
      {"lines and texts",
       [&] {
         EXPECT_FALSE(model.Lines(Side::HaveTo).empty());
         EXPECT_FALSE(model.SideText(Side::MustNot).empty());
         EXPECT_FALSE(model.PlainText().empty());
         EXPECT_FALSE(model.MarkdownText().empty());
         EXPECT_FALSE(model.LineName({Side::HaveTo, 0}, LineAction::Reroll).empty());
         EXPECT_FALSE(model.Announcement().empty());
       }},
      {"codes and exports",
       [&] {
         EXPECT_EQ(model.ShareCode(), code);
         EXPECT_FALSE(model.ExportJson().empty());
         EXPECT_FALSE(model.HistoryText(0).empty());
         EXPECT_FALSE(model.ExportJson(0).empty());
         EXPECT_FALSE(model.Text().empty());
       }},
      {"marks, pins, undo",
       [&] {
         EXPECT_TRUE(model.ToggleMark({Side::HaveTo, 0}));
         EXPECT_TRUE(model.TogglePin({Side::MustNot, 0}));
         EXPECT_TRUE(model.Undo());
         EXPECT_TRUE(model.Redo());
       }},
      {"daily, code, earlier set",
       [&] {
         model.Daily(SomeDay);
         EXPECT_TRUE(model.OpenCode(code).opened);
         EXPECT_TRUE(model.Open(0));
       }},
      {"a game that draws nothing",
       [&] {
         model.SelectGame(Game::Spore);
         EXPECT_FALSE(model.DealRest().changed);
       }},
      {"a pack's game",
       [&] {
         ASSERT_TRUE(model.SelectGame("farm-life/stardew"));
         EXPECT_TRUE(model.Reroll({Side::HaveTo, 0}).changed);
         model.DealRest();
         EXPECT_TRUE(model.Generate());
       }},
  };
  for (const auto& [name, operation] : reading) {
    SCOPED_TRACE(name);
    operation();
    EXPECT_EQ(counted.asked, 0);
  }
  model.SelectGame(Game::TheSims3);
  EXPECT_TRUE(model.Reroll({Side::HaveTo, 0}).changed);
  EXPECT_EQ(counted.asked, 1);
  model.DealRest();
  model.Reroll({Side::MustNot, 0});
  EXPECT_EQ(counted.asked, 1) << "asked once, then kept";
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
      const std::string away = runs.Lines(Side::HaveTo)[0].text;
      const RerollResult result = runs.Reroll(line);
      ASSERT_TRUE(result.changed);
      EXPECT_EQ(result.notice, "Rerolled: " + away + " \u2192 " + runs.Lines(Side::HaveTo)[0].text);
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
            EXPECT_EQ(result.notice, result.reason);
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
  // The command line's schema with what the window knows beside it: when the set was dealt, the
  // points earned and the kept line; a must-not line not broken is "not yet", never "kept".
  EXPECT_EQ(runs.ExportJson(),
            R"({"game":"CrusaderKings2","code":3,"difficulty":1,"dealt":"2026-01-02T03:04:05Z",)"
            R"("total":6,"earned":3,"haveTo":{"points":3,"challenges":[)"
            R"({"text":"Have 2 sons","tier":1,"mark":"done"},{"text":")" +
                have1 +
                R"(","tier":2,"mark":"not yet"}]},"mustNot":{"points":3,"challenges":[{"text":")" +
                must0 + R"(","tier":1,"mark":"not yet"},{"text":")" + must1 +
                R"(","tier":1,"mark":"broken"},{"text":")" + must2 +
                R"(","tier":1,"mark":"not yet","kept":true}]},"share":")" + code + R"("})");

  ASSERT_TRUE(runs.Generate(sets::Daily(Game::CrusaderKings2, 0, SomeDay)));
  EXPECT_EQ(runs.HistoryText(0), "2026-01-02 03:04 · Crusader Kings II · Level 1 · 3 of 6 points");
  EXPECT_TRUE(
      runs.ExportJson(0).starts_with("{\"game\":\"CrusaderKings2\",\"code\":3,\"difficulty\":1,"
                                     "\"dealt\":\"2026-01-02T03:04:05Z\""))
      << runs.ExportJson(0);
}

TEST_F(RunsTest, ScoreCountsThePointsOfEachTierNotTheLines) {
  // Lines of all four tiers on both sides, so that a count of lines gives other figures.
  sets::ChallengeSet set;
  set.game = Game::CrusaderKings2;
  set.level = 7;
  set.haveTo = {{4, 4, -1, false}, {1, 1, -1, false}, {3, 6, -1, false}, {2, 7, -1, false}};
  set.mustNot = {{3, 1, -1, false}, {1, 2, -1, false}, {4, 9, -1, false}};
  ASSERT_TRUE(runs.Generate(set));
  struct Step {
    std::vector<LineRef> marks;
    ScoreFigures figures;
    std::string_view line;
  };
  const std::vector<Step> steps{
      {{}, {8, 18, 0, 4, 3, 0}, "8 of 18 points · have to 0 of 4 done · must not 0 of 3 broken"},
      {{{Side::HaveTo, 0}},
       {12, 18, 1, 4, 3, 0},
       "12 of 18 points · have to 1 of 4 done · must not 0 of 3 broken"},
      {{{Side::HaveTo, 2}, {Side::MustNot, 2}},
       {11, 18, 2, 4, 2, 1},
       "11 of 18 points · have to 2 of 4 done · must not 1 of 3 broken"},
      {{{Side::HaveTo, 1}, {Side::HaveTo, 3}, {Side::MustNot, 0}, {Side::MustNot, 1}},
       {10, 18, 4, 4, 0, 3},
       "10 of 18 points · have to 4 of 4 done · must not 3 of 3 broken"},
  };
  for (const Step& step : steps) {
    for (const LineRef& mark : step.marks) {
      runs.ToggleMark(mark);
    }
    EXPECT_EQ(runs.Score(), step.figures) << step.line;
    EXPECT_EQ(runs.ScoreLine(), step.line);
  }
  // The earlier set keeps its points in the list and in its export.
  Deal(Game::CrusaderKings2, 1);
  ASSERT_EQ(runs.History().size(), 1U);
  EXPECT_TRUE(runs.HistoryText(0).ends_with(" · Level 7 · 10 of 18 points")) << runs.HistoryText(0);
  EXPECT_NE(runs.ExportJson(0).find(R"("total":18,"earned":10,)"), std::string::npos);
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
  const std::optional<ParseFailure> newer = restarted.Load("challenges-runs 5\nanything\n");
  ASSERT_TRUE(newer.has_value());
  EXPECT_EQ(newer->kind, ParseFailure::Kind::Newer);
  EXPECT_EQ(restarted.Load("garbage")->kind, ParseFailure::Kind::Corrupt);
  EXPECT_EQ(restarted.State(), state);
  EXPECT_EQ(restarted.Revision(), revision);

  // With keeping off, the text holds the settings and nothing else.
  runs.SetKeep(false);
  EXPECT_EQ(runs.Text(),
            "challenges-runs 3\nsettings MnBWarband 4 off\nexclude TheSims3 Read books\noption "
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

TEST_F(RunsTest, EveryEntryOfAGameCanBeLeftOutAndMoreTextsAreRefusedWithTheirCount) {
  const auto crowded = testing::CrowdedPack();
  ASSERT_NE(crowded, nullptr);
  runs.SetPacks({crowded});
  constexpr std::string_view Many = "crowded/many";
  ASSERT_TRUE(runs.SelectGame(Many));
  // Every entry unticked, as the lists show them.
  std::vector<std::string> every;
  for (const display::BrowserGroup& group : runs.Browser().Groups({}, "")) {
    for (const display::BrowserEntry& entry : group.entries) {
      every.push_back(entry.text);
    }
  }
  ASSERT_EQ(every.size(), 8000U);
  const ExclusionsResult all = runs.SetExclusions(Many, every);
  EXPECT_TRUE(all.applied) << all.reason;
  EXPECT_EQ(all.reason, "");
  EXPECT_EQ(runs.LeftOutText(), "8000 left out");
  for (const display::BrowserGroup& group : runs.Browser().Groups(runs.Exclusions(Many), "")) {
    for (const display::BrowserEntry& entry : group.entries) {
      ASSERT_TRUE(entry.leftOut) << entry.text;
    }
  }
  // They are stored, and the next start reads them back.
  Runs restarted(random, Bank::Get(random, log), clock);
  restarted.SetPacks({crowded});
  EXPECT_EQ(restarted.Load(runs.Text()), std::nullopt);
  EXPECT_EQ(restarted.Exclusions(Many), every);

  // One text more than any game has entries (one an earlier version had, say) is refused, and
  // the reason gives both figures; nothing changes.
  const std::uint64_t revision = runs.Revision();
  std::vector<std::string> oneMore = every;
  oneMore.emplace_back("An entry of an earlier version");
  const ExclusionsResult refused = runs.SetExclusions(Many, oneMore);
  EXPECT_FALSE(refused.applied);
  EXPECT_EQ(refused.reason,
            "Not left out: a game can leave out at most 8000 entries, and these are 8001.");
  EXPECT_EQ(runs.Exclusions(Many), every);
  EXPECT_EQ(runs.Revision(), revision);
  EXPECT_EQ(runs.SetExclusions(Game::TheSims3, oneMore).reason, refused.reason);
  EXPECT_EQ(runs.SetExclusions(static_cast<Game>(9), {}).reason, "No game has the code 9.");
  EXPECT_EQ(runs.SetExclusions("Sims", {}).reason, "No game has the key \u201cSims\u201d.");
}

TEST_F(RunsTest, AChangeTheNextStartCouldNotReadIsRefusedWithTheBytesItWouldTake) {
  Deal(Game::TheSims3, 7);
  // Games of packs not loaded now, each with every text it may leave out at the longest a pack
  // may write them: the stored text outgrows what the next start reads after a few.
  const auto textsOf = [](std::size_t game) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < RunsText::MaxExclusions; ++i) {
      std::string text = std::to_string(game);
      text += '.';
      text += std::to_string(i);
      text.resize(packs::PackLimits{}.longestText, 'x');
      texts.push_back(std::move(text));
    }
    return texts;
  };
  const auto keyOf = [](std::size_t game) {
    std::string gameId = std::to_string(game);
    gameId.resize(packs::PackLimits{}.longestName, 'g');
    return PackGameKey(std::string(packs::PackLimits{}.longestName, 'p'), gameId);
  };
  std::size_t game = 0;
  std::size_t stored = 0;
  ExclusionsResult result;
  for (; game < 10; ++game) {
    const std::vector<std::string> texts = textsOf(game);
    stored = runs.Text().size() + RunsText::ExclusionBytes(keyOf(game), texts);
    result = runs.SetExclusions(keyOf(game), texts);
    if (!result) {
      break;
    }
    EXPECT_LE(stored, RunsText::MaxBytes);
    EXPECT_EQ(runs.Text().size(), stored);
  }
  // One game left out whole at the longest texts and names fits, with room for the runs; a second
  // does not.
  ASSERT_EQ(game, 1U);
  ASSERT_FALSE(result.applied);
  EXPECT_GT(stored, RunsText::MaxBytes);
  EXPECT_EQ(result.reason, "Not left out: the stored runs would take " + std::to_string(stored) +
                               " bytes, more than the 4194304 they can.");
  EXPECT_TRUE(runs.Exclusions(keyOf(game)).empty());
  Runs restarted(random, Bank::Get(random, log), clock);
  EXPECT_EQ(restarted.Load(runs.Text()), std::nullopt);
  EXPECT_EQ(restarted.State(), runs.State());
  // A change that takes texts out is always taken; so is one of the same size.
  std::vector<std::string> fewer = textsOf(0);
  fewer.pop_back();
  EXPECT_TRUE(runs.SetExclusions(keyOf(0), fewer));
  fewer.back().back() = 'y';
  EXPECT_TRUE(runs.SetExclusions(keyOf(0), fewer));
}

// --- Games of packs
// -------------------------------------------------------------------------------

constexpr std::string_view Stardew = "farm-life/stardew";
constexpr std::string_view Sequel = "farm-life/farm-sequel";

/// What undo and redo restore, the runs of pack games included.
auto AllRunsOf(const RunsState& state) {
  return std::tuple{state.runs, state.packRuns, state.history};
}

/// A model with the farm pack loaded, as a front end holds it after reading its shelf.
class PackRunsTest : public RunsTest {
 public:
  PackRunsTest() { runs.SetPacks({farm}); }

  /// Selects a pack game and level and deals a request of it.
  void DealPack(std::string_view key, std::int32_t level) {
    ASSERT_TRUE(runs.SelectGame(key));
    runs.SelectLevel(level);
    ASSERT_TRUE(runs.Generate());
  }

  std::shared_ptr<const packs::Pack> farm = testing::FarmPack();
  /// A share code a case keeps for later.
  std::string code;
};

TEST_F(PackRunsTest, TheGameListHoldsThePackGamesAndEachGameKeepsItsRun) {
  ASSERT_TRUE(runs.SetExclusions(Stardew, {"Fish"}));
  const std::vector<GameChoice> games = runs.Games();
  ASSERT_EQ(games.size(), Bank::GameNames.size() + 2);
  EXPECT_EQ(games[0], (GameChoice{"TheSims3", "The Sims 3", "", "", true}));
  EXPECT_EQ(games[8], (GameChoice{"farm-life/stardew", "Stardew Valley", "Farm life 1.0",
                                  "1 left out", false}));
  EXPECT_EQ(games[9].title, "The farm game's sequel");

  Deal(Game::CrusaderKings2, 4);
  const sets::ChallengeSet kings = Set();
  DealPack(Stardew, 3);
  EXPECT_TRUE(runs.PackGameSelected());
  EXPECT_EQ(runs.SelectedGame(), Stardew);
  ASSERT_TRUE(Set().pack.has_value());
  EXPECT_EQ(Set().pack->pack, "farm-life");
  EXPECT_EQ(Set().level, 3);
  EXPECT_EQ(sets::ScoreOf(Set()).total, runs.Score().total);
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (const LineView& line : runs.Lines(side)) {
      EXPECT_NE(line.text, "Fish") << "left out";
      EXPECT_FALSE(line.text.empty());
    }
  }
  EXPECT_TRUE(runs.PlainText().starts_with("HAVE TO:\n")) << runs.PlainText();
  const sets::ChallengeSet stardew = Set();

  // Switching keeps each game's run; a key of no game changes nothing.
  EXPECT_FALSE(runs.SelectGame("farm-life/corn"));
  EXPECT_FALSE(runs.SelectGame("farm-life"));
  runs.SelectGame(Game::CrusaderKings2);
  EXPECT_FALSE(runs.PackGameSelected());
  EXPECT_EQ(Set(), kings);
  ASSERT_TRUE(runs.SelectGame(Stardew));
  EXPECT_EQ(Set(), stardew);
  EXPECT_TRUE(runs.Games()[8].selected);

  // A game with messages shows them and scores nothing.
  DealPack(Sequel, 5);
  EXPECT_EQ(runs.PlainText(),
            "Please, choose another game\n\nChallenges for this one are still being written");
  EXPECT_EQ(runs.MarkdownText(), runs.PlainText());
  EXPECT_EQ(runs.ScoreLine(), "");
  EXPECT_TRUE(runs.Browser().Empty());
  EXPECT_EQ(runs.Announcement(),
            "Please, choose another game. Challenges for this one are still being written.");
}

TEST_F(PackRunsTest, EachSideIsItsHeadingOrAMessageAndItsLines) {
  struct Case {
    std::string_view game;
    std::int32_t level;
    bool message;
    std::string_view haveTo;
    std::string_view mustNot;
  };
  const std::vector<Case> cases{
      {"TheSims3", 7, false, "HAVE TO:", "MUST NOT:"},
      {Stardew, 3, false, "HAVE TO:", "MUST NOT:"},
      {"Spore", 2, true, "", ""},
      {Sequel, 5, true, "Please, choose another game",
       "Challenges for this one are still being written"},
  };
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const SideView none = runs.ViewOf(side);
    EXPECT_TRUE(none.heading.empty());
    EXPECT_FALSE(none.message);
    EXPECT_TRUE(none.lines.empty());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    if (c.game == "TheSims3" || c.game == "Spore") {
      ASSERT_TRUE(runs.SelectGame(c.game));
      Deal(c.game == "Spore" ? Game::Spore : Game::TheSims3, c.level);
    } else {
      DealPack(c.game, c.level);
    }
    for (const Side side : {Side::HaveTo, Side::MustNot}) {
      const SideView view = runs.ViewOf(side);
      EXPECT_EQ(view.message, c.message);
      const std::string_view expected = side == Side::HaveTo ? c.haveTo : c.mustNot;
      if (!expected.empty()) {
        EXPECT_EQ(view.heading, expected);
      }
      // The label text is the heading, then a line for each line of the side: nothing a front end
      // would cut from it is missing from the view.
      std::string text = view.heading;
      const std::vector<LineView> lines = runs.Lines(side);
      ASSERT_EQ(view.lines.size(), lines.size());
      for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(view.lines[i].text, lines[i].text);
        EXPECT_EQ(view.lines[i].tier, lines[i].tier);
        text += "\n" + lines[i].text;
      }
      EXPECT_EQ(text, runs.SideText(side));
      EXPECT_EQ(view.lines.empty(), c.message);
    }
  }
}

TEST_F(PackRunsTest, EveryChangeToAPackRunWorksAndIsUndone) {
  struct Case {
    const char* name;
    std::function<void(PackRunsTest&)> change;
    std::function<void(PackRunsTest&)> prepare = [](PackRunsTest&) {};
  };
  const std::vector<Case> cases{
      {"generate", [](PackRunsTest& t) { ASSERT_TRUE(t.runs.Generate()); }},
      {"daily", [](PackRunsTest& t) { t.runs.Daily(SomeDay); }},
      {"open its own code again after a mark",
       [](PackRunsTest& t) {
         ASSERT_TRUE(t.runs.OpenCode(t.code).opened);
         EXPECT_FALSE(t.Set().haveTo[0].marked);
       },
       [](PackRunsTest& t) {
         t.code = t.runs.ShareCode();
         t.runs.ToggleMark({Side::HaveTo, 0});
       }},
      {"open from the history", [](PackRunsTest& t) { ASSERT_TRUE(t.runs.Open(0)); }},
      {"reroll",
       [](PackRunsTest& t) {
         ASSERT_TRUE(t.runs.Reroll({Side::HaveTo, 0}).changed);
       }},
      {"keep",
       [](PackRunsTest& t) {
         ASSERT_TRUE(t.runs.TogglePin({Side::MustNot, 0}));
       }},
      {"deal the rest", [](PackRunsTest& t) { ASSERT_TRUE(t.runs.DealRest().changed); },
       [](PackRunsTest& t) {
         t.runs.TogglePin({Side::HaveTo, 0});
       }},
      {"mark",
       [](PackRunsTest& t) {
         ASSERT_TRUE(t.runs.ToggleMark({Side::MustNot, 0}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runs.Clear();
    Deal(Game::TheSims2, 3);
    DealPack(Stardew, 4);
    runs.ToggleMark({Side::HaveTo, 0});
    ASSERT_TRUE(runs.Generate());
    c.prepare(*this);
    const auto before = AllRunsOf(runs.State());
    c.change(*this);
    const auto after = AllRunsOf(runs.State());
    ASSERT_NE(after, before);
    EXPECT_TRUE(Set().pack.has_value());
    EXPECT_EQ(sets::EncodeShareCode(Set(), sets::GameCatalogue::OfPack(*farm, 0)),
              runs.ShareCode());
    ASSERT_TRUE(runs.Undo());
    EXPECT_EQ(AllRunsOf(runs.State()), before);
    ASSERT_TRUE(runs.Redo());
    EXPECT_EQ(AllRunsOf(runs.State()), after);
    // What the model holds is what it would store.
    Runs restarted(random, Bank::Get(random, log), clock);
    restarted.SetPacks({farm});
    ASSERT_EQ(restarted.Load(runs.Text()), std::nullopt);
    EXPECT_EQ(restarted.State(), runs.State());
  }
}

TEST_F(PackRunsTest, APackGameHasItsOwnOptionsAndTexts) {
  // Every easy have-to entry but "Plant a tree" left out, one of a kind on.
  ASSERT_TRUE(runs.SelectGame(Stardew));
  ASSERT_TRUE(runs.SetExclusions(
      Stardew, {"Catch 10 fish", "Grow {crops}", "Befriend a villager", "Cook a meal"}));
  runs.SetOneOfAKind(true);
  EXPECT_TRUE(runs.OneOfAKind());
  EXPECT_EQ(runs.LeftOutText(), "4 left out");
  runs.SelectLevel(0);
  EXPECT_EQ(runs.LevelWarnings(), std::vector<std::string>{});
  for (std::int32_t day = 1; day <= 10; ++day) {
    runs.SelectLevel(day % 8);
    runs.Daily({2026, 3, day});
    ASSERT_TRUE(runs.Generate());
    EXPECT_TRUE(Set().oneOfAKind);
    for (const LineView& line : runs.Lines(Side::HaveTo)) {
      EXPECT_TRUE(line.tier != 1 || line.text == "Plant a tree") << line.text;
    }
  }
  EXPECT_EQ(runs.Browser().Groups(runs.Exclusions(Stardew), "tree")[0].entries[0].text,
            "Plant a tree");
  runs.SelectGame(Game::TheSims3);
  EXPECT_FALSE(runs.OneOfAKind()) << "the built-in game keeps its own";

  // The texts of a set of a pack game name the game by its pack.
  ASSERT_TRUE(runs.SelectGame(Stardew));
  runs.SelectLevel(2);
  ASSERT_TRUE(runs.Generate());
  const sets::Score earlier = sets::ScoreOf(runs.History()[0].set);
  EXPECT_EQ(runs.HistoryText(0).substr(16), " · Stardew Valley · Level " +
                                                std::to_string(runs.History()[0].set.level) +
                                                " · " + std::to_string(earlier.earned) + " of " +
                                                std::to_string(earlier.total) + " points");
  EXPECT_TRUE(runs.ExportJson().starts_with(
      R"({"pack":"farm-life","packVersion":"1.0","game":"stardew","title":"Stardew Valley",)"
      R"("difficulty":2,"dealt":")"))
      << runs.ExportJson();
  EXPECT_EQ(runs.ExportName(), "challenges-stardew-2026-12-23.json");
  EXPECT_EQ(runs.ExportName(0), "challenges-stardew-2026-12-23.json");

  // A code of a pack that is not loaded opens nothing and says which pack it needs.
  const std::string shared = runs.ShareCode();
  Runs bare(random, Bank::Get(random, log), clock);
  const OpenResult opened = bare.OpenCode(shared);
  EXPECT_FALSE(opened.opened);
  EXPECT_EQ(opened.reason, std::get<sets::DecodeFailure>(sets::DecodeShareCode(shared)).message);
  EXPECT_EQ(bare.Current(), nullptr);
}

TEST_F(PackRunsTest, TheRunsOfAPackThatIsNotLoadedComeBackWithIt) {
  Deal(Game::TheSims3, 2);
  Deal(Game::TheSims3, 2);
  DealPack(Stardew, 3);
  runs.ToggleMark({Side::HaveTo, 0});
  runs.TogglePin({Side::MustNot, 0});
  ASSERT_TRUE(runs.Generate());  // the marked set goes into the history
  Deal(Game::Civilization6, 1);
  Deal(Game::Civilization6, 1);
  ASSERT_TRUE(runs.SetExclusions(Stardew, {"Fish"}));
  DealPack(Stardew, 3);
  runs.TogglePin({Side::HaveTo, 1});
  const RunsState held = runs.State();
  const std::string text = runs.Text();
  ASSERT_EQ(runs.History().size(), 4U);

  struct Case {
    const char* name;
    std::function<void(Runs&)> without;
    bool otherVersion = false;
  };
  const std::vector<Case> cases{
      {"stored, then read at a start without the pack",
       [&](Runs& model) { ASSERT_EQ(model.Load(text), std::nullopt); }},
      {"the pack removed while the model runs",
       [&](Runs& model) {
         model.SetPacks({farm});
         ASSERT_EQ(model.Load(text), std::nullopt);
         model.SetPacks({});
       }},
      {"another version of the pack loaded",
       [&](Runs& model) {
         model.SetPacks({testing::FarmPack("2.0")});
         ASSERT_EQ(model.Load(text), std::nullopt);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runs model(random, Bank::Get(random, log), clock);
    c.without(model);
    if (c.otherVersion) {
      // The game is there in the other version, without a run yet, with its options.
      EXPECT_EQ(model.SelectedGame(), Stardew);
      EXPECT_EQ(model.Current(), nullptr);
    } else {
      // Only the built-in games are shown: the last one chosen stands in for the pack game.
      EXPECT_FALSE(model.PackGameSelected());
      EXPECT_EQ(model.SelectedGame(), "Civilization6");
      EXPECT_EQ(model.Current()->set, held.runs[4]->set);
    }
    EXPECT_EQ(model.History().size(), 2U) << "the earlier sets of the pack are not shown";
    for (std::size_t i = 0; i < model.History().size(); ++i) {
      EXPECT_FALSE(model.History()[i].set.pack.has_value());
      EXPECT_FALSE(model.HistoryText(i).empty());
    }
    EXPECT_EQ(model.Exclusions(Stardew), std::vector<std::string>{"Fish"});
    // Nothing of it is lost in storing, nor by a change to the other games.
    EXPECT_EQ(model.Text(), text);
    model.SelectLevel(5);
    ASSERT_TRUE(model.Delete(1));
    Runs again(random, Bank::Get(random, log), clock);
    ASSERT_EQ(again.Load(model.Text()), std::nullopt);

    // With the pack back, everything is as it was, but the earlier set deleted meanwhile; the
    // game of the pack is selected again, as nothing else was chosen.
    model.SetPacks({farm});
    EXPECT_EQ(model.State().packRuns, held.packRuns);
    EXPECT_EQ(model.History().size(), 3U);
    EXPECT_EQ(model.SelectedGame(), Stardew);
    EXPECT_EQ(model.Current()->set, held.packRuns.at(std::string{Stardew}).set);
    again.SetPacks({farm});
    EXPECT_EQ(again.State(), model.State());
  }
  // The selection comes back with the pack when nothing else was chosen meanwhile.
  Runs restarted(random, Bank::Get(random, log), clock);
  ASSERT_EQ(restarted.Load(text), std::nullopt);
  restarted.SetPacks({farm});
  EXPECT_EQ(restarted.SelectedGame(), Stardew);
  EXPECT_EQ(restarted.State(), held);
}

// A front end that reads the runs before its packs and their earlier sets, and hands the model the
// packs after (FinishLoad): the runs end as reading everything first leaves them, and a text that
// does not read in full with the packs is refused with the failure that reading it so gives, the
// model then as a new one.
TEST_F(PackRunsTest, PacksTakenUpAfterTheRunsEndAsPacksReadFirst) {
  Deal(Game::TheSims3, 2);
  Deal(Game::TheSims3, 2);
  DealPack(Stardew, 3);
  runs.TogglePin({Side::HaveTo, 0});
  ASSERT_TRUE(runs.Generate());
  Deal(Game::Civilization6, 1);
  const std::string text = runs.Text();
  const std::size_t packRun = text.find(" farm-life:");
  ASSERT_NE(packRun, std::string::npos);
  const std::size_t recordStart = text.rfind('\n', packRun) + 1;
  const std::string packRecord =
      text.substr(recordStart, text.find('\n', packRun) - recordStart + 1);
  ASSERT_TRUE(packRecord.starts_with("run ")) << packRecord;
  // An earlier set of a built-in game whose code no longer reads.
  std::string damaged = text;
  std::size_t earlier = damaged.find("\nhistory ");
  while (earlier != std::string::npos &&
         damaged.substr(earlier, damaged.find('\n', earlier + 1) - earlier).find("farm-life:") !=
             std::string::npos) {
    earlier = damaged.find("\nhistory ", earlier + 1);
  }
  ASSERT_NE(earlier, std::string::npos);
  const std::size_t codeEnd = damaged.find('\n', earlier + 1);
  damaged[codeEnd - 2] = damaged[codeEnd - 2] == 'Z' ? 'Y' : 'Z';

  struct Case {
    const char* name;
    std::string text;
    std::vector<std::shared_ptr<const packs::Pack>> packs;
    bool fails = false;
  };
  const std::vector<Case> cases{
      {"as stored", text, {farm}},
      {"another version of the pack", text, {testing::FarmPack("2.0")}},
      {"no pack", text, {}},
      {"a second run of the pack's game", text + packRecord, {farm}, true},
      {"the same, the pack in another version", text + packRecord, {testing::FarmPack("2.0")}},
      {"an earlier set that does not read", damaged, {farm}, true},
      {"the same without the pack", damaged, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runs first(random, Bank::Get(random, log), clock);
    first.SetPacks(c.packs);
    const std::optional<ParseFailure> failure = first.Load(c.text);
    ASSERT_EQ(failure.has_value(), c.fails);

    // Read before the packs, with the earlier sets left unread, the text reads; so it is written.
    Runs late(random, Bank::Get(random, log), clock);
    ASSERT_EQ(late.Load(c.text, true), std::nullopt);
    EXPECT_TRUE(late.History().empty());
    if (!c.fails) {
      EXPECT_EQ(late.Text(), first.Text());
    }
    late.SetPacks(c.packs);
    const std::uint64_t before = late.Revision();
    EXPECT_EQ(late.FinishLoad(c.text), failure);
    EXPECT_EQ(late.State(), first.State());
    EXPECT_EQ(late.SelectedGame(), first.SelectedGame());
    EXPECT_EQ(late.Text(), first.Text());
    if (c.fails) {
      EXPECT_EQ(late.State(), RunsState{});
      EXPECT_EQ(late.Current(), nullptr);
      EXPECT_TRUE(late.History().empty());
      EXPECT_GT(late.Revision(), before);
    } else {
      EXPECT_EQ(late.Revision(), before) << "nothing to read again";
    }
  }
}

TEST_F(PackRunsTest, ATextThatFailsWithItsEarlierSetsLeftForLaterFailsAsReadAtOnce) {
  // Two lines that do not read: an earlier set whose code is cut short (line 8), then options
  // of no game that reads (line 9). Read at once, the first names the failure; read with the
  // earlier sets left for later, it must be the same failure, not the second line's.
  const std::string text =
      "challenges-runs 3\n"
      "settings TheSims3 3 on farm/crops\n"
      "option farm/crops one-of-a-kind\n"
      "exclude farm/crops Dig\n"
      "run 2026-12-23T00:01:02Z 2WEE-4K20-0 -\n"
      "run 2026-12-23T00:01:02Z farm:XD0G-5J1W-N6RR-31Z6-E7KX-8AC -\n"
      "run 2026-12-23T00:01:02Z farm:RD8R-R31Z-6E7K-X8AC -\n"
      "history 2026-12-23T00:01:02Z farm:ind\n"
      "exclude farm/cE-7KX8-AC\n";
  Runs first(random, Bank::Get(random, log), clock);
  const std::optional<ParseFailure> atOnce = first.Load(text);
  ASSERT_TRUE(atOnce.has_value());
  EXPECT_TRUE(atOnce->message.starts_with("line 8: ")) << atOnce->message;
  Runs late(random, Bank::Get(random, log), clock);
  EXPECT_EQ(late.Load(text, true), atOnce);
  EXPECT_EQ(late.State(), RunsState{}) << "nothing read";
}

}  // namespace
}  // namespace challenges::runs
