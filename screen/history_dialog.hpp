#pragma once

#include <QStringList>

#include "list_dialog.hpp"

class QPushButton;

namespace challenges::gui {

/// The earlier sets, newest first, each as the core writes its line (date, game, level, score),
/// with Open, Delete and Export JSON… for the selected one. The dialog only reports what was
/// asked; the window asks the core and shows the list again.
class HistoryDialog final : public ListDialog {
  Q_OBJECT

 public:
  explicit HistoryDialog(QWidget* parent = nullptr);

  /// Shows `entries`, keeping the selection on the same place where there still is one.
  void Show(const QStringList& entries);

  /// Wide enough for the longest entry, within the screen.
  [[nodiscard]] QSize sizeHint() const override;

 Q_SIGNALS:
  void OpenAsked(int entry);
  void DeleteAsked(int entry);
  void ExportAsked(int entry);

 private:
  /// Delete deletes the selected entry, as the button does.
  bool DeletePressed() override;
  /// Enables the buttons that need a selected entry.
  void UpdateButtons() override;

  QPushButton* open;
  QPushButton* remove;
  QPushButton* save;
};

}  // namespace challenges::gui
