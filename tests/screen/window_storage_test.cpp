// The runs kept across restarts: one file in a folder of the test's own (a temporary one, never
// the user's), saved after every change, read back at the next start; a file that cannot be read
// or that a newer version wrote kept aside byte for byte; a second window read-only under the
// lock, and a lock that no window holds taken over; keeping off writing nothing; a failed write
// said once; "Forget everything".

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "run_store.hpp"
#include "window_rig.hpp"

using challenges::Bank;
using challenges::Side;
using challenges::gui::ChallengeWindow;
using challenges::gui::RunStore;
using Game = Bank::Game;
using Rig = challenges::testing::WindowRig;
using challenges::testing::Read;
using challenges::testing::Write;

namespace {

/// The files kept aside in `folder`.
QStringList Aside(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("runs-*.txt")}, QDir::Files);
}

/// The name another computer than this one has in the tests' lock files.
const QString OtherComputer = QStringLiteral("another-computer.invalid");

/// A lock file as QLockFile writes it: the process, its program and its computer, a line each.
QByteArray LockOf(qint64 pid, const QString& computer) {
  return QByteArray::number(pid) + "\nchallenges-gui\n" + computer.toUtf8() + '\n';
}

/// The id of a process of this computer that has ended: this test's program, run to list its
/// test functions.
qint64 EndedProcess() {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
  if (!child.waitForStarted()) {
    return 0;
  }
  const qint64 pid = child.processId();
  return child.waitForFinished() ? pid : 0;
}

}  // namespace

class WindowStorageTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void savedAfterEveryChangeAndRestored();
  void unreadableFileIsKeptAside_data();
  void unreadableFileIsKeptAside();
  void keptAsideUnderTheClocksMoment();
  void secondWindowIsReadOnly();
  void liveLockLeavesReadOnly_data();
  void liveLockLeavesReadOnly();
  void staleLockIsTakenOver_data();
  void staleLockIsTakenOver();
  void keepingOffWritesNothing();
  void failedWriteIsSaidOnce();
  void forgetEverythingAfterConfirming();

 private:
  std::unique_ptr<QTemporaryDir> folder;
  QString Folder() const { return folder->path(); }
  QString File() const { return folder->filePath(QString::fromLatin1(RunStore::FileName)); }
};

void WindowStorageTest::init() {
  folder = std::make_unique<QTemporaryDir>();
  QVERIFY(folder->isValid());
}

// After every change the file holds the model's text; a new window over the same folder shows the
// same runs, marks, kept lines, earlier sets and selections.
void WindowStorageTest::savedAfterEveryChangeAndRestored() {
  QString shown;
  std::string text;
  {
    const Rig rig(41, Folder());
    QVERIFY(!QFileInfo::exists(File()));
    rig.Select(Game::CrusaderKings2, 6);
    rig.ClickGenerate();
    QCOMPARE(Read(File()).toStdString(), rig.Model().Text());
    rig.ClickGenerate();
    rig.Click(rig.Row(Side::HaveTo, 0).Mark());
    QCOMPARE(Read(File()).toStdString(), rig.Model().Text());
    rig.Click(rig.Row(Side::MustNot, 0).Keep());
    QCOMPARE(Read(File()).toStdString(), rig.Model().Text());
    rig.Click(rig.Row(Side::MustNot, 1).Mark());
    rig.Select(Game::TheSims2, 2);
    rig.ClickGenerate();
    rig.Games().setCurrentIndex(static_cast<int>(Game::CrusaderKings2));
    QCOMPARE(Read(File()).toStdString(), rig.Model().Text());
    shown = rig.Shown();
    text = rig.Model().Text();
    QVERIFY(rig.Notice().text().isEmpty());
  }
  const Rig again(42, Folder());
  QCOMPARE(again.Model().Text(), text);
  QCOMPARE(again.Games().currentIndex(), static_cast<int>(Game::CrusaderKings2));
  // The level is the one chosen last, as it was.
  QCOMPARE(again.Levels().currentIndex(), 2);
  QCOMPARE(again.Shown(), shown);
  QVERIFY(again.Row(Side::HaveTo, 0).Mark().isChecked());
  QVERIFY(again.Row(Side::MustNot, 1).Mark().isChecked());
  QVERIFY(again.Row(Side::MustNot, 1).Text().font().strikeOut());
  QCOMPARE(again.Model().History().size(), std::size_t{1});
  QVERIFY(again.Notice().isHidden());
  // The other game's run is there too.
  again.Games().setCurrentIndex(static_cast<int>(Game::TheSims2));
  QVERIFY(!again.HaveTo().Rows().empty());
}

void WindowStorageTest::unreadableFileIsKeptAside_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("why");
  QTest::newRow("not ours") << QByteArray("\x89PNG\r\n\x1a\n\0\0 binary", 16)
                            << QStringLiteral("unreadable");
  QTest::newRow("cut short") << QByteArray("challenges-runs 1\nsettings")
                             << QStringLiteral("unreadable");
  QTest::newRow("a newer version")
      << QByteArray("challenges-runs 999\nsomething new\n") << QStringLiteral("newer");
}

// A file that cannot be read, or that a newer version wrote, is moved aside unchanged under a new
// name; the window says so once and starts afresh, and what it writes then never touches it.
void WindowStorageTest::unreadableFileIsKeptAside() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, why);
  Write(File(), bytes);
  // A file kept aside earlier under the same kind of name is left alone too.
  Write(folder->filePath(QStringLiteral("runs-%1-19990101-000000.txt").arg(why)), "older");
  {
    const Rig rig(43, Folder());
    QVERIFY(rig.Model().Current() == nullptr);
    QVERIFY(rig.Model().History().empty());
    QVERIFY(rig.Notice().isVisible());
    QStringList aside = Aside(Folder());
    QCOMPARE(aside.size(), 2);
    aside.removeAll(QStringLiteral("runs-%1-19990101-000000.txt").arg(why));
    QCOMPARE(aside.size(), 1);
    // Named from the window's clock, the rig's fixed one.
    QCOMPARE(aside.first(), QStringLiteral("runs-%1-20261223-040506.txt").arg(why));
    QVERIFY2(rig.Notice().text().contains(aside.first()), qPrintable(rig.Notice().text()));
    QCOMPARE(rig.Notice().text().contains(QStringLiteral("newer version")), why == "newer");
    QCOMPARE(Read(folder->filePath(aside.first())), bytes);
    QVERIFY(!QFileInfo::exists(File()));

    rig.ClickGenerate();
    QCOMPARE(Read(File()).toStdString(), rig.Model().Text());
    QCOMPARE(Read(folder->filePath(aside.first())), bytes);
  }
  // Said once: the next start reads what the last one wrote, and says nothing.
  const Rig again(44, Folder());
  QVERIFY(again.Notice().isHidden());
  QVERIFY(again.Model().Current() != nullptr);
  QCOMPARE(Aside(Folder()).size(), 2);
}

// The name of a file kept aside is stamped with the moment of the clock it is given, never the
// system's; a second file kept aside in the same second gets a number of its own.
void WindowStorageTest::keptAsideUnderTheClocksMoment() {
  challenges::testing::FixedClock clock;
  clock.now = {2031, 2, 3, 14, 5, 6};
  RunStore store(Folder());
  store.Open();
  QVERIFY(!store.ReadOnly());
  Write(File(), "first");
  QCOMPARE(store.KeepAside(QStringLiteral("newer"), clock),
           QStringLiteral("runs-newer-20310203-140506.txt"));
  Write(File(), "second");
  QCOMPARE(store.KeepAside(QStringLiteral("newer"), clock),
           QStringLiteral("runs-newer-20310203-140506-2.txt"));
  clock.now = {1999, 12, 31, 23, 59, 0};
  Write(File(), "third");
  QCOMPARE(store.KeepAside(QStringLiteral("unreadable"), clock),
           QStringLiteral("runs-unreadable-19991231-235900.txt"));
  QCOMPARE(Read(folder->filePath(QStringLiteral("runs-newer-20310203-140506-2.txt"))),
           QByteArray("second"));
  QVERIFY(!QFileInfo::exists(File()));
}

// A second window, or any process that holds the lock, leaves this one read-only: it shows the
// stored runs, says so once, and never writes.
void WindowStorageTest::secondWindowIsReadOnly() {
  const Rig first(45, Folder());
  first.Select(Game::MnBWarband, 3);
  first.ClickGenerate();
  const QByteArray stored = Read(File());
  QVERIFY(!stored.isEmpty());
  {
    const Rig second(46, Folder());
    QVERIFY(second.Notice().isVisible());
    QCOMPARE(second.Notice().text(),
             QStringLiteral("Your runs are open in another window; changes here won’t be kept."));
    QCOMPARE(second.Model().Text(), first.Model().Text());
    QCOMPARE(second.Shown(), first.Shown());
    second.ClickGenerate();
    second.Click(second.Row(Side::HaveTo, 0).Mark());
    QCOMPARE(Read(File()), stored);
    QVERIFY(!second.Child<QCheckBox>("keepBox").isEnabled());
    QVERIFY(!second.Button("forgetButton").isEnabled());
    QCOMPARE(second.Notice().text().count(u'\n'), 0);
  }
  // The first window still writes.
  first.ClickGenerate();
  QCOMPARE(Read(File()).toStdString(), first.Model().Text());
}

void WindowStorageTest::liveLockLeavesReadOnly_data() {
  QTest::addColumn<QString>("computer");
  QTest::addColumn<QString>("notice");
  QTest::newRow("this computer")
      << QString()
      << QStringLiteral(
             "Your runs are open in another window; changes here won’t be "
             "kept.");
  QTest::newRow("another computer")
      << OtherComputer
      << QStringLiteral("Your runs are open in a window on “%1”; changes here won’t be kept.")
             .arg(OtherComputer);
}

// A lock that a live process holds, found as a lock file, counts as a second window: of this
// computer, whose process is running, and of another computer, which a window over a shared home
// folder holds, as the file system's lock on it tells.
void WindowStorageTest::liveLockLeavesReadOnly() {
  QFETCH(QString, computer);
  QFETCH(QString, notice);
  const QString lockPath = File() + QStringLiteral(".lock");
  QLockFile lock(lockPath);
  QVERIFY(lock.tryLock(0));
  if (!computer.isEmpty()) {
    // The same lock held, as written by a window of another computer.
    QFile file(lockPath);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(LockOf(4242, computer)) > 0);
  }
  const QByteArray held = Read(lockPath);
  const Rig locked(47, Folder());
  QCOMPARE(locked.Notice().text(), notice);
  QVERIFY(!locked.Child<QCheckBox>("keepBox").isEnabled());
  locked.ClickGenerate();
  QVERIFY(!QFileInfo::exists(File()));
  QCOMPARE(Read(lockPath), held);
}

void WindowStorageTest::staleLockIsTakenOver_data() {
  QTest::addColumn<QByteArray>("lock");
  QTest::addColumn<QString>("notice");
  const QString unreadable = QStringLiteral(
      "The lock on your runs could not be read (a crash or a full disk can leave it so) and no "
      "window holds it; this window takes it over.");
  QTest::newRow("empty") << QByteArray() << unreadable;
  QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0 not a lock", 21) << unreadable;
  QTest::newRow("ended on this computer")
      << LockOf(EndedProcess(), QSysInfo::machineHostName())
      << QStringLiteral(
             "The window that last had your runs open ended without closing them; this one takes "
             "them over.");
  // A copied or restored profile, or a computer since renamed: no process holds its lock.
  QTest::newRow("of another computer")
      << LockOf(4242, OtherComputer)
      << QStringLiteral(
             "Your runs were left open by a window on “%1” that holds them no more; this "
             "window takes them over.")
             .arg(OtherComputer);
}

// A lock that no window holds any more is taken over: the window shows the stored runs, says so
// once, and writes; closed, it lets the lock go, and the next start says nothing.
void WindowStorageTest::staleLockIsTakenOver() {
  QFETCH(QByteArray, lock);
  QFETCH(QString, notice);
  std::string text;
  {
    const Rig first(52, Folder());
    first.Select(Game::TheSims3, 4);
    first.ClickGenerate();
    text = first.Model().Text();
  }
  const QString lockPath = File() + QStringLiteral(".lock");
  QVERIFY(!QFileInfo::exists(lockPath));
  Write(lockPath, lock);
  {
    const Rig rig(53, Folder());
    QCOMPARE(rig.Notice().text(), notice);
    QVERIFY(rig.Notice().isVisible());
    QCOMPARE(rig.Model().Text(), text);
    QVERIFY(rig.Child<QCheckBox>("keepBox").isEnabled());
    QVERIFY(
        Read(lockPath).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    rig.ClickGenerate();
    QCOMPARE(Read(File()).toStdString(), rig.Model().Text());
    // A second window now finds a live lock.
    const Rig second(54, Folder());
    QCOMPARE(second.Notice().text(),
             QStringLiteral("Your runs are open in another window; changes here won’t be kept."));
  }
  QVERIFY(!QFileInfo::exists(lockPath));
  const Rig again(55, Folder());
  QVERIFY(again.Notice().isHidden());
  QVERIFY(again.Child<QCheckBox>("keepBox").isEnabled());
}

// With "Keep runs on this device" off, the file keeps only that choice, nothing of the runs, and
// nothing more is written until it is on again.
void WindowStorageTest::keepingOffWritesNothing() {
  {
    const Rig rig(48, Folder());
    rig.Select(Game::Civilization6, 7);
    rig.ClickGenerate();
    QVERIFY(Read(File()).contains(rig.Code().text().toLatin1()));
    auto& keep = rig.Child<QCheckBox>("keepBox");
    QVERIFY(keep.isChecked());
    rig.Click(keep);
    QVERIFY(!rig.Model().CurrentSettings().keep);
    const QByteArray settingsOnly = Read(File());
    QCOMPARE(settingsOnly.toStdString(), rig.Model().Text());
    QVERIFY(!settingsOnly.contains(rig.Code().text().toLatin1()));
    const QDateTime written = QFileInfo(File()).lastModified();

    rig.ClickGenerate();
    rig.Click(rig.Row(Side::HaveTo, 0).Mark());
    rig.Click(rig.Row(Side::MustNot, 0).Reroll());
    rig.Select(Game::TheSims3, 1);
    rig.ClickGenerate();
    QCOMPARE(Read(File()), settingsOnly);
    QCOMPARE(QFileInfo(File()).lastModified(), written);
    QCOMPARE(QDir(Folder()).entryList(QDir::Files),
             (QStringList{QStringLiteral("runs.txt"), QStringLiteral("runs.txt.lock")}));
  }
  {
    // The choice holds at the next start, which has no runs.
    const Rig rig(49, Folder());
    QVERIFY(!rig.Child<QCheckBox>("keepBox").isChecked());
    QVERIFY(rig.Model().Current() == nullptr);
    QVERIFY(rig.Model().History().empty());
    // On again: everything is written at once.
    rig.ClickGenerate();
    rig.Click(rig.Child<QCheckBox>("keepBox"));
    QCOMPARE(Read(File()).toStdString(), rig.Model().Text());
    QVERIFY(Read(File()).contains(rig.Code().text().toLatin1()));
  }
}

// A write that fails gets one clear notice; the run goes on in the window.
void WindowStorageTest::failedWriteIsSaidOnce() {
  const QString inner = folder->filePath(QStringLiteral("data"));
  const Rig rig(50, inner);
  rig.ClickGenerate();
  QVERIFY(QFileInfo::exists(QDir(inner).filePath(QStringLiteral("runs.txt"))));
  // The folder gives way to a plain file: nothing can be written there any more.
  QVERIFY(QDir(inner).removeRecursively());
  Write(inner, "in the way");
  rig.Click(rig.Row(Side::HaveTo, 0).Mark());
  QVERIFY(rig.Notice().isVisible());
  QVERIFY(rig.Notice().text().startsWith(QStringLiteral("The runs could not be saved")));
  QVERIFY(rig.Row(Side::HaveTo, 0).Mark().isChecked());
  rig.ClickGenerate();
  rig.Click(rig.Row(Side::HaveTo, 0).Mark());
  QCOMPARE(rig.Notice().text().count(u'\n'), 0);
  QVERIFY(!rig.HaveTo().Rows().empty());
  QCOMPARE(Read(inner), QByteArray("in the way"));
}

// "Forget everything…" asks first; Cancel keeps everything, confirming removes the stored runs
// and what was kept aside, and the window starts afresh. The packs folder beside them stays.
void WindowStorageTest::forgetEverythingAfterConfirming() {
  Write(File(), "damaged");
  const QString packs = ChallengeWindow::PacksFolder(Folder());
  QVERIFY(QDir().mkpath(packs));
  const QString pack = QDir(packs).filePath(QStringLiteral("farm-life.json"));
  Write(pack, "a pack, as far as Forget is concerned");
  const Rig rig(51, Folder());
  QCOMPARE(Aside(Folder()).size(), 1);
  rig.ClickGenerate();
  rig.ClickGenerate();
  const std::string text = rig.Model().Text();

  const auto ask = [&rig] {
    rig.Click(rig.Button("forgetButton"));
    QMessageBox* box = nullptr;
    const bool shown = QTest::qWaitFor([&] {
      box = rig.window->findChild<QMessageBox*>(QStringLiteral("forgetDialog"));
      return box != nullptr && box->isVisible();
    });
    return shown ? box : nullptr;
  };
  QMessageBox* box = ask();
  QVERIFY(box != nullptr);
  rig.Click(*box->button(QMessageBox::Cancel));
  QCOMPARE(rig.Model().Text(), text);
  QCOMPARE(Read(File()).toStdString(), text);

  QTRY_VERIFY(rig.window->findChild<QMessageBox*>(QStringLiteral("forgetDialog")) == nullptr);
  box = ask();
  QVERIFY(box != nullptr);
  rig.Click(*box->findChild<QPushButton*>(QStringLiteral("confirmForgetButton")));
  QVERIFY(rig.Model().Current() == nullptr);
  QVERIFY(rig.Model().History().empty());
  QVERIFY(rig.HaveTo().Rows().empty());
  QVERIFY(!QFileInfo::exists(File()));
  QVERIFY(Aside(Folder()).isEmpty());
  QVERIFY(rig.Status().text().contains(QStringLiteral("forgotten")));
  QCOMPARE(Read(pack), QByteArrayLiteral("a pack, as far as Forget is concerned"));
}

QTEST_MAIN(WindowStorageTest)
#include "window_storage_test.moc"
