// The window's stream: the "Stream overlay…" dialog, the overlay and the text files kept current
// after every change, and the Reveal controls of lines hidden on stream.
#include <QDir>
#include <QLayout>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "challenge_window.hpp"
#include "line_list.hpp"
#include "line_row.hpp"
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

  revealAllButton = new QPushButton(QStringLiteral("Reveal all"), ui->toolsBar);
  revealAllButton->setObjectName(QStringLiteral("revealAllButton"));
  revealAllButton->setToolTip(QStringLiteral("Show every line on stream"));
  revealAllButton->hide();
  ui->toolsBar->layout()->addWidget(revealAllButton);
  streamButton = new QPushButton(QStringLiteral("Stream overlay…"), ui->storageBar);
  streamButton->setObjectName(QStringLiteral("streamButton"));
  ui->storageBar->layout()->addWidget(streamButton);
  connect(revealAllButton, &QPushButton::clicked, this, &ChallengeWindow::RevealAll);
  connect(streamButton, &QPushButton::clicked, this, &ChallengeWindow::ShowStreamDialog);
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
  revealAllButton->setVisible(anyHidden);
  // In the tab order after the controls they stand beside: Reveal all after the tools, each line's
  // Reveal after its Keep, the dialog's button at the end. Hidden, Tab passes them by.
  QWidget::setTabOrder(ui->copyMarkdownButton, revealAllButton);
  for (const LineList* list : {haveToLines, mustNotLines}) {
    for (const LineRow* row : list->Rows()) {
      QWidget::setTabOrder(&row->Keep(), &row->Reveal());
    }
  }
  QWidget::setTabOrder(ui->forgetButton, streamButton);
  if (streamDialog != nullptr) {
    streamDialog->Show(model.HideOnStream());
  }
}

void ChallengeWindow::ShowStreamDialog() {
  if (streamDialog == nullptr) {
    streamDialog = new StreamDialog(*stream, model.HideOnStream(), this);
    streamDialog->setObjectName(QStringLiteral("streamDialog"));
    connect(streamDialog, &StreamDialog::HideChosen, this, &ChallengeWindow::HideChosen);
  }
  streamDialog->Show(model.HideOnStream());
  streamDialog->show();
  streamDialog->raise();
  streamDialog->activateWindow();
}

void ChallengeWindow::Reveal(Side side, int line) {
  if (model.Reveal({side, line})) {
    Changed();
  }
}

void ChallengeWindow::RevealAll() {
  if (model.RevealAll()) {
    Changed();
  }
}

void ChallengeWindow::HideChosen(bool hide) {
  model.SetHideOnStream(hide);
  Changed();
}

}  // namespace challenges::gui
