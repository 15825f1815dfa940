#pragma once

#include <QDialog>
#include <QString>

#include <initializer_list>
#include <utility>

class QLabel;
class QListWidget;
class QPushButton;

namespace challenges::gui {

/// A dialog of one list whose buttons act on the selected row: a line in place of the list while
/// it has no rows, the buttons in a row under it, what the dialog shows below them, and Close.
/// Delete on the list does what the dialog says. The earlier sets and the packs are such lists.
class ListDialog : public QDialog {
  Q_OBJECT

 public:
  /// The selected row, or -1.
  [[nodiscard]] int Selected() const;

 protected:
  /// A dialog titled `title` whose list, while it is empty, gives way to `emptyText`. The list and
  /// that line are made first, so that they come first in the order of the focus too.
  ListDialog(const QString& title, const QString& emptyText, QWidget* parent);

  /// Lays the dialog out, once its own controls are made: the line for an empty list, the list,
  /// `buttons` in a row under it, each of `below` with its stretch, and Close.
  void LayOut(std::initializer_list<QPushButton*> buttons,
              std::initializer_list<std::pair<QWidget*, int>> below = {});

  /// Makes the row at `selected`, or the nearest one there is, the current row; none for an empty
  /// list.
  void SelectNear(int selected);

  [[nodiscard]] QListWidget& List() const noexcept { return *list; }
  [[nodiscard]] QLabel& Empty() const noexcept { return *empty; }

  /// Delete on the list: true when the dialog acted on it.
  virtual bool DeletePressed() = 0;
  /// Enables the buttons that need a selected row.
  virtual void UpdateButtons() = 0;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QListWidget* list;
  QLabel* empty;
};

}  // namespace challenges::gui
