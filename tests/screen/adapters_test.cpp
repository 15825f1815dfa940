// The Qt adapters the core reads and writes the window through.

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <string>

#include "combo_drop_down.hpp"
#include "text_label.hpp"

using challenges::gui::ComboDropDown;
using challenges::gui::TextLabel;

class AdaptersTest : public QObject {
  Q_OBJECT

 private slots:
  void dropDownFollowsTheBox();
  void labelShowsTextAsPlainUtf8_data();
  void labelShowsTextAsPlainUtf8();
};

void AdaptersTest::dropDownFollowsTheBox() {
  QComboBox box;
  const ComboDropDown dropDown(box);
  QCOMPARE(dropDown.SelectedIndex(), -1);
  box.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  QCOMPARE(dropDown.SelectedIndex(), 0);
  box.setCurrentIndex(2);
  QCOMPARE(dropDown.SelectedIndex(), 2);
}

void AdaptersTest::labelShowsTextAsPlainUtf8_data() {
  QTest::addColumn<QByteArray>("utf8");
  QTest::addColumn<QString>("shown");
  QTest::newRow("lines") << QByteArray("HAVE TO:\nWin 1 war\nHave 2 sons")
                         << QStringLiteral("HAVE TO:\nWin 1 war\nHave 2 sons");
  QTest::newRow("right single quotation mark") << QByteArray("Satisfy your Sim\xE2\x80\x99s needs")
                                               << QStringLiteral(u"Satisfy your Sim\u2019s needs");
  QTest::newRow("markup stays text")
      << QByteArray("<b>Win</b> &amp; <br>lose") << QStringLiteral("<b>Win</b> &amp; <br>lose");
  QTest::newRow("empty") << QByteArray() << QString();
}

void AdaptersTest::labelShowsTextAsPlainUtf8() {
  QFETCH(QByteArray, utf8);
  QFETCH(QString, shown);
  QLabel label;
  label.setTextFormat(Qt::AutoText);
  label.setText(QStringLiteral("before"));
  TextLabel adapter(label);
  adapter.SetText(std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  QCOMPARE(label.text(), shown);
  QCOMPARE(label.textFormat(), Qt::PlainText);
}

QTEST_MAIN(AdaptersTest)
#include "adapters_test.moc"
