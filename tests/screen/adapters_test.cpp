// The Qt adapter the core reads the window's selections through.

#include <QComboBox>
#include <QTest>

#include "combo_drop_down.hpp"

using challenges::gui::ComboDropDown;

class AdaptersTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void dropDownFollowsTheBox();
};

void AdaptersTest::dropDownFollowsTheBox() {
  QComboBox box;
  // Built once while the box is still empty, so the later checks pass only if each call reads the
  // box's current state.
  const ComboDropDown dropDown(box);
  QCOMPARE(dropDown.SelectedIndex(), -1);
  // Qt selects the first item added to an empty, non-editable box, so the index goes from -1 to 0
  // unasked.
  box.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  QCOMPARE(dropDown.SelectedIndex(), 0);
  box.setCurrentIndex(2);
  QCOMPARE(dropDown.SelectedIndex(), 2);
}

QTEST_MAIN(AdaptersTest)
#include "adapters_test.moc"
