/*
 * Sets up the frame of a dialog around one list and passes its events to the derived class. The
 * constructor makes the list and the line for an empty one; LayOut must follow, since it also
 * makes the connections. From then on a change of the current row calls UpdateButtons, and Delete
 * on the list calls DeletePressed.
 */
#include "list_dialog.hpp"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace challenges::gui {

ListDialog::ListDialog(const QString& title, const QString& emptyText, QWidget* parent)
    : QDialog(parent), list(new QListWidget(this)), empty(new QLabel(this)) {
  setWindowTitle(title);
  empty->setText(emptyText);
  empty->setWordWrap(true);
}

void ListDialog::LayOut(std::initializer_list<QPushButton*> buttons,
                        std::initializer_list<std::pair<QWidget*, int>> below) {
  auto* row = new QHBoxLayout;
  for (QPushButton* button : buttons) {
    // Push buttons in a dialog are auto-default, so Enter could otherwise press one of these.
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  row->addStretch(1);
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(empty);
  layout->addWidget(list, 1);
  layout->addLayout(row);
  for (const auto& [widget, stretch] : below) {
    layout->addWidget(widget, stretch);
  }
  layout->addWidget(close);

  connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list, &QListWidget::currentRowChanged, this, &ListDialog::UpdateButtons);
  list->installEventFilter(this);
}

bool ListDialog::eventFilter(QObject* watched, QEvent* event) {
  // When DeletePressed returns false, the key goes on to the list as usual.
  if (watched == list && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete) && DeletePressed()) {
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ListDialog::SelectNear(int selected) {
  if (list->count() > 0) {
    // With 4 rows left, 4 becomes 3 and -1 becomes 0; an empty list would give std::clamp an upper
    // bound below its lower one.
    list->setCurrentRow(std::clamp(selected, 0, list->count() - 1));
  }
}

int ListDialog::Selected() const {
  return list->currentItem() != nullptr ? list->currentRow() : -1;
}

}  // namespace challenges::gui
