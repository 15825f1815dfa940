// The options of a game in the window: the one-of-a-kind box beside the level. Each case drives
// the real controls and checks what the window shows and draws against the core's model.

#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#include "catalogue/bank.hpp"
#include "generation/one_of_a_kind.hpp"
#include "runs/runs.hpp"
#include "window_rig.hpp"

using challenges::Bank;
using challenges::Side;
using challenges::runs::LineView;
using Game = Bank::Game;
using Rig = challenges::testing::WindowRig;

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

}  // namespace

class WindowOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void oneOfAKindKeepsNumberFamiliesApart();
  void oneOfAKindIsEachGamesOwnAndKept();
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

QTEST_MAIN(WindowOptionsTest)
#include "window_options_test.moc"
