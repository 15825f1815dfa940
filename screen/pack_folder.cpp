#include "pack_folder.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

#include "packs/pack.hpp"

namespace challenges::gui {

PackFolder::PackFolder(QString packsFolder) : folder(std::move(packsFolder)) {}

QString PackFolder::FilePath(const QString& name) const {
  return QDir(folder).filePath(name);
}

std::vector<PackFolder::File> PackFolder::ReadAll() const {
  std::vector<File> files;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
    File file{name, std::nullopt, {}, QFileInfo(dir.filePath(name)).size()};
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
  if (!QDir().mkpath(folder)) {
    error = QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(folder));
    return false;
  }
  QSaveFile file(FilePath(name));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

bool PackFolder::Remove(const QString& name, QString& error) const {
  QFile file(FilePath(name));
  if (!file.exists() || file.remove()) {
    return true;
  }
  error = file.errorString();
  return false;
}

}  // namespace challenges::gui
