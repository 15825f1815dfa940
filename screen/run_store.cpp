#include "run_store.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <utility>

#include "runs/runs_text.hpp"
#include "save_file.hpp"

namespace challenges::gui {

namespace {

/// The name pattern of the files kept aside, for Forget.
constexpr const char* AsidePattern = "runs-*.txt";

/// What a lock file says of the window that wrote it.
struct LockOwner {
  /// False when the file names no process: it is empty, damaged, or gone.
  bool named = false;
  qint64 pid = 0;
  QString computer;
  QString program;

  /// A lock of this computer, whose process QLockFile itself looks up. (A lock that names no
  /// computer is taken for one of this computer, as QLockFile takes it.)
  [[nodiscard]] bool Here() const {
    return named && (computer.isEmpty() || computer == QSysInfo::machineHostName());
  }

  friend bool operator==(const LockOwner&, const LockOwner&) = default;
};

LockOwner OwnerOf(const QLockFile& lock) {
  LockOwner owner;
  owner.named = lock.getLockInfo(&owner.pid, &owner.computer, &owner.program);
  return owner;
}

}  // namespace

RunStore::RunStore(QString storeFolder) : folder(std::move(storeFolder)) {}

QString RunStore::FilePath() const {
  return QDir(folder).filePath(QString::fromLatin1(FileName));
}

QString RunStore::LockPath() const {
  return FilePath() + QStringLiteral(".lock");
}

void RunStore::TakeLock(Opened& opened) {
  lock = std::make_unique<QLockFile>(LockPath());
  // Held for as long as the window is open, so it never goes stale by age. QLockFile takes over
  // a lock of this computer whose process has ended by itself; `before` tells that it did.
  lock->setStaleLockTime(0);
  const LockOwner before = OwnerOf(*lock);
  if (lock->tryLock(0)) {
    opened.takenOver = before.Here() ? TakenOver::Ended : TakenOver::None;
    return;
  }
  // A folder that cannot hold a lock at all cannot hold the runs either, which the first save
  // then says; only a lock that is there can make this window read-only.
  if (lock->error() != QLockFile::LockFailedError) {
    return;
  }
  const LockOwner owner = OwnerOf(*lock);
  if (!owner.Here()) {
    // A lock that cannot be read, or one of another computer: QLockFile cannot tell whether a
    // window holds it, but the file system's lock on it can. removeStaleLockFile removes it only
    // when no process holds that lock; the guard is the one QLockFile's own take-over holds, so
    // that two windows starting at once never remove a lock the other has just taken.
    QLockFile guard(LockPath() + QStringLiteral(".rmlock"));
    bool removed = false;
    if (guard.tryLock(0)) {
      removed = OwnerOf(*lock) == owner && lock->removeStaleLockFile();
      guard.unlock();
    }
    // Tried again whatever became of it: the window that held it may have just let it go.
    if (lock->tryLock(0)) {
      if (removed) {
        opened.takenOver = owner.named ? TakenOver::OtherComputer : TakenOver::Unreadable;
        opened.otherComputer = owner.computer;
      }
      return;
    }
    if (lock->error() != QLockFile::LockFailedError) {
      return;
    }
  }
  readOnly = true;
  if (!owner.Here()) {
    opened.otherComputer = owner.computer;
  }
}

RunStore::Opened RunStore::Open() {
  Read();
  return Lock();
}

void RunStore::ReadFile(Opened& opened) const {
  const QFileInfo info(FilePath());
  if (!info.exists()) {
    return;
  }
  QFile file(FilePath());
  if (!info.isFile() || info.size() > static_cast<qint64>(runs::RunsText::MaxBytes) ||
      !file.open(QIODevice::ReadOnly)) {
    opened.unreadable = true;
    return;
  }
  opened.text = file.readAll();
}

RunStore::Opened RunStore::Read() {
  Opened opened;
  ReadFile(opened);
  read = opened;
  return opened;
}

RunStore::Opened RunStore::Lock() {
  Opened opened;
  if (!locked) {
    locked = true;
    QDir().mkpath(folder);
    TakeLock(opened);
  }
  ReadFile(opened);
  opened.changed =
      read.has_value() && (read->text != opened.text || read->unreadable != opened.unreadable);
  return opened;
}

QString RunStore::KeepAside(const QString& why, platform::Clock& clock) {
  if (!Writable()) {
    return {};
  }
  const platform::DateTime now = clock.Now();
  const QString stamp = QString::asprintf(
      "%04d%02d%02d-%02d%02d%02d", static_cast<int>(now.date.Year()),
      static_cast<int>(now.date.Month()), static_cast<int>(now.date.Day()),
      static_cast<int>(now.hour), static_cast<int>(now.minute), static_cast<int>(now.second));
  const QDir dir(folder);
  for (int n = 1; n < 1000; ++n) {
    const QString name = n == 1 ? QStringLiteral("runs-%1-%2.txt").arg(why, stamp)
                                : QStringLiteral("runs-%1-%2-%3.txt").arg(why, stamp).arg(n);
    if (QFileInfo::exists(dir.filePath(name))) {
      continue;
    }
    // A rename keeps the bytes as they were and never replaces a file that exists.
    return QFile::rename(FilePath(), dir.filePath(name)) ? name : QString();
  }
  return {};
}

bool RunStore::Save(const QByteArray& text, QString& error) const {
  if (!Writable()) {
    return false;
  }
  return SaveAtomically(FilePath(), text, error);
}

bool RunStore::Forget() {
  if (!Writable()) {
    return false;
  }
  bool removed = !QFileInfo::exists(FilePath()) || QFile::remove(FilePath());
  const QDir dir(folder);
  for (const QString& name :
       dir.entryList({QString::fromLatin1(AsidePattern)}, QDir::Files | QDir::Hidden)) {
    removed = QFile::remove(dir.filePath(name)) && removed;
  }
  return removed;
}

}  // namespace challenges::gui
