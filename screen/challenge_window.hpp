#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

#include "catalogue/bank.hpp"
#include "combo_drop_down.hpp"
#include "generation/screen.hpp"
#include "pack_keeper.hpp"
#include "platform/held_controls.hpp"
#include "qt_clock.hpp"
#include "qt_log.hpp"
#include "run_store.hpp"
#include "runs/runs.hpp"

class QPushButton;
class QResizeEvent;
class QShowEvent;

namespace Ui {
class ChallengeWindow;
}

namespace challenges::gui {

class HistoryDialog;
class LineList;
class StreamDialog;
class StreamOutput;

/// The challenge screen as a desktop window: the layout of challenge_window.ui, the core's screen
/// composed over it, and the core's run model behind everything the window shows: each line with
/// its mark, reroll and keep, undo and redo, the score, the share code, the earlier sets, and the
/// runs kept across restarts in one file, the options of each game (one of a kind, the entries it
/// leaves out), and the challenge packs kept in the packs folder beside the runs. Every rule lives
/// in the core; the window draws, stores and calls it.
///
/// Children tests and tools look up by object name: gameList, difficultyList, generateButton,
/// dailyButton, undoButton, redoButton, dealRestButton, copyButton, copyMarkdownButton,
/// haveToScroll, mustNotScroll (each with a LineList), scoreText, shareCodeText, copyCodeButton,
/// openCodeButton, historyButton, keepBox, forgetButton, noticeText, statusText, oneOfAKindBox,
/// levelWarningText, leftOutText, leaveOutButton, packsButton, revealAllButton, saveImageButton,
/// copyImageButton, streamButton. Each command is an action of the
/// window (generateAction, dailyAction, undoAction, redoAction, dealRestAction, copyAction,
/// copyMarkdownAction, copyCodeAction, openCodeAction, historyAction, packsAction, keepAction,
/// forgetAction, leaveOutAction, oneOfAKindAction, revealAllAction, saveImageAction,
/// copyImageAction, streamAction) with its text, tooltip, shortcuts and enabled
/// state; its button or box shows it.
class ChallengeWindow final : public QWidget {
  Q_OBJECT

 public:
  /// Composes the window over `random`, which must outlive it and feeds the catalogue's fill-ins
  /// and every draw. With a `storeFolder`, the runs are read from it and kept in it; without one
  /// the window keeps nothing. `clockSource` (which must outlive the window) tells the time of each
  /// set and the day of the daily set; without one the system's clock does.
  explicit ChallengeWindow(platform::RandomSource& random, const QString& storeFolder = {},
                           platform::Clock* clockSource = nullptr, QWidget* parent = nullptr);
  ~ChallengeWindow() override;

  ChallengeWindow(const ChallengeWindow&) = delete;
  ChallengeWindow& operator=(const ChallengeWindow&) = delete;
  ChallengeWindow(ChallengeWindow&&) = delete;
  ChallengeWindow& operator=(ChallengeWindow&&) = delete;

  /// The controller, for the structured result of the last request.
  [[nodiscard]] const Manager& Controller() const noexcept { return challengeScreen.Controller(); }
  /// The run model, for what the window shows.
  [[nodiscard]] const runs::Runs& Model() const noexcept { return model; }

  /// The challenge packs the window holds.
  [[nodiscard]] const packs::PackShelf& Packs() const noexcept { return packKeeper.Shelf(); }

  /// True while the lock on the runs is not taken yet, or the packs or the earlier sets are not
  /// read yet: until the first paint has been shown (the packs are read at once when the run
  /// shown is of a pack's game).
  [[nodiscard]] bool StartPending() const noexcept {
    return lockPending || packKeeper.Waiting() || textReadFirst.has_value();
  }

  /// The folder of the packs beside the runs: `<storeFolder>/packs`.
  static QString PacksFolder(const QString& storeFolder);

  /// Checks the pack file at `path` and, when it passes, keeps a copy of it in the packs folder
  /// (asking first when it replaces a stored pack), as "Add pack…" does after its file dialog.
  void AddPackFile(const QString& path);

  /// Runs one request for the selected game and level, as the Generate button does.
  void Generate();

  /// The size the window opens at: room for the longest side a request can draw without scrolling,
  /// within the screen's available area.
  [[nodiscard]] QSize DefaultSize() const;

  /// Puts both texts on the clipboard as the core's labels have them: the have-to text, a blank
  /// line, the must-not text.
  void CopyResults() const;

  /// The list of one side.
  [[nodiscard]] LineList& Lines(Side side) const;

  /// The stream: the overlay's server and the text files.
  [[nodiscard]] StreamOutput& Stream() const noexcept { return *stream; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  /// The gap between the controls of a row, and between its rows when they wrap.
  static constexpr int ControlSpacing = 8;
  /// The room the share code's field takes beside the code, its frame and margins, in average
  /// characters.
  static constexpr int CodeFrameCharacters = 3;
  /// The widest the closed game list grows for a long title of a pack's game, in average
  /// characters (the built-in titles set it when they are wider).
  static constexpr int GameListCharacters = 30;

  // --- Actions, each one call into the core and a redraw ---------------------------------------
  void Daily();
  void DealRest();
  void Undo();
  void Redo();
  void Mark(Side side, int line);
  void Reroll(Side side, int line);
  void Keep(Side side, int line);
  void GameChosen(int index);
  void LevelChosen(int index);
  void CopyMarkdown() const;
  void CopyCode() const;
  void AskForCode();
  void ShowHistory();
  void OpenEarlier(int entry);
  void DeleteEarlier(int entry);
  void ExportEarlier(int entry);
  void KeepChosen(bool keep);
  void OneOfAKindChosen(bool on);
  void AskToLeaveOut();
  void AskToForget();
  void Forget();

  /// Shows the model: the selections, both sides, the score, the share code, the buttons that
  /// have something to do, and the earlier sets when they are open.
  void Redraw();
  /// Shows both sides: each heading (or the message of a game that draws nothing) and its lines.
  void RedrawSides();
  /// Shows the score and the share code, and enables the buttons that have something to do.
  void RedrawActions();
  /// Shows the earlier sets and the packs list where they are open.
  void RedrawDialogs();
  /// Fills the game list from the model's games when they changed: the built-in games, then each
  /// pack's games under its title.
  void ShowGames();
  /// Redraws and stores after a change of the model.
  void Changed();
  /// Writes the model's text when it moved since the last write, unless keeping is off or another
  /// window holds the file.
  void Store();
  /// Reads the stored runs at start-up; what cannot be read is kept aside and said once.
  void Restore();
  /// A notice that stays until another replaces it: about the stored runs.
  void Notice(const QString& text);
  /// A line about what the last action did, shown and told to a screen reader.
  void Say(const QString& text);
  /// The same, with `heard` told to a screen reader in place of `shown`: the new lines too.
  void Say(const QString& shown, const QString& heard);

  /// The narrowest window in which the two results stand side by side at their smallest.
  [[nodiscard]] int SideBySideWidth() const;
  /// The window's smallest size when it is `width` wide: the narrowest width that still shows
  /// each control at its preferred size, and the least height that shows every row of controls
  /// wrapped to `width` and the results at their smallest, side by side or one above the other.
  [[nodiscard]] QSize SmallestSize(int width) const;
  /// Sets the results side by side or one above the other for a window `width` wide, and the
  /// window's smallest size for that width.
  void FitToWidth(int width);
  /// Tab goes through the controls in reading order, the lines' controls among them.
  void OrderTabs();

  std::unique_ptr<Ui::ChallengeWindow> ui;
  LineList* haveToLines;
  LineList* mustNotLines;
  ComboDropDown gameList;
  ComboDropDown difficultyList;
  /// The core's labels: the window shows the model, whose texts are the same.
  platform::HeldLabel haveTo;
  platform::HeldLabel mustNot;
  QtLog log;
  QtClock systemClock;
  /// The clock of the sets' times and of the daily set: the one given, or the system's.
  platform::Clock* clock;
  /// The core's screen over the adapters; named apart from QWidget::screen().
  Screen challengeScreen;
  runs::Runs model;
  /// The packs, kept beside the runs; packs may change unless another window holds the runs.
  PackKeeper packKeeper;
  /// Where the runs are kept; none for a window that keeps nothing.
  std::optional<RunStore> store;
  /// False once the stored text could not be kept aside: the window then never writes over it.
  bool mayWrite = true;
  /// True after a failed write was said, until a write works again.
  bool writeFailed = false;
  std::uint64_t storedRevision = 0;
  HistoryDialog* history = nullptr;
  /// The keys, titles and packs of the game list as it was last filled.
  QStringList shownGames;

  // --- On stream (challenge_window_stream.cpp) -------------------------------------------------
  /// Makes the stream's output, reading its options beside the runs, and its controls.
  void SetUpStream(const QString& storeFolder);
  /// Puts the run on stream and shows Reveal all while a line is hidden.
  void ShowStream();
  void ShowStreamDialog();
  void Reveal(Side side, int line);
  void RevealAll();
  void HideChosen(bool hide);

  std::unique_ptr<StreamOutput> stream;
  StreamDialog* streamDialog = nullptr;

  // --- The packs at start-up (challenge_window_packs.cpp) --------------------------------------
  /// Reads the stored runs' text into the model, the earlier sets left for ReadTheRest: with the
  /// packs read first when the run shown at once is of a pack's game; otherwise the packs wait for
  /// ReadTheRest too. The text is kept for it; a text that does not read is read again in full
  /// with the packs, so that it fails as it does with everything read at once.
  std::optional<runs::ParseFailure> LoadRuns(const QByteArray& text);
  /// Reads the packs and the earlier sets that wait (after the first paint, or when the packs or
  /// the earlier sets dialog needs them), gives the model the packs' games and what was kept for
  /// them, and shows it all, as reading everything at once would have: a stored text that does not
  /// read in full is refused as Restore refuses it.
  void ReadTheRest();
  /// Says why the stored runs were not read, and keeps them aside when the window may write.
  void Refuse(const runs::ParseFailure& failure);

  /// The stored runs' text as LoadRuns read it first, until ReadTheRest.
  std::optional<QByteArray> textReadFirst;

  // --- The lock on the runs (challenge_window_lock.cpp) ----------------------------------------
  /// Reads what was read of the store into the model; the failure, if any, for Refuse.
  std::optional<runs::ParseFailure> LoadStored(const RunStore::Opened& opened);
  /// Takes the lock on the runs, once: after the first paint, or before anything is written.
  /// Says what the lock found; reads the runs again when another window wrote them since they
  /// were read and nothing changed here, or else writes nothing over them; then refuses what did
  /// not read, which may keep the file aside.
  void TakeLock();

  /// True from the runs' reading until TakeLock.
  bool lockPending = false;
  /// Why the stored runs did not read, kept for TakeLock to refuse them under the lock.
  std::optional<runs::ParseFailure> failureRead;
};

}  // namespace challenges::gui
