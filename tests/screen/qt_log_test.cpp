// The catalogue's fill-in picks reach Qt's message log: informational messages of the
// "challenges.catalogue" category, written once for the run, on its first request. A program of
// its own, so that the run's catalogue is built here and nowhere earlier.

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "challenge_window.hpp"
#include "platform/portable_random.hpp"
#include "qt_log.hpp"

using challenges::gui::ChallengeWindow;

namespace {

struct Message {
  QtMsgType type;
  QString category;
  QString text;
};

QList<Message>* captured = nullptr;

void Capture(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (captured != nullptr) {
    captured->append({type, QString::fromLatin1(context.category), text});
  }
}

/// The messages of `category` only.
QList<Message> Of(const QList<Message>& messages, const QString& category) {
  QList<Message> matching;
  for (const Message& message : messages) {
    if (message.category == category) {
      matching.append(message);
    }
  }
  return matching;
}

}  // namespace

class QtLogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    messages.clear();
    captured = &messages;
    previous = qInstallMessageHandler(Capture);
  }
  void cleanup() {
    qInstallMessageHandler(previous);
    captured = nullptr;
  }

  void categoryLogsInformationByDefault();
  void firstRequestLogsEveryPickOnce();
  void lineReachesTheLogAsWritten();

 private:
  QList<Message> messages;
  QtMessageHandler previous = nullptr;
};

void QtLogTest::categoryLogsInformationByDefault() {
  QCOMPARE(QString::fromLatin1(challenges::gui::CatalogueLog().categoryName()),
           QStringLiteral("challenges.catalogue"));
  QVERIFY(challenges::gui::CatalogueLog().isInfoEnabled());
  QVERIFY(!challenges::gui::CatalogueLog().isDebugEnabled());
}

// The first request builds the run's catalogue, as on the command line: a window that starts
// picks nothing, and the first set of a seed is the one the command line deals from it
// (`challenges --game CrusaderKings2 --difficulty 1 --seed 2026`). Its picks are logged then, once,
// and no request or later window picks again.
void QtLogTest::firstRequestLogsEveryPickOnce() {
  challenges::platform::PortableRandom random(2026);
  auto window = std::make_unique<ChallengeWindow>(random);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  QVERIFY2(Of(messages, QStringLiteral("challenges.catalogue")).isEmpty(),
           "nothing is picked before the first request");

  auto* generate = window->findChild<QPushButton*>(QStringLiteral("generateButton"));
  QVERIFY(generate != nullptr);
  window->findChild<QComboBox*>(QStringLiteral("gameList"))->setCurrentIndex(3);
  window->findChild<QComboBox*>(QStringLiteral("difficultyList"))->setCurrentIndex(1);
  QTest::mouseClick(generate, Qt::LeftButton);
  QCOMPARE(
      QString::fromStdString(window->Model().PlainText()),
      QStringLiteral("HAVE TO:\nHave 2 sons\nPlot-kill 1 person\n\nMUST NOT:\nStart factions"));

  const QList<Message> picks = Of(messages, QStringLiteral("challenges.catalogue"));
  QCOMPARE(picks.size(), 31);
  static const QRegularExpression pick(QStringLiteral("^Option set \\d+ \\d+$"));
  for (const Message& message : picks) {
    QCOMPARE(message.type, QtInfoMsg);
    QVERIFY2(pick.match(message.text).hasMatch(), qPrintable(message.text));
  }

  // Later requests, and later windows, use the catalogue as it is.
  window->findChild<QComboBox*>(QStringLiteral("difficultyList"))->setCurrentIndex(7);
  QTest::mouseClick(generate, Qt::LeftButton);
  window = std::make_unique<ChallengeWindow>(random);
  window->show();
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("generateButton")),
                    Qt::LeftButton);
  QCOMPARE(Of(messages, QStringLiteral("challenges.catalogue")).size(), 31);
}

void QtLogTest::lineReachesTheLogAsWritten() {
  challenges::gui::QtLog log;
  log.Info("Satisfy your Sim\u2019s needs \"quoted\"");
  const QList<Message> lines = Of(messages, QStringLiteral("challenges.catalogue"));
  QCOMPARE(lines.size(), 1);
  QCOMPARE(lines.first().type, QtInfoMsg);
  QCOMPARE(lines.first().text, QStringLiteral(u"Satisfy your Sim\u2019s needs \"quoted\""));
}

QTEST_MAIN(QtLogTest)
#include "qt_log_test.moc"
