// Drives the real widgets of the challenge window on the offscreen platform: selections, the
// Generate button and its keys, the lines against the run's catalogue and the controller's
// structured result, the score line, copying, and how the results are shown: their font, edge
// colours and the window's sizes, down to a phone's width.

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/bank.hpp"
#include "challenge_window.hpp"
#include "display/labels.hpp"
#include "generation/manager.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"
#include "result_pane.hpp"
#include "window_rig.hpp"

using challenges::Bank;
using challenges::Manager;
using challenges::Side;
using challenges::SideDraw;
using challenges::gui::LineList;
using challenges::gui::LineRow;
using challenges::gui::ResultPane;
using challenges::platform::PortableRandom;
using Game = Bank::Game;

Q_DECLARE_METATYPE(Game)
Q_DECLARE_METATYPE(ResultPane::Accent)

namespace {

constexpr int Code(Game game) {
  return static_cast<int>(game);
}

const Bank& Catalogue() {
  PortableRandom unused(0);
  challenges::platform::NullLog log;
  return Bank::Get(unused, log);
}

/// Every text of one game and side, over all four tiers.
QSet<QString> RowTexts(Side side, Game game) {
  QSet<QString> texts;
  for (std::int32_t tier = challenges::EasyTier; tier <= challenges::InsaneTier; ++tier) {
    for (const std::string& text : Catalogue().Of(side, tier)[static_cast<std::size_t>(game)]) {
      texts.insert(QString::fromStdString(text));
    }
  }
  return texts;
}

/// The whole catalogue as text, to compare before and after.
std::vector<std::string> CatalogueSnapshot() {
  std::vector<std::string> texts;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t tier = challenges::EasyTier; tier <= challenges::InsaneTier; ++tier) {
      for (const Bank::Row& row : Catalogue().Of(side, tier)) {
        texts.insert(texts.end(), row.begin(), row.end());
      }
    }
  }
  return texts;
}

QStringList DrawnTexts(const SideDraw& side) {
  QStringList texts;
  for (const auto& challenge : side.challenges) {
    texts << QString::fromUtf8(challenge.text.data(),
                               static_cast<qsizetype>(challenge.text.size()));
  }
  return texts;
}

/// Gives every side of a level-7 request its most lines: 24 points, all but one to the have-to
/// side, easy tiers only and no deduction; the rest comes from a seeded source.
class TallestSideRandom final : public challenges::platform::RandomSource {
 public:
  std::int32_t Uniform(std::int32_t low, std::int32_t high) override {
    if (low == 23 && high == 25) {
      return 24;
    }
    if (low == 0 && high == 2) {
      return 0;
    }
    if (low == challenges::EasyTier && high == challenges::InsaneTier + 1) {
      return challenges::EasyTier;
    }
    const std::int32_t value = inner.Uniform(low, high);
    if (high == Manager::DeductionOdds && value == Manager::DeductionValue) {
      return value + 1;
    }
    return value;
  }

 private:
  PortableRandom inner{7};
};

using Rig = challenges::testing::WindowRig;

/// Checks one side's lines against its side of the last request and the game's catalogue row.
void CheckSide(const LineList& list, const QString& heading, const SideDraw& side, Side which,
               Game game) {
  const QStringList lines = list.Text().split(u'\n');
  QCOMPARE(lines.first(), heading);
  const QStringList challengeLines = lines.mid(1);
  QCOMPARE(challengeLines, DrawnTexts(side));
  // A side shows its heading alone only when deductions took all its points before anything was
  // accepted.
  if (challengeLines.isEmpty()) {
    QCOMPARE(side.left, 0);
    QVERIFY(side.attempts >= side.budget);
  }
  const QSet<QString> row = RowTexts(which, game);
  for (const QString& line : challengeLines) {
    QVERIFY2(row.contains(line), qPrintable(line));
  }
  QCOMPARE(QSet<QString>(challengeLines.begin(), challengeLines.end()).size(),
           challengeLines.size());
}

/// True when every line of `list` can be brought into view in its scroll area: each text is as
/// tall as its wrapped lines, and the scroll range covers the list.
bool FullyReadable(const QScrollArea& pane, const LineList& list) {
  for (const LineRow* row : list.Rows()) {
    const QLabel& text = row->Text();
    if (text.height() < text.heightForWidth(text.width())) {
      return false;
    }
  }
  const int reachable = pane.viewport()->height() + pane.verticalScrollBar()->maximum();
  return list.height() >= list.heightForWidth(list.width()) &&
         reachable >= pane.widget()->height() && list.width() <= pane.viewport()->width();
}

/// Every text of the run's catalogue, both sides, all tiers and games.
QStringList AllTexts() {
  QStringList texts;
  for (const std::string& text : CatalogueSnapshot()) {
    texts << QString::fromStdString(text);
  }
  return texts;
}

/// Every control outside the two panes, each of which should show whole at every width.
QList<QWidget*> Controls(const Rig& rig) {
  QList<QWidget*> controls{&rig.Games(), &rig.Levels(), &rig.Code(),
                           &rig.Child<QCheckBox>("keepBox"),
                           &rig.Child<QCheckBox>("oneOfAKindBox")};
  for (const char* name :
       {"leaveOutButton", "generateButton", "dailyButton", "undoButton", "redoButton",
        "dealRestButton", "copyButton", "copyMarkdownButton", "copyCodeButton", "openCodeButton",
        "historyButton", "packsButton", "forgetButton"}) {
    controls << &rig.Button(name);
  }
  return controls;
}

const QString HaveToHeading = QString::fromLatin1(Manager::HaveToHeading.data());
const QString MustNotHeading = QString::fromLatin1(Manager::MustNotHeading.data());

}  // namespace

class ChallengeWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void listsOfferEveryGameAndLevelInCodeOrder();
  void levelTextsMatchTheTotalsDrawn_data();
  void levelTextsMatchTheTotalsDrawn();
  void invitesTheUserBeforeTheFirstRequest();
  void requestShowsCatalogueLines_data();
  void requestShowsCatalogueLines();
  void sporeShowsItsTwoMessages_data();
  void sporeShowsItsTwoMessages();
  void levelSevenReachesItsLabelsInFull_data();
  void levelSevenReachesItsLabelsInFull();
  void keysGenerate_data();
  void keysGenerate();
  void keyboardAloneMakesARequest();
  void controlsAreNamedAndInTabOrder();
  void copyPutsTheShownTexts_data();
  void copyPutsTheShownTexts();
  void copyShortcutTakesTheSelection();
  void copyWaitsForTheFirstRequest();
  void buttonsShowTheirActions();
  void repeatedRequestsDrawAfreshFromOneCatalogue();
  void scoreFollowsEachRequest_data();
  void scoreFollowsEachRequest();
  void resultTextIsLargerThanTheControls_data();
  void resultTextIsLargerThanTheControls();
  void edgesKeepTheirContrast_data();
  void edgesKeepTheirContrast();
  void defaultSizeShowsTheLongestSideWithoutScrolling();
  void defaultSizeFitsTheScreen();
  void narrowWindowKeepsEveryControl_data();
  void narrowWindowKeepsEveryControl();
};

void ChallengeWindowTest::listsOfferEveryGameAndLevelInCodeOrder() {
  const Rig rig(1);
  QCOMPARE(rig.Games().count(), Bank::GameCount);
  QCOMPARE(rig.Levels().count(), Manager::LevelCount);
  for (int code = 0; code < Bank::GameCount; ++code) {
    QCOMPARE(rig.Games().itemText(code),
             QString::fromUtf8(challenges::display::GameTitle(static_cast<Game>(code))));
    QCOMPARE(rig.Levels().itemText(code),
             QString::fromStdString(challenges::display::LevelLabel(code)));
    rig.Select(static_cast<Game>(code), code);
    rig.ClickGenerate();
    QCOMPARE(Code(rig.Result().game), code);
    QCOMPARE(rig.Result().difficulty, code);
  }
}

void ChallengeWindowTest::levelTextsMatchTheTotalsDrawn_data() {
  QTest::addColumn<int>("level");
  for (int level = 0; level < Manager::LevelCount; ++level) {
    QTest::addRow("level %d", level) << level;
  }
}

// The level texts state the range of totals; many requests at each level must draw exactly it.
void ChallengeWindowTest::levelTextsMatchTheTotalsDrawn() {
  QFETCH(int, level);
  const Rig rig(100 + static_cast<std::uint64_t>(level));
  static const QRegularExpression pattern(QStringLiteral(u"^Level (\\d) · (\\d+)–(\\d+) points$"));
  const QRegularExpressionMatch match = pattern.match(rig.Levels().itemText(level));
  QVERIFY2(match.hasMatch(), qPrintable(rig.Levels().itemText(level)));
  QCOMPARE(match.captured(1).toInt(), level);

  int lowest = INT_MAX;
  int highest = INT_MIN;
  rig.Select(Game::CrusaderKings2, level);
  for (int request = 0; request < 120; ++request) {
    rig.ClickGenerate();
    lowest = std::min(lowest, rig.Result().total);
    highest = std::max(highest, rig.Result().total);
  }
  QCOMPARE(lowest, match.captured(2).toInt());
  QCOMPARE(highest, match.captured(3).toInt());
}

void ChallengeWindowTest::invitesTheUserBeforeTheFirstRequest() {
  const Rig rig(2);
  // Showing the window ran the controller's start-up: it is the one the veto rules consult.
  QCOMPARE(static_cast<const Manager*>(Manager::Instance), &rig.window->Controller());
  QVERIFY(rig.HaveTo().Text().contains(QStringLiteral("Generate")));
  QVERIFY(!rig.MustNot().Text().isEmpty());
  for (const LineList* list : {&rig.HaveTo(), &rig.MustNot()}) {
    QCOMPARE(list->Heading().textFormat(), Qt::PlainText);
    QVERIFY(list->Heading().wordWrap());
    QVERIFY(list->Rows().empty());
  }
  // Nothing to act on yet.
  for (const char* name : {"undoButton", "redoButton", "dealRestButton", "copyButton",
                           "copyMarkdownButton", "copyCodeButton"}) {
    QVERIFY2(!rig.Button(name).isEnabled(), name);
  }
  QVERIFY(rig.Score().text().isEmpty());
  QVERIFY(rig.Code().text().isEmpty());
  QVERIFY(!rig.window->windowTitle().isEmpty());
  QTRY_VERIFY(!rig.window->windowIcon().isNull());
}

void ChallengeWindowTest::requestShowsCatalogueLines_data() {
  QTest::addColumn<Game>("game");
  QTest::addColumn<int>("level");
  for (const Game game :
       {Game::TheSims3, Game::MnBWarband, Game::CrusaderKings2, Game::Civilization6,
        Game::ProjectZomboid, Game::MadGamesTycoon, Game::TheSims2}) {
    for (const int level : {0, 3, 7}) {
      QTest::addRow("%s level %d", Bank::GameNames[static_cast<std::size_t>(game)].data(), level)
          << game << level;
    }
  }
}

void ChallengeWindowTest::requestShowsCatalogueLines() {
  QFETCH(Game, game);
  QFETCH(int, level);
  const Rig rig(static_cast<std::uint64_t>(Code(game) * 10 + level));
  rig.Select(game, level);
  rig.ClickGenerate();
  CheckSide(rig.HaveTo(), HaveToHeading, rig.Result().haveTo, Side::HaveTo, game);
  CheckSide(rig.MustNot(), MustNotHeading, rig.Result().mustNot, Side::MustNot, game);
}

void ChallengeWindowTest::sporeShowsItsTwoMessages_data() {
  QTest::addColumn<int>("level");
  QTest::newRow("level 0") << 0;
  QTest::newRow("level 7") << 7;
}

void ChallengeWindowTest::sporeShowsItsTwoMessages() {
  QFETCH(int, level);
  const Rig rig(3);
  rig.Select(Game::TheSims3, level);
  rig.ClickGenerate();
  rig.Select(Game::Spore, level);
  rig.ClickGenerate();
  QCOMPARE(rig.HaveTo().Text(), QStringLiteral("Please, choose another game"));
  QCOMPARE(rig.MustNot().Text(), QStringLiteral("Challenges in this one aren't ready yet"));
  QVERIFY(rig.Score().text().isEmpty());
  QVERIFY(rig.Result().spore);
  QVERIFY(rig.Result().haveTo.challenges.empty());
  QVERIFY(rig.Result().mustNot.challenges.empty());
}

void ChallengeWindowTest::levelSevenReachesItsLabelsInFull_data() {
  QTest::addColumn<Game>("game");
  QTest::addColumn<std::uint64_t>("seed");
  QTest::newRow("The Sims 3") << Game::TheSims3 << std::uint64_t{70};
  QTest::newRow("Crusader Kings II") << Game::CrusaderKings2 << std::uint64_t{71};
  QTest::newRow("Project Zomboid") << Game::ProjectZomboid << std::uint64_t{72};
  QTest::newRow("The Sims 2") << Game::TheSims2 << std::uint64_t{73};
}

// Seeded level-7 requests: every drawn challenge is a line of its label, and once the layouts
// have caught up every line can be scrolled into view, at the default size and the smallest.
void ChallengeWindowTest::levelSevenReachesItsLabelsInFull() {
  QFETCH(Game, game);
  QFETCH(std::uint64_t, seed);
  const Rig rig(seed);
  rig.Select(game, 7);
  rig.ClickGenerate();
  CheckSide(rig.HaveTo(), HaveToHeading, rig.Result().haveTo, Side::HaveTo, game);
  CheckSide(rig.MustNot(), MustNotHeading, rig.Result().mustNot, Side::MustNot, game);
  QTRY_VERIFY(FullyReadable(rig.HaveToPane(), rig.HaveTo()));
  QTRY_VERIFY(FullyReadable(rig.MustNotPane(), rig.MustNot()));

  // The longest a side can be: 23 easy challenges under the heading.
  const Rig tallest(std::make_unique<TallestSideRandom>());
  tallest.Select(Game::TheSims2, 7);
  tallest.ClickGenerate();
  QCOMPARE(tallest.Result().haveTo.challenges.size(), std::size_t{23});
  CheckSide(tallest.HaveTo(), HaveToHeading, tallest.Result().haveTo, Side::HaveTo, Game::TheSims2);
  QCOMPARE(tallest.HaveTo().Rows().size(), std::size_t{23});
  auto& pane = tallest.HaveToPane();
  QTRY_VERIFY(FullyReadable(pane, tallest.HaveTo()));
  QTRY_VERIFY(FullyReadable(tallest.MustNotPane(), tallest.MustNot()));

  // At the smallest size the pane scrolls; Tab onto a line out of view brings it into view, and
  // Page Down on a line scrolls.
  tallest.window->resize(tallest.window->minimumSize());
  QTRY_VERIFY(pane.verticalScrollBar()->maximum() > 0);
  QTRY_VERIFY(FullyReadable(pane, tallest.HaveTo()));
  tallest.Row(Side::HaveTo, 21).Keep().setFocus(Qt::TabFocusReason);
  QTest::keyClick(&tallest.Row(Side::HaveTo, 21).Keep(), Qt::Key_Tab);
  QCheckBox& last = tallest.Row(Side::HaveTo, 22).Mark();
  QCOMPARE(QApplication::focusWidget(), &last);
  const QRect inPort(last.mapTo(pane.viewport(), QPoint(0, 0)), last.size());
  QVERIFY(pane.viewport()->rect().contains(inPort));
  pane.verticalScrollBar()->setValue(0);
  QCheckBox& first = tallest.Row(Side::HaveTo, 0).Mark();
  first.setFocus(Qt::OtherFocusReason);
  QTest::keyClick(&first, Qt::Key_PageDown);
  QVERIFY(pane.verticalScrollBar()->value() > 0);
}

void ChallengeWindowTest::keysGenerate_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<Qt::Key>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  const auto none = Qt::KeyboardModifiers{};
  QTest::newRow("Return on the game list") << "gameList" << Qt::Key_Return << none;
  QTest::newRow("keypad Enter on the level list")
      << "difficultyList" << Qt::Key_Enter << Qt::KeyboardModifiers{Qt::KeypadModifier};
  QTest::newRow("Return on Generate") << "generateButton" << Qt::Key_Return << none;
  QTest::newRow("Return on a line") << "mark" << Qt::Key_Return << none;
  QTest::newRow("Ctrl+G on the game list")
      << "gameList" << Qt::Key_G << Qt::KeyboardModifiers{Qt::ControlModifier};
  QTest::newRow("Ctrl+G on a line's Reroll")
      << "reroll" << Qt::Key_G << Qt::KeyboardModifiers{Qt::ControlModifier};
  QTest::newRow("Alt+G anywhere") << "difficultyList" << Qt::Key_G
                                  << Qt::KeyboardModifiers{Qt::AltModifier};
}

void ChallengeWindowTest::keysGenerate() {
  QFETCH(QString, focus);
  QFETCH(Qt::Key, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  const Rig rig(4);
  QVERIFY(rig.active);
  // A first set, so that there are lines to stand on; the key deals the second.
  rig.Select(Game::TheSims3, 0);
  rig.ClickGenerate();
  rig.Select(Game::MadGamesTycoon, 2);
  auto* target = rig.window->findChild<QWidget*>(focus);
  QVERIFY(target != nullptr);
  target->setFocus();
  QCOMPARE(QApplication::focusWidget(), target);

  QTest::keyClick(target, key, modifiers);
  // A mnemonic clicks its button with a short animation, so the request may come a moment later.
  QTRY_COMPARE(rig.Result().game, Game::MadGamesTycoon);
  QCOMPARE(rig.Result().difficulty, 2);
  QVERIFY(rig.HaveTo().Text().startsWith(HaveToHeading + u'\n'));
  QVERIFY(rig.MustNot().Text().startsWith(MustNotHeading + u'\n'));
}

// A first-time user with no mouse: the focus starts on the game list, arrow keys choose, Tab
// moves on (past "Leave out…" to the level), Return generates.
void ChallengeWindowTest::keyboardAloneMakesARequest() {
  const Rig rig(5);
  QVERIFY(rig.active);
  QCOMPARE(QApplication::focusWidget(), &rig.Games());
  QTest::keyClick(&rig.Games(), Qt::Key_Down);
  QTest::keyClick(&rig.Games(), Qt::Key_Down);
  QTest::keyClick(&rig.Games(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), &rig.Button("leaveOutButton"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), &rig.Levels());
  QTest::keyClick(&rig.Levels(), Qt::Key_End);
  QTest::keyClick(&rig.Levels(), Qt::Key_Return);
  QCOMPARE(rig.Result().game, Game::MnBWarband);
  QCOMPARE(rig.Result().difficulty, 7);

  QTest::keyClick(rig.window.get(), Qt::Key_M, Qt::AltModifier);
  QCOMPARE(QApplication::focusWidget(), &rig.Games());
  QTest::keyClick(rig.window.get(), Qt::Key_D, Qt::AltModifier);
  QCOMPARE(QApplication::focusWidget(), &rig.Levels());
}

// Tab visits every control once, in reading order, the lines' controls among them, and each
// one has a name a screen reader can announce; a line's controls say what they do to which line.
void ChallengeWindowTest::controlsAreNamedAndInTabOrder() {
  const Rig rig(6);
  QVERIFY(rig.active);
  rig.ClickGenerate();
  QList<QWidget*> order;
  for (const char* name :
       {"gameList", "leaveOutButton", "difficultyList", "oneOfAKindBox", "generateButton",
        "dailyButton", "undoButton", "dealRestButton", "copyButton", "copyMarkdownButton"}) {
    order << rig.window->findChild<QWidget*>(QString::fromLatin1(name));
  }
  const qsizetype firstLine = order.size();
  QStringList names;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (const LineRow* row : rig.List(side).Rows()) {
      order << &row->Mark() << &row->Reroll() << &row->Keep();
      const QString text = row->Text().text();
      names << (side == Side::HaveTo ? QStringLiteral("Done: ") : QStringLiteral("Broken: ")) + text
            << QStringLiteral("Reroll: ") + text << QStringLiteral("Keep: ") + text;
    }
  }
  for (const char* name :
       {"shareCodeText", "copyCodeButton", "openCodeButton", "saveImageButton", "copyImageButton",
        "historyButton", "packsButton", "keepBox", "forgetButton", "streamButton"}) {
    order << rig.window->findChild<QWidget*>(QString::fromLatin1(name));
  }
  QVERIFY(!order.contains(nullptr));
  rig.Games().setFocus();
  for (qsizetype step = 1; step <= order.size(); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), order.at(step % order.size()));
  }
  for (qsizetype i = 0; i < order.size(); ++i) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(order.at(i));
    QVERIFY(accessible != nullptr);
    const QString name = accessible->text(QAccessible::Name);
    QVERIFY2(!name.isEmpty(), qPrintable(order.at(i)->objectName()));
    if (i >= firstLine && i - firstLine < names.size()) {
      QCOMPARE(name, names.at(i - firstLine));
    }
  }
  // Every control that acts by a key says which in its tooltip.
  const LineRow& row = rig.Row(Side::MustNot, 0);
  QCOMPARE(row.Mark().toolTip(), QStringLiteral("Broken (Space)"));
  QCOMPARE(row.Reroll().toolTip(), QStringLiteral("Reroll (R)"));
  QCOMPARE(row.Keep().toolTip(), QStringLiteral("Keep (K)"));
  QCOMPARE(rig.Row(Side::HaveTo, 0).Mark().toolTip(), QStringLiteral("Done (Space)"));
  QVERIFY(rig.Button("undoButton").toolTip().contains(QStringLiteral("Ctrl+Z")));
  QVERIFY(rig.Button("redoButton").toolTip().contains(QStringLiteral("Ctrl+Shift+Z")));
}

void ChallengeWindowTest::copyPutsTheShownTexts_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Copy button") << "button";
  QTest::newRow("Ctrl+C on the game list") << "shortcut";
  QTest::newRow("Ctrl+C on a line") << "shortcut on a line";
  QTest::newRow("Alt+C") << "mnemonic";
}

void ChallengeWindowTest::copyPutsTheShownTexts() {
  QFETCH(QString, how);
  const Rig rig(8);
  QVERIFY(rig.active);
  rig.Select(Game::Civilization6, 7);
  rig.ClickGenerate();
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  if (how == "button") {
    QTest::mouseClick(&rig.Child<QPushButton>("copyButton"), Qt::LeftButton);
  } else if (how == "shortcut") {
    rig.Games().setFocus();
    QTest::keyClick(&rig.Games(), Qt::Key_C, Qt::ControlModifier);
  } else if (how == "shortcut on a line") {
    QCheckBox& mark = rig.Row(Side::MustNot, 0).Mark();
    mark.setFocus();
    QTest::keyClick(&mark, Qt::Key_C, Qt::ControlModifier);
  } else {
    QTest::keyClick(rig.window.get(), Qt::Key_C, Qt::AltModifier);
  }

  const auto shown = [&rig] { return QGuiApplication::clipboard()->text() == rig.Shown(); };
  QTRY_VERIFY(shown());
  const QString expected = HaveToHeading + u'\n' + DrawnTexts(rig.Result().haveTo).join(u'\n') +
                           QStringLiteral("\n\n") + MustNotHeading + u'\n' +
                           DrawnTexts(rig.Result().mustNot).join(u'\n');
  QCOMPARE(rig.Shown(), expected);
  QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

// Ctrl+C in the share code's field copies what is selected there, not both lists.
void ChallengeWindowTest::copyShortcutTakesTheSelection() {
  const Rig rig(9);
  QVERIFY(rig.active);
  rig.Select(Game::TheSims3, 4);
  rig.ClickGenerate();
  QLineEdit& code = rig.Code();
  QVERIFY(code.text().size() > 4);
  code.setFocus(Qt::TabFocusReason);
  QTest::keyClick(&code, Qt::Key_Home);
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(&code, Qt::Key_Right, Qt::ShiftModifier);
  }
  QTest::keyClick(&code, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), code.text().left(4));
}

void ChallengeWindowTest::copyWaitsForTheFirstRequest() {
  const Rig rig(10);
  QVERIFY(rig.active);
  QVERIFY(!rig.Child<QPushButton>("copyButton").isEnabled());
  QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
  QTest::keyClick(&rig.Games(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
  rig.ClickGenerate();
  QVERIFY(rig.Child<QPushButton>("copyButton").isEnabled());
}

// Each command is an action of the window, shown by its button or box: the button has the
// action's text and tooltip and is enabled and checked with it, before the first set and once
// there is something to undo; the action's keys (Ctrl+Y too for redo) act on the run.
void ChallengeWindowTest::buttonsShowTheirActions() {
  const Rig rig(11);
  QVERIFY(rig.active);
  const std::vector<std::pair<const char*, const char*>> commands{
      {"generateButton", "generateAction"},
      {"dailyButton", "dailyAction"},
      {"undoButton", "undoAction"},
      {"redoButton", "redoAction"},
      {"dealRestButton", "dealRestAction"},
      {"copyButton", "copyAction"},
      {"copyMarkdownButton", "copyMarkdownAction"},
      {"copyCodeButton", "copyCodeAction"},
      {"openCodeButton", "openCodeAction"},
      {"historyButton", "historyAction"},
      {"packsButton", "packsAction"},
      {"keepBox", "keepAction"},
      {"forgetButton", "forgetAction"},
      {"leaveOutButton", "leaveOutAction"},
      {"oneOfAKindBox", "oneOfAKindAction"},
      {"revealAllButton", "revealAllAction"},
      {"saveImageButton", "saveImageAction"},
      {"copyImageButton", "copyImageAction"},
      {"streamButton", "streamAction"}};
  const auto shownByButtons = [&rig, &commands] {
    for (const auto& [buttonName, actionName] : commands) {
      const auto& button = rig.Child<QAbstractButton>(buttonName);
      auto& action = rig.Child<QAction>(actionName);
      if (button.text() != action.text() || button.toolTip() != action.toolTip() ||
          button.isEnabled() != action.isEnabled() || button.isChecked() != action.isChecked() ||
          button.isHidden() == action.isVisible() || !rig.window->actions().contains(&action)) {
        qWarning("%s does not show %s", buttonName, actionName);
        return false;
      }
    }
    return true;
  };
  QVERIFY(shownByButtons());
  QVERIFY(!rig.Child<QAction>("undoAction").isEnabled());
  QVERIFY(!rig.Child<QAction>("copyAction").isEnabled());
  QVERIFY(!rig.Child<QAction>("saveImageAction").isEnabled());

  rig.Select(Game::TheSims3, 3);
  QTest::keyClick(&rig.Games(), Qt::Key_G, Qt::ControlModifier);
  QVERIFY(rig.Model().Current() != nullptr);
  rig.Click(rig.Row(Side::HaveTo, 0).Mark());
  QVERIFY(rig.Model().Lines(Side::HaveTo).front().marked);
  QVERIFY(shownByButtons());
  QVERIFY(rig.Button("undoButton").isEnabled());
  QVERIFY(!rig.Button("redoButton").isEnabled());
  QVERIFY(rig.Button("copyImageButton").isEnabled());

  QTest::keyClick(&rig.Games(), Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(!rig.Model().Lines(Side::HaveTo).front().marked);
  QVERIFY(rig.Button("redoButton").isEnabled());
  QTest::keyClick(&rig.Games(), Qt::Key_Y, Qt::ControlModifier);
  QVERIFY(rig.Model().Lines(Side::HaveTo).front().marked);
  QVERIFY(!rig.Button("redoButton").isEnabled());
  // A box follows its checkable action both ways.
  rig.Click(rig.Child<QCheckBox>("oneOfAKindBox"));
  QVERIFY(rig.Child<QAction>("oneOfAKindAction").isChecked());
  QVERIFY(rig.Model().OneOfAKind());
  QVERIFY(shownByButtons());
}

// The same selections twice: two independent draws, from a catalogue whose fill-ins were picked
// once for the run and stay as they were, in this window and in the next.
void ChallengeWindowTest::repeatedRequestsDrawAfreshFromOneCatalogue() {
  const std::vector<std::string> catalogue = CatalogueSnapshot();
  const Rig rig(11);
  rig.Select(Game::TheSims3, 6);
  rig.ClickGenerate();
  const QString first = rig.Shown();
  const QStringList firstHaveTos = DrawnTexts(rig.Result().haveTo);
  rig.ClickGenerate();
  QVERIFY(rig.Shown() != first);
  QVERIFY(DrawnTexts(rig.Result().haveTo) != firstHaveTos);
  CheckSide(rig.HaveTo(), HaveToHeading, rig.Result().haveTo, Side::HaveTo, Game::TheSims3);
  QVERIFY(CatalogueSnapshot() == catalogue);

  const Rig next(12);
  next.Select(Game::TheSims3, 6);
  next.ClickGenerate();
  CheckSide(next.HaveTo(), HaveToHeading, next.Result().haveTo, Side::HaveTo, Game::TheSims3);
  QVERIFY(CatalogueSnapshot() == catalogue);
}

void ChallengeWindowTest::scoreFollowsEachRequest_data() {
  QTest::addColumn<QList<Game>>("games");
  QTest::addColumn<int>("level");
  QTest::newRow("one request") << QList<Game>{Game::TheSims3} << 0;
  QTest::newRow("level 7") << QList<Game>{Game::CrusaderKings2, Game::Civilization6} << 7;
  QTest::newRow("Spore clears it") << QList<Game>{Game::ProjectZomboid, Game::Spore} << 4;
  QTest::newRow("and it comes back")
      << QList<Game>{Game::Spore, Game::MadGamesTycoon, Game::Spore, Game::TheSims2} << 2;
}

// After each request the line under the results states the points earned out of the set's,
// and where each side stands, in the core's words; a screen reader reads it as its name, which Qt
// reports as changed with each new text. Before anything is marked the must-not points count,
// as nothing has been broken yet.
void ChallengeWindowTest::scoreFollowsEachRequest() {
  QFETCH(QList<Game>, games);
  QFETCH(int, level);
  const Rig rig(13);
  QVERIFY(rig.Score().text().isEmpty());
  QCOMPARE(rig.Score().textFormat(), Qt::PlainText);

  static const QRegularExpression pattern(
      QStringLiteral("^(\\d+) of (\\d+) points? · have to 0 of (\\d+) done · "
                     "must not 0 of (\\d+) broken$"));
  const auto points = [](const SideDraw& side) {
    int sum = 0;
    for (const auto& challenge : side.challenges) {
      sum += challenge.tier;
    }
    return sum;
  };
  for (const Game game : games) {
    rig.Select(game, level);
    rig.ClickGenerate();
    const challenges::Draw& result = rig.Result();
    const QString score = rig.Score().text();
    QCOMPARE(score, QString::fromStdString(rig.Model().ScoreLine()));
    if (result.spore) {
      QCOMPARE(score, QString());
      continue;
    }
    const QRegularExpressionMatch match = pattern.match(score);
    QVERIFY2(match.hasMatch(), qPrintable(score));
    QCOMPARE(match.captured(1).toInt(), points(result.mustNot));
    QCOMPARE(match.captured(2).toInt(), points(result.haveTo) + points(result.mustNot));
    QCOMPARE(match.captured(3).toULongLong(), result.haveTo.challenges.size());
    QCOMPARE(match.captured(4).toULongLong(), result.mustNot.challenges.size());
    QCOMPARE(QAccessible::queryAccessibleInterface(&rig.Score())->text(QAccessible::Name), score);
  }
  QVERIFY(!QAccessible::queryAccessibleInterface(&rig.Score())
               ->text(QAccessible::Description)
               .isEmpty());
}

void ChallengeWindowTest::resultTextIsLargerThanTheControls_data() {
  QTest::addColumn<QFont>("font");
  QFont small;
  small.setPointSizeF(9);
  QFont large;
  large.setPointSizeF(14.5);
  QFont pixels;
  pixels.setPixelSize(20);
  QTest::newRow("9 points") << small;
  QTest::newRow("14.5 points") << large;
  QTest::newRow("20 pixels") << pixels;
}

// The results are set in the window's font scaled by ResultPane::TextScale, and follow it when it
// changes; the controls keep the window's font; the texts stay exactly what the core set.
void ChallengeWindowTest::resultTextIsLargerThanTheControls() {
  QFETCH(QFont, font);
  const Rig rig(14);
  rig.Select(Game::MnBWarband, 5);
  rig.ClickGenerate();
  const QString shown = rig.Shown();
  const QSize before = rig.HaveToPane().sizeHint();

  rig.window->setFont(font);
  QList<const QLabel*> texts{&rig.HaveTo().Heading(), &rig.MustNot().Heading()};
  for (const LineList* list : {&rig.HaveTo(), &rig.MustNot()}) {
    for (const LineRow* row : list->Rows()) {
      texts << &row->Text();
    }
  }
  for (const QLabel* text : texts) {
    if (font.pointSizeF() > 0) {
      QCOMPARE(text->font().pointSizeF(), font.pointSizeF() * ResultPane::TextScale);
    } else {
      QCOMPARE(text->font().pixelSize(), qRound(font.pixelSize() * ResultPane::TextScale));
    }
    QVERIFY(QFontMetrics(text->font()).height() > QFontMetrics(rig.Games().font()).height());
  }
  QCOMPARE(rig.Games().font(), rig.window->font());
  QCOMPARE(rig.Score().font(), rig.window->font());
  QCOMPARE(rig.Shown(), shown);
  // The pane asks for room in the text's font, so a larger font asks for more.
  const QFontMetrics metrics(rig.HaveTo().Heading().font());
  QVERIFY(rig.HaveToPane().sizeHint().height() >=
          metrics.lineSpacing() * ResultPane::PreferredLines);
  QCOMPARE(rig.HaveToPane().sizeHint().height() > before.height(),
           QFontInfo(font).pixelSize() > QFontInfo(QApplication::font()).pixelSize());
}

void ChallengeWindowTest::edgesKeepTheirContrast_data() {
  QTest::addColumn<QColor>("field");
  QTest::newRow("white") << QColor(Qt::white);
  QTest::newRow("light grey") << QColor(0xef, 0xef, 0xef);
  QTest::newRow("mid grey") << QColor(0x77, 0x77, 0x77);
  QTest::newRow("pale yellow") << QColor(0xff, 0xf8, 0xc0);
  QTest::newRow("dark blue") << QColor(0x1b, 0x2b, 0x4a);
  QTest::newRow("dark grey") << QColor(0x1e, 0x1e, 0x20);
  QTest::newRow("black") << QColor(Qt::black);
}

// Each pane's edge is painted in its accent worked out from the palette's field colour, which
// stands out from the field by at least 3:1 and stays apart from the other pane's.
void ChallengeWindowTest::edgesKeepTheirContrast() {
  QFETCH(QColor, field);
  QCOMPARE(ResultPane::Contrast(Qt::white, Qt::black), 21.0);
  QCOMPARE(ResultPane::Contrast(field, field), 1.0);

  const QColor haveTo = ResultPane::AccentColour(ResultPane::Accent::HaveTo, field);
  const QColor mustNot = ResultPane::AccentColour(ResultPane::Accent::MustNot, field);
  QVERIFY(ResultPane::Contrast(haveTo, field) >= ResultPane::MinimumContrast);
  QVERIFY(ResultPane::Contrast(mustNot, field) >= ResultPane::MinimumContrast);
  QVERIFY(haveTo != mustNot);

  const Rig rig(15);
  QPalette palette = rig.window->palette();
  palette.setColor(QPalette::Base, field);
  rig.window->setPalette(palette);
  // The edge runs down the leading side, where the lines start: the right in right-to-left.
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    rig.window->setLayoutDirection(direction);
    for (const auto& entry :
         {std::pair{&rig.HaveToPane(), haveTo}, std::pair{&rig.MustNotPane(), mustNot}}) {
      auto* const pane = entry.first;
      const QColor& accent = entry.second;
      const QImage image = pane->grab().toImage();
      const qreal ratio = image.devicePixelRatio();
      const int middle = pane->frameWidth() + ResultPane::AccentWidth / 2;
      const int beside = middle + ResultPane::AccentWidth;
      const auto column = [&](int fromLeading) {
        const int logical =
            direction == Qt::LeftToRight ? fromLeading : pane->width() - 1 - fromLeading;
        return static_cast<int>(logical * ratio);
      };
      const int down = image.height() / 2;
      QCOMPARE(image.pixelColor(column(middle), down).rgb(), accent.rgb());
      QCOMPARE(image.pixelColor(column(beside), down).rgb(), field.rgb());
    }
  }
}

// At the size it opens at, the window shows the tallest side a request can draw, and every
// challenge of the catalogue on one line, without scrolling.
void ChallengeWindowTest::defaultSizeShowsTheLongestSideWithoutScrolling() {
  const Rig tallest(std::make_unique<TallestSideRandom>());
  const QSize available = tallest.window->screen()->availableGeometry().size();
  const QSize preferred = tallest.window->sizeHint();
  // This case runs on the full HD screens of the rig; on a smaller one it would check nothing.
  QVERIFY2(preferred.width() <= available.width() && preferred.height() <= available.height(),
           "the screen is smaller than the window's preferred size");
  QCOMPARE(tallest.window->size(), tallest.window->DefaultSize());
  tallest.Select(Game::TheSims2, 7);
  tallest.ClickGenerate();
  QCOMPARE(tallest.Result().haveTo.challenges.size(), std::size_t{23});
  QTRY_COMPARE(tallest.HaveToPane().verticalScrollBar()->maximum(), 0);
  QCOMPARE(tallest.MustNotPane().verticalScrollBar()->maximum(), 0);
  QVERIFY(!tallest.HaveToPane().verticalScrollBar()->isVisible());

  for (const LineList* list : {&tallest.HaveTo(), &tallest.MustNot()}) {
    const QLabel& text = list->Rows().front()->Text();
    const QFontMetrics metrics(text.font());
    for (const QString& line : AllTexts()) {
      QVERIFY2(metrics.horizontalAdvance(line) <= text.contentsRect().width(), qPrintable(line));
    }
  }
}

// On any screen the window opens within the available area and no smaller than it can be.
void ChallengeWindowTest::defaultSizeFitsTheScreen() {
  const Rig rig(16);
  const QSize available = rig.window->screen()->availableGeometry().size();
  QVERIFY(rig.window->width() <= std::max(available.width(), rig.window->minimumWidth()));
  QVERIFY(rig.window->height() <= std::max(available.height(), rig.window->minimumHeight()));
  QVERIFY(rig.window->width() >= rig.window->minimumWidth());
  QVERIFY(rig.window->height() >= rig.window->minimumHeight());
  // The smallest size still has room for every control at its own preferred size.
  rig.window->resize(rig.window->minimumSize());
  QTRY_COMPARE(rig.window->size(), rig.window->minimumSize());
  for (const QWidget* control : Controls(rig)) {
    QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(control->objectName()));
    const QRect inWindow(control->mapTo(rig.window.get(), QPoint(0, 0)), control->size());
    QVERIFY2(rig.window->rect().contains(inWindow), qPrintable(control->objectName()));
  }
}

void ChallengeWindowTest::narrowWindowKeepsEveryControl_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<bool>("sideBySide");
  QTest::newRow("a phone, 360 wide") << 360 << false;
  QTest::newRow("1920 at scale 3, 640 wide") << 640 << true;
  QTest::newRow("a desktop, 1000 wide") << 1000 << true;
}

// Down to 360 logical pixels wide the controls wrap onto more rows and the results stand one
// above the other: every control is shown whole, inside the window, apart from the others.
void ChallengeWindowTest::narrowWindowKeepsEveryControl() {
  QFETCH(int, width);
  QFETCH(bool, sideBySide);
  const Rig rig(17);
  QVERIFY(rig.window->minimumWidth() <= 360);
  rig.Select(Game::MnBWarband, 7);
  rig.ClickGenerate();
  rig.window->resize(width, std::max(rig.window->minimumHeight(), 700));
  QTRY_COMPARE(rig.window->width(), width);
  // The layouts catch up with the new width and the new set before anything is measured.
  QCoreApplication::processEvents();

  const QList<QWidget*> controls = Controls(rig)
                                   << &rig.HaveToPane() << &rig.MustNotPane() << &rig.Score();
  QList<QRect> placed;
  for (QWidget* control : controls) {
    QTRY_VERIFY(control->isVisible());
    const QRect inWindow(control->mapTo(rig.window.get(), QPoint(0, 0)), control->size());
    QVERIFY2(rig.window->rect().contains(inWindow), qPrintable(control->objectName()));
    if (control != &rig.HaveToPane() && control != &rig.MustNotPane() && control != &rig.Score() &&
        control != &rig.Code()) {
      QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(control->objectName()));
    }
    for (const QRect& other : placed) {
      QVERIFY2(!other.intersects(inWindow), qPrintable(control->objectName()));
    }
    placed << inWindow;
  }
  QCOMPARE(rig.HaveToPane().y() == rig.MustNotPane().y(), sideBySide);
  QTRY_VERIFY(FullyReadable(rig.HaveToPane(), rig.HaveTo()));
  QTRY_VERIFY(FullyReadable(rig.MustNotPane(), rig.MustNot()));
}

QTEST_MAIN(ChallengeWindowTest)
#include "challenge_window_test.moc"
