#pragma once

#include <QString>

#include <vector>

#include "list_dialog.hpp"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace challenges::gui {

/// One stored pack as the packs list shows it: the core's line for it, whether it failed the
/// checks (then the line gives its first problem), and for a pack that loaded with warnings a
/// heading and the checker's lines, shown while it is selected.
struct PackShown {
  QString text;
  bool broken = false;
  QString heading;
  QString lines;
};

/// The challenge packs of the window: each stored pack, loaded or broken with its first problem,
/// with Add pack… and Remove… for the selected one, and below the list what an attempt to add a
/// pack found, or the warnings of the pack the user selects. The dialog only reports what was
/// asked; the window asks the core and shows it again.
class PacksDialog final : public ListDialog {
  Q_OBJECT

 public:
  explicit PacksDialog(QWidget* parent = nullptr);

  /// Shows `packs`, keeping the selection on the same place where there still is one, and what
  /// is shown below the list. With `writable` false (another window holds the runs), adding and
  /// removing are off.
  void Show(const std::vector<PackShown>& packs, bool writable);

  /// Shows what an attempt to add a pack found: a heading and the problem lines, each as the core
  /// writes it; an empty heading hides them.
  void ShowProblems(const QString& heading, const QString& lines);

  /// Shows the warnings of the selected pack below the list, or nothing when it has none, as the
  /// dialog does when the user selects a pack.
  void ShowSelected();

  /// Wide enough for the longest line, within the screen.
  [[nodiscard]] QSize sizeHint() const override;

 Q_SIGNALS:
  void AddAsked();
  void RemoveAsked(int pack);

 private:
  /// Delete asks to remove the selected pack, as the button does.
  bool DeletePressed() override;
  /// Enables the buttons that need a selected pack or a writable folder.
  void UpdateButtons() override;

  QLabel* problemsHeading;
  QPlainTextEdit* problems;
  QPushButton* add;
  QPushButton* remove;
  bool mayWrite = true;
  std::vector<PackShown> shown;
};

}  // namespace challenges::gui
