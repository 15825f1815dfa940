// The run in the window: each line's mark, reroll and keep by pointer and by key, undo and redo,
// dealing the rest again, each game's own run, the earlier sets (open, delete, export), the share
// code and opening one, the Markdown copy and the daily set. The window only draws and calls the
// core, so each case checks what it shows against the core's model.

#include <QAccessible>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/bank.hpp"
#include "platform/log_sink.hpp"
#include "runs/runs.hpp"
#include "sets/challenge_set.hpp"
#include "sets/daily_set.hpp"
#include "sets/reroll.hpp"
#include "sets/share_code.hpp"
#include "window_rig.hpp"

using challenges::Bank;
using challenges::Side;
using challenges::gui::LineRow;
using challenges::runs::LineView;
using Game = Bank::Game;
using Rig = challenges::testing::WindowRig;

Q_DECLARE_METATYPE(Side)

namespace {

/// The texts of one side as the window shows them.
QStringList ShownTexts(const Rig& rig, Side side) {
  QStringList texts;
  for (const LineRow* row : rig.List(side).Rows()) {
    texts << row->Text().text();
  }
  return texts;
}

/// True when the rows show the model's lines: texts, marks, pins and accessible names.
bool ShowsTheModel(const Rig& rig) {
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const std::vector<LineView> lines = rig.Model().Lines(side);
    const auto& rows = rig.List(side).Rows();
    if (rows.size() != lines.size()) {
      return false;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const LineRow& row = *rows[i];
      const QString text = QString::fromStdString(lines[i].text);
      const bool struck = side == Side::MustNot && lines[i].marked;
      const QString mark =
          side == Side::HaveTo ? QStringLiteral("Done: ") : QStringLiteral("Broken: ");
      if (row.Text().text() != text || row.Mark().isChecked() != lines[i].marked ||
          row.Keep().isChecked() != lines[i].pinned || row.Text().font().strikeOut() != struck ||
          row.Mark().accessibleName() != mark + text ||
          row.Reroll().accessibleName() != QStringLiteral("Reroll: ") + text ||
          row.Keep().accessibleName() != QStringLiteral("Keep: ") + text) {
        return false;
      }
    }
  }
  return rig.Score().text() == QString::fromStdString(rig.Model().ScoreLine()) &&
         rig.Code().text() == QString::fromStdString(rig.Model().ShareCode());
}

/// The open dialog of the given object name, once it is there.
template <class Dialog>
Dialog* Opened(const Rig& rig, const char* name) {
  Dialog* found = nullptr;
  const auto find = [&] {
    found = rig.window->findChild<Dialog*>(QString::fromLatin1(name));
    return found != nullptr && found->isVisible();
  };
  return QTest::qWaitFor(find) ? found : nullptr;
}

}  // namespace

class WindowRunsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void lineActions_data();
  void lineActions();
  void upAndDownMoveBetweenLines();
  void rerollSaysWhyWhenNothingElseFits();
  void undoAndRedo_data();
  void undoAndRedo();
  void dealTheRestKeepsTheKeptLines();
  void eachGameHasItsOwnRun();
  void earlierSetsOpenDeleteAndExport();
  void shareCodeFollowsTheRunAndOpens();
  void copyAsMarkdownGivesTheChecklist();
  void dailySetIsTheCoresDaily();
  void changesAreToldToAScreenReader_data();
  void changesAreToldToAScreenReader();
};

void WindowRunsTest::lineActions_data() {
  QTest::addColumn<Side>("side");
  QTest::addColumn<QString>("action");
  QTest::addColumn<QString>("how");
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const char* name = side == Side::HaveTo ? "have to" : "must not";
    QTest::addRow("%s: mark, click on the box", name) << side << "mark"
                                                      << "box";
    QTest::addRow("%s: mark, click on the text", name) << side << "mark"
                                                       << "text";
    QTest::addRow("%s: mark, Space on the box", name) << side << "mark"
                                                      << "Space";
    QTest::addRow("%s: mark, Space on Reroll", name) << side << "mark"
                                                     << "Space on Reroll";
    QTest::addRow("%s: reroll, click", name) << side << "reroll"
                                             << "click";
    QTest::addRow("%s: reroll, R", name) << side << "reroll"
                                         << "R";
    QTest::addRow("%s: keep, click", name) << side << "keep"
                                           << "click";
    QTest::addRow("%s: keep, K", name) << side << "keep"
                                       << "K";
  }
}

// Each action on the second line of a level-7 set, by pointer and by key: the model changes as
// the action says, the rows show the model (a broken must-not line struck through), the focus
// stays on the line, and doing it again takes it back where the action is a toggle.
void WindowRunsTest::lineActions() {
  QFETCH(Side, side);
  QFETCH(QString, action);
  QFETCH(QString, how);
  const Rig rig(31);
  QVERIFY(rig.active);
  rig.Select(Game::CrusaderKings2, 7);
  rig.ClickGenerate();
  QVERIFY(rig.Model().Lines(side).size() >= 2);
  const std::vector<LineView> before = rig.Model().Lines(side);
  LineRow& row = rig.Row(side, 1);
  QVERIFY(ShowsTheModel(rig));

  const auto act = [&] {
    if (how == "box") {
      rig.Click(row.Mark());
    } else if (how == "text") {
      QTest::mouseClick(&row.Text(), Qt::LeftButton);
    } else if (how == "Space") {
      row.Mark().setFocus(Qt::TabFocusReason);
      QTest::keyClick(&row.Mark(), Qt::Key_Space);
    } else if (how == "Space on Reroll") {
      row.Reroll().setFocus(Qt::TabFocusReason);
      QTest::keyClick(&row.Reroll(), Qt::Key_Space);
    } else if (how == "click") {
      rig.Click(action == "reroll" ? row.Reroll() : row.Keep());
    } else {
      QWidget& on = how == "R" ? static_cast<QWidget&>(row.Mark()) : row.Keep();
      on.setFocus(Qt::TabFocusReason);
      QTest::keyClick(&on, how == "R" ? Qt::Key_R : Qt::Key_K);
    }
  };
  act();
  const std::vector<LineView> after = rig.Model().Lines(side);
  QCOMPARE(after.size(), before.size());
  const bool rerolled = action == "reroll";
  QCOMPARE(after[1].marked, action == "mark");
  QCOMPARE(after[1].pinned, action == "keep");
  QCOMPARE(after[1].text != before[1].text, rerolled);
  QCOMPARE(after[1].tier, before[1].tier);
  QCOMPARE(rig.Status().text().startsWith(QStringLiteral("Rerolled: ")), rerolled);
  // Only the line acted on changed.
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i != 1) {
      QCOMPARE(after[i].text, before[i].text);
      QCOMPARE(after[i].marked, before[i].marked);
    }
  }
  QVERIFY(ShowsTheModel(rig));
  QVERIFY(rig.Button("undoButton").isEnabled());
  if (how != "click" && how != "box" && how != "text") {
    QVERIFY(row.isAncestorOf(QApplication::focusWidget()));
  }
  if (action != "reroll") {
    act();
    QCOMPARE(rig.Model().Lines(side)[1].marked, before[1].marked);
    QCOMPARE(rig.Model().Lines(side)[1].pinned, before[1].pinned);
    QVERIFY(ShowsTheModel(rig));
  }
}

// Up and Down on a line go to the same control of the line above or below, across no pane.
void WindowRunsTest::upAndDownMoveBetweenLines() {
  const Rig rig(32);
  rig.Select(Game::TheSims3, 7);
  rig.ClickGenerate();
  QVERIFY(rig.HaveTo().Rows().size() >= 2);
  rig.Row(Side::HaveTo, 0).Reroll().setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QCOMPARE(QApplication::focusWidget(), &rig.Row(Side::HaveTo, 1).Reroll());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QCOMPARE(QApplication::focusWidget(), &rig.Row(Side::HaveTo, 0).Reroll());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QCOMPARE(QApplication::focusWidget(), &rig.Row(Side::HaveTo, 0).Reroll());
}

// A line for which nothing else fits (every other challenge of its tier already in the set, or
// clashing with it) cannot be rerolled: the window shows the core's reason and the line stays.
// The set is built so: The Sims 3's insane must-not row is "Characters die", "Have dates", "Go to
// work" and "Read books"; the set holds two of these texts before its last must-not line, the one
// rerolled, and its have-to line "Master the Athletic job" keeps "Go to work" out.
void WindowRunsTest::rerollSaysWhyWhenNothingElseFits() {
  const challenges::sets::ChallengeSet set{
      Game::TheSims3,
      3,
      {{3, 2, 0, false}},
      {{3, 5, -1, false}, {2, 14, -1, true}, {4, 0, -1, true}}};
  const Rig rig(40);
  QVERIFY(rig.active);
  rig.Click(rig.Button("openCodeButton"));
  auto* dialog = Opened<QDialog>(rig, "openCodeDialog");
  QVERIFY(dialog != nullptr);
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("codeEdit"));
  edit->setText(QString::fromStdString(challenges::sets::EncodeShareCode(set)));
  QTest::keyClick(edit, Qt::Key_Return);
  QTRY_VERIFY(!dialog->isVisible());
  QCOMPARE(rig.Model().Current()->set, set);

  challenges::platform::NullLog log;
  challenges::sets::ChallengeSet rerolled = set;
  const challenges::sets::RerollOutcome expected = challenges::sets::Reroll(
      rerolled, Side::MustNot, 2, *rig.random, Bank::Get(*rig.random, log));
  QVERIFY(!expected.changed);
  QVERIFY(!expected.reason.empty());
  const QString shown = rig.Shown();
  QCheckBox& mark = rig.Row(Side::MustNot, 2).Mark();
  mark.setFocus(Qt::TabFocusReason);
  QTest::keyClick(&mark, Qt::Key_R);
  QCOMPARE(rig.Status().text(), QString::fromStdString(expected.reason));
  QVERIFY(rig.Status().isVisible());
  QCOMPARE(rig.Shown(), shown);
  QCOMPARE(rig.Model().Current()->set, set);
  QVERIFY(ShowsTheModel(rig));
}

void WindowRunsTest::undoAndRedo_data() {
  QTest::addColumn<bool>("keys");
  QTest::newRow("buttons") << false;
  QTest::newRow("Ctrl+Z and Ctrl+Shift+Z") << true;
}

// Generate, a mark, a reroll and dealing the rest are each one step back and forth, and undoing a
// Generate brings back the set it replaced and takes it out of the earlier sets.
void WindowRunsTest::undoAndRedo() {
  QFETCH(bool, keys);
  const Rig rig(33);
  QVERIFY(rig.active);
  rig.Select(Game::MnBWarband, 6);
  rig.ClickGenerate();
  QStringList shown{rig.Shown()};
  QList<int> earlier{static_cast<int>(rig.Model().History().size())};
  QStringList codes{rig.Code().text()};
  const auto record = [&] {
    shown << rig.Shown();
    earlier << static_cast<int>(rig.Model().History().size());
    codes << rig.Code().text();
  };
  rig.ClickGenerate();
  record();
  rig.Click(rig.Row(Side::HaveTo, 0).Mark());
  record();
  rig.Click(rig.Row(Side::MustNot, 0).Reroll());
  record();
  rig.Click(rig.Row(Side::HaveTo, 0).Keep());
  record();
  rig.Click(rig.Button("dealRestButton"));
  record();
  QCOMPARE(earlier.at(1), earlier.at(0) + 1);

  const auto undo = [&] {
    if (keys) {
      QTest::keyClick(rig.window.get(), Qt::Key_Z, Qt::ControlModifier);
    } else {
      rig.Click(rig.Button("undoButton"));
    }
  };
  const auto redo = [&] {
    if (keys) {
      QTest::keyClick(rig.window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
      rig.Click(rig.Button("redoButton"));
    }
  };
  for (qsizetype step = shown.size() - 2; step >= 0; --step) {
    undo();
    QCOMPARE(rig.Code().text(), codes.at(step));
    QCOMPARE(rig.Model().History().size(), static_cast<std::size_t>(earlier.at(step)));
    QVERIFY(ShowsTheModel(rig));
  }
  QCOMPARE(rig.Shown(), shown.first());
  // The first set of the run was the first step: nothing is left to undo.
  undo();
  QVERIFY(rig.Model().Current() == nullptr);
  QVERIFY(!rig.Button("undoButton").isEnabled());
  redo();
  for (qsizetype step = 1; step < shown.size(); ++step) {
    redo();
    QCOMPARE(rig.Code().text(), codes.at(step));
    QVERIFY(ShowsTheModel(rig));
  }
  QCOMPARE(rig.Shown(), shown.last());
  QVERIFY(!rig.Button("redoButton").isEnabled());
  QVERIFY(rig.Button("undoButton").toolTip().contains(QStringLiteral("Ctrl+Z")));
}

// Kept lines stay, still kept, when the rest is dealt again; the others are dealt anew.
// Changing the game or the level lets every kept line go.
void WindowRunsTest::dealTheRestKeepsTheKeptLines() {
  const Rig rig(34);
  rig.Select(Game::TheSims2, 7);
  rig.ClickGenerate();
  QVERIFY(rig.HaveTo().Rows().size() >= 3);
  rig.Click(rig.Row(Side::HaveTo, 0).Keep());
  rig.Row(Side::HaveTo, 2).Mark().setFocus(Qt::TabFocusReason);
  QTest::keyClick(&rig.Row(Side::HaveTo, 2).Mark(), Qt::Key_K);
  const QStringList before = ShownTexts(rig, Side::HaveTo);
  const QStringList mustNotBefore = ShownTexts(rig, Side::MustNot);
  QVERIFY(rig.Row(Side::HaveTo, 0).Keep().isChecked());
  QVERIFY(rig.Row(Side::HaveTo, 2).Keep().isChecked());
  rig.Click(rig.Button("dealRestButton"));
  const QStringList after = ShownTexts(rig, Side::HaveTo);
  QStringList kept;
  for (const LineRow* row : rig.HaveTo().Rows()) {
    if (row->Keep().isChecked()) {
      kept << row->Text().text();
    }
  }
  QCOMPARE(kept, (QStringList{before.at(0), before.at(2)}));
  QVERIFY(after != before || ShownTexts(rig, Side::MustNot) != mustNotBefore);
  QVERIFY(!rig.Status().text().isEmpty());
  QVERIFY(ShowsTheModel(rig));

  rig.Levels().setCurrentIndex(6);
  for (const LineRow* row : rig.HaveTo().Rows()) {
    QVERIFY(!row->Keep().isChecked());
  }
  QCOMPARE(ShownTexts(rig, Side::HaveTo), after);
}

// Switching the game shows that game's run, with its marks, and the level it was dealt at.
void WindowRunsTest::eachGameHasItsOwnRun() {
  const Rig rig(35);
  rig.Select(Game::Civilization6, 5);
  rig.ClickGenerate();
  rig.Click(rig.Row(Side::MustNot, 0).Mark());
  const QString civilization = rig.Shown();
  rig.Select(Game::ProjectZomboid, 2);
  QVERIFY(rig.HaveTo().Rows().empty());
  QVERIFY(rig.HaveTo().Heading().text().contains(QStringLiteral("Generate")));
  QVERIFY(rig.Code().text().isEmpty());
  rig.ClickGenerate();
  const QString zomboid = rig.Shown();
  rig.Games().setCurrentIndex(static_cast<int>(Game::Civilization6));
  QCOMPARE(rig.Shown(), civilization);
  QVERIFY(rig.Row(Side::MustNot, 0).Mark().isChecked());
  rig.Games().setCurrentIndex(static_cast<int>(Game::ProjectZomboid));
  QCOMPARE(rig.Shown(), zomboid);
  // Opening a code of another game shows that game's run with the code's level.
  QVERIFY(ShowsTheModel(rig));
}

// The earlier sets, newest first, each with its date, game, level and score: one opens again as
// its game's run, one is deleted, one is exported as the core's JSON.
void WindowRunsTest::earlierSetsOpenDeleteAndExport() {
  const Rig rig(36);
  rig.Select(Game::TheSims3, 3);
  rig.ClickGenerate();
  rig.Click(rig.Row(Side::HaveTo, 0).Mark());
  const QString first = rig.Shown();
  const QString firstCode = rig.Code().text();
  rig.ClickGenerate();
  rig.ClickGenerate();
  const QString third = rig.Shown();
  rig.Select(Game::MadGamesTycoon, 1);
  rig.ClickGenerate();
  rig.ClickGenerate();
  QCOMPARE(rig.Model().History().size(), std::size_t{3});

  rig.Click(rig.Button("historyButton"));
  auto* dialog = Opened<QDialog>(rig, "historyDialog");
  QVERIFY(dialog != nullptr);
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  auto* list = dialog->findChild<QListWidget*>(QStringLiteral("historyList"));
  QCOMPARE(list->count(), 3);
  for (int i = 0; i < list->count(); ++i) {
    QCOMPARE(list->item(i)->text(),
             QString::fromStdString(rig.Model().HistoryText(static_cast<std::size_t>(i))));
  }
  QVERIFY(list->item(0)->text().contains(QStringLiteral("Mad Games Tycoon")));
  QVERIFY(list->item(0)->text().contains(QStringLiteral("2026-12-23 04:05")));
  QVERIFY(list->item(2)->text().contains(QStringLiteral("The Sims 3 · Level 3")));

  // Export the oldest: the core's JSON of it, in a file.
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("oldest.json"));
  list->setCurrentRow(2);
  rig.Click(*dialog->findChild<QPushButton*>(QStringLiteral("exportEntryButton")));
  auto* save = Opened<QFileDialog>(rig, "exportDialog");
  QVERIFY(save != nullptr);
  save->selectFile(path);
  QMetaObject::invokeMethod(save, "accept");
  QFile exported(path);
  QVERIFY(exported.open(QIODevice::ReadOnly));
  QCOMPARE(exported.readAll().toStdString(), rig.Model().ExportJson(2) + '\n');

  // Delete the middle one, by Delete on the list.
  dialog->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  list->setCurrentRow(1);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Delete);
  QCOMPARE(list->count(), 2);
  QCOMPARE(rig.Model().History().size(), std::size_t{2});

  // Open the oldest: The Sims 3's first set with its mark is the current run of The Sims 3
  // again; the set it replaces, the third, goes in at the front.
  list->setCurrentRow(1);
  rig.Click(*dialog->findChild<QPushButton*>(QStringLiteral("openEntryButton")));
  QCOMPARE(rig.Games().currentIndex(), static_cast<int>(Game::TheSims3));
  QCOMPARE(rig.Levels().currentIndex(), 3);
  QCOMPARE(rig.Shown(), first);
  QCOMPARE(rig.Code().text(), firstCode);
  QVERIFY(rig.Row(Side::HaveTo, 0).Mark().isChecked());
  QVERIFY(!dialog->isVisible());
  QCOMPARE(rig.Model().History().size(), std::size_t{2});
  QVERIFY(
      QString::fromStdString(rig.Model().HistoryText(0)).contains(QStringLiteral("The Sims 3")));
  QVERIFY(third != first);
  QVERIFY(ShowsTheModel(rig));
}

// The share code is the core's, marks included, selectable and copied whole; "Open code…" opens a
// pasted code, and a bad one gets the core's reason while the run stays as it was.
void WindowRunsTest::shareCodeFollowsTheRunAndOpens() {
  const Rig rig(37);
  rig.Select(Game::CrusaderKings2, 4);
  rig.ClickGenerate();
  const QString unmarked = rig.Code().text();
  QVERIFY(!unmarked.isEmpty());
  QVERIFY(rig.Code().isReadOnly());
  rig.Click(rig.Row(Side::HaveTo, 0).Mark());
  const QString marked = rig.Code().text();
  QVERIFY(marked != unmarked);
  QCOMPARE(marked, QString::fromStdString(rig.Model().ShareCode()));
  rig.Click(rig.Button("copyCodeButton"));
  QCOMPARE(QGuiApplication::clipboard()->text(), marked);
  const QString shown = rig.Shown();

  // A code of a set of another game, made by the core.
  const challenges::sets::ChallengeSet other =
      challenges::sets::Daily(Game::TheSims2, 2, challenges::sets::Date{2026, 1, 2});
  const QString otherCode = QString::fromStdString(challenges::sets::EncodeShareCode(other));

  rig.Click(rig.Button("openCodeButton"));
  auto* dialog = Opened<QDialog>(rig, "openCodeDialog");
  QVERIFY(dialog != nullptr);
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("codeEdit"));
  auto* reason = dialog->findChild<QLabel*>(QStringLiteral("reasonText"));
  QTest::keyClicks(edit, QStringLiteral("not a code"));
  QTest::keyClick(edit, Qt::Key_Return);
  QVERIFY(dialog->isVisible());
  QVERIFY(reason->isVisible());
  const auto decoded = challenges::sets::DecodeShareCode("not a code");
  QCOMPARE(reason->text(),
           QString::fromStdString(std::get<challenges::sets::DecodeFailure>(decoded).message));
  QCOMPARE(rig.Shown(), shown);
  QCOMPARE(rig.Code().text(), marked);

  edit->setText(otherCode.toLower());
  QTest::keyClick(edit, Qt::Key_Return);
  QTRY_VERIFY(!dialog->isVisible());
  QCOMPARE(rig.Games().currentIndex(), static_cast<int>(Game::TheSims2));
  QCOMPARE(rig.Levels().currentIndex(), 2);
  QCOMPARE(rig.Model().Current()->set, other);
  QCOMPARE(rig.Code().text(), otherCode);
  QVERIFY(ShowsTheModel(rig));
  // The run it left is still there.
  rig.Games().setCurrentIndex(static_cast<int>(Game::CrusaderKings2));
  QCOMPARE(rig.Shown(), shown);
}

// "Copy as Markdown" puts the core's checklist on the clipboard: a done have-to line ticked, a
// broken must-not line struck through; Copy keeps to the two plain texts.
void WindowRunsTest::copyAsMarkdownGivesTheChecklist() {
  const Rig rig(38);
  rig.Select(Game::TheSims3, 5);
  rig.ClickGenerate();
  rig.Click(rig.Row(Side::HaveTo, 0).Mark());
  rig.Click(rig.Row(Side::MustNot, 0).Mark());
  rig.Click(rig.Button("copyMarkdownButton"));
  const QString markdown = QGuiApplication::clipboard()->text();
  QCOMPARE(markdown, QString::fromStdString(rig.Model().MarkdownText()));
  QVERIFY(markdown.contains(QStringLiteral("- [x] ") + rig.Row(Side::HaveTo, 0).Text().text()));
  QVERIFY(markdown.contains(QStringLiteral("~~")));
  rig.Click(rig.Button("copyButton"));
  QCOMPARE(QGuiApplication::clipboard()->text(), rig.Shown());
  QCOMPARE(rig.Shown(), QString::fromStdString(rig.Model().PlainText()));
}

// "Daily set" deals the core's daily set of the day the window's clock tells (UTC) for the
// selected game and level: late on a leap day, the set of that day and no other.
void WindowRunsTest::dailySetIsTheCoresDaily() {
  Rig rig(39);
  rig.clock.now = {2028, 2, 29, 23, 59, 59};
  rig.Select(Game::MnBWarband, 4);
  rig.Click(rig.Button("dailyButton"));
  QVERIFY(rig.Model().Current() != nullptr);
  QCOMPARE(rig.Model().Current()->set,
           challenges::sets::Daily(Game::MnBWarband, 4, challenges::sets::Date{2028, 2, 29}));
  QVERIFY(rig.Model().Current()->set !=
          challenges::sets::Daily(Game::MnBWarband, 4, challenges::sets::Date{2028, 3, 1}));
  QVERIFY(ShowsTheModel(rig));
  QVERIFY(rig.Status().text().contains(QStringLiteral("Daily set of 2028-02-29")));
}

void WindowRunsTest::changesAreToldToAScreenReader_data() {
  QTest::addColumn<QString>("change");
  for (const char* change : {"generate", "spore", "daily", "deal the rest", "reroll", "open code",
                             "earlier set", "nothing to deal"}) {
    QTest::newRow(change) << QString::fromLatin1(change);
  }
}

// Each change that shows new lines tells a screen reader what it shows: the status line, shown,
// has for its name (which Qt reports as changed) the shown notice and the new lines (a reroll the
// line that went and the one that came, Spore its two messages), in the core's words, and no
// control's.
void WindowRunsTest::changesAreToldToAScreenReader() {
  QFETCH(QString, change);
  const Rig rig(43);
  rig.Select(change == "spore" ? Game::Spore : Game::CrusaderKings2, 7);
  if (change != "generate" && change != "spore") {
    rig.ClickGenerate();
  }
  if (change == "earlier set") {
    rig.ClickGenerate();
  }
  QStringList kept;
  if (change == "deal the rest") {
    rig.Click(rig.Row(Side::HaveTo, 0).Keep());
    kept << rig.Row(Side::HaveTo, 0).Text().text();
  } else if (change == "nothing to deal") {
    for (const Side side : {Side::HaveTo, Side::MustNot}) {
      for (const LineRow* row : rig.List(side).Rows()) {
        rig.Click(row->Keep());
      }
    }
  }
  const QString away = change == "reroll" ? rig.Row(Side::HaveTo, 0).Text().text() : QString();
  const challenges::sets::ChallengeSet coded =
      challenges::sets::Daily(Game::TheSims2, 5, challenges::sets::Date{2026, 1, 2});

  if (change == "generate" || change == "spore") {
    rig.ClickGenerate();
  } else if (change == "daily") {
    rig.Click(rig.Button("dailyButton"));
  } else if (change == "deal the rest" || change == "nothing to deal") {
    rig.Click(rig.Button("dealRestButton"));
  } else if (change == "reroll") {
    rig.Click(rig.Row(Side::HaveTo, 0).Reroll());
  } else if (change == "earlier set") {
    rig.Click(rig.Button("historyButton"));
    auto* dialog = Opened<QDialog>(rig, "historyDialog");
    QVERIFY(dialog != nullptr);
    dialog->findChild<QListWidget*>(QStringLiteral("historyList"))->setCurrentRow(0);
    rig.Click(*dialog->findChild<QPushButton*>(QStringLiteral("openEntryButton")));
    QVERIFY(!dialog->isVisible());
  } else {
    rig.Click(rig.Button("openCodeButton"));
    auto* dialog = Opened<QDialog>(rig, "openCodeDialog");
    QVERIFY(dialog != nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("codeEdit"))
        ->setText(QString::fromStdString(challenges::sets::EncodeShareCode(coded)));
    QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("codeEdit")), Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
  }

  QLabel& status = rig.Status();
  QVERIFY(status.isVisible());
  const QString heard = QAccessible::queryAccessibleInterface(&status)->text(QAccessible::Name);
  QVERIFY(heard.startsWith(status.text()));
  const challenges::runs::Runs& model = rig.Model();
  if (change == "spore") {
    QCOMPARE(status.text(), QString());
    QCOMPARE(heard, QStringLiteral(
                        "Please, choose another game. Challenges in this one aren't ready yet."));
  } else if (change == "reroll") {
    QCOMPARE(heard, QStringLiteral("Rerolled: ") + away + QStringLiteral(" \u2192 ") +
                        rig.Row(Side::HaveTo, 0).Text().text());
  } else if (change == "nothing to deal") {
    QCOMPARE(heard, QStringLiteral("Every line is kept: nothing to deal."));
  } else {
    // Every new line is told, with the side it stands on; a kept line is not told again.
    if (change == "open code") {
      QCOMPARE(model.Current()->set, coded);
    }
    QCOMPARE(heard.contains(QStringLiteral("Have to: ")), true);
    for (const Side side : {Side::HaveTo, Side::MustNot}) {
      for (const QString& text : ShownTexts(rig, side)) {
        QCOMPARE(heard.contains(text), !kept.contains(text));
      }
    }
    QVERIFY(!heard.contains(QStringLiteral("Reroll")));
    QVERIFY(!heard.contains(QStringLiteral("Keep")));
  }
}

QTEST_MAIN(WindowRunsTest)
#include "window_runs_test.moc"
