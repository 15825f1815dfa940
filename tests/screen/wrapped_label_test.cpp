// The wrapped label that remembers its heights: after any change to what a height depends on, it
// answers what a plain wrapped label answers, at every width asked before and after the change.

#include <QLabel>
#include <QTest>

#include <functional>
#include <vector>

#include "wrapped_label.hpp"

using challenges::gui::WrappedLabel;

class WrappedLabelTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void heightsFollowEveryChange();
};

void WrappedLabelTest::heightsFollowEveryChange() {
  WrappedLabel label;
  QLabel plain;
  plain.setTextFormat(Qt::PlainText);
  plain.setWordWrap(true);
  const QString longText = QStringLiteral(
      "Win a war against a neighbour twice your size without losing a single province to them");
  struct Step {
    const char* what;
    std::function<void(QLabel&)> change;
  };
  const std::vector<Step> steps{
      {"a short text", [](QLabel& l) { l.setText(QStringLiteral("Have 2 sons")); }},
      {"a text that wraps", [&longText](QLabel& l) { l.setText(longText); }},
      {"a larger font",
       [](QLabel& l) {
         QFont font = l.font();
         font.setPointSizeF(font.pointSizeF() * 2);
         l.setFont(font);
       }},
      {"contents margins", [](QLabel& l) { l.setContentsMargins(0, 7, 30, 0); }},
      {"an indent", [](QLabel& l) { l.setIndent(40); }},
      {"a margin", [](QLabel& l) { l.setMargin(9); }},
      {"no wrapping", [](QLabel& l) { l.setWordWrap(false); }},
      {"wrapping again", [](QLabel& l) { l.setWordWrap(true); }},
      {"the short text again", [](QLabel& l) { l.setText(QStringLiteral("Have 2 sons")); }},
  };
  // More widths than the label remembers, asked twice each so that the second answer is a
  // remembered one.
  const std::vector<int> widths{90, 160, 240, 400, 700, 160, 90};
  for (const Step& step : steps) {
    step.change(label);
    step.change(plain);
    for (int round = 0; round < 2; ++round) {
      for (const int width : widths) {
        if (label.heightForWidth(width) != plain.heightForWidth(width)) {
          QFAIL(qPrintable(QStringLiteral("after %1, at width %2: %3 against %4")
                               .arg(QString::fromLatin1(step.what))
                               .arg(width)
                               .arg(label.heightForWidth(width))
                               .arg(plain.heightForWidth(width))));
        }
      }
    }
  }
  // The text that wraps does wrap at the narrow widths, so that the table above tells lengths
  // apart.
  label.setText(longText);
  QVERIFY(label.heightForWidth(90) > label.heightForWidth(700));
}

QTEST_MAIN(WrappedLabelTest)
#include "wrapped_label_test.moc"
