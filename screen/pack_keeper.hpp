#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "pack_folder.hpp"
#include "packs/pack_shelf.hpp"
#include "runs/runs.hpp"

class QWidget;

namespace challenges::gui {

class PacksDialog;

/// The challenge packs of a window: the shelf of the core that checks and holds them, the packs
/// folder beside the runs that keeps them, the record of the packs that passed, and the packs
/// dialog with its Add pack… and Remove…. Every change of the shelf is given to the run model and
/// told by Changed(), after which the window redraws and stores.
class PackKeeper final : public QObject {
  Q_OBJECT

 public:
  /// Packs for `runModel`, their dialogs over `parent` (both must outlive them; the keeper is no
  /// child of the window, which holds it as a member); `mayChangePacks` says whether packs may be
  /// added and removed (not while another window holds the runs). Until Open, the packs stay in
  /// memory.
  PackKeeper(runs::Runs& runModel, QWidget& parent, std::function<bool()> mayChangePacks);

  /// The packs the shelf holds.
  [[nodiscard]] const packs::PackShelf& Shelf() const noexcept { return shelf; }

  /// Keeps the packs in the folder `folder`, with the record at `recordPath`. Its files are put on
  /// the shelf by Load, which the window calls after its first paint unless the run it shows at
  /// once is of a pack's game; the packs dialog and "Add pack…" ask for them (Needed) before they
  /// start.
  void Open(const QString& folder, const QString& recordPath);

  /// Puts every file of the packs folder on the shelf, once, and gives the run model its packs;
  /// true when it did that now, false when the packs were read already or there is no folder.
  bool Load();

  /// True while the packs folder is open and its files are not read yet.
  [[nodiscard]] bool Waiting() const noexcept { return packFolder && !read; }

  /// Stores the shelf's record of the packs that passed when it changed, unless packs may not
  /// change or are not read yet. The record only saves checking again: a write that fails is not
  /// said.
  void KeepPassRecord();

  /// Opens the packs dialog, or raises it.
  void ShowPacks();

  /// Checks the pack file at `path` and, when it passes, keeps a copy of it in the packs folder
  /// (asking first when it replaces a stored pack), as "Add pack…" does after its file dialog.
  void AddPackFile(const QString& path);

  /// Shows the shelf in the packs dialog when it is open.
  void RedrawList();

 Q_SIGNALS:
  /// The shelf changed, and the run model has its packs.
  void Changed();
  /// The packs are needed now and are not read yet: the window reads them (Load) as it does after
  /// its first paint. When nothing does, the keeper reads them itself.
  void Needed();

 private:
  /// Puts every file of the packs folder on the shelf; a file that the record says passed the
  /// checker and is unchanged is read without checking it again.
  void LoadPacks();
  /// Has the packs read (Needed, or Load) before they are used.
  void ReadWhenWaiting();
  /// Gives the run model the shelf's packs, with the digests the shelf knows.
  void TakeUpPacks();
  /// True when packs may be added and removed.
  [[nodiscard]] bool MayChangePacks() const;
  void AskForPackFile();
  void AskToRemovePack(int entry);
  /// Stores a checked pack under its name and puts it on the shelf.
  void StorePack(const QString& fileName, const QByteArray& bytes);

  runs::Runs& model;
  QWidget& window;
  std::function<bool()> mayChange;
  packs::PackShelf shelf;
  /// Where the packs are kept; none for a window that keeps nothing (its packs stay in memory).
  std::optional<PackFolder> packFolder;
  /// True once the files of the packs folder were put on the shelf.
  bool read = false;
  PacksDialog* packsDialog = nullptr;
  /// The files of the packs folder that could not be read, by name, with the system's reason.
  QMap<QString, QString> unreadablePacks;
  /// The record's text as it was read or last stored.
  std::string storedPassRecord;
};

}  // namespace challenges::gui
