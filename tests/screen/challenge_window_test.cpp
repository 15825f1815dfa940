// Drives the real widgets of the challenge window on the offscreen platform: selections, the
// Generate button and its keys, the result labels against the run's catalogue and the
// controller's structured result, the summary line, copying, and how the results are shown: their
// font, edge colours and the window's sizes.

#include <QAccessible>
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

using challenges::Bank;
using challenges::Manager;
using challenges::Side;
using challenges::SideDraw;
using challenges::gui::ChallengeWindow;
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

/// A shown and active window over a random source of the test's choosing.
struct Rig {
  explicit Rig(std::uint64_t seed) : Rig(std::make_unique<PortableRandom>(seed)) {}
  explicit Rig(std::unique_ptr<challenges::platform::RandomSource> source)
      : random(std::move(source)), window(std::make_unique<ChallengeWindow>(*random)) {
    window->show();
    window->activateWindow();
    active = QTest::qWaitForWindowActive(window.get());
  }

  template <class Widget>
  Widget& Child(const char* name) const {
    auto* child = window->findChild<Widget*>(QString::fromLatin1(name));
    if (child == nullptr) {
      qFatal("the window has no child %s", name);
    }
    return *child;
  }

  QComboBox& Games() const { return Child<QComboBox>("gameList"); }
  QComboBox& Levels() const { return Child<QComboBox>("difficultyList"); }
  QLabel& HaveTo() const { return Child<QLabel>("haveToText"); }
  QLabel& MustNot() const { return Child<QLabel>("mustNotText"); }
  QLabel& Summary() const { return Child<QLabel>("summaryText"); }
  ResultPane& HaveToPane() const { return Child<ResultPane>("haveToScroll"); }
  ResultPane& MustNotPane() const { return Child<ResultPane>("mustNotScroll"); }
  QString Shown() const { return HaveTo().text() + QStringLiteral("\n\n") + MustNot().text(); }

  void Select(Game game, int level) const {
    Games().setCurrentIndex(Code(game));
    Levels().setCurrentIndex(level);
  }

  void ClickGenerate() const {
    QTest::mouseClick(&Child<QPushButton>("generateButton"), Qt::LeftButton);
  }

  const challenges::Draw& Result() const { return window->Controller().Result(); }

  std::unique_ptr<challenges::platform::RandomSource> random;
  std::unique_ptr<ChallengeWindow> window;
  bool active = false;
};

/// Checks one result label against its side of the last request and the game's catalogue row.
void CheckSide(const QLabel& label, const QString& heading, const SideDraw& side, Side which,
               Game game) {
  const QStringList lines = label.text().split(u'\n');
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

/// True when every line of `label` can be brought into view in its scroll area: the label is
/// as tall as its wrapped text, and the scroll range covers the label.
bool FullyReadable(const QScrollArea& pane, const QLabel& label) {
  const int textHeight = label.heightForWidth(label.width());
  const int reachable = pane.viewport()->height() + pane.verticalScrollBar()->maximum();
  return label.height() >= textHeight && reachable >= pane.widget()->height() &&
         label.width() <= pane.viewport()->width();
}

/// Every text of the run's catalogue, both sides, all tiers and games.
QStringList AllTexts() {
  QStringList texts;
  for (const std::string& text : CatalogueSnapshot()) {
    texts << QString::fromStdString(text);
  }
  return texts;
}

const QString HaveToHeading = QString::fromLatin1(Manager::HaveToHeading.data());
const QString MustNotHeading = QString::fromLatin1(Manager::MustNotHeading.data());

}  // namespace

class ChallengeWindowTest : public QObject {
  Q_OBJECT

 private slots:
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
  void repeatedRequestsDrawAfreshFromOneCatalogue();
  void summaryFollowsEachRequest_data();
  void summaryFollowsEachRequest();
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
  QVERIFY(rig.HaveTo().text().contains(QStringLiteral("Generate")));
  QVERIFY(!rig.MustNot().text().isEmpty());
  for (const QLabel* label : {&rig.HaveTo(), &rig.MustNot()}) {
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->wordWrap());
    QVERIFY(label->textInteractionFlags().testFlags(Qt::TextSelectableByMouse |
                                                    Qt::TextSelectableByKeyboard));
  }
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
  QCOMPARE(rig.HaveTo().text(), QStringLiteral("Please, choose another game"));
  QCOMPARE(rig.MustNot().text(), QStringLiteral("Challenges in this one aren't ready yet"));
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
  QTRY_VERIFY(FullyReadable(rig.Child<QScrollArea>("haveToScroll"), rig.HaveTo()));
  QTRY_VERIFY(FullyReadable(rig.Child<QScrollArea>("mustNotScroll"), rig.MustNot()));

  // The longest a side can be: 23 easy challenges under the heading.
  const Rig tallest(std::make_unique<TallestSideRandom>());
  tallest.Select(Game::TheSims2, 7);
  tallest.ClickGenerate();
  QCOMPARE(tallest.Result().haveTo.challenges.size(), std::size_t{23});
  CheckSide(tallest.HaveTo(), HaveToHeading, tallest.Result().haveTo, Side::HaveTo, Game::TheSims2);
  QCOMPARE(tallest.HaveTo().text().count(u'\n'), 23);
  auto& pane = tallest.Child<QScrollArea>("haveToScroll");
  QTRY_VERIFY(FullyReadable(pane, tallest.HaveTo()));
  QTRY_VERIFY(FullyReadable(tallest.Child<QScrollArea>("mustNotScroll"), tallest.MustNot()));

  // At the smallest size the pane scrolls, and Page Down on the focused text scrolls it.
  tallest.window->resize(tallest.window->minimumSize());
  QTRY_VERIFY(pane.verticalScrollBar()->maximum() > 0);
  QTRY_VERIFY(FullyReadable(pane, tallest.HaveTo()));
  tallest.HaveTo().setFocus(Qt::TabFocusReason);
  QTest::keyClick(&tallest.HaveTo(), Qt::Key_PageDown);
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
  QTest::newRow("Return on a result") << "mustNotText" << Qt::Key_Return << none;
  QTest::newRow("Ctrl+G on the game list")
      << "gameList" << Qt::Key_G << Qt::KeyboardModifiers{Qt::ControlModifier};
  QTest::newRow("Ctrl+G on a result")
      << "haveToText" << Qt::Key_G << Qt::KeyboardModifiers{Qt::ControlModifier};
  QTest::newRow("Alt+G anywhere") << "difficultyList" << Qt::Key_G
                                  << Qt::KeyboardModifiers{Qt::AltModifier};
}

void ChallengeWindowTest::keysGenerate() {
  QFETCH(QString, focus);
  QFETCH(Qt::Key, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  const Rig rig(4);
  QVERIFY(rig.active);
  rig.Select(Game::MadGamesTycoon, 2);
  auto* target = rig.window->findChild<QWidget*>(focus);
  QVERIFY(target != nullptr);
  target->setFocus();
  QCOMPARE(QApplication::focusWidget(), target);

  QTest::keyClick(target, key, modifiers);
  // A mnemonic clicks its button with a short animation, so the request may come a moment later.
  QTRY_COMPARE(rig.Result().game, Game::MadGamesTycoon);
  QCOMPARE(rig.Result().difficulty, 2);
  QVERIFY(rig.HaveTo().text().startsWith(HaveToHeading + u'\n'));
  QVERIFY(rig.MustNot().text().startsWith(MustNotHeading + u'\n'));
}

// A first-time user with no mouse: the focus starts on the game list, arrow keys choose, Tab
// moves on, Return generates.
void ChallengeWindowTest::keyboardAloneMakesARequest() {
  const Rig rig(5);
  QVERIFY(rig.active);
  QCOMPARE(QApplication::focusWidget(), &rig.Games());
  QTest::keyClick(&rig.Games(), Qt::Key_Down);
  QTest::keyClick(&rig.Games(), Qt::Key_Down);
  QTest::keyClick(&rig.Games(), Qt::Key_Tab);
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

// Tab visits every control once, in reading order, and each one has a name a screen reader
// can announce; for the results that is their text.
void ChallengeWindowTest::controlsAreNamedAndInTabOrder() {
  const Rig rig(6);
  QVERIFY(rig.active);
  rig.ClickGenerate();
  const QStringList order{"gameList",   "difficultyList", "generateButton",
                          "copyButton", "haveToText",     "mustNotText"};
  rig.Games().setFocus();
  for (qsizetype step = 1; step <= order.size(); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), order.at(step % order.size()));
  }
  for (const QString& name : order) {
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(rig.window->findChild<QWidget*>(name));
    QVERIFY(accessible != nullptr);
    QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(name));
  }
  // A screen reader reads the results themselves, not just a caption.
  for (const QLabel* text : {&rig.HaveTo(), &rig.MustNot()}) {
    QCOMPARE(
        QAccessible::queryAccessibleInterface(const_cast<QLabel*>(text))->text(QAccessible::Name),
        text->text());
  }
}

void ChallengeWindowTest::copyPutsTheShownTexts_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Copy button") << "button";
  QTest::newRow("Ctrl+C on the game list") << "shortcut";
  QTest::newRow("Ctrl+C on a result without a selection") << "shortcut on result";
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
  } else if (how == "shortcut on result") {
    rig.HaveTo().setFocus();
    QTest::keyClick(&rig.HaveTo(), Qt::Key_C, Qt::ControlModifier);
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

void ChallengeWindowTest::copyShortcutTakesTheSelection() {
  const Rig rig(9);
  QVERIFY(rig.active);
  rig.Select(Game::TheSims3, 4);
  rig.ClickGenerate();
  const QStringList lines = rig.MustNot().text().split(u'\n');
  QVERIFY(lines.size() >= 2);
  const QString selected = lines.at(0) + u'\n' + lines.at(1);

  // Tab into the must-not text and select its first two lines with the keyboard.
  rig.HaveTo().setFocus();
  QTest::keyClick(&rig.HaveTo(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), &rig.MustNot());
  QTest::keyClick(&rig.MustNot(), Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&rig.MustNot(), Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(&rig.MustNot(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), selected);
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

void ChallengeWindowTest::summaryFollowsEachRequest_data() {
  QTest::addColumn<QList<Game>>("games");
  QTest::addColumn<int>("level");
  QTest::newRow("one request") << QList<Game>{Game::TheSims3} << 0;
  QTest::newRow("level 7") << QList<Game>{Game::CrusaderKings2, Game::Civilization6} << 7;
  QTest::newRow("Spore clears it") << QList<Game>{Game::ProjectZomboid, Game::Spore} << 4;
  QTest::newRow("and it comes back")
      << QList<Game>{Game::Spore, Game::MadGamesTycoon, Game::Spore, Game::TheSims2} << 2;
}

// After each request the line under the results states its points and what each side drew, as
// the controller's structured result has them; a screen reader reads it as its name, which Qt
// reports as changed with each new text.
void ChallengeWindowTest::summaryFollowsEachRequest() {
  QFETCH(QList<Game>, games);
  QFETCH(int, level);
  const Rig rig(13);
  QVERIFY(rig.Summary().text().isEmpty());
  QCOMPARE(rig.Summary().textFormat(), Qt::PlainText);

  static const QRegularExpression pattern(
      QStringLiteral("^(\\d+) points? · have to (\\d+) challenges? \\((\\d+) points?\\) · "
                     "must not (\\d+) \\((\\d+) points?\\)$"));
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
    const QString summary = rig.Summary().text();
    if (result.spore) {
      QCOMPARE(summary, QString());
      continue;
    }
    const QRegularExpressionMatch match = pattern.match(summary);
    QVERIFY2(match.hasMatch(), qPrintable(summary));
    QCOMPARE(match.captured(1).toInt(), points(result.haveTo) + points(result.mustNot));
    QCOMPARE(match.captured(2).toULongLong(), result.haveTo.challenges.size());
    QCOMPARE(match.captured(3).toInt(), points(result.haveTo));
    QCOMPARE(match.captured(4).toULongLong(), result.mustNot.challenges.size());
    QCOMPARE(match.captured(5).toInt(), points(result.mustNot));
    QCOMPARE(QAccessible::queryAccessibleInterface(&rig.Summary())->text(QAccessible::Name),
             summary);
  }
  QVERIFY(!QAccessible::queryAccessibleInterface(&rig.Summary())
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
  for (const QLabel* text : {&rig.HaveTo(), &rig.MustNot()}) {
    if (font.pointSizeF() > 0) {
      QCOMPARE(text->font().pointSizeF(), font.pointSizeF() * ResultPane::TextScale);
    } else {
      QCOMPARE(text->font().pixelSize(), qRound(font.pixelSize() * ResultPane::TextScale));
    }
    QVERIFY(QFontMetrics(text->font()).height() > QFontMetrics(rig.Games().font()).height());
  }
  QCOMPARE(rig.Games().font(), rig.window->font());
  QCOMPARE(rig.Summary().font(), rig.window->font());
  QCOMPARE(rig.Shown(), shown);
  // The pane asks for room in the text's font, so a larger font asks for more.
  const QFontMetrics metrics(rig.HaveTo().font());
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
  if (preferred.width() > available.width() || preferred.height() > available.height()) {
    QSKIP("the screen is smaller than the window's preferred size");
  }
  QCOMPARE(tallest.window->size(), tallest.window->DefaultSize());
  tallest.Select(Game::TheSims2, 7);
  tallest.ClickGenerate();
  QCOMPARE(tallest.Result().haveTo.challenges.size(), std::size_t{23});
  QTRY_COMPARE(tallest.HaveToPane().verticalScrollBar()->maximum(), 0);
  QCOMPARE(tallest.MustNotPane().verticalScrollBar()->maximum(), 0);
  QVERIFY(!tallest.HaveToPane().verticalScrollBar()->isVisible());

  for (const QLabel* text : {&tallest.HaveTo(), &tallest.MustNot()}) {
    const QFontMetrics metrics(text->font());
    for (const QString& line : AllTexts()) {
      QVERIFY2(metrics.horizontalAdvance(line) <= text->contentsRect().width(), qPrintable(line));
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
  for (const QWidget* control :
       {static_cast<QWidget*>(&rig.Games()), static_cast<QWidget*>(&rig.Levels()),
        static_cast<QWidget*>(&rig.Child<QPushButton>("generateButton")),
        static_cast<QWidget*>(&rig.Child<QPushButton>("copyButton"))}) {
    QVERIFY(control->width() >= control->sizeHint().width());
    QVERIFY(rig.window->rect().contains(control->geometry()));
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

  const QList<QWidget*> controls{&rig.Games(),
                                 &rig.Levels(),
                                 &rig.Child<QPushButton>("generateButton"),
                                 &rig.Child<QPushButton>("copyButton"),
                                 &rig.HaveToPane(),
                                 &rig.MustNotPane(),
                                 &rig.Summary()};
  QList<QRect> placed;
  for (QWidget* control : controls) {
    QTRY_VERIFY(control->isVisible());
    const QRect inWindow(control->mapTo(rig.window.get(), QPoint(0, 0)), control->size());
    QVERIFY2(rig.window->rect().contains(inWindow), qPrintable(control->objectName()));
    if (control != &rig.HaveToPane() && control != &rig.MustNotPane() &&
        control != &rig.Summary()) {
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
