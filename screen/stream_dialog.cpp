/*
 * Shows the state of a StreamOutput and passes the user's choices to it. A click goes to
 * SetOverlay or SetTextFiles, whose StatusChanged signal comes back to Show, which sets the
 * controls from what the output then reports; Said follows with the outcome. The hide choice is
 * not kept in the output: its box holds it here and HideChosen passes it on. The dialog keeps a
 * plain pointer to the output, which must therefore outlive it.
 */
#include "stream_dialog.hpp"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "stream_output.hpp"

namespace challenges::gui {

StreamDialog::StreamDialog(StreamOutput& streamOutput, bool hide, QWidget* parent)
    : QDialog(parent),
      output(&streamOutput),
      overlayBox(new QCheckBox(QStringLiteral("Serve the overlay on this computer"), this)),
      overlayStatus(new QLabel(this)),
      overlayAddress(new QLineEdit(this)),
      copyAddress(new QPushButton(QStringLiteral("Copy"), this)),
      textFilesBox(new QCheckBox(QStringLiteral("Write text files"), this)),
      textFolder(new QLineEdit(this)),
      chooseFolder(new QPushButton(QStringLiteral("Choose folder…"), this)),
      textFilesStatus(new QLabel(this)),
      hideBox(new QCheckBox(QStringLiteral("Hide lines on stream until revealed"), this)) {
  setWindowTitle(QStringLiteral("Stream overlay"));
  overlayBox->setObjectName(QStringLiteral("overlayBox"));
  overlayStatus->setObjectName(QStringLiteral("overlayStatus"));
  overlayAddress->setObjectName(QStringLiteral("overlayAddress"));
  copyAddress->setObjectName(QStringLiteral("copyAddressButton"));
  textFilesBox->setObjectName(QStringLiteral("textFilesBox"));
  textFolder->setObjectName(QStringLiteral("textFolder"));
  chooseFolder->setObjectName(QStringLiteral("chooseFolderButton"));
  textFilesStatus->setObjectName(QStringLiteral("textFilesStatus"));
  hideBox->setObjectName(QStringLiteral("hideBox"));

  overlayAddress->setReadOnly(true);
  overlayAddress->setAccessibleName(QStringLiteral("Overlay address"));
  copyAddress->setAccessibleName(QStringLiteral("Copy the overlay address"));
  textFolder->setReadOnly(true);
  textFolder->setAccessibleName(QStringLiteral("Folder of the text files"));
  overlayStatus->setWordWrap(true);
  textFilesStatus->setWordWrap(true);
  auto* explanation = new QLabel(
      QStringLiteral("Add the address as a browser source of your streaming program. It is "
                     "served on 127.0.0.1 alone: nothing outside this computer can reach it, and "
                     "nothing it serves changes your run."),
      this);
  explanation->setWordWrap(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(overlayBox);
  layout->addWidget(overlayStatus);
  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(overlayAddress, 1);
  addressRow->addWidget(copyAddress);
  layout->addLayout(addressRow);
  layout->addWidget(explanation);
  layout->addSpacing(8);
  layout->addWidget(textFilesBox);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(textFolder, 1);
  folderRow->addWidget(chooseFolder);
  layout->addLayout(folderRow);
  layout->addWidget(textFilesStatus);
  layout->addSpacing(8);
  layout->addWidget(hideBox);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The boxes are connected through clicked, which setChecked does not emit, so Show can set them
  // without setting off another change.
  connect(overlayBox, &QCheckBox::clicked, this, &StreamDialog::OverlayChosen);
  connect(copyAddress, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(overlayAddress->text()); });
  // Without a stored folder, turning the files on asks for one first, and they go on only if one
  // is picked. Turning them off passes the stored folder along, so the next click needs no
  // question.
  connect(textFilesBox, &QCheckBox::clicked, this, [this](bool on) {
    if (on && output->Options().folder.isEmpty()) {
      ChooseFolder();
      return;
    }
    TextFilesChosen(on, output->Options().folder);
  });
  connect(chooseFolder, &QPushButton::clicked, this, &StreamDialog::ChooseFolder);
  connect(hideBox, &QCheckBox::clicked, this, &StreamDialog::HideChosen);
  // The output knows nothing of the hide choice, so the box's own state is handed back to Show to
  // leave it as it is.
  connect(&streamOutput, &StreamOutput::StatusChanged, this,
          [this] { Show(hideBox->isChecked()); });
  Show(hide);
}

void StreamDialog::ChooseFolder() {
  const QString chosen = QFileDialog::getExistingDirectory(
      this, QStringLiteral("Folder of the text files"), output->Options().folder);
  // A picked folder also turns the files on, even when the box was clear; cancelling gives an
  // empty path and changes no option.
  if (!chosen.isEmpty()) {
    TextFilesChosen(true, chosen);
  }
  // Needed after a cancel: the click may have ticked the box already, and no StatusChanged comes
  // to clear it again.
  Show(hideBox->isChecked());
}

void StreamDialog::OverlayChosen(bool on) {
  output->SetOverlay(on);
  // Asks the server rather than relying on `on`, since a start can fail.
  if (output->Server().Listening()) {
    Q_EMIT Said(QStringLiteral("The overlay is on at %1. %2")
                    .arg(output->Server().Address(), output->OverlayStatus()));
  } else {
    // Off, or no port to serve on: the status says which.
    Q_EMIT Said(on ? output->OverlayStatus() : QStringLiteral("The overlay is off."));
  }
}

void StreamDialog::TextFilesChosen(bool on, const QString& folder) {
  // Picking the current folder again while the files are on returns early there and keeps an
  // earlier failure's text, which is then told instead of the success message.
  output->SetTextFiles(on, folder);
  if (!on) {
    Q_EMIT Said(QStringLiteral("The text files are no longer written."));
  } else if (!output->TextFilesStatus().isEmpty()) {
    Q_EMIT Said(output->TextFilesStatus());
  } else {
    Q_EMIT Said(QStringLiteral("The text files are written to %1 after every change.")
                    .arg(QDir::toNativeSeparators(folder)));
  }
}

void StreamDialog::Show(bool hide) {
  const StreamOptions& options = output->Options();
  // The box follows the running server, not the stored wish: after a failed start it is clear, and
  // clicking it sends true again, which SetOverlay takes as a new try.
  overlayBox->setChecked(output->Server().Listening());
  overlayStatus->setText(output->OverlayStatus());
  overlayAddress->setText(output->Server().Address());
  overlayAddress->setEnabled(output->Server().Listening());
  copyAddress->setEnabled(output->Server().Listening());
  // Ticked under the same two conditions that StreamOutput::Update needs to write.
  textFilesBox->setChecked(options.textFiles && !options.folder.isEmpty());
  textFolder->setText(QDir::toNativeSeparators(options.folder));
  textFilesStatus->setText(output->TextFilesStatus());
  textFilesStatus->setVisible(!output->TextFilesStatus().isEmpty());
  hideBox->setChecked(hide);
}

}  // namespace challenges::gui
