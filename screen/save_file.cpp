/*
 * Replaces a file through QSaveFile, which writes to a temporary file and renames it on commit.
 */
#include "save_file.hpp"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace challenges::gui {

bool SaveAtomically(const QString& path, const QByteArray& bytes, QString& error) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) {
    error = QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(folder));
    return false;
  }
  QSaveFile file(path);
  // A short write counts as failure too; returning without a commit discards the temporary file.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace challenges::gui
