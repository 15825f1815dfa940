// The anchor of the window's own start-up: challenges-gui's form without the program behind it.
// The window's layout (screen/challenge_window.ui) with the same widgets, the same wrapping bars,
// the same texts on its buttons and lists, the two panes with their invitations, the same style
// and the same default size, but nothing read, no core model, no store, no stream and no packs.
// Like minimal_window it quits after its first paint when CHALLENGES_QUIT_WHEN_SHOWN is set, so
// that the window's time over this one is what the program adds to its form. An optional argument
// WIDTHxHEIGHT gives it another size.

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "catalogue/bank.hpp"
#include "display/labels.hpp"
#include "flow_layout.hpp"
#include "generation/levels.hpp"
#include "line_list.hpp"
#include "quit_on_first_paint.hpp"
#include "result_pane.hpp"
#include "ui_challenge_window.h"

namespace {

/// The gap of the window's bars, between controls and between rows.
constexpr int ControlSpacing = 8;

void Wrap(QWidget& bar, std::initializer_list<QWidget*> controls) {
  auto* flow = new challenges::gui::FlowLayout(&bar, ControlSpacing);
  flow->setContentsMargins(0, 0, 0, 0);
  for (QWidget* control : controls) {
    flow->addWidget(control);
  }
}

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  challenges::bench::QuitOnFirstPaint quitOnFirstPaint;
  QWidget window;
  Ui::ChallengeWindow ui;
  ui.setupUi(&window);

  auto* haveTo = new challenges::gui::LineList(ui.haveToScroll);
  auto* mustNot = new challenges::gui::LineList(ui.mustNotScroll);
  ui.haveToScroll->SetUp(*haveTo, challenges::gui::ResultPane::Accent::HaveTo);
  ui.mustNotScroll->SetUp(*mustNot, challenges::gui::ResultPane::Accent::MustNot);
  haveTo->Show(QStringLiteral("Pick a game and a difficulty, then press Generate."), {});
  mustNot->Show(QStringLiteral("Your challenges will appear here."), {});

  for (const std::string_view title : challenges::Bank::Titles) {
    ui.gameList->addItem(Text(title));
  }
  for (std::int32_t level = 0; level < static_cast<std::int32_t>(challenges::Levels.size());
       ++level) {
    ui.difficultyList->addItem(Text(challenges::display::LevelLabel(level)));
  }
  Wrap(*ui.controlsBar, {ui.gameGroup, ui.leaveOutGroup, ui.difficultyGroup, ui.oneOfAKindBox,
                         ui.generateButton, ui.dailyButton});
  Wrap(*ui.toolsBar, {ui.undoButton, ui.redoButton, ui.dealRestButton, ui.copyButton,
                      ui.copyMarkdownButton, ui.revealAllButton});
  Wrap(*ui.shareBar, {ui.shareCaption, ui.shareCodeText, ui.copyCodeButton, ui.openCodeButton,
                      ui.saveImageButton, ui.copyImageButton});
  Wrap(*ui.storageBar,
       {ui.historyButton, ui.packsButton, ui.keepBox, ui.forgetButton, ui.streamButton});
  for (QLabel* hidden : {ui.noticeText, ui.statusText, ui.levelWarningText, ui.leftOutText}) {
    hidden->hide();
  }
  // The buttons show their actions' texts, as the window's do; Reveal all only while a line is
  // hidden on stream.
  for (const auto& [button, action] : std::initializer_list<std::pair<QAbstractButton*, QAction*>>{
           {ui.leaveOutButton, ui.leaveOutAction},
           {ui.oneOfAKindBox, ui.oneOfAKindAction},
           {ui.generateButton, ui.generateAction},
           {ui.dailyButton, ui.dailyAction},
           {ui.undoButton, ui.undoAction},
           {ui.redoButton, ui.redoAction},
           {ui.dealRestButton, ui.dealRestAction},
           {ui.copyButton, ui.copyAction},
           {ui.copyMarkdownButton, ui.copyMarkdownAction},
           {ui.copyCodeButton, ui.copyCodeAction},
           {ui.openCodeButton, ui.openCodeAction},
           {ui.historyButton, ui.historyAction},
           {ui.packsButton, ui.packsAction},
           {ui.keepBox, ui.keepAction},
           {ui.forgetButton, ui.forgetAction},
           {ui.saveImageButton, ui.saveImageAction},
           {ui.copyImageButton, ui.copyImageAction},
           {ui.streamButton, ui.streamAction},
       }) {
    button->setText(action->text());
    button->setCheckable(action->isCheckable());
  }
  ui.revealAllButton->hide();
  // As the window stands before its first set: runs kept, nothing to undo, copy or show.
  ui.keepBox->setChecked(true);
  for (QAbstractButton* idle :
       {static_cast<QAbstractButton*>(ui.undoButton), static_cast<QAbstractButton*>(ui.redoButton),
        static_cast<QAbstractButton*>(ui.dealRestButton),
        static_cast<QAbstractButton*>(ui.copyButton),
        static_cast<QAbstractButton*>(ui.copyMarkdownButton),
        static_cast<QAbstractButton*>(ui.copyCodeButton),
        static_cast<QAbstractButton*>(ui.saveImageButton),
        static_cast<QAbstractButton*>(ui.copyImageButton)}) {
    idle->setEnabled(false);
  }

  if (qEnvironmentVariableIsSet(challenges::bench::QuitOnFirstPaint::Variable)) {
    window.installEventFilter(&quitOnFirstPaint);
  }
  // The window's default size: its preferred size, within the screen's available area.
  window.layout()->activate();
  QSize size = window.sizeHint().expandedTo(window.minimumSizeHint());
  if (const QScreen* shown = window.screen()) {
    size = size.boundedTo(shown->availableGeometry().size());
  }
  const QStringList given = QCoreApplication::arguments().value(1).split(u'x');
  if (given.size() == 2) {
    size = QSize(given[0].toInt(), given[1].toInt());
  }
  window.resize(size);
  window.show();
  return QApplication::exec();
}
