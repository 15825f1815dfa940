#include "run_store.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

#include "runs/runs_text.hpp"

namespace challenges::gui {

namespace {

/// The name pattern of the files kept aside, for Forget.
constexpr const char* AsidePattern = "runs-*.txt";

}  // namespace

RunStore::RunStore(QString storeFolder) : folder(std::move(storeFolder)) {}

QString RunStore::FilePath() const {
  return QDir(folder).filePath(QString::fromLatin1(FileName));
}

RunStore::Opened RunStore::Open() {
  QDir().mkpath(folder);
  lock = std::make_unique<QLockFile>(FilePath() + QStringLiteral(".lock"));
  // Held for as long as the window is open, so it never goes stale by age; a lock left by a
  // process that has ended is still taken over.
  lock->setStaleLockTime(0);
  // Only a lock that another live window holds makes this one read-only; a folder that cannot
  // hold a lock at all cannot hold the runs either, which the first save then says.
  readOnly = !lock->tryLock(0) && lock->error() == QLockFile::LockFailedError;

  Opened opened;
  const QFileInfo info(FilePath());
  if (!info.exists()) {
    return opened;
  }
  QFile file(FilePath());
  if (!info.isFile() || info.size() > static_cast<qint64>(runs::RunsText::MaxBytes) ||
      !file.open(QIODevice::ReadOnly)) {
    opened.unreadable = true;
    return opened;
  }
  opened.text = file.readAll();
  return opened;
}

QString RunStore::KeepAside(const QString& why) {
  if (readOnly) {
    return {};
  }
  const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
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

bool RunStore::Save(const QByteArray& text, QString& error) {
  if (readOnly) {
    return false;
  }
  if (!QDir().mkpath(folder)) {
    error = QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(folder));
    return false;
  }
  QSaveFile file(FilePath());
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

bool RunStore::Forget() {
  if (readOnly) {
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
