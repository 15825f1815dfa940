#include "packs_dialog.hpp"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "dialog_size.hpp"

namespace challenges::gui {

PacksDialog::PacksDialog(QWidget* parent)
    : QDialog(parent),
      list(new QListWidget(this)),
      empty(new QLabel(this)),
      problemsHeading(new QLabel(this)),
      problems(new QPlainTextEdit(this)),
      add(new QPushButton(QStringLiteral("&Add pack…"), this)),
      remove(new QPushButton(QStringLiteral("&Remove…"), this)) {
  setObjectName(QStringLiteral("packsDialog"));
  setWindowTitle(QStringLiteral("Challenge packs"));
  list->setObjectName(QStringLiteral("packList"));
  list->setAccessibleName(QStringLiteral("Challenge packs"));
  list->setWordWrap(true);
  list->setTextElideMode(Qt::ElideNone);
  empty->setObjectName(QStringLiteral("packsEmpty"));
  empty->setText(
      QStringLiteral("No packs yet. A challenge pack brings challenges for other games: add one "
                     "with Add pack…, and its games join the game list."));
  empty->setWordWrap(true);
  problemsHeading->setObjectName(QStringLiteral("packProblemsHeading"));
  problemsHeading->setTextFormat(Qt::PlainText);
  problemsHeading->setWordWrap(true);
  problems->setObjectName(QStringLiteral("packProblemsText"));
  problems->setAccessibleName(QStringLiteral("What is wrong with the pack"));
  problems->setReadOnly(true);
  problems->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  problemsHeading->setBuddy(problems);
  problemsHeading->hide();
  problems->hide();
  add->setObjectName(QStringLiteral("addPackButton"));
  add->setToolTip(QStringLiteral("Check a pack file and keep a copy of it for this window"));
  remove->setObjectName(QStringLiteral("removePackButton"));
  remove->setToolTip(QStringLiteral("Remove the selected pack (Delete)"));
  add->setAutoDefault(false);
  remove->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch(1);
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(empty);
  layout->addWidget(list, 1);
  layout->addLayout(buttons);
  layout->addWidget(problemsHeading);
  layout->addWidget(problems, 1);
  layout->addWidget(close);

  connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list, &QListWidget::currentRowChanged, this, &PacksDialog::UpdateButtons);
  connect(list, &QListWidget::currentRowChanged, this, &PacksDialog::ShowSelected);
  connect(add, &QPushButton::clicked, this, &PacksDialog::AddAsked);
  connect(remove, &QPushButton::clicked, this, [this] { Q_EMIT RemoveAsked(Selected()); });
  list->installEventFilter(this);
  UpdateButtons();
}

bool PacksDialog::eventFilter(QObject* watched, QEvent* event) {
  // Delete on the list asks to remove the selected pack, as the button does.
  if (watched == list && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete) && remove->isEnabled()) {
    Q_EMIT RemoveAsked(Selected());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void PacksDialog::Show(const std::vector<PackShown>& packs, bool writable) {
  const int selected = Selected();
  mayWrite = writable;
  shown = packs;
  {
    // Filling the list selects nothing of the user's: what is shown below it stays.
    const QSignalBlocker blocker(list);
    list->clear();
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const PackShown& pack : packs) {
      auto* item = new QListWidgetItem(pack.text, list);
      if (pack.broken) {
        item->setIcon(warning);
      }
    }
    if (!packs.empty()) {
      list->setCurrentRow(std::clamp(selected, 0, static_cast<int>(packs.size()) - 1));
    }
  }
  empty->setVisible(packs.empty());
  list->setVisible(!packs.empty());
  UpdateButtons();
}

void PacksDialog::ShowSelected() {
  const int selected = Selected();
  if (selected < 0 || static_cast<std::size_t>(selected) >= shown.size()) {
    ShowProblems({}, {});
    return;
  }
  const PackShown& pack = shown[static_cast<std::size_t>(selected)];
  ShowProblems(pack.heading, pack.lines);
}

void PacksDialog::ShowProblems(const QString& heading, const QString& lines) {
  problemsHeading->setText(heading);
  problems->setPlainText(lines);
  problemsHeading->setVisible(!heading.isEmpty());
  problems->setVisible(!heading.isEmpty() && !lines.isEmpty());
  if (isVisible()) {
    // Room for what was found, within the screen.
    resize(size().expandedTo(sizeHint()));
  }
}

QSize PacksDialog::sizeHint() const {
  QSize hint = QDialog::sizeHint();
  hint.setWidth(
      std::max({hint.width(), WidthForRows(*this, *list), fontMetrics().averageCharWidth() * 72}));
  if (problems->isVisible()) {
    hint.setHeight(hint.height() + problems->fontMetrics().lineSpacing() * 8);
  }
  return WithinScreen(*this, hint);
}

int PacksDialog::Selected() const {
  return list->currentItem() != nullptr ? list->currentRow() : -1;
}

void PacksDialog::UpdateButtons() {
  add->setEnabled(mayWrite);
  remove->setEnabled(mayWrite && Selected() >= 0);
}

}  // namespace challenges::gui
