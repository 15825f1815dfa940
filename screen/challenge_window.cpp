#include "challenge_window.hpp"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "confirm_box.hpp"
#include "core_text.hpp"
#include "display/catalogue_browser.hpp"
#include "display/labels.hpp"
#include "flow_layout.hpp"
#include "generation/levels.hpp"
#include "history_dialog.hpp"
#include "leave_out_dialog.hpp"
#include "line_list.hpp"
#include "open_code_dialog.hpp"
#include "picture_painter.hpp"
#include "sets/challenge_set.hpp"
#include "stream_output.hpp"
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

/// Shows `action` on `button`: the button takes the action's text, tooltip, enabled, checked and
/// visible states, and follows them when they change; a click triggers the action.
void ShowAction(QAbstractButton& button, QAction& action) {
  const auto follow = [&button, &action] {
    button.setText(action.text());
    button.setToolTip(action.toolTip());
    button.setEnabled(action.isEnabled());
    button.setCheckable(action.isCheckable());
    button.setChecked(action.isChecked());
    button.setVisible(action.isVisible());
  };
  follow();
  QObject::connect(&action, &QAction::changed, &button, follow);
  QObject::connect(&action, &QAction::toggled, &button, &QAbstractButton::setChecked);
  QObject::connect(&button, &QAbstractButton::clicked, &action, &QAction::trigger);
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
          random, [&random, this]() -> const Bank& { return Bank::Get(random, log); }, *clock),
      packKeeper(model, *this, [this] {
        // The packs' folder is written under the runs' lock.
        TakeLock();
        return !store || !store->ReadOnly();
      }) {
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
       {ui->undoButton, ui->redoButton, ui->dealRestButton, ui->copyButton, ui->copyMarkdownButton,
        ui->revealAllButton},
       ControlSpacing);
  Wrap(*ui->shareBar,
       {ui->shareCaption, ui->shareCodeText, ui->copyCodeButton, ui->openCodeButton,
        ui->saveImageButton, ui->copyImageButton},
       ControlSpacing);
  Wrap(*ui->storageBar,
       {ui->historyButton, ui->packsButton, ui->keepBox, ui->forgetButton, ui->streamButton},
       ControlSpacing);
  ui->noticeText->hide();
  ui->statusText->hide();
  ui->levelWarningText->hide();
  ui->leftOutText->hide();

  // Each command of the window is an action, which holds its text, tooltip, shortcuts and
  // whether it has something to do; its button shows it. Added to the window, its shortcuts work
  // wherever the focus is in it.
  ui->generateAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  ui->copyAction->setShortcut(QKeySequence::Copy);
  ui->undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  ui->redoAction->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  ui->revealAllAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
  for (const auto& [button, action] : std::initializer_list<std::pair<QAbstractButton*, QAction*>>{
           {ui->leaveOutButton, ui->leaveOutAction},
           {ui->oneOfAKindBox, ui->oneOfAKindAction},
           {ui->generateButton, ui->generateAction},
           {ui->dailyButton, ui->dailyAction},
           {ui->undoButton, ui->undoAction},
           {ui->redoButton, ui->redoAction},
           {ui->dealRestButton, ui->dealRestAction},
           {ui->copyButton, ui->copyAction},
           {ui->copyMarkdownButton, ui->copyMarkdownAction},
           {ui->copyCodeButton, ui->copyCodeAction},
           {ui->openCodeButton, ui->openCodeAction},
           {ui->historyButton, ui->historyAction},
           {ui->packsButton, ui->packsAction},
           {ui->keepBox, ui->keepAction},
           {ui->forgetButton, ui->forgetAction},
           {ui->revealAllButton, ui->revealAllAction},
           {ui->saveImageButton, ui->saveImageAction},
           {ui->copyImageButton, ui->copyImageAction},
           {ui->streamButton, ui->streamAction},
       }) {
    ShowAction(*button, *action);
    addAction(action);
  }
  connect(ui->generateAction, &QAction::triggered, this, &ChallengeWindow::Generate);
  connect(ui->dailyAction, &QAction::triggered, this, &ChallengeWindow::Daily);
  connect(ui->undoAction, &QAction::triggered, this, &ChallengeWindow::Undo);
  connect(ui->redoAction, &QAction::triggered, this, &ChallengeWindow::Redo);
  connect(ui->dealRestAction, &QAction::triggered, this, &ChallengeWindow::DealRest);
  connect(ui->copyAction, &QAction::triggered, this, &ChallengeWindow::CopyResults);
  connect(ui->copyMarkdownAction, &QAction::triggered, this, &ChallengeWindow::CopyMarkdown);
  connect(ui->copyCodeAction, &QAction::triggered, this, &ChallengeWindow::CopyCode);
  connect(ui->openCodeAction, &QAction::triggered, this, &ChallengeWindow::AskForCode);
  connect(ui->historyAction, &QAction::triggered, this, &ChallengeWindow::ShowHistory);
  connect(ui->keepAction, &QAction::triggered, this, &ChallengeWindow::KeepChosen);
  connect(ui->oneOfAKindAction, &QAction::triggered, this, &ChallengeWindow::OneOfAKindChosen);
  connect(ui->leaveOutAction, &QAction::triggered, this, &ChallengeWindow::AskToLeaveOut);
  connect(ui->packsAction, &QAction::triggered, &packKeeper, &PackKeeper::ShowPacks);
  connect(&packKeeper, &PackKeeper::Changed, this, &ChallengeWindow::Changed);
  connect(&packKeeper, &PackKeeper::Needed, this, &ChallengeWindow::ReadTheRest);
  connect(ui->forgetAction, &QAction::triggered, this, &ChallengeWindow::AskToForget);
  connect(ui->saveImageAction, &QAction::triggered, this,
          [this] { AskToSavePicture(this, model, [this](const QString& text) { Say(text); }); });
  connect(ui->copyImageAction, &QAction::triggered, this, [this] {
    if (CopyPicture(model)) {
      Say(QStringLiteral("Copied the picture of the set."));
    }
  });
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

  if (!storeFolder.isEmpty()) {
    // The packs are read with the runs when the run shown is of a pack's game, else after the
    // first paint, with the earlier sets (LoadRuns).
    packKeeper.Open(PacksFolder(storeFolder),
                    QDir(storeFolder).filePath(QString::fromLatin1(PackFolder::RecordName)));
    store.emplace(storeFolder);
    // The record of the packs that passed is kept by ReadTheRest, under the lock.
    Restore();
  }
  SetUpStream(storeFolder);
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

void ChallengeWindow::AddPackFile(const QString& path) {
  packKeeper.AddPackFile(path);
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
  ReadTheRest();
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
  TakeLock();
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

void ChallengeWindow::AskToForget() {
  AskToConfirm(this, *this,
               {.icon = QMessageBox::Warning,
                .title = QStringLiteral("Forget everything?"),
                .text = QStringLiteral("Forget everything?"),
                .details = QStringLiteral(
                    "Every game’s run and every earlier set on this device are removed; the "
                    "packs stay. This cannot be undone."),
                .button = QStringLiteral("Forget everything"),
                .role = QMessageBox::DestructiveRole,
                .boxName = QStringLiteral("forgetDialog"),
                .buttonName = QStringLiteral("confirmForgetButton")},
               [this] { Forget(); });
}

void ChallengeWindow::Forget() {
  TakeLock();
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
  for (QComboBox* list : std::initializer_list<QComboBox*>{ui->gameList, ui->difficultyList}) {
    list->blockSignals(true);
  }
  ShowGames();
  ui->gameList->setCurrentIndex(ui->gameList->findData(FromCore(model.SelectedGame())));
  ui->difficultyList->setCurrentIndex(settings.level);
  for (QComboBox* list : std::initializer_list<QComboBox*>{ui->gameList, ui->difficultyList}) {
    list->blockSignals(false);
  }
  ui->keepAction->setChecked(settings.keep);
  ui->oneOfAKindAction->setChecked(model.OneOfAKind());
  const QString warnings = Joined(model.LevelWarnings());
  ui->levelWarningText->setText(warnings);
  ui->levelWarningText->setVisible(!warnings.isEmpty());
  const QString leftOut = FromCore(model.LeftOutText());
  ui->leftOutText->setText(leftOut);
  ui->leftOutText->setVisible(!leftOut.isEmpty());
  // A game that shows two messages in place of drawing has nothing to leave out or keep apart.
  const bool draws = model.CanBrowse();
  ui->leaveOutAction->setEnabled(draws);
  ui->oneOfAKindAction->setEnabled(draws);
  RedrawSides();
  RedrawActions();
  RedrawDialogs();
  OrderTabs();
  ShowStream();
}

void ChallengeWindow::RedrawSides() {
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    QString heading = side == Side::HaveTo ? HaveToInvitation : MustNotInvitation;
    std::vector<LineShown> shown;
    const runs::SideView view = model.ViewOf(side);
    if (!view.heading.empty()) {
      // The heading, or the message of a game that draws nothing.
      heading = FromCore(view.heading);
      const std::vector<runs::LineView>& views = view.lines;
      for (std::size_t i = 0; i < views.size(); ++i) {
        const runs::LineRef ref{side, static_cast<std::int32_t>(i)};
        shown.push_back({FromCore(views[i].text), views[i].marked, views[i].pinned,
                         FromCore(model.LineName(ref, runs::LineAction::Mark)),
                         FromCore(model.LineName(ref, runs::LineAction::Reroll)),
                         FromCore(model.LineName(ref, runs::LineAction::Keep)),
                         side == Side::MustNot});
        shown.back().hidden = model.Hidden(ref);
        shown.back().revealName = QStringLiteral("Reveal: ") + shown.back().text;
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
  ui->undoAction->setEnabled(model.CanUndo());
  ui->redoAction->setEnabled(model.CanRedo());
  ui->dealRestAction->setEnabled(hasLines);
  ui->copyAction->setEnabled(hasSet);
  ui->copyMarkdownAction->setEnabled(hasSet);
  ui->copyCodeAction->setEnabled(!code.isEmpty());
  ui->forgetAction->setEnabled(!store || !store->ReadOnly());
  ui->keepAction->setEnabled(!store || !store->ReadOnly());
  ui->saveImageAction->setEnabled(hasSet);
  ui->copyImageAction->setEnabled(hasSet);
}

void ChallengeWindow::RedrawDialogs() {
  if (history != nullptr) {
    QStringList entries;
    for (std::size_t i = 0; i < model.History().size(); ++i) {
      entries << FromCore(model.HistoryText(i));
    }
    history->Show(entries);
  }
  packKeeper.RedrawList();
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
  // The open list shows every title whole when it opens (GameList).
}

void ChallengeWindow::Changed() {
  Redraw();
  Store();
}

void ChallengeWindow::Store() {
  if (model.Revision() == storedRevision) {
    return;
  }
  TakeLock();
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
  // Read without the lock, which is taken after the first paint (TakeLock), or by a write that
  // comes first.
  lockPending = true;
  failureRead = LoadStored(store->Read());
  if (!lockPending && failureRead) {
    Refuse(*std::exchange(failureRead, std::nullopt));
  }
}

void ChallengeWindow::Refuse(const runs::ParseFailure& failure) {
  const bool newer = failure.kind == runs::ParseFailure::Kind::Newer;
  const QString why =
      newer
          ? QStringLiteral(
                "The stored runs were written by a newer version of "
                "this program")
          : QStringLiteral("The stored runs could not be read (%1)").arg(FromCore(failure.message));
  if (store->ReadOnly()) {
    Notice(QStringLiteral("%1. This window starts afresh and changes nothing.").arg(why));
    return;
  }
  const QString aside =
      store->KeepAside(newer ? QStringLiteral("newer") : QStringLiteral("unreadable"), *clock);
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
  order << ui->shareCodeText << ui->copyCodeButton << ui->openCodeButton << ui->saveImageButton
        << ui->copyImageButton << ui->historyButton << ui->packsButton << ui->keepBox
        << ui->forgetButton;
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
  if (StartPending()) {
    // The lock on the runs is taken from the first zero-timer; posted again from it, the packs
    // and the earlier sets are read after the events of this paint have shown the frame
    // (TakeLock and ReadTheRest do their work once).
    QTimer::singleShot(0, this, [this] {
      TakeLock();
      QTimer::singleShot(0, this, &ChallengeWindow::ReadTheRest);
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
