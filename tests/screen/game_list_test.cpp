// The game list's open list is as wide as its longest title, worked out as it opens: titles added
// after an opening widen the next one.

#include <QAbstractItemView>
#include <QTest>

#include "game_list.hpp"

using challenges::gui::GameList;

class GameListTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void openListShowsEveryTitleWhole();
};

void GameListTest::openListShowsEveryTitleWhole() {
  GameList list;
  list.addItems({QStringLiteral("The Sims 3"), QStringLiteral("Spore")});
  // Narrower than its titles, as the window may hold it.
  list.setMaximumWidth(60);
  list.resize(60, list.sizeHint().height());
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  for (const QString& added :
       {QString(),
        QStringLiteral("The Very Long Title of a Farming Game With Many Expansions 2")}) {
    if (!added.isEmpty()) {
      list.addItem(added);
    }
    list.showPopup();
    QAbstractItemView& open = *list.view();
    QTRY_VERIFY(open.isVisible());
    QVERIFY2(open.viewport()->width() >= open.sizeHintForColumn(0),
             qPrintable(QStringLiteral("%1 wide for titles of %2")
                            .arg(open.viewport()->width())
                            .arg(open.sizeHintForColumn(0))));
    list.hidePopup();
    QTRY_VERIFY(!open.isVisible());
  }
}

QTEST_MAIN(GameListTest)
#include "game_list_test.moc"
