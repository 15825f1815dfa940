#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace challenges::gui {

/// The folder that holds the window's challenge packs, one file a pack, found at every start, and
/// beside it the small file of the core's record of the packs that passed the checker
/// (packs::PassRecord). The window reads every file of the folder and writes only through Save
/// and SaveRecord (atomically, QSaveFile) and Remove; a file that does not pass the checks stays as
/// it is.
class PackFolder {
 public:
  /// One file of the folder as read.
  struct File {
    /// Its name in the folder.
    QString name;
    /// Its bytes; none when it could not be read, with the reason in `error`.
    std::optional<QByteArray> bytes;
    QString error;
    /// The size of the whole file, of which no more than one byte beyond a pack is read.
    qint64 size = 0;
    /// When it was last modified, in milliseconds since 1970; none when the system does not say.
    std::optional<qint64> modified;
  };

  /// The name of the record's file, in the data folder beside the packs folder.
  static constexpr const char* RecordName = "packs-passed.txt";

  /// The packs folder `folder` and the record's file `record`, neither of which need exist yet;
  /// nothing is touched until it is used.
  PackFolder(QString folder, QString record);

  /// The full path of the file `name`.
  [[nodiscard]] QString FilePath(const QString& name) const;

  /// Every file of the folder, by name; none when there is no folder.
  [[nodiscard]] std::vector<File> ReadAll() const;

  /// Reads a pack file: at most one byte more than a pack may have, which is enough for the
  /// checks to tell that it is too large. None, with the reason in `error`, when it cannot be read.
  static std::optional<QByteArray> Read(const QString& path, QString& error);

  /// Writes `bytes` as the file `name` atomically, making the folder when needed; false, with the
  /// reason in `error`, when it could not be written (the file is then as it was).
  bool Save(const QString& name, const QByteArray& bytes, QString& error) const;

  /// Removes the file `name`; false, with the reason in `error`, when it is still there.
  bool Remove(const QString& name, QString& error) const;

  /// When the file `name` was last modified, as File has it.
  [[nodiscard]] std::optional<qint64> Modified(const QString& name) const;

  /// The record's text; none when there is no record or it cannot be read whole (the window then
  /// starts a new one).
  [[nodiscard]] std::optional<QByteArray> ReadRecord() const;

  /// Replaces the record's file with `text` atomically; false, with the reason in `error`, when it
  /// could not be written (it is then as it was).
  bool SaveRecord(const QByteArray& text, QString& error) const;

 private:
  QString folder;
  QString record;
};

}  // namespace challenges::gui
