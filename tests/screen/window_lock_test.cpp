// The lock on the runs, taken after the window's first paint: until then the window has read its
// runs and shows them but has written nothing, not the lock, not the folder, not a file kept
// aside; a write before it takes the lock first. What the lock finds comes after the first frame:
// another window's lock leaves this one read-only, a stale one is taken over, and a text that
// another window wrote between the read and the lock is read again, or, when this window had
// already changed its runs, written over by neither.

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <memory>

#include "challenge_window.hpp"
#include "platform/portable_random.hpp"
#include "run_store.hpp"
#include "window_rig.hpp"

using challenges::Bank;
using challenges::gui::ChallengeWindow;
using challenges::gui::RunStore;
using Game = Bank::Game;
using Rig = challenges::testing::WindowRig;
using challenges::testing::Read;
using challenges::testing::Write;

namespace {

/// The notice the window shows when another window holds the runs.
const QString HeldNotice =
    QStringLiteral("Your runs are open in another window; changes here won’t be kept.");

/// A window over `folder` that is made but not shown yet, so that its first paint, and the lock
/// after it, come when the test says.
struct Unshown {
  explicit Unshown(const QString& folder, std::uint64_t seed)
      : random(seed), window(std::make_unique<ChallengeWindow>(random, folder, &clock)) {}

  template <class Widget>
  Widget& Child(const char* name) const {
    return challenges::testing::ChildOf<Widget>(*window, name);
  }
  QLabel& Notice() const { return Child<QLabel>("noticeText"); }
  void Generate() const { Child<QAction>("generateAction").trigger(); }
  /// Shows the window and waits for its start to end: the first paint, the lock, the packs.
  [[nodiscard]] bool Show() const {
    window->show();
    return QTest::qWaitFor([this] { return !window->StartPending(); });
  }

  challenges::testing::FixedClock clock;
  challenges::platform::PortableRandom random;
  std::unique_ptr<ChallengeWindow> window;
};

}  // namespace

class WindowLockTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void nothingWrittenBeforeTheLock_data();
  void nothingWrittenBeforeTheLock();
  void lockFoundAfterTheFirstPaint_data();
  void lockFoundAfterTheFirstPaint();
  void writeBeforeTheLockTakesIt();
  void textChangedBeforeTheLock_data();
  void textChangedBeforeTheLock();
  void textChangedBeforeTheLockAndHere();

 private:
  /// Two texts of the runs, each a window's after a set of its own.
  void MakeTexts();

  std::unique_ptr<QTemporaryDir> folder;
  QByteArray first;
  QByteArray second;
  QString Folder() const { return folder->path(); }
  QString File() const { return folder->filePath(QString::fromLatin1(RunStore::FileName)); }
  QString LockPath() const { return File() + QStringLiteral(".lock"); }
};

void WindowLockTest::init() {
  folder = std::make_unique<QTemporaryDir>();
  QVERIFY(folder->isValid());
}

void WindowLockTest::MakeTexts() {
  const Rig rig(61, Folder());
  rig.Select(Game::TheSims3, 4);
  rig.ClickGenerate();
  first = Read(File());
  rig.Select(Game::Civilization6, 6);
  rig.ClickGenerate();
  second = Read(File());
  QVERIFY(!first.isEmpty() && first != second);
}

void WindowLockTest::nothingWrittenBeforeTheLock_data() {
  QTest::addColumn<bool>("folderMade");
  QTest::addColumn<QByteArray>("text");
  QTest::newRow("no folder yet") << false << QByteArray();
  QTest::newRow("a text that does not read") << true << QByteArray("not the runs\n");
}

// Made and not yet painted, the window has written nothing: no folder, no lock, nothing kept
// aside; painted, it holds the lock and has done what it did before the change.
void WindowLockTest::nothingWrittenBeforeTheLock() {
  QFETCH(bool, folderMade);
  QFETCH(QByteArray, text);
  const QString data = folderMade ? Folder() : QDir(Folder()).filePath(QStringLiteral("data"));
  if (!text.isEmpty()) {
    Write(File(), text);
  }
  const QStringList before = QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  const Unshown window(data, 62);
  QCOMPARE(QFileInfo::exists(data), folderMade);
  QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  QVERIFY(window.window->StartPending());
  QVERIFY(window.Show());
  QVERIFY(QFileInfo::exists(QDir(data).filePath(QStringLiteral("runs.txt.lock"))));
  if (!text.isEmpty()) {
    QVERIFY(window.Notice().text().startsWith(QStringLiteral("The stored runs could not be read")));
    const QStringList aside = QDir(data).entryList({QStringLiteral("runs-unreadable-*.txt")});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(Read(QDir(data).filePath(aside.first())), text);
  }
}

void WindowLockTest::lockFoundAfterTheFirstPaint_data() {
  QTest::addColumn<bool>("held");
  QTest::addColumn<QString>("notice");
  QTest::newRow("held by another window") << true << HeldNotice;
  QTest::newRow("stale, unreadable")
      << false
      << QStringLiteral(
             "The lock on your runs could not be read (a crash or a full disk can leave it so) "
             "and no window holds it; this window takes it over.");
}

// The runs show at once; what the lock finds is said after the first paint, as it was said
// before: a lock held leaves the window read-only, a stale one is taken over and written.
void WindowLockTest::lockFoundAfterTheFirstPaint() {
  QFETCH(bool, held);
  QFETCH(QString, notice);
  MakeTexts();
  Write(File(), first);
  QLockFile other(LockPath());
  if (held) {
    QVERIFY(other.tryLock(0));
  } else {
    Write(LockPath(), {});
  }
  const QByteArray lock = Read(LockPath());
  const Unshown window(Folder(), 63);
  QCOMPARE(QString::fromStdString(window.window->Model().Text()), QString::fromUtf8(first));
  QVERIFY(window.Notice().isHidden());
  QCOMPARE(Read(LockPath()), lock);
  QVERIFY(window.Show());
  QCOMPARE(window.Notice().text(), notice);
  QVERIFY(window.Notice().isVisible());
  QCOMPARE(window.Child<QCheckBox>("keepBox").isEnabled(), !held);
  QCOMPARE(Read(LockPath()) == lock, held);
  window.Generate();
  QCOMPARE(Read(File()) == first, held);
  QCOMPARE(window.Notice().text(), notice);
}

// A change before the lock takes it first: written under a lock taken, not written under one held.
void WindowLockTest::writeBeforeTheLockTakesIt() {
  {
    const Unshown window(Folder(), 64);
    window.Generate();
    QVERIFY(QFileInfo::exists(LockPath()));
    QCOMPARE(Read(File()).toStdString(), window.window->Model().Text());
    QVERIFY(window.Notice().isHidden());
  }
  const QByteArray stored = Read(File());
  QLockFile other(LockPath());
  QVERIFY(other.tryLock(0));
  const Unshown window(Folder(), 65);
  window.Generate();
  QCOMPARE(window.Notice().text(), HeldNotice);
  QCOMPARE(Read(File()), stored);
}

void WindowLockTest::textChangedBeforeTheLock_data() {
  QTest::addColumn<QString>("change");
  QTest::newRow("written") << QStringLiteral("written");
  QTest::newRow("removed") << QStringLiteral("removed");
  QTest::newRow("damaged") << QStringLiteral("damaged");
}

// Another window wrote the runs between this one's read and its lock, and this one changed
// nothing: it shows what is stored now, as a start after that write would.
void WindowLockTest::textChangedBeforeTheLock() {
  QFETCH(QString, change);
  MakeTexts();
  Write(File(), first);
  const Unshown window(Folder(), 66);
  QCOMPARE(QString::fromStdString(window.window->Model().Text()), QString::fromUtf8(first));
  const QByteArray damaged("runs from nowhere\n");
  if (change == u"written") {
    Write(File(), second);
  } else if (change == u"removed") {
    QVERIFY(QFile::remove(File()));
  } else {
    Write(File(), damaged);
  }
  QVERIFY(window.Show());
  if (change == u"written") {
    QCOMPARE(QString::fromStdString(window.window->Model().Text()), QString::fromUtf8(second));
    QVERIFY(window.Notice().isHidden());
    QCOMPARE(Read(File()), second);
  } else {
    QCOMPARE(window.window->Model().Current(), nullptr);
    QVERIFY(window.window->Model().History().empty());
    QCOMPARE(window.Notice().isVisible(), change == u"damaged");
    QVERIFY(!QFileInfo::exists(File()));
  }
  if (change == u"damaged") {
    const QStringList aside = QDir(Folder()).entryList({QStringLiteral("runs-unreadable-*.txt")});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(Read(QDir(Folder()).filePath(aside.first())), damaged);
  }
}

// Another window wrote the runs between this one's read and its lock, and this one changed its
// runs before the lock: neither is written over the other; the window says so and goes on.
void WindowLockTest::textChangedBeforeTheLockAndHere() {
  MakeTexts();
  Write(File(), first);
  const Unshown window(Folder(), 67);
  Write(File(), second);
  window.Generate();
  QCOMPARE(Read(File()), second);
  QCOMPARE(window.Notice().text(),
           QStringLiteral("Your runs were changed in another window as this one opened; changes "
                          "here won’t be kept."));
  QVERIFY(window.Show());
  window.Generate();
  QCOMPARE(Read(File()), second);
  QVERIFY(QFileInfo::exists(LockPath()));
}

QTEST_MAIN(WindowLockTest)
#include "window_lock_test.moc"
