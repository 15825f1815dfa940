#pragma once

#include <QWidget>

#include <memory>

#include "combo_drop_down.hpp"
#include "generation/screen.hpp"
#include "qt_log.hpp"
#include "result_pane.hpp"
#include "text_label.hpp"

class QKeyEvent;
class QResizeEvent;
class QShowEvent;
class QShortcut;

namespace Ui {
class ChallengeWindow;
}

namespace challenges::gui {

/// The challenge screen as a desktop window: the layout of challenge_window.ui, the core's screen
/// composed over it through the Qt adapters, and the window's own conveniences (keyboard access,
/// copying the result and a summary line of it). Every rule of a request lives in the core.
///
/// Children tests and tools look up by object name: gameList, difficultyList, generateButton,
/// copyButton, haveToText, mustNotText, haveToScroll, mustNotScroll, summaryText.
class ChallengeWindow final : public QWidget {
  Q_OBJECT

 public:
  /// Composes the window over `random`, which must outlive it and feeds both the catalogue's
  /// fill-ins (on the first request of the run) and every draw.
  explicit ChallengeWindow(platform::RandomSource& random, QWidget* parent = nullptr);
  ~ChallengeWindow() override;

  ChallengeWindow(const ChallengeWindow&) = delete;
  ChallengeWindow& operator=(const ChallengeWindow&) = delete;
  ChallengeWindow(ChallengeWindow&&) = delete;
  ChallengeWindow& operator=(ChallengeWindow&&) = delete;

  /// The controller, for the structured result of the last request.
  [[nodiscard]] const Manager& Controller() const noexcept { return challengeScreen.Controller(); }

  /// Runs one request for the selected game and level, as the Generate button does.
  void Generate();

  /// The size the window opens at: room for the longest side a request can draw without scrolling,
  /// within the screen's available area.
  [[nodiscard]] QSize DefaultSize() const;

  /// Puts both texts on the clipboard as shown: the have-to text, a blank line, the must-not text.
  void CopyResults() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// The gap between the controls of the top row, and between its rows when they wrap.
  static constexpr int ControlSpacing = 8;

  /// The narrowest window in which the two results stand side by side at their smallest.
  [[nodiscard]] int SideBySideWidth() const;
  /// The window's smallest size: the controls wrapped to the narrowest width that still shows
  /// each at its preferred size, and the results one above the other.
  [[nodiscard]] QSize NarrowestSize() const;
  /// Sets the results side by side or one above the other for a window `width` wide, and the
  /// window's smallest size.
  void FitToWidth(int width);

  /// Ctrl+C: the selection of the focused result when it has one, otherwise both results.
  void CopyShortcutActivated() const;

  std::unique_ptr<Ui::ChallengeWindow> ui;
  ComboDropDown gameList;
  ComboDropDown difficultyList;
  TextLabel haveTo;
  TextLabel mustNot;
  QtLog log;
  /// The core's screen over the adapters; named apart from QWidget::screen().
  Screen challengeScreen;
  /// Set by the first request; until then there is nothing to copy.
  bool hasResult = false;
};

}  // namespace challenges::gui
