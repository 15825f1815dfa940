#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string>

#include "stream/stream_state.hpp"

namespace challenges::gui {

/// Keeps the stream's five text files current in one folder: each file whose contents changed is
/// rewritten atomically (a streaming program never reads half a file), in UTF-8.
class TextFilesWriter {
 public:
  /// Writes what changed since the last write to `folder` (all five for a new folder). Returns
  /// false, with the system's reason in `error`, when a file could not be written; those files
  /// are tried again at the next call.
  bool Write(const QString& folder, const stream::TextFiles& files, QString& error);
  /// Forgets what was written, so that the next Write writes every file.
  void Forget();

 private:
  QString writtenFolder;
  /// What each file holds, in the order of TextFiles; none when it was not written.
  std::array<std::optional<std::string>, 5> written;
};

}  // namespace challenges::gui
