#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace challenges::gui {

class StreamOutput;

/// "Stream overlay…": turns the overlay on or off and shows its address with a Copy button, turns
/// the text files on in a chosen folder, and hides the lines on stream until they are revealed.
/// Each choice applies at once. Children by object name: overlayBox, overlayStatus,
/// overlayAddress, copyAddressButton, textFilesBox, textFolder, chooseFolderButton,
/// textFilesStatus, hideBox.
class StreamDialog final : public QDialog {
  Q_OBJECT

 public:
  StreamDialog(StreamOutput& output, bool hide, QWidget* parent = nullptr);

  /// Shows the output's options and status, and the hide switch.
  void Show(bool hide);

 Q_SIGNALS:
  /// "Hide lines on stream until revealed" was clicked.
  void HideChosen(bool hide);
  /// What became of the overlay or the text files turned on or off, for the window to tell: the
  /// overlay's address, or where the files are written, or why not.
  void Said(const QString& text);

 private:
  void ChooseFolder();
  void OverlayChosen(bool on);
  void TextFilesChosen(bool on, const QString& folder);

  StreamOutput* output;
  QCheckBox* overlayBox;
  QLabel* overlayStatus;
  QLineEdit* overlayAddress;
  QPushButton* copyAddress;
  QCheckBox* textFilesBox;
  QLineEdit* textFolder;
  QPushButton* chooseFolder;
  QLabel* textFilesStatus;
  QCheckBox* hideBox;
};

}  // namespace challenges::gui
