#include "history_dialog.hpp"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "dialog_size.hpp"

namespace challenges::gui {

HistoryDialog::HistoryDialog(QWidget* parent)
    : QDialog(parent),
      list(new QListWidget(this)),
      empty(new QLabel(this)),
      open(new QPushButton(QStringLiteral("&Open"), this)),
      remove(new QPushButton(QStringLiteral("&Delete"), this)),
      save(new QPushButton(QStringLiteral("&Export JSON…"), this)) {
  setObjectName(QStringLiteral("historyDialog"));
  setWindowTitle(QStringLiteral("Earlier sets"));
  list->setObjectName(QStringLiteral("historyList"));
  list->setAccessibleName(QStringLiteral("Earlier sets, newest first"));
  empty->setObjectName(QStringLiteral("historyEmpty"));
  empty->setText(QStringLiteral("None yet: each Generate puts the set it replaces here."));
  empty->setWordWrap(true);
  open->setObjectName(QStringLiteral("openEntryButton"));
  open->setToolTip(QStringLiteral("Make this set the current set of its game again (Enter)"));
  remove->setObjectName(QStringLiteral("deleteEntryButton"));
  remove->setToolTip(QStringLiteral("Remove this set from the earlier sets (Delete)"));
  save->setObjectName(QStringLiteral("exportEntryButton"));
  save->setToolTip(QStringLiteral("Save this set as a JSON file"));
  open->setAutoDefault(false);
  remove->setAutoDefault(false);
  save->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(open);
  buttons->addWidget(remove);
  buttons->addWidget(save);
  buttons->addStretch(1);
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(empty);
  layout->addWidget(list, 1);
  layout->addLayout(buttons);
  layout->addWidget(close);

  connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list, &QListWidget::currentRowChanged, this, &HistoryDialog::UpdateButtons);
  connect(list, &QListWidget::itemActivated, this,
          [this](const QListWidgetItem* item) { Q_EMIT OpenAsked(list->row(item)); });
  connect(open, &QPushButton::clicked, this, [this] { Q_EMIT OpenAsked(Selected()); });
  connect(remove, &QPushButton::clicked, this, [this] { Q_EMIT DeleteAsked(Selected()); });
  connect(save, &QPushButton::clicked, this, [this] { Q_EMIT ExportAsked(Selected()); });
  list->installEventFilter(this);
  UpdateButtons();
}

bool HistoryDialog::eventFilter(QObject* watched, QEvent* event) {
  // Delete on the list deletes the selected entry, as the button does.
  if (watched == list && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete) && Selected() >= 0) {
    Q_EMIT DeleteAsked(Selected());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void HistoryDialog::Show(const QStringList& entries) {
  const int selected = Selected();
  list->clear();
  list->addItems(entries);
  empty->setVisible(entries.isEmpty());
  if (!entries.isEmpty()) {
    list->setCurrentRow(std::clamp(selected, 0, static_cast<int>(entries.size()) - 1));
  }
  UpdateButtons();
}

QSize HistoryDialog::sizeHint() const {
  QSize hint = QDialog::sizeHint();
  hint.setWidth(std::max(hint.width(), WidthForRows(*this, *list)));
  return WithinScreen(*this, hint);
}

int HistoryDialog::Selected() const {
  return list->currentItem() != nullptr ? list->currentRow() : -1;
}

void HistoryDialog::UpdateButtons() {
  const bool any = Selected() >= 0;
  open->setEnabled(any);
  remove->setEnabled(any);
  save->setEnabled(any);
}

}  // namespace challenges::gui
