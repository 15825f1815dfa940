// The lists' rows share the measures of their font (Keep's width, the room above the text and the
// box) instead of each working them out: every row must still stand exactly as a row that works
// them out alone, through struck lines, a new font and a new style.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <vector>

#include "line_list.hpp"
#include "line_row.hpp"

using challenges::gui::LineList;
using challenges::gui::LineRow;
using challenges::gui::LineShown;

class LineListTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void rowsStandAsARowAlone();
};

namespace {

std::vector<LineShown> Lines(int count, bool mustNot, bool marked) {
  std::vector<LineShown> lines;
  for (int i = 0; i < count; ++i) {
    // Every other line marked: a must-not line marked is struck through.
    LineShown line;
    line.text = QStringLiteral("Win %1 wars").arg(i + 1);
    line.marked = marked && i % 2 == 0;
    line.mustNot = mustNot;
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

void LineListTest::rowsStandAsARowAlone() {
  LineList list;
  QFont larger = list.font();
  larger.setPointSizeF(larger.pointSizeF() * 1.25);
  list.SetTextFont(larger);
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<LineShown> lines;
  };
  const std::vector<Step> steps{
      {"three lines", [] {}, Lines(3, false, false)},
      {"must-not lines, some struck", [] {}, Lines(4, true, true)},
      {"a larger font",
       [&list, &larger] {
         larger.setPointSizeF(larger.pointSizeF() * 1.5);
         list.SetTextFont(larger);
       },
       Lines(4, true, true)},
      {"another style, and more lines", [] { QApplication::setStyle(QStringLiteral("Windows")); },
       Lines(7, true, true)},
      {"the first style again", [] { QApplication::setStyle(QStringLiteral("Fusion")); },
       Lines(8, true, true)},
  };
  for (const Step& step : steps) {
    step.change();
    // What a new style sets off runs before the next input, as it would in the window.
    QCoreApplication::processEvents();
    list.Show(QStringLiteral("MUST NOT:"), step.lines);
    for (std::size_t i = 0; i < step.lines.size(); ++i) {
      LineRow& row = *list.Rows()[i];
      LineRow alone(&list);
      alone.SetTextFont(list.TextFont());
      alone.Show(step.lines[i]);
      for (LineRow* each : {&row, &alone}) {
        each->resize(400, 200);
        each->layout()->activate();
      }
      const auto where = [&step, i](const char* what) {
        return qPrintable(QStringLiteral("%1, line %2: %3")
                              .arg(QString::fromLatin1(step.what))
                              .arg(i)
                              .arg(QString::fromLatin1(what)));
      };
      QVERIFY2(row.Keep().minimumWidth() == alone.Keep().minimumWidth(), where("Keep's width"));
      QVERIFY2(row.Text().contentsMargins() == alone.Text().contentsMargins(),
               where("the room above the text"));
      QVERIFY2(row.Mark().pos() == alone.Mark().pos(), where("the box's place"));
      QVERIFY2(row.Text().font() == alone.Text().font(), where("the text's font"));
    }
  }
}

QTEST_MAIN(LineListTest)
#include "line_list_test.moc"
