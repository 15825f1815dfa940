#include "pack_folder.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#include "packs/pack.hpp"
#include "save_file.hpp"

namespace challenges::gui {

namespace {

/// The most bytes of a record that is read: far more than a record of the packs a folder can hold
/// needs; a larger file is no record.
constexpr qint64 MostRecordBytes = qint64{1} << 20U;

/// When the file was last modified, in milliseconds since 1970, or none.
std::optional<qint64> ModifiedOf(const QFileInfo& info) {
  const QDateTime modified = info.lastModified();
  if (!modified.isValid()) {
    return std::nullopt;
  }
  return modified.toMSecsSinceEpoch();
}

}  // namespace

PackFolder::PackFolder(QString packsFolder, QString recordFile)
    : folder(std::move(packsFolder)), record(std::move(recordFile)) {}

QString PackFolder::FilePath(const QString& name) const {
  return QDir(folder).filePath(name);
}

std::vector<PackFolder::File> PackFolder::ReadAll() const {
  std::vector<File> files;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
    const QFileInfo info(dir.filePath(name));
    File file{name, std::nullopt, {}, info.size(), ModifiedOf(info)};
    file.bytes = Read(dir.filePath(name), file.error);
    files.push_back(std::move(file));
  }
  return files;
}

std::optional<QByteArray> PackFolder::Read(const QString& path, QString& error) {
  // Only a regular file is opened: opening a named pipe would wait for a writer, and a directory
  // or a device holds no pack. What is not there is left to the opening, which says why.
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) {
    error = info.isDir() ? QStringLiteral("it is a folder")
                         : QStringLiteral("it is not a regular file");
    return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return std::nullopt;
  }
  const auto most = static_cast<qint64>(packs::PackLimits{}.mostBytes);
  QByteArray bytes = file.read(most + 1);
  if (file.error() != QFileDevice::NoError) {
    error = file.errorString();
    return std::nullopt;
  }
  return bytes;
}

bool PackFolder::Save(const QString& name, const QByteArray& bytes, QString& error) const {
  return SaveAtomically(FilePath(name), bytes, error);
}

bool PackFolder::Remove(const QString& name, QString& error) const {
  QFile file(FilePath(name));
  if (!file.exists() || file.remove()) {
    return true;
  }
  error = file.errorString();
  return false;
}

std::optional<qint64> PackFolder::Modified(const QString& name) const {
  return ModifiedOf(QFileInfo(FilePath(name)));
}

std::optional<QByteArray> PackFolder::ReadRecord() const {
  const QFileInfo info(record);
  if (!info.isFile() || info.size() > MostRecordBytes) {
    return std::nullopt;
  }
  QFile file(record);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  QByteArray text = file.read(MostRecordBytes + 1);
  if (file.error() != QFileDevice::NoError || text.size() > MostRecordBytes) {
    return std::nullopt;
  }
  return text;
}

bool PackFolder::SaveRecord(const QByteArray& text, QString& error) const {
  return SaveAtomically(record, text, error);
}

}  // namespace challenges::gui
