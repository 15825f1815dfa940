#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>

#include "platform/clock.hpp"

namespace challenges::gui {

/// The file that keeps the runs across restarts: one small file in the user's data folder, in the
/// core's text form, written atomically (QSaveFile) under a lock (QLockFile) that the first window
/// holds for as long as it is open. A second window finds the lock taken and works read-only, so
/// that two windows never write over each other's changes.
///
/// A lock that no window holds any more is taken over: one of a window of this computer that has
/// ended, one that cannot be read (empty or damaged, as a crash or a full disk leaves it), and one
/// of another computer that no process holds. The lock file names the computer and the process
/// that wrote it, but a process of another computer cannot be looked up; what tells there is the
/// file system's own lock on the file, which the window holds as long as it is open and which a
/// network file system shares between computers. So a window open on another computer over a
/// shared home folder keeps this one read-only, and a copied or restored profile, or one whose
/// computer was renamed, is taken over.
///
/// The window reads the file first (Read), which touches nothing, and takes the lock after its
/// first paint (Lock), since taking it syncs the lock file to the disk; the file is read again
/// under the lock, and `changed` tells that another window wrote it in between. Nothing is written
/// before the lock is held.
class RunStore {
 public:
  /// The file's name in its folder.
  static constexpr const char* FileName = "runs.txt";

  /// A lock that Open found and took over, as no window held it any more.
  enum class TakenOver {
    /// None was there, or none was taken over.
    None,
    /// Left by a window of this computer that has ended.
    Ended,
    /// A lock file that cannot be read: empty, or not a lock at all.
    Unreadable,
    /// Left by a window of another computer.
    OtherComputer,
  };

  /// What Open found.
  struct Opened {
    /// The stored text; none when there is no file yet.
    std::optional<QByteArray> text;
    /// The file exists but could not be read (a folder, no permission, too large).
    bool unreadable = false;
    /// The lock this window took over, if any.
    TakenOver takenOver = TakenOver::None;
    /// The computer the lock found names, when it is another than this one: the one whose window
    /// holds it (then ReadOnly()), or the one that left it.
    QString otherComputer;
    /// Lock found the file not as Read found it: another window wrote or removed it in between.
    bool changed = false;
  };

  /// A store in `folder`, which need not exist yet; nothing is touched until Open.
  explicit RunStore(QString folder);

  /// Takes the lock, or finds it held by another window (then ReadOnly()), and reads the file.
  Opened Open();

  /// Reads the file without taking the lock: nothing is written, not even the folder made.
  Opened Read();

  /// Takes the lock, or finds it held by another window (then ReadOnly()), and reads the file
  /// again; `changed` when it is not what Read found. Only the first call takes the lock.
  Opened Lock();

  /// True once Lock has been called: held, or found held by another window.
  [[nodiscard]] bool Locked() const noexcept { return locked; }

  /// The name of the lock file beside the runs.
  [[nodiscard]] QString LockPath() const;

  /// True when another window holds the lock: this one reads but never writes.
  [[nodiscard]] bool ReadOnly() const noexcept { return readOnly; }

  /// The full path of the file.
  [[nodiscard]] QString FilePath() const;

  /// Moves the file aside under a name of its own that no file has yet, "runs-WHY-STAMP.txt" with
  /// the moment `clock` tells as STAMP (yyyyMMdd-HHmmss, UTC), unchanged; returns that name, or an
  /// empty text when it could not be moved.
  QString KeepAside(const QString& why, platform::Clock& clock);

  /// Replaces the file with `text` atomically; false, with the reason in `error`, when it could
  /// not be written. Does nothing and returns false when ReadOnly() or not Locked().
  bool Save(const QByteArray& text, QString& error) const;

  /// Removes the file and every file kept aside beside it; false when one could not be removed.
  bool Forget();

 private:
  /// Takes the lock, taking over one that no window holds, or leaves the store read-only; fills
  /// in what it found.
  void TakeLock(Opened& opened);

  /// Reads the file into `opened`.
  void ReadFile(Opened& opened) const;

  /// True when the lock is held: Locked() and not ReadOnly().
  [[nodiscard]] bool Writable() const noexcept { return locked && !readOnly; }

  QString folder;
  std::unique_ptr<QLockFile> lock;
  bool readOnly = false;
  bool locked = false;
  /// What Read found, for Lock to tell whether it changed.
  std::optional<Opened> read;
};

}  // namespace challenges::gui
