#include "pack_keeper.hpp"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "confirm_box.hpp"
#include "core_text.hpp"
#include "packs_dialog.hpp"

namespace challenges::gui {

PackKeeper::PackKeeper(runs::Runs& runModel, QWidget& parent, std::function<bool()> mayChangePacks)
    : model(runModel), window(parent), mayChange(std::move(mayChangePacks)) {}

void PackKeeper::Open(const QString& folder, const QString& recordPath) {
  packFolder.emplace(folder, recordPath);
  read = false;
}

bool PackKeeper::Load() {
  if (!Waiting()) {
    return false;
  }
  read = true;
  LoadPacks();
  return true;
}

void PackKeeper::ReadWhenWaiting() {
  if (!Waiting()) {
    return;
  }
  Q_EMIT Needed();
  Load();
}

bool PackKeeper::MayChangePacks() const {
  return mayChange();
}

void PackKeeper::LoadPacks() {
  std::vector<packs::StoredPack> stored;
  unreadablePacks.clear();
  for (const PackFolder::File& file : packFolder->ReadAll()) {
    // A file that cannot be read is listed as a pack that does not load, with the reason the
    // system gives, and left as it is.
    stored.push_back({file.name.toStdString(), file.bytes ? file.bytes->toStdString() : "",
                      static_cast<std::size_t>(std::max<qint64>(file.size, 0)),
                      file.bytes ? file.modified : std::nullopt});
    if (!file.bytes) {
      unreadablePacks.insert(file.name, file.error);
    }
  }
  // A record that cannot be read vouches for nothing: every pack is checked, and a new record
  // takes its place.
  const std::optional<QByteArray> recordText = packFolder->ReadRecord();
  const std::optional<packs::PassRecord> record =
      recordText ? packs::PassRecord::Parse(std::string_view(
                       recordText->constData(), static_cast<std::size_t>(recordText->size())))
                 : std::nullopt;
  storedPassRecord = record ? recordText->toStdString() : std::string{};
  shelf.Load(std::move(stored), record.value_or(packs::PassRecord{}));
  TakeUpPacks();
}

void PackKeeper::TakeUpPacks() {
  runs::LoadedPacks loaded;
  for (const packs::ShelfPack& pack : shelf.LoadedWithDigests()) {
    loaded.push_back({pack.pack, pack.digest});
  }
  model.SetPacksWithDigests(loaded);
}

void PackKeeper::KeepPassRecord() {
  if (!packFolder || Waiting() || !MayChangePacks()) {
    return;
  }
  const packs::PassRecord passed = shelf.Passed();
  const std::string text = passed.Text();
  // No record is made for a folder without a pack that passed.
  if (text == storedPassRecord || (passed.Files().empty() && storedPassRecord.empty())) {
    return;
  }
  QString error;
  if (packFolder->SaveRecord(QByteArray::fromStdString(text), error)) {
    storedPassRecord = text;
  }
}

void PackKeeper::ShowPacks() {
  ReadWhenWaiting();
  if (packsDialog == nullptr) {
    packsDialog = new PacksDialog(&window);
    connect(packsDialog, &PacksDialog::AddAsked, this, &PackKeeper::AskForPackFile);
    connect(packsDialog, &PacksDialog::RemoveAsked, this, &PackKeeper::AskToRemovePack);
  }
  // The warnings of the packs read on the record's word are found now, for the list.
  if (shelf.CheckInFull()) {
    TakeUpPacks();
    KeepPassRecord();
    Q_EMIT Changed();
  } else {
    RedrawList();
  }
  if (!packsDialog->isVisible()) {
    // A fresh look at the list: what an earlier attempt to add a pack found is gone, and the
    // selected pack's warnings show.
    packsDialog->ShowSelected();
    packsDialog->resize(packsDialog->sizeHint());
  }
  packsDialog->show();
  packsDialog->raise();
  packsDialog->activateWindow();
}

void PackKeeper::AskForPackFile() {
  auto* dialog =
      new QFileDialog(packsDialog, QStringLiteral("Add a challenge pack"),
                      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                      QStringLiteral("Challenge packs (*.json);;All files (*)"));
  dialog->setObjectName(QStringLiteral("addPackFileDialog"));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this, &PackKeeper::AddPackFile);
  dialog->open();
}

void PackKeeper::AddPackFile(const QString& path) {
  ReadWhenWaiting();
  if (packsDialog == nullptr) {
    ShowPacks();
  }
  const QString fileName = QFileInfo(path).fileName();
  QString error;
  const std::optional<QByteArray> bytes = PackFolder::Read(path, error);
  if (!bytes) {
    packsDialog->ShowProblems(
        QStringLiteral("%1 was not added: it cannot be read (%2).").arg(fileName, error), {});
    return;
  }
  // Only the start of a file too large is read: the core is told its whole size for the line.
  const packs::AddCheck check =
      shelf.Check(fileName.toStdString(), bytes->toStdString(),
                  static_cast<std::size_t>(std::max<qint64>(QFileInfo(path).size(), 0)));
  if (!check.ok) {
    packsDialog->ShowProblems(QStringLiteral("%1 was not added:").arg(fileName),
                              Joined(check.lines));
    return;
  }
  if (check.question.empty()) {
    StorePack(fileName, *bytes);
    return;
  }
  AskToConfirm(packsDialog, *this,
               {.icon = QMessageBox::Question,
                .title = QStringLiteral("Replace the pack?"),
                .text = FromCore(check.question),
                .details = {},
                .button = QStringLiteral("Replace"),
                .role = QMessageBox::AcceptRole,
                .boxName = QStringLiteral("replacePackDialog"),
                .buttonName = QStringLiteral("confirmReplaceButton")},
               [this, fileName, chosen = *bytes] { StorePack(fileName, chosen); });
}

void PackKeeper::StorePack(const QString& fileName, const QByteArray& bytes) {
  const std::string packBytes = bytes.toStdString();
  const packs::AddCheck check = shelf.Check(fileName.toStdString(), packBytes);
  if (!check.ok) {
    // The shelf changed while the question was open: what the core says now.
    packsDialog->ShowProblems(QStringLiteral("%1 was not added:").arg(fileName),
                              Joined(check.lines));
    return;
  }
  const QString storageName = FromCore(check.storageName);
  QString error;
  // The copy is stored before the shelf takes the pack, so that a pack the window shows is one it
  // finds again at the next start.
  if (packFolder && !packFolder->Save(storageName, bytes, error)) {
    packsDialog->ShowProblems(
        QStringLiteral("%1 was not added: it could not be stored (%2).").arg(fileName, error), {});
    return;
  }
  const packs::AddCheck added = shelf.Add(fileName.toStdString(), packBytes);
  if (const std::optional<qint64> modified =
          packFolder ? packFolder->Modified(storageName) : std::nullopt) {
    shelf.Stored(added.storageName, *modified);
  }
  unreadablePacks.remove(storageName);
  TakeUpPacks();
  QStringList notRemoved;
  for (const std::string& name : added.replaces) {
    const QString replaced = FromCore(name);
    if (packFolder && replaced != storageName && !packFolder->Remove(replaced, error)) {
      notRemoved << replaced;
    }
  }
  QString heading = QStringLiteral("%1 was added.").arg(fileName);
  if (!notRemoved.isEmpty()) {
    heading +=
        QStringLiteral(" The pack it replaces could not be removed from the packs folder: %1.")
            .arg(notRemoved.join(QStringLiteral(", ")));
  }
  packsDialog->ShowProblems(heading, Joined(added.lines));
  KeepPassRecord();
  Q_EMIT Changed();
}

void PackKeeper::AskToRemovePack(int entry) {
  const std::vector<packs::ShelfEntry> entries = shelf.Entries();
  if (entry < 0 || static_cast<std::size_t>(entry) >= entries.size() || !MayChangePacks()) {
    return;
  }
  const std::string name = entries[static_cast<std::size_t>(entry)].name;
  const Confirmation asked{.icon = QMessageBox::Warning,
                           .title = QStringLiteral("Remove the pack?"),
                           .text = FromCore(shelf.RemoveQuestion(name)),
                           .details = {},
                           .button = QStringLiteral("Remove"),
                           .role = QMessageBox::DestructiveRole,
                           .boxName = QStringLiteral("removePackDialog"),
                           .buttonName = QStringLiteral("confirmRemoveButton")};
  AskToConfirm(packsDialog, *this, asked, [this, name] {
    QString error;
    if (packFolder && !packFolder->Remove(FromCore(name), error)) {
      packsDialog->ShowProblems(
          QStringLiteral("%1 could not be removed (%2).").arg(FromCore(name), error), {});
      return;
    }
    shelf.Remove(name);
    unreadablePacks.remove(FromCore(name));
    TakeUpPacks();
    KeepPassRecord();
    Q_EMIT Changed();
    // What is below the list now is about the pack selected in place of the one removed.
    packsDialog->ShowSelected();
  });
}

void PackKeeper::RedrawList() {
  if (packsDialog == nullptr) {
    return;
  }
  std::vector<PackShown> shown;
  for (const packs::ShelfEntry& entry : shelf.Entries()) {
    const QString name = FromCore(entry.name);
    shown.push_back(
        {!entry.Loaded() && unreadablePacks.contains(name)
             ? QStringLiteral("%1 — it cannot be read (%2)").arg(name, unreadablePacks.value(name))
             : FromCore(entry.text),
         !entry.Loaded(),
         entry.warnings > 0 ? QStringLiteral("The warnings of %1:").arg(name) : QString(),
         entry.warnings > 0 ? Joined(entry.lines) : QString()});
  }
  packsDialog->Show(shown, MayChangePacks());
}

}  // namespace challenges::gui
