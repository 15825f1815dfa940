/*
 * Shows the earlier sets as rows and turns clicks, activation and the delete key into signals that
 * carry a row number. The dialog changes no set itself: its rows change only when Show is given a
 * new list. Row numbers are therefore positions in the entries last shown, and a negative one
 * means that nothing is selected.
 */
#include "history_dialog.hpp"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

#include "dialog_size.hpp"

namespace challenges::gui {

HistoryDialog::HistoryDialog(QWidget* parent)
    : ListDialog(QStringLiteral("Earlier sets"),
                 QStringLiteral("None yet: each Generate puts the set it replaces here."), parent),
      open(new QPushButton(QStringLiteral("&Open"), this)),
      remove(new QPushButton(QStringLiteral("&Delete"), this)),
      save(new QPushButton(QStringLiteral("&Export JSON…"), this)) {
  setObjectName(QStringLiteral("historyDialog"));
  List().setObjectName(QStringLiteral("historyList"));
  List().setAccessibleName(QStringLiteral("Earlier sets, newest first"));
  Empty().setObjectName(QStringLiteral("historyEmpty"));
  open->setObjectName(QStringLiteral("openEntryButton"));
  open->setToolTip(QStringLiteral("Make this set the current set of its game again (Enter)"));
  remove->setObjectName(QStringLiteral("deleteEntryButton"));
  remove->setToolTip(QStringLiteral("Remove this set from the earlier sets (Delete)"));
  save->setObjectName(QStringLiteral("exportEntryButton"));
  save->setToolTip(QStringLiteral("Save this set as a JSON file"));
  LayOut({open, remove, save});

  // Opens the row of the activated item, while the buttons below act on the selected row.
  connect(&List(), &QListWidget::itemActivated, this,
          [this](const QListWidgetItem* item) { Q_EMIT OpenAsked(List().row(item)); });
  connect(open, &QPushButton::clicked, this, [this] { Q_EMIT OpenAsked(Selected()); });
  connect(remove, &QPushButton::clicked, this, [this] { Q_EMIT DeleteAsked(Selected()); });
  connect(save, &QPushButton::clicked, this, [this] { Q_EMIT ExportAsked(Selected()); });
  UpdateButtons();
}

// Returns whether a deletion was asked for; with nothing selected no signal goes out.
bool HistoryDialog::DeletePressed() {
  if (Selected() < 0) {
    return false;
  }
  Q_EMIT DeleteAsked(Selected());
  return true;
}

void HistoryDialog::Show(const QStringList& entries) {
  // Read before clear(), which drops the selection, so that SelectNear can start from the old row.
  const int selected = Selected();
  List().clear();
  List().addItems(entries);
  Empty().setVisible(entries.isEmpty());
  SelectNear(selected);
  UpdateButtons();
}

QSize HistoryDialog::sizeHint() const {
  QSize hint = QDialog::sizeHint();
  // Widened to the longest row first and cut to the screen last, so that a very long entry cannot
  // push the dialog past the screen's edge.
  hint.setWidth(std::max(hint.width(), WidthForRows(*this, List())));
  return WithinScreen(*this, hint);
}

void HistoryDialog::UpdateButtons() {
  const bool any = Selected() >= 0;
  open->setEnabled(any);
  remove->setEnabled(any);
  save->setEnabled(any);
}

}  // namespace challenges::gui
