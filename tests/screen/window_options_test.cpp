// The options of a game in the window: the one-of-a-kind box beside the level, "Leave out…" with
// its lists by side and tier, its search and its tick boxes, the count left out beside the game
// and the warnings beside the level. Each case drives the real controls and checks what the window
// shows and draws against the core's model.

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#include "catalogue/bank.hpp"
#include "display/catalogue_browser.hpp"
#include "generation/exclusions.hpp"
#include "generation/one_of_a_kind.hpp"
#include "runs/runs.hpp"
#include "runs/runs_text.hpp"
#include "window_rig.hpp"

using challenges::Bank;
using challenges::Side;
using challenges::runs::LineView;
using Game = Bank::Game;
using Rig = challenges::testing::WindowRig;
using challenges::testing::ChildOf;

namespace {

/// The number of pairs of lines, on one side of the shown set, that are the same challenge but
/// for their number.
int NumberFamilies(const Rig& rig) {
  int pairs = 0;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const std::vector<LineView> lines = rig.Model().Lines(side);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      for (std::size_t j = i + 1; j < lines.size(); ++j) {
        pairs += challenges::SameButForNumber(lines[i].text, lines[j].text) ? 1 : 0;
      }
    }
  }
  return pairs;
}

/// The texts of the shown set, both sides.
QStringList ShownLines(const Rig& rig) {
  QStringList texts;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (const LineView& line : rig.Model().Lines(side)) {
      texts << QString::fromStdString(line.text);
    }
  }
  return texts;
}

/// Opens "Leave out…" and gives its dialog once it is shown.
QDialog* OpenLeaveOut(const Rig& rig) {
  rig.Click(rig.Button("leaveOutButton"));
  QDialog* dialog = nullptr;
  const bool shown = QTest::qWaitFor([&] {
    dialog = rig.window->findChild<QDialog*>(QStringLiteral("leaveOutDialog"));
    return dialog != nullptr && dialog->isVisible();
  });
  return shown ? dialog : nullptr;
}

/// The entries the list shows (its headings left out) and whether each one's box is ticked.
QList<std::pair<QString, bool>> Boxes(const QDialog& dialog) {
  QList<std::pair<QString, bool>> boxes;
  const QAbstractItemModel& list = *ChildOf<QListView>(dialog, "leaveOutList").model();
  for (int row = 0; row < list.rowCount(); ++row) {
    const QModelIndex item = list.index(row, 0);
    if ((list.flags(item) & Qt::ItemIsUserCheckable) != 0) {
      boxes.append({item.data().toString(), item.data(Qt::CheckStateRole).toInt() == Qt::Checked});
    }
  }
  return boxes;
}

/// Clears the box of every entry the list shows.
void ClearShown(const QListView& list) {
  QAbstractItemModel& entries = *list.model();
  for (int row = 0; row < entries.rowCount(); ++row) {
    const QModelIndex item = entries.index(row, 0);
    if ((entries.flags(item) & Qt::ItemIsUserCheckable) != 0) {
      entries.setData(item, Qt::Unchecked, Qt::CheckStateRole);
    }
  }
}

/// The core's entries of the groups that match `search`, with their boxes as they should stand.
QList<std::pair<QString, bool>> CoreBoxes(const challenges::display::CatalogueBrowser& browser,
                                          const std::vector<std::string>& leftOut,
                                          const std::string& search) {
  QList<std::pair<QString, bool>> boxes;
  for (const auto& group : browser.Groups(leftOut, search)) {
    for (const auto& entry : group.entries) {
      boxes.append({QString::fromStdString(entry.text), !entry.leftOut});
    }
  }
  return boxes;
}

/// The key of the game of CrowdedPack.
const QString CrowdedKey = QStringLiteral("crowded/many");

/// A pack whose one game has `easy` easy entries on each side ("Task 17", "Avoid 17") and one
/// entry in each other tier, stored in the packs folder beside the runs in `folder`, where the
/// window reads it at start.
void StoreCrowdedPack(const QString& folder, int easy) {
  QStringList tasks;
  QStringList avoids;
  for (int e = 0; e < easy; ++e) {
    tasks << QStringLiteral("\"Task %1\"").arg(e);
    avoids << QStringLiteral("\"Avoid %1\"").arg(e);
  }
  const QString text =
      QStringLiteral(R"({"format": 1, "id": "crowded", "title": "Crowded", "version": "1",
      "games": [{"id": "many", "title": "Many entries",
        "haveTo": [[%1], ["Medium"], ["Hard"], ["Insane"]],
        "mustNot": [[%2], ["Not medium"], ["Not hard"], ["Not insane"]]}]})")
          .arg(tasks.join(u','), avoids.join(u','));
  const QString packs = challenges::gui::ChallengeWindow::PacksFolder(folder);
  QVERIFY(QDir().mkpath(packs));
  challenges::testing::Write(QDir(packs).filePath(QStringLiteral("crowded.json")), text.toUtf8());
}

/// The line beside the level as the core says it.
QString CoreWarnings(const Rig& rig) {
  QStringList lines;
  for (const std::string& line : rig.Model().LevelWarnings()) {
    lines << QString::fromStdString(line);
  }
  return lines.join(u'\n');
}

}  // namespace

class WindowOptionsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void oneOfAKindKeepsNumberFamiliesApart();
  void oneOfAKindIsEachGamesOwnAndKept();
  void leaveOutByKeyboardAppliesOnOkOnly();
  void leaveOutSearchesAndBrowsesBySideAndTier();
  void levelWarningsFollowGameLevelAndEntries();
  void leaveOutFitsAPhone();
  void leaveOutTakesEveryEntryOfALargeGame();
  void leaveOutRefusedByTheModelSaysWhy();
  void leaveOutTextOfTwoTiersIsOneBox();
};

// Level-7 sets of Civilization VI, a game with many families of counts ("Win 1 war", "Win 4
// wars"): drawn as they always were, some sets hold a pair; with the box ticked, the same requests
// from the same seed never do, and the sets record that they were drawn with it.
void WindowOptionsTest::oneOfAKindKeepsNumberFamiliesApart() {
  constexpr int Requests = 40;
  for (const bool on : {false, true}) {
    const Rig rig(2024);
    QVERIFY(rig.active);
    rig.Select(Game::Civilization6, 7);
    auto& box = rig.Child<QCheckBox>("oneOfAKindBox");
    QVERIFY(!box.isChecked());
    if (on) {
      rig.Click(box);
      QVERIFY(rig.Model().OneOfAKind());
    }
    int families = 0;
    for (int request = 0; request < Requests; ++request) {
      rig.ClickGenerate();
      QCOMPARE(rig.Model().Current()->set.oneOfAKind, on);
      families += NumberFamilies(rig);
    }
    QCOMPARE(families > 0, !on);
  }
}

// The box shows the selected game's own setting, and the setting is stored with the runs.
void WindowOptionsTest::oneOfAKindIsEachGamesOwnAndKept() {
  const QTemporaryDir folder;
  QVERIFY(folder.isValid());
  {
    const Rig rig(5, folder.path());
    rig.Select(Game::CrusaderKings2, 3);
    rig.Click(rig.Child<QCheckBox>("oneOfAKindBox"));
    rig.Select(Game::TheSims3, 3);
    QVERIFY(!rig.Child<QCheckBox>("oneOfAKindBox").isChecked());
    QVERIFY(!rig.Model().OneOfAKind());
  }
  const Rig again(6, folder.path());
  again.Select(Game::CrusaderKings2, 3);
  QVERIFY(again.Child<QCheckBox>("oneOfAKindBox").isChecked());
}

// By keyboard alone: type a search, Tab to the list, Space clears the box of the first entry, and
// the dialog counts it. Escape drops the change; OK hands the core's texts to the model, the count
// shows beside the game, and no request draws the entry.
void WindowOptionsTest::leaveOutByKeyboardAppliesOnOkOnly() {
  const Rig rig(12);
  QVERIFY(rig.active);
  rig.Select(Game::CrusaderKings2, 7);
  const auto browser = challenges::display::CatalogueBrowser::OfBuiltIn(Game::CrusaderKings2);
  const challenges::display::BrowserEntry first = browser.Groups({}, "").front().entries.front();
  QVERIFY(first.text.find('{') == std::string::npos);
  const std::vector<std::string> expected =
      browser.Toggled({}, first.side, first.tier, first.index);
  for (const bool ok : {false, true}) {
    QDialog* dialog = OpenLeaveOut(rig);
    QVERIFY(dialog != nullptr);
    auto& search = ChildOf<QLineEdit>(*dialog, "leaveOutSearch");
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTRY_COMPARE(QApplication::focusWidget(), &search);
    QTest::keyClicks(&search, QString::fromStdString(first.text));
    QCOMPARE(Boxes(*dialog), CoreBoxes(browser, {}, first.text));
    QTest::keyClick(&search, Qt::Key_Tab);
    auto& list = ChildOf<QListView>(*dialog, "leaveOutList");
    QCOMPARE(QApplication::focusWidget(), &list);
    QTest::keyClick(&list, Qt::Key_Space);
    QCOMPARE(Boxes(*dialog), CoreBoxes(browser, expected, first.text));
    QCOMPARE(ChildOf<QLabel>(*dialog, "leaveOutCount").text(), QStringLiteral("1 left out"));
    if (ok) {
      ChildOf<QDialogButtonBox>(*dialog, "").button(QDialogButtonBox::Ok)->click();
    } else {
      QTest::keyClick(&list, Qt::Key_Escape);
    }
    QTRY_VERIFY(rig.window->findChild<QDialog*>(QStringLiteral("leaveOutDialog")) == nullptr);
    QCOMPARE(rig.Model().Exclusions(Game::CrusaderKings2),
             ok ? expected : std::vector<std::string>{});
    auto& count = rig.Child<QLabel>("leftOutText");
    QCOMPARE(count.isVisible(), ok);
    QCOMPARE(count.text(), QString::fromStdString(rig.Model().LeftOutText()));
  }
  for (int request = 0; request < 30; ++request) {
    rig.ClickGenerate();
    QVERIFY(!ShownLines(rig).contains(QString::fromStdString(first.text)));
  }
  // The count is the selected game's own.
  rig.Select(Game::TheSims3, 7);
  QVERIFY(!rig.Child<QLabel>("leftOutText").isVisible());
}

// The list follows the chosen side and tier and the search, entries as the core writes them under
// its headings; a search that matches nothing says so.
void WindowOptionsTest::leaveOutSearchesAndBrowsesBySideAndTier() {
  const Rig rig(13);
  rig.Select(Game::TheSims3, 3);
  const auto browser = challenges::display::CatalogueBrowser::OfBuiltIn(Game::TheSims3);
  QDialog* dialog = OpenLeaveOut(rig);
  QVERIFY(dialog != nullptr);
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Leave out of The Sims 3"));
  QCOMPARE(Boxes(*dialog), CoreBoxes(browser, {}, ""));
  auto& part = ChildOf<QComboBox>(*dialog, "leaveOutPart");
  auto& list = ChildOf<QListView>(*dialog, "leaveOutList");
  const auto groups = browser.Groups({}, "");
  QCOMPARE(part.count(), 9);
  for (const auto& group : groups) {
    part.setCurrentText(QString::fromStdString(group.heading));
    QCOMPARE(list.model()->index(0, 0).data().toString(), QString::fromStdString(group.heading));
    QList<std::pair<QString, bool>> boxes;
    for (const auto& entry : group.entries) {
      boxes.append({QString::fromStdString(entry.text), true});
    }
    QCOMPARE(Boxes(*dialog), boxes);
  }
  part.setCurrentIndex(0);
  auto& search = ChildOf<QLineEdit>(*dialog, "leaveOutSearch");
  // A fill-in of an entry finds it, whatever its letter case.
  search.setText(QStringLiteral("wRiTiNg"));
  QVERIFY(!Boxes(*dialog).isEmpty());
  QCOMPARE(Boxes(*dialog), CoreBoxes(browser, {}, "wRiTiNg"));
  search.setText(QStringLiteral("no such entry"));
  QVERIFY(!list.isVisible());
  auto& none = ChildOf<QLabel>(*dialog, "leaveOutNoMatch");
  QVERIFY(none.isVisible());
  QCOMPARE(none.text(), QStringLiteral("Nothing matches \"no such entry\"."));
  dialog->reject();
}

// Clearing every must-not entry above easy leaves level 7 short on that side: the core's line
// shows beside the level, and follows the level and the game.
void WindowOptionsTest::levelWarningsFollowGameLevelAndEntries() {
  const Rig rig(14);
  rig.Select(Game::MnBWarband, 7);
  auto& warning = rig.Child<QLabel>("levelWarningText");
  QVERIFY(!warning.isVisible());
  QDialog* dialog = OpenLeaveOut(rig);
  QVERIFY(dialog != nullptr);
  auto& part = ChildOf<QComboBox>(*dialog, "leaveOutPart");
  auto& list = ChildOf<QListView>(*dialog, "leaveOutList");
  for (const std::int32_t tier : {2, 3, 4}) {
    part.setCurrentText(QString::fromStdString(
        challenges::display::CatalogueBrowser::Heading(Side::MustNot, tier)));
    ClearShown(list);
  }
  ChildOf<QDialogButtonBox>(*dialog, "").button(QDialogButtonBox::Ok)->click();
  QTRY_VERIFY(warning.isVisible());
  QVERIFY(warning.text().startsWith(QStringLiteral("level 7: must-not can reach ")));
  QCOMPARE(warning.text(), CoreWarnings(rig));
  rig.Levels().setCurrentIndex(1);
  QCOMPARE(warning.text(), CoreWarnings(rig));
  QCOMPARE(warning.isVisible(), !warning.text().isEmpty());
  rig.Select(Game::TheSims3, 7);
  QVERIFY(!warning.isVisible());
  rig.Select(Game::MnBWarband, 7);
  QVERIFY(warning.isVisible());
  // Spore draws nothing, so there is nothing to leave out or keep apart.
  rig.Select(Game::Spore, 7);
  QVERIFY(!rig.Button("leaveOutButton").isEnabled());
  QVERIFY(!rig.Child<QCheckBox>("oneOfAKindBox").isEnabled());
}

// At a phone's 360 pixels the dialog still shows each of its controls whole, inside it.
void WindowOptionsTest::leaveOutFitsAPhone() {
  const Rig rig(15);
  rig.Select(Game::MnBWarband, 7);
  QDialog* dialog = OpenLeaveOut(rig);
  QVERIFY(dialog != nullptr);
  QVERIFY(dialog->minimumSizeHint().width() <= 360);
  dialog->resize(360, 640);
  QTRY_COMPARE(dialog->width(), 360);
  QCoreApplication::processEvents();
  for (QWidget* control : dialog->findChildren<QWidget*>()) {
    if (!control->isVisible() || control->parentWidget() != dialog) {
      continue;
    }
    const QRect inDialog(control->mapTo(dialog, QPoint(0, 0)), control->size());
    QVERIFY2(dialog->rect().contains(inDialog), qPrintable(control->objectName()));
  }
  dialog->reject();
}

// A game of a pack with more than a thousand entries: every box cleared and OK, and every entry
// is left out, counted beside the game and kept with the runs.
void WindowOptionsTest::leaveOutTakesEveryEntryOfALargeGame() {
  constexpr int Easy = 500;
  constexpr std::size_t Entries = 2 * Easy + 6;
  const QTemporaryDir folder;
  QVERIFY(folder.isValid());
  StoreCrowdedPack(folder.path(), Easy);
  std::vector<std::string> leftOut;
  {
    const Rig rig(16, folder.path());
    rig.Games().setCurrentIndex(rig.Games().findData(CrowdedKey));
    QCOMPARE(rig.Model().SelectedGame(), CrowdedKey.toStdString());
    QDialog* dialog = OpenLeaveOut(rig);
    QVERIFY(dialog != nullptr);
    auto& list = ChildOf<QListView>(*dialog, "leaveOutList");
    ClearShown(list);
    QCOMPARE(ChildOf<QLabel>(*dialog, "leaveOutCount").text(), QStringLiteral("1006 left out"));
    ChildOf<QDialogButtonBox>(*dialog, "").button(QDialogButtonBox::Ok)->click();
    QTRY_VERIFY(rig.window->findChild<QDialog*>(QStringLiteral("leaveOutDialog")) == nullptr);
    leftOut = rig.Model().Exclusions(CrowdedKey.toStdString());
    QCOMPARE(leftOut.size(), Entries);
    QCOMPARE(leftOut.back(), std::string{"Not insane"});
    QCOMPARE(rig.Child<QLabel>("leftOutText").text(), QStringLiteral("1006 left out"));
  }
  const Rig again(17, folder.path());
  QCOMPARE(again.Model().Exclusions(CrowdedKey.toStdString()), leftOut);
}

// When the model refuses the texts (here more than any game has, a whole earlier version's
// entries kept beside this one's), OK leaves the dialog open with its boxes as they are and shows
// the model's reason; the runs stay as they were, and Cancel closes.
void WindowOptionsTest::leaveOutRefusedByTheModelSaysWhy() {
  const QTemporaryDir folder;
  QVERIFY(folder.isValid());
  StoreCrowdedPack(folder.path(), 3);
  QByteArray stored = "challenges-runs 3\nsettings TheSims3 7 on crowded/many\n";
  for (std::size_t i = 0; i < challenges::runs::RunsText::MaxExclusions; ++i) {
    stored += "exclude crowded/many Task of an earlier version " + QByteArray::number(i) + '\n';
  }
  challenges::testing::Write(folder.filePath(QStringLiteral("runs.txt")), stored);
  const Rig rig(18, folder.path());
  QCOMPARE(rig.Model().SelectedGame(), CrowdedKey.toStdString());
  const std::vector<std::string> before = rig.Model().Exclusions(CrowdedKey.toStdString());
  QCOMPARE(before.size(), challenges::runs::RunsText::MaxExclusions);
  QDialog* dialog = OpenLeaveOut(rig);
  QVERIFY(dialog != nullptr);
  auto& refused = ChildOf<QLabel>(*dialog, "leaveOutRefused");
  QVERIFY(!refused.isVisible());
  auto& list = ChildOf<QListView>(*dialog, "leaveOutList");
  list.model()->setData(list.model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
  ChildOf<QDialogButtonBox>(*dialog, "").button(QDialogButtonBox::Ok)->click();
  QVERIFY(dialog->isVisible());
  QVERIFY(refused.isVisible());
  QCOMPARE(refused.text(),
           QStringLiteral(
               "Not left out: a game can leave out at most 8000 entries, and these are 8001."));
  QCOMPARE(list.model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int{Qt::Unchecked});
  QCOMPARE(rig.Model().Exclusions(CrowdedKey.toStdString()), before);
  QCOMPARE(challenges::testing::Read(folder.filePath(QStringLiteral("runs.txt"))), stored);
  dialog->reject();
  QTRY_VERIFY(rig.window->findChild<QDialog*>(QStringLiteral("leaveOutDialog")) == nullptr);
  QCOMPARE(rig.Model().Exclusions(CrowdedKey.toStdString()), before);
}

// A text that a game writes in two tiers is one text to leave out: clearing the box of either
// entry clears both, and ticking one again ticks both, every box as the core has its entry.
void WindowOptionsTest::leaveOutTextOfTwoTiersIsOneBox() {
  const QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString packs = challenges::gui::ChallengeWindow::PacksFolder(folder.path());
  QVERIFY(QDir().mkpath(packs));
  challenges::testing::Write(QDir(packs).filePath(QStringLiteral("twice.json")),
                             R"({"format": 1, "id": "twice", "title": "Twice", "version": "1",
      "games": [{"id": "game", "title": "Twice written",
        "haveTo": [["Twice", "Easy one"], ["Twice", "Medium one"], ["Hard"], ["Insane"]],
        "mustNot": [["Not easy"], ["Not medium"], ["Not hard"], ["Not insane"]]}]})");
  const Rig rig(19, folder.path());
  const QString key = QStringLiteral("twice/game");
  rig.Games().setCurrentIndex(rig.Games().findData(key));
  QCOMPARE(rig.Model().SelectedGame(), key.toStdString());
  const challenges::display::CatalogueBrowser browser = rig.Model().Browser();
  QDialog* dialog = OpenLeaveOut(rig);
  QVERIFY(dialog != nullptr);
  QAbstractItemModel& list = *ChildOf<QListView>(*dialog, "leaveOutList").model();
  QList<int> twice;
  for (int row = 0; row < list.rowCount(); ++row) {
    if (list.index(row, 0).data().toString() == QStringLiteral("Twice")) {
      twice << row;
    }
  }
  QCOMPARE(twice.size(), 2);
  for (const int row : twice) {
    list.setData(list.index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
    QCOMPARE(Boxes(*dialog), CoreBoxes(browser, {"Twice"}, ""));
    QCOMPARE(ChildOf<QLabel>(*dialog, "leaveOutCount").text(), QStringLiteral("1 left out"));
    list.setData(list.index(twice.at(0) == row ? twice.at(1) : twice.at(0), 0), Qt::Checked,
                 Qt::CheckStateRole);
    QCOMPARE(Boxes(*dialog), CoreBoxes(browser, {}, ""));
    QVERIFY(!ChildOf<QLabel>(*dialog, "leaveOutCount").isVisible());
  }
  dialog->reject();
}

QTEST_MAIN(WindowOptionsTest)
#include "window_options_test.moc"
