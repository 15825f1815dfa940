// The window's stream: the "Stream overlay…" dialog, the overlay and the text files kept current
// after every change, and the Reveal controls of lines hidden on stream.
#include <QAction>
#include <QDir>
#include <QToolButton>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "challenge_window.hpp"
#include "core_text.hpp"
#include "line_list.hpp"
#include "line_row.hpp"
#include "stream/stream_notices.hpp"
#include "stream_dialog.hpp"
#include "stream_output.hpp"
#include "ui_challenge_window.h"

namespace challenges::gui {

void ChallengeWindow::SetUpStream(const QString& storeFolder) {
  // The options are the computer's, not the run's: kept beside the runs, and in memory alone for a
  // window that keeps nothing.
  stream = std::make_unique<StreamOutput>(
      storeFolder.isEmpty() ? QString{} : QDir(storeFolder).filePath(QStringLiteral("stream.ini")));
  connect(stream.get(), &StreamOutput::Notice, this, [this](const QString& text) { Notice(text); });
  // The overlay turned on (or the text files) shows the run at once, not at its next change.
  connect(stream.get(), &StreamOutput::StatusChanged, this, &ChallengeWindow::ShowStream);

  connect(ui->revealAllAction, &QAction::triggered, this, &ChallengeWindow::RevealAll);
  connect(ui->streamAction, &QAction::triggered, this, &ChallengeWindow::ShowStreamDialog);
  for (const auto& [list, side] :
       {std::pair{haveToLines, Side::HaveTo}, std::pair{mustNotLines, Side::MustNot}}) {
    const Side which = side;
    connect(list, &LineList::RevealClicked, this, [this, which](int line) { Reveal(which, line); });
  }
}

void ChallengeWindow::ShowStream() {
  if (!stream) {
    return;
  }
  stream->Update(model);
  bool anyHidden = false;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const auto lines = static_cast<std::int32_t>(model.Lines(side).size());
    for (std::int32_t i = 0; i < lines && !anyHidden; ++i) {
      anyHidden = model.Hidden({side, i});
    }
  }
  // Shown, and its shortcut working, while there is a line to reveal.
  ui->revealAllAction->setVisible(anyHidden);
  ui->revealAllAction->setEnabled(anyHidden);
  // In the tab order after the controls they stand beside: Reveal all after the tools, each line's
  // Reveal after its Keep, the dialog's button at the end. Hidden, Tab passes them by.
  QWidget::setTabOrder(ui->copyMarkdownButton, ui->revealAllButton);
  for (const LineList* list : {haveToLines, mustNotLines}) {
    for (const LineRow* row : list->Rows()) {
      QWidget::setTabOrder(&row->Keep(), &row->Reveal());
    }
  }
  QWidget::setTabOrder(ui->forgetButton, ui->streamButton);
  if (streamDialog != nullptr) {
    streamDialog->Show(model.HideOnStream());
  }
}

void ChallengeWindow::ShowStreamDialog() {
  if (streamDialog == nullptr) {
    streamDialog = new StreamDialog(*stream, model.HideOnStream(), this);
    streamDialog->setObjectName(QStringLiteral("streamDialog"));
    connect(streamDialog, &StreamDialog::HideChosen, this, &ChallengeWindow::HideChosen);
    connect(streamDialog, &StreamDialog::Said, this, [this](const QString& text) { Say(text); });
  }
  streamDialog->Show(model.HideOnStream());
  streamDialog->show();
  streamDialog->raise();
  streamDialog->activateWindow();
}

void ChallengeWindow::Reveal(Side side, int line) {
  if (model.Reveal({side, line})) {
    const auto index = static_cast<std::size_t>(line);
    Say(FromCore(stream::RevealedNotice(model.Lines(side).at(index).text)));
    Changed();
  }
}

void ChallengeWindow::RevealAll() {
  if (model.RevealAll()) {
    Say(FromCore(stream::AllRevealedNotice));
    Changed();
  }
}

void ChallengeWindow::HideChosen(bool hide) {
  model.SetHideOnStream(hide);
  Say(FromCore(stream::HidingNotice(hide)));
  Changed();
}

}  // namespace challenges::gui
