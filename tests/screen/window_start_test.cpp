// A window that starts over stored runs shows them from their own picks and builds no catalogue:
// the run's catalogue, with its log line for each pick, waits for the first operation that takes
// its picks, here a reroll. A program of its own, so that the run's catalogue is still unbuilt
// when it begins.

#include <QTemporaryDir>
#include <QTest>

#include <string>

#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"
#include "qt_log.hpp"
#include "run_store.hpp"
#include "runs/runs.hpp"
#include "window_rig.hpp"

using challenges::Bank;
using challenges::Side;
using Game = Bank::Game;
using Rig = challenges::testing::WindowRig;

namespace {

QStringList* picks = nullptr;

/// Keeps the messages of the catalogue's log category.
void Capture(QtMsgType /*type*/, const QMessageLogContext& context, const QString& text) {
  if (picks != nullptr && QString::fromLatin1(context.category) ==
                              QString::fromLatin1(challenges::gui::CatalogueLog().categoryName())) {
    picks->append(text);
  }
}

}  // namespace

class WindowStartTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void storedSetIsShownWithoutACatalogue();
};

void WindowStartTest::storedSetIsShownWithoutACatalogue() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  // The stored runs, written by a model over a catalogue of its own (not the run's): two daily
  // sets of The Sims 3, whose fill-ins carry picks of their own.
  std::string stored;
  std::string shown;
  {
    challenges::platform::PortableRandom random(1);
    challenges::platform::NullLog quiet;
    const Bank apart(random, quiet);
    challenges::testing::FixedClock clock;
    challenges::runs::Runs maker(random, apart, clock);
    maker.SelectLevel(7);
    maker.Daily({2026, 12, 22});
    maker.Daily({2026, 12, 23});
    stored = maker.Text();
    shown = maker.PlainText();
  }
  challenges::testing::Write(
      folder.filePath(QString::fromLatin1(challenges::gui::RunStore::FileName)),
      QByteArray::fromStdString(stored));

  QStringList logged;
  picks = &logged;
  const QtMessageHandler previous = qInstallMessageHandler(Capture);
  {
    const Rig rig(7, folder.path());
    QCOMPARE(rig.Shown().toStdString(), shown);
    // Marking, keeping, undoing and the daily set need no running picks either.
    rig.Click(rig.Row(Side::HaveTo, 0).Mark());
    rig.Click(rig.Row(Side::MustNot, 0).Keep());
    rig.Click(rig.Button("undoButton"));
    rig.Click(rig.Button("dailyButton"));
    QVERIFY2(logged.isEmpty(), qPrintable(logged.join(u'\n')));

    rig.Click(rig.Row(Side::HaveTo, 0).Reroll());
    QCOMPARE(logged.size(), Bank::FillInCount);
    QVERIFY(rig.Status().text().startsWith(QStringLiteral("Rerolled: ")));
  }
  qInstallMessageHandler(previous);
  picks = nullptr;
}

QTEST_MAIN(WindowStartTest)
#include "window_start_test.moc"
