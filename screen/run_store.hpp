#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>

namespace challenges::gui {

/// The file that keeps the runs across restarts: one small file in the user's data folder, in the
/// core's text form, written atomically (QSaveFile) under a lock (QLockFile) that the first window
/// holds for as long as it is open. A second window finds the lock taken and works read-only, so
/// that two windows never write over each other's changes.
class RunStore {
 public:
  /// The file's name in its folder.
  static constexpr const char* FileName = "runs.txt";

  /// What Open found.
  struct Opened {
    /// The stored text; none when there is no file yet.
    std::optional<QByteArray> text;
    /// The file exists but could not be read (a folder, no permission, too large).
    bool unreadable = false;
  };

  /// A store in `folder`, which need not exist yet; nothing is touched until Open.
  explicit RunStore(QString folder);

  /// Takes the lock, or finds it held by another window (then ReadOnly()), and reads the file.
  Opened Open();

  /// True when another window holds the lock: this one reads but never writes.
  [[nodiscard]] bool ReadOnly() const noexcept { return readOnly; }

  /// The full path of the file.
  [[nodiscard]] QString FilePath() const;

  /// Moves the file aside under a name of its own that no file has yet, "runs-WHY-STAMP.txt",
  /// unchanged; returns that name, or an empty text when it could not be moved.
  QString KeepAside(const QString& why);

  /// Replaces the file with `text` atomically; false, with the reason in `error`, when it could
  /// not be written. Does nothing and returns false when ReadOnly().
  bool Save(const QByteArray& text, QString& error);

  /// Removes the file and every file kept aside beside it; false when one could not be removed.
  bool Forget();

 private:
  QString folder;
  std::unique_ptr<QLockFile> lock;
  bool readOnly = false;
};

}  // namespace challenges::gui
