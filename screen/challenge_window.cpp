#include "challenge_window.hpp"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core_text.hpp"
#include "display/catalogue_browser.hpp"
#include "display/labels.hpp"
#include "flow_layout.hpp"
#include "generation/levels.hpp"
#include "history_dialog.hpp"
#include "leave_out_dialog.hpp"
#include "line_list.hpp"
#include "open_code_dialog.hpp"
#include "packs_dialog.hpp"
#include "sets/challenge_set.hpp"
#include "ui_challenge_window.h"

namespace challenges::gui {

namespace {

/// Builds the layout on `window` before the adapters take hold of its controls.
std::unique_ptr<Ui::ChallengeWindow> SetUpUi(QWidget& window) {
  auto ui = std::make_unique<Ui::ChallengeWindow>();
  ui->setupUi(&window);
  return ui;
}

/// What a side shows before its game has a set.
const QString HaveToInvitation =
    QStringLiteral("Pick a game and a difficulty, then press Generate.");
const QString MustNotInvitation = QStringLiteral("Your challenges will appear here.");

/// Puts the controls of a bar of the layout into a layout that wraps them in a narrow window.
void Wrap(QWidget& bar, std::initializer_list<QWidget*> controls, int spacing) {
  auto* flow = new FlowLayout(&bar, spacing);
  flow->setContentsMargins(0, 0, 0, 0);
  for (QWidget* control : controls) {
    flow->addWidget(control);
  }
}

}  // namespace

ChallengeWindow::ChallengeWindow(platform::RandomSource& random, const QString& storeFolder,
                                 platform::Clock* clockSource, QWidget* parent)
    : QWidget(parent),
      ui(SetUpUi(*this)),
      haveToLines(new LineList(ui->haveToScroll)),
      mustNotLines(new LineList(ui->mustNotScroll)),
      gameList(*ui->gameList),
      difficultyList(*ui->difficultyList),
      clock(clockSource != nullptr ? clockSource : &systemClock),
      challengeScreen(
          {
              .game = &gameList,
              .difficulty = &difficultyList,
              .haveTo = &haveTo,
              .mustnt = &mustNot,
          },
          random, log),
      // The run's catalogue is built by the first drawing, as the command line builds it: a
      // request's or, for a stored set, the first reroll's or deal's. Built earlier, its picks
      // would come before a seeded request's draws and change what the seed deals.
      model(
          random, [&random, this]() -> const Bank& { return Bank::Get(random, log); }, *clock) {
  model.DrawWith(challengeScreen);
  haveToLines->setObjectName(QStringLiteral("haveToLines"));
  mustNotLines->setObjectName(QStringLiteral("mustNotLines"));
  haveToLines->Heading().setObjectName(QStringLiteral("haveToHeading"));
  mustNotLines->Heading().setObjectName(QStringLiteral("mustNotHeading"));
  ui->haveToScroll->SetUp(*haveToLines, ResultPane::Accent::HaveTo);
  ui->mustNotScroll->SetUp(*mustNotLines, ResultPane::Accent::MustNot);

  // The lists say what the core calls each game and level: the built-in games in code order (the
  // controller reads a built-in game by its place), then the games of the packs.
  ShowGames();
  // A long title of a pack's game is cut short in the closed list (its tooltip and the open list
  // show it whole), so that the list still fits a narrow window.
  ui->gameList->setMaximumWidth(
      std::max(ui->gameList->sizeHint().width(),
               ui->gameList->fontMetrics().averageCharWidth() * GameListCharacters));
  for (std::int32_t level = 0; level < static_cast<std::int32_t>(Levels.size()); ++level) {
    ui->difficultyList->addItem(FromCore(display::LevelLabel(level)));
  }

  // The bars wrap onto more rows in a narrow window instead of running off its edge.
  Wrap(*ui->controlsBar,
       {ui->gameGroup, ui->leaveOutGroup, ui->difficultyGroup, ui->oneOfAKindBox,
        ui->generateButton, ui->dailyButton},
       ControlSpacing);
  Wrap(*ui->toolsBar,
       {ui->undoButton, ui->redoButton, ui->dealRestButton, ui->copyButton, ui->copyMarkdownButton},
       ControlSpacing);
  Wrap(*ui->shareBar, {ui->shareCaption, ui->shareCodeText, ui->copyCodeButton, ui->openCodeButton},
       ControlSpacing);
  Wrap(*ui->storageBar, {ui->historyButton, ui->packsButton, ui->keepBox, ui->forgetButton},
       ControlSpacing);
  ui->noticeText->hide();
  ui->statusText->hide();
  ui->levelWarningText->hide();
  ui->leftOutText->hide();

  connect(ui->generateButton, &QPushButton::clicked, this, &ChallengeWindow::Generate);
  connect(ui->dailyButton, &QPushButton::clicked, this, &ChallengeWindow::Daily);
  connect(ui->undoButton, &QPushButton::clicked, this, &ChallengeWindow::Undo);
  connect(ui->redoButton, &QPushButton::clicked, this, &ChallengeWindow::Redo);
  connect(ui->dealRestButton, &QPushButton::clicked, this, &ChallengeWindow::DealRest);
  connect(ui->copyButton, &QPushButton::clicked, this, &ChallengeWindow::CopyResults);
  connect(ui->copyMarkdownButton, &QPushButton::clicked, this, &ChallengeWindow::CopyMarkdown);
  connect(ui->copyCodeButton, &QPushButton::clicked, this, &ChallengeWindow::CopyCode);
  connect(ui->openCodeButton, &QPushButton::clicked, this, &ChallengeWindow::AskForCode);
  connect(ui->historyButton, &QPushButton::clicked, this, &ChallengeWindow::ShowHistory);
  connect(ui->keepBox, &QCheckBox::clicked, this, &ChallengeWindow::KeepChosen);
  connect(ui->oneOfAKindBox, &QCheckBox::clicked, this, &ChallengeWindow::OneOfAKindChosen);
  connect(ui->leaveOutButton, &QPushButton::clicked, this, &ChallengeWindow::AskToLeaveOut);
  connect(ui->packsButton, &QPushButton::clicked, this, &ChallengeWindow::ShowPacks);
  connect(ui->forgetButton, &QPushButton::clicked, this, &ChallengeWindow::AskToForget);
  // A selection by the user or by code (a tool, a test) shows that game's run; Redraw sets the
  // lists from the model with their signals blocked.
  connect(ui->gameList, &QComboBox::currentIndexChanged, this, &ChallengeWindow::GameChosen);
  connect(ui->difficultyList, &QComboBox::currentIndexChanged, this, &ChallengeWindow::LevelChosen);
  for (const auto& [list, side] :
       {std::pair{haveToLines, Side::HaveTo}, std::pair{mustNotLines, Side::MustNot}}) {
    const Side which = side;
    connect(list, &LineList::MarkClicked, this, [this, which](int line) { Mark(which, line); });
    connect(list, &LineList::RerollClicked, this, [this, which](int line) { Reroll(which, line); });
    connect(list, &LineList::KeepClicked, this, [this, which](int line) { Keep(which, line); });
  }

  const auto shortcut = [this](const QKeySequence& keys, auto act) {
    auto* made = new QShortcut(keys, this);
    connect(made, &QShortcut::activated, this, act);
  };
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_G), [this] { Generate(); });
  shortcut(QKeySequence::Copy, [this] { CopyResults(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { Undo(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { Redo(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { Redo(); });

  if (!storeFolder.isEmpty()) {
    // The packs first: the stored runs may be of their games.
    packFolder.emplace(PacksFolder(storeFolder),
                       QDir(storeFolder).filePath(QString::fromLatin1(PackFolder::RecordName)));
    LoadPacks();
    store.emplace(storeFolder);
    Restore();
    KeepPassRecord();
  }
  storedRevision = model.Revision();
  Redraw();

  // The layout sets the window's smallest size now, before there is a native window to tell.
  layout()->activate();
  FitToWidth(DefaultSize().width());
  resize(DefaultSize());
}

ChallengeWindow::~ChallengeWindow() = default;

QString ChallengeWindow::PacksFolder(const QString& storeFolder) {
  return QDir(storeFolder).filePath(QStringLiteral("packs"));
}

LineList& ChallengeWindow::Lines(Side side) const {
  return side == Side::HaveTo ? *haveToLines : *mustNotLines;
}

// --- Actions -------------------------------------------------------------------------------------

void ChallengeWindow::Generate() {
  // The model draws the selected game's request with its options, as its rerolls, deals and
  // daily sets do; a built-in game's through the window's screen.
  model.Generate();
  // Nothing to show beside the new lines; a screen reader is told them.
  Say({}, FromCore(model.Announcement()));
  Changed();
  // A new set is read from its first line, wherever the last one was scrolled to.
  ui->haveToScroll->verticalScrollBar()->setValue(0);
  ui->mustNotScroll->verticalScrollBar()->setValue(0);
}

void ChallengeWindow::Daily() {
  const std::string notice = model.DailyToday();
  Say(FromCore(notice), FromCore(model.Announcement(notice)));
  Changed();
}

void ChallengeWindow::DealRest() {
  const runs::DealResult result = model.DealRest();
  Say(FromCore(result.notice), FromCore(result.announcement));
  Changed();
}

void ChallengeWindow::Undo() {
  if (model.Undo()) {
    Say(FromCore(runs::UndoneNotice));
    Changed();
  }
}

void ChallengeWindow::Redo() {
  if (model.Redo()) {
    Say(FromCore(runs::RedoneNotice));
    Changed();
  }
}

void ChallengeWindow::Mark(Side side, int line) {
  model.ToggleMark({side, line});
  Changed();
}

void ChallengeWindow::Reroll(Side side, int line) {
  Say(FromCore(model.Reroll({side, line}).notice));
  Changed();
}

void ChallengeWindow::Keep(Side side, int line) {
  model.TogglePin({side, line});
  Changed();
}

void ChallengeWindow::GameChosen(int index) {
  const QString key = ui->gameList->itemData(index).toString();
  if (!key.isEmpty() && model.SelectGame(key.toStdString())) {
    Changed();
  } else {
    // A pack's title is no game: the list goes back to the game shown.
    Redraw();
  }
}

void ChallengeWindow::LevelChosen(int index) {
  if (IsLevel(index)) {
    model.SelectLevel(index);
    Changed();
  }
}

void ChallengeWindow::CopyResults() const {
  const std::string text = model.PlainText();
  if (!text.empty()) {
    QGuiApplication::clipboard()->setText(FromCore(text));
  }
}

void ChallengeWindow::CopyMarkdown() const {
  const std::string text = model.MarkdownText();
  if (!text.empty()) {
    QGuiApplication::clipboard()->setText(FromCore(text));
  }
}

void ChallengeWindow::CopyCode() const {
  const std::string code = model.ShareCode();
  if (!code.empty()) {
    QGuiApplication::clipboard()->setText(FromCore(code));
  }
}

void ChallengeWindow::AskForCode() {
  auto* dialog = new OpenCodeDialog(
      [this](const QString& code) {
        const runs::OpenResult result = model.OpenCode(code.toStdString());
        if (!result.opened) {
          return FromCore(result.reason);
        }
        Say(FromCore(runs::OpenedCodeNotice), FromCore(model.Announcement(runs::OpenedCodeNotice)));
        Changed();
        return QString();
      },
      this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->QDialog::open();
}

void ChallengeWindow::ShowHistory() {
  if (history == nullptr) {
    history = new HistoryDialog(this);
    connect(history, &HistoryDialog::OpenAsked, this, &ChallengeWindow::OpenEarlier);
    connect(history, &HistoryDialog::DeleteAsked, this, &ChallengeWindow::DeleteEarlier);
    connect(history, &HistoryDialog::ExportAsked, this, &ChallengeWindow::ExportEarlier);
  }
  Redraw();
  if (!history->isVisible()) {
    history->resize(history->sizeHint());
  }
  history->show();
  history->raise();
  history->activateWindow();
}

void ChallengeWindow::OpenEarlier(int entry) {
  if (entry >= 0 && model.Open(static_cast<std::size_t>(entry))) {
    Say(FromCore(runs::OpenedEarlierNotice),
        FromCore(model.Announcement(runs::OpenedEarlierNotice)));
    Changed();
    history->hide();
  }
}

void ChallengeWindow::DeleteEarlier(int entry) {
  if (entry >= 0 && model.Delete(static_cast<std::size_t>(entry))) {
    Changed();
  }
}

void ChallengeWindow::ExportEarlier(int entry) {
  if (entry < 0 || static_cast<std::size_t>(entry) >= model.History().size()) {
    return;
  }
  const std::string json = model.ExportJson(static_cast<std::size_t>(entry));
  const QString name = FromCore(model.ExportName(static_cast<std::size_t>(entry)));
  auto* dialog = new QFileDialog(
      history, QStringLiteral("Export the set as JSON"),
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/' + name,
      QStringLiteral("JSON (*.json)"));
  dialog->setObjectName(QStringLiteral("exportDialog"));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setDefaultSuffix(QStringLiteral("json"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  const QByteArray bytes = QByteArray::fromStdString(json + '\n');
  connect(dialog, &QFileDialog::fileSelected, this, [this, bytes](const QString& path) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
      Say(QStringLiteral("Exported to %1.").arg(QDir::toNativeSeparators(path)));
    } else {
      Say(QStringLiteral("The set could not be exported to %1: %2.")
              .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
  });
  dialog->open();
}

void ChallengeWindow::KeepChosen(bool keep) {
  model.SetKeep(keep);
  if (store && !store->ReadOnly() && mayWrite) {
    // Turned off, the stored file keeps only that keeping is off, so that the choice holds at the
    // next start; from then on nothing is written.
    QString error;
    if (store->Save(QByteArray::fromStdString(model.Text()), error)) {
      writeFailed = false;
    }
  }
  storedRevision = model.Revision();
  Say(keep ? QStringLiteral("The runs are kept on this device.")
           : QStringLiteral("Nothing is kept on this device from now on; the runs go on in "
                            "memory."));
  Redraw();
}

void ChallengeWindow::OneOfAKindChosen(bool on) {
  model.SetOneOfAKind(on);
  Changed();
}

void ChallengeWindow::AskToLeaveOut() {
  const std::string game = model.SelectedGame();
  const auto apply = [this, game](const std::vector<std::string>& texts) {
    runs::ExclusionsResult result = model.SetExclusions(std::string_view(game), texts);
    if (result.applied) {
      Changed();
    }
    return std::move(result.reason);
  };
  auto* dialog = new LeaveOutDialog(model.Browser(), model.Exclusions(std::string_view(game)),
                                    ui->gameList->currentText(), apply, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->resize(dialog->sizeHint());
  dialog->open();
}

// --- Packs ---------------------------------------------------------------------------------------

bool ChallengeWindow::MayChangePacks() const {
  return !store || !store->ReadOnly();
}

void ChallengeWindow::LoadPacks() {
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

void ChallengeWindow::TakeUpPacks() {
  runs::LoadedPacks loaded;
  for (const packs::ShelfPack& pack : shelf.LoadedWithDigests()) {
    loaded.push_back({pack.pack, pack.digest});
  }
  model.SetPacksWithDigests(loaded);
}

void ChallengeWindow::KeepPassRecord() {
  if (!packFolder || !MayChangePacks()) {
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

void ChallengeWindow::ShowPacks() {
  if (packsDialog == nullptr) {
    packsDialog = new PacksDialog(this);
    connect(packsDialog, &PacksDialog::AddAsked, this, &ChallengeWindow::AskForPackFile);
    connect(packsDialog, &PacksDialog::RemoveAsked, this, &ChallengeWindow::AskToRemovePack);
  }
  // The warnings of the packs read on the record's word are found now, for the list.
  if (shelf.CheckInFull()) {
    TakeUpPacks();
    KeepPassRecord();
    Changed();
  } else {
    Redraw();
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

void ChallengeWindow::AskForPackFile() {
  auto* dialog =
      new QFileDialog(packsDialog, QStringLiteral("Add a challenge pack"),
                      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                      QStringLiteral("Challenge packs (*.json);;All files (*)"));
  dialog->setObjectName(QStringLiteral("addPackFileDialog"));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this, &ChallengeWindow::AddPackFile);
  dialog->open();
}

void ChallengeWindow::AddPackFile(const QString& path) {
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
  auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Replace the pack?"),
                              FromCore(check.question), QMessageBox::NoButton, packsDialog);
  box->setObjectName(QStringLiteral("replacePackDialog"));
  QPushButton* replace = box->addButton(QStringLiteral("Replace"), QMessageBox::AcceptRole);
  replace->setObjectName(QStringLiteral("confirmReplaceButton"));
  box->addButton(QMessageBox::Cancel);
  box->setDefaultButton(QMessageBox::Cancel);
  box->setAttribute(Qt::WA_DeleteOnClose);
  connect(box, &QMessageBox::buttonClicked, this,
          [this, replace, fileName, chosen = *bytes](QAbstractButton* clicked) {
            if (clicked == replace) {
              StorePack(fileName, chosen);
            }
          });
  box->open();
}

void ChallengeWindow::StorePack(const QString& fileName, const QByteArray& bytes) {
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
  Changed();
}

void ChallengeWindow::AskToRemovePack(int entry) {
  const std::vector<packs::ShelfEntry> entries = shelf.Entries();
  if (entry < 0 || static_cast<std::size_t>(entry) >= entries.size() || !MayChangePacks()) {
    return;
  }
  const std::string name = entries[static_cast<std::size_t>(entry)].name;
  auto* box =
      new QMessageBox(QMessageBox::Warning, QStringLiteral("Remove the pack?"),
                      FromCore(shelf.RemoveQuestion(name)), QMessageBox::NoButton, packsDialog);
  box->setObjectName(QStringLiteral("removePackDialog"));
  QPushButton* remove = box->addButton(QStringLiteral("Remove"), QMessageBox::DestructiveRole);
  remove->setObjectName(QStringLiteral("confirmRemoveButton"));
  box->addButton(QMessageBox::Cancel);
  box->setDefaultButton(QMessageBox::Cancel);
  box->setAttribute(Qt::WA_DeleteOnClose);
  connect(box, &QMessageBox::buttonClicked, this, [this, remove, name](QAbstractButton* clicked) {
    if (clicked != remove) {
      return;
    }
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
    Changed();
    // What is below the list now is about the pack selected in place of the one removed.
    packsDialog->ShowSelected();
  });
  box->open();
}

void ChallengeWindow::AskToForget() {
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Forget everything?"),
                              QStringLiteral("Forget everything?"), QMessageBox::NoButton, this);
  box->setObjectName(QStringLiteral("forgetDialog"));
  box->setInformativeText(
      QStringLiteral("Every game’s run and every earlier set on this device are removed; the "
                     "packs stay. This cannot be undone."));
  QPushButton* forget =
      box->addButton(QStringLiteral("Forget everything"), QMessageBox::DestructiveRole);
  forget->setObjectName(QStringLiteral("confirmForgetButton"));
  box->addButton(QMessageBox::Cancel);
  box->setDefaultButton(QMessageBox::Cancel);
  box->setAttribute(Qt::WA_DeleteOnClose);
  connect(box, &QMessageBox::buttonClicked, this, [this, forget](QAbstractButton* clicked) {
    if (clicked == forget) {
      Forget();
    }
  });
  box->open();
}

void ChallengeWindow::Forget() {
  model.Clear();
  if (store && !store->ReadOnly()) {
    store->Forget();
    mayWrite = true;
    QString error;
    if (!model.CurrentSettings().keep) {
      store->Save(QByteArray::fromStdString(model.Text()), error);
    }
  }
  storedRevision = model.Revision();
  Say(QStringLiteral("Everything is forgotten."));
  Redraw();
}

// --- Showing and storing -------------------------------------------------------------------------

void ChallengeWindow::Redraw() {
  const runs::Settings& settings = model.CurrentSettings();
  for (auto* list : {ui->gameList, ui->difficultyList}) {
    list->blockSignals(true);
  }
  ShowGames();
  ui->gameList->setCurrentIndex(ui->gameList->findData(FromCore(model.SelectedGame())));
  ui->difficultyList->setCurrentIndex(settings.level);
  for (auto* list : {ui->gameList, ui->difficultyList}) {
    list->blockSignals(false);
  }
  ui->keepBox->setChecked(settings.keep);
  ui->oneOfAKindBox->setChecked(model.OneOfAKind());
  const QString warnings = Joined(model.LevelWarnings());
  ui->levelWarningText->setText(warnings);
  ui->levelWarningText->setVisible(!warnings.isEmpty());
  const QString leftOut = FromCore(model.LeftOutText());
  ui->leftOutText->setText(leftOut);
  ui->leftOutText->setVisible(!leftOut.isEmpty());
  // A game that shows two messages in place of drawing has nothing to leave out or keep apart.
  const bool draws = !model.Browser().Empty();
  ui->leaveOutButton->setEnabled(draws);
  ui->oneOfAKindBox->setEnabled(draws);
  RedrawSides();
  RedrawActions();
  RedrawDialogs();
  OrderTabs();
}

void ChallengeWindow::RedrawSides() {
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    QString heading = side == Side::HaveTo ? HaveToInvitation : MustNotInvitation;
    std::vector<LineShown> shown;
    const std::string text = model.SideText(side);
    if (!text.empty()) {
      // The first line of the core's text: the heading, or the message of a game that draws
      // nothing.
      heading = FromCore(text.substr(0, text.find('\n')));
      const std::vector<runs::LineView> views = model.Lines(side);
      for (std::size_t i = 0; i < views.size(); ++i) {
        const runs::LineRef ref{side, static_cast<std::int32_t>(i)};
        shown.push_back({FromCore(views[i].text), views[i].marked, views[i].pinned,
                         FromCore(model.LineName(ref, runs::LineAction::Mark)),
                         FromCore(model.LineName(ref, runs::LineAction::Reroll)),
                         FromCore(model.LineName(ref, runs::LineAction::Keep)),
                         side == Side::MustNot});
      }
    }
    Lines(side).Show(heading, shown);
  }
}

void ChallengeWindow::RedrawActions() {
  const runs::Run* run = model.Current();
  // A QLabel without an accessible name of its own reports each new text to screen readers.
  ui->scoreText->setText(FromCore(model.ScoreLine()));
  const QString code = FromCore(model.ShareCode());
  if (ui->shareCodeText->text() != code) {
    ui->shareCodeText->setText(code);
    // Room for the whole code; in a narrower window the field takes what there is and scrolls.
    const QFontMetrics metrics = ui->shareCodeText->fontMetrics();
    ui->shareCodeText->setMinimumWidth(metrics.horizontalAdvance(code) +
                                       CodeFrameCharacters * metrics.averageCharWidth());
  }
  const bool hasSet = run != nullptr;
  const bool hasLines = hasSet && (!run->set.haveTo.empty() || !run->set.mustNot.empty());
  ui->undoButton->setEnabled(model.CanUndo());
  ui->redoButton->setEnabled(model.CanRedo());
  ui->dealRestButton->setEnabled(hasLines);
  ui->copyButton->setEnabled(hasSet);
  ui->copyMarkdownButton->setEnabled(hasSet);
  ui->copyCodeButton->setEnabled(!code.isEmpty());
  ui->forgetButton->setEnabled(!store || !store->ReadOnly());
  ui->keepBox->setEnabled(!store || !store->ReadOnly());
}

void ChallengeWindow::RedrawDialogs() {
  if (history != nullptr) {
    QStringList entries;
    for (std::size_t i = 0; i < model.History().size(); ++i) {
      entries << FromCore(model.HistoryText(i));
    }
    history->Show(entries);
  }
  if (packsDialog != nullptr) {
    std::vector<PackShown> shown;
    for (const packs::ShelfEntry& entry : shelf.Entries()) {
      const QString name = FromCore(entry.name);
      shown.push_back(
          {!entry.Loaded() && unreadablePacks.contains(name)
               ? QStringLiteral("%1 — it cannot be read (%2)")
                     .arg(name, unreadablePacks.value(name))
               : FromCore(entry.text),
           !entry.Loaded(),
           entry.warnings > 0 ? QStringLiteral("The warnings of %1:").arg(name) : QString(),
           entry.warnings > 0 ? Joined(entry.lines) : QString()});
    }
    packsDialog->Show(shown, MayChangePacks());
  }
}

void ChallengeWindow::ShowGames() {
  const std::vector<runs::GameChoice> games = model.Games();
  QStringList keys;
  for (const runs::GameChoice& game : games) {
    keys << FromCore(game.key) << FromCore(game.title) << FromCore(game.pack);
  }
  if (keys == shownGames) {
    return;
  }
  shownGames = keys;
  const QSignalBlocker blocker(ui->gameList);
  ui->gameList->clear();
  std::string pack;
  for (const runs::GameChoice& game : games) {
    if (!game.pack.empty() && game.pack != pack) {
      // The games of a pack under the pack's title, which is no game to choose.
      pack = game.pack;
      ui->gameList->insertSeparator(ui->gameList->count());
      ui->gameList->addItem(FromCore(pack));
      auto* items = qobject_cast<QStandardItemModel*>(ui->gameList->model());
      if (QStandardItem* item =
              items != nullptr ? items->item(ui->gameList->count() - 1) : nullptr) {
        item->setFlags(Qt::NoItemFlags);
        QFont font = ui->gameList->font();
        font.setBold(true);
        item->setFont(font);
      }
    }
    const QString title = FromCore(game.title);
    ui->gameList->addItem(title, FromCore(game.key));
    const QString full =
        game.pack.empty() ? title : title + QStringLiteral(" (") + FromCore(game.pack) + u')';
    ui->gameList->setItemData(ui->gameList->count() - 1, full, Qt::ToolTipRole);
  }
  // The open list shows every title whole.
  ui->gameList->view()->setMinimumWidth(
      ui->gameList->view()->sizeHintForColumn(0) +
      ui->gameList->view()->verticalScrollBar()->sizeHint().width());
}

void ChallengeWindow::Changed() {
  Redraw();
  Store();
}

void ChallengeWindow::Store() {
  if (model.Revision() == storedRevision) {
    return;
  }
  storedRevision = model.Revision();
  if (!store || store->ReadOnly() || !mayWrite || !model.CurrentSettings().keep) {
    return;
  }
  QString error;
  if (store->Save(QByteArray::fromStdString(model.Text()), error)) {
    writeFailed = false;
    return;
  }
  if (!writeFailed) {
    writeFailed = true;
    Notice(QStringLiteral("The runs could not be saved (%1). They go on in this window, and are "
                          "lost when it is closed unless a later save works.")
               .arg(error));
  }
}

void ChallengeWindow::Restore() {
  const RunStore::Opened opened = store->Open();
  if (store->ReadOnly()) {
    Notice(opened.otherComputer.isEmpty()
               ? QStringLiteral("Your runs are open in another window; changes here won’t be kept.")
               : QStringLiteral("Your runs are open in a window on “%1”; changes here won’t be "
                                "kept.")
                     .arg(opened.otherComputer));
  }
  switch (opened.takenOver) {
    case RunStore::TakenOver::None:
      break;
    case RunStore::TakenOver::Ended:
      Notice(
          QStringLiteral("The window that last had your runs open ended without closing them; "
                         "this one takes them over."));
      break;
    case RunStore::TakenOver::Unreadable:
      Notice(
          QStringLiteral("The lock on your runs could not be read (a crash or a full disk can "
                         "leave it so) and no window holds it; this window takes it over."));
      break;
    case RunStore::TakenOver::OtherComputer:
      Notice(QStringLiteral("Your runs were left open by a window on “%1” that holds them no "
                            "more; this window takes them over.")
                 .arg(opened.otherComputer));
      break;
  }
  std::optional<runs::ParseFailure> failure;
  if (opened.unreadable) {
    failure = runs::ParseFailure{runs::ParseFailure::Kind::Corrupt, "the file cannot be read"};
  } else if (opened.text) {
    failure = model.Load(
        std::string_view(opened.text->constData(), static_cast<std::size_t>(opened.text->size())));
  }
  if (!failure) {
    return;
  }
  const bool newer = failure->kind == runs::ParseFailure::Kind::Newer;
  const QString why = newer ? QStringLiteral(
                                  "The stored runs were written by a newer version of "
                                  "this program")
                            : QStringLiteral("The stored runs could not be read (%1)")
                                  .arg(FromCore(failure->message));
  if (store->ReadOnly()) {
    Notice(QStringLiteral("%1. This window starts afresh and changes nothing.").arg(why));
    return;
  }
  const QString aside =
      store->KeepAside(newer ? QStringLiteral("newer") : QStringLiteral("unreadable"));
  if (aside.isEmpty()) {
    mayWrite = false;
    Notice(QStringLiteral("%1. They stay as they are, and this window won’t write over them.")
               .arg(why));
    return;
  }
  Notice(QStringLiteral("%1. They are kept aside, unchanged, as “%2”; this window starts afresh.")
             .arg(why, aside));
}

void ChallengeWindow::Notice(const QString& text) {
  // A second notice joins the first: each is said once, and neither hides the other.
  const QString shown = ui->noticeText->text();
  ui->noticeText->setText(shown.isEmpty() ? text : shown + u'\n' + text);
  ui->noticeText->show();
}

void ChallengeWindow::Say(const QString& text) {
  Say(text, text);
}

void ChallengeWindow::Say(const QString& shown, const QString& heard) {
  QLabel& status = *ui->statusText;
  // The line's accessible name is what a screen reader is told, which for a change that shows new
  // lines holds them too; Qt reports a new name as changed. The line is shown first, so that the
  // change comes from a visible line, and stays while it has something to tell, even with nothing
  // to show; then it takes no height, so that no empty row opens above the lists.
  status.setVisible(!heard.isEmpty());
  status.setMaximumHeight(shown.isEmpty() ? 0 : QWIDGETSIZE_MAX);
  status.setAccessibleName(heard);
  status.setText(shown);
}

// --- Layout --------------------------------------------------------------------------------------

void ChallengeWindow::OrderTabs() {
  QList<QWidget*> order{ui->gameList,      ui->leaveOutButton,    ui->difficultyList,
                        ui->oneOfAKindBox, ui->generateButton,    ui->dailyButton,
                        ui->undoButton,    ui->redoButton,        ui->dealRestButton,
                        ui->copyButton,    ui->copyMarkdownButton};
  for (const LineList* list : {haveToLines, mustNotLines}) {
    for (const LineRow* row : list->Rows()) {
      order << &row->Mark() << &row->Reroll() << &row->Keep();
    }
  }
  order << ui->shareCodeText << ui->copyCodeButton << ui->openCodeButton << ui->historyButton
        << ui->packsButton << ui->keepBox << ui->forgetButton;
  for (qsizetype i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order.at(i - 1), order.at(i));
  }
}

QSize ChallengeWindow::DefaultSize() const {
  QSize size = sizeHint().expandedTo(minimumSizeHint());
  if (const QScreen* shown = screen()) {
    size = size.boundedTo(shown->availableGeometry().size());
  }
  return size;
}

int ChallengeWindow::SideBySideWidth() const {
  const QMargins margins = layout()->contentsMargins();
  return margins.left() + margins.right() + ui->haveToScroll->minimumSizeHint().width() +
         ui->resultsLayout->spacing() + ui->mustNotScroll->minimumSizeHint().width();
}

QSize ChallengeWindow::SmallestSize(int width) const {
  const QMargins margins = layout()->contentsMargins();
  int narrowest = std::max(ui->haveToScroll->minimumSizeHint().width(),
                           ui->mustNotScroll->minimumSizeHint().width());
  for (const QWidget* bar : {ui->controlsBar, ui->toolsBar, ui->shareBar, ui->storageBar}) {
    narrowest = std::max(narrowest, bar->layout()->minimumSize().width());
  }
  const int inner = std::max(narrowest, width - margins.left() - margins.right());
  const bool sideBySide = width >= SideBySideWidth();
  // Every row of the layout at its least height for that width.
  int height = margins.top() + margins.bottom();
  int rows = 0;
  for (int i = 0; i < layout()->count(); ++i) {
    QLayoutItem* item = layout()->itemAt(i);
    if (item->isEmpty() && item->layout() == nullptr) {
      continue;
    }
    if (item->layout() == ui->resultsLayout) {
      const int first = ui->haveToScroll->minimumSizeHint().height();
      const int second = ui->mustNotScroll->minimumSizeHint().height();
      height +=
          sideBySide ? std::max(first, second) : first + ui->resultsLayout->spacing() + second;
    } else if (const QWidget* widget = item->widget()) {
      const int least = widget->hasHeightForWidth() ? widget->heightForWidth(inner)
                                                    : widget->minimumSizeHint().height();
      height += std::max(least, widget->fontMetrics().height());
    }
    ++rows;
  }
  height += layout()->spacing() * std::max(0, rows - 1);
  return {narrowest + margins.left() + margins.right(), height};
}

void ChallengeWindow::FitToWidth(int width) {
  // Side by side where both panes fit at their smallest, one above the other below that.
  const auto direction =
      width >= SideBySideWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (ui->resultsLayout->direction() != direction) {
    ui->resultsLayout->setDirection(direction);
  }
  const QSize smallest = SmallestSize(width);
  if (minimumSize() != smallest) {
    setMinimumSize(smallest);
  }
}

// --- Events --------------------------------------------------------------------------------------

void ChallengeWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const auto before = ui->resultsLayout->direction();
  FitToWidth(event->size().width());
  if (ui->resultsLayout->direction() != before) {
    layout()->activate();
  }
}

void ChallengeWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    FitToWidth(width());
  }
}

void ChallengeWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  challengeScreen.Activate();
}

void ChallengeWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (windowIcon().isNull()) {
    // Drawing the icon loads the SVG plugin and renders the icon at every size the window system
    // asks for; done once the window has been painted, it does not hold back the first look.
    QTimer::singleShot(0, this, [this] {
      if (windowIcon().isNull()) {
        setWindowIcon(QIcon(QStringLiteral(":/icons/challenges-gui.svg")));
      }
    });
  }
}

void ChallengeWindow::keyPressEvent(QKeyEvent* event) {
  // Return and Enter reach the window when the focused control has no use for them: Generate is
  // the default action, as a dialog's default button would be.
  const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      modifiers == Qt::NoModifier) {
    Generate();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace challenges::gui
