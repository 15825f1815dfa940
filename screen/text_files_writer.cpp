/*
 * Compares five texts with what it remembers of the last successful writes and saves only the ones
 * that differ. Each goes through a QSaveFile, which leaves the old file in place until commit. A
 * failure in one file does not stop the others.
 */
#include "text_files_writer.hpp"

#include <QByteArray>
#include <QDir>
#include <QSaveFile>

#include <cstddef>
#include <string_view>

namespace challenges::gui {

bool TextFilesWriter::Write(const QString& folder, const stream::TextFiles& files, QString& error) {
  if (folder != writtenFolder) {
    Forget();
    writtenFolder = folder;
  }
  const QDir dir(folder);
  const std::array<std::string_view, 5> names{stream::HaveToFile, stream::MustNotFile,
                                              stream::SetFile, stream::ScoreFile, stream::CodeFile};
  const std::array<const std::string*, 5> contents{&files.haveTo, &files.mustNot, &files.set,
                                                   &files.score, &files.code};
  bool ok = true;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An empty optional never equals a string, so after Forget or a failure even an empty text is
    // written.
    if (written[i] == *contents[i]) {
      continue;
    }
    QSaveFile file(dir.filePath(
        QString::fromLatin1(names[i].data(), static_cast<qsizetype>(names[i].size()))));
    const QByteArray bytes(contents[i]->data(), static_cast<qsizetype>(contents[i]->size()));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
      // Only the first failure's reason is kept; on full success `error` is left untouched.
      if (ok) {
        error = file.errorString();
      }
      ok = false;
      written[i].reset();
      continue;
    }
    written[i] = *contents[i];
  }
  return ok;
}

void TextFilesWriter::Forget() {
  written = {};
}

}  // namespace challenges::gui
