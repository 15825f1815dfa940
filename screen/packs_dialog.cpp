/*
 * Fills a list with the stored packs and, below it, a heading and text box with two uses: the
 * warnings of the selected pack, or the findings of an attempt to add one, each replacing the
 * other. Show keeps a copy of what it is given, so that a row of the list is also an index into
 * `shown`, where ShowSelected finds its texts. The buttons and the Delete key only emit signals;
 * the list changes when Show is called again.
 */
#include "packs_dialog.hpp"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

#include "dialog_size.hpp"

namespace challenges::gui {

PacksDialog::PacksDialog(QWidget* parent)
    : ListDialog(QStringLiteral("Challenge packs"),
                 QStringLiteral(
                     "No packs yet. A challenge pack brings challenges for other games: add one "
                     "with Add pack…, and its games join the game list."),
                 parent),
      problemsHeading(new QLabel(this)),
      problems(new QPlainTextEdit(this)),
      add(new QPushButton(QStringLiteral("&Add pack…"), this)),
      remove(new QPushButton(QStringLiteral("&Remove…"), this)) {
  setObjectName(QStringLiteral("packsDialog"));
  List().setObjectName(QStringLiteral("packList"));
  List().setAccessibleName(QStringLiteral("Challenge packs"));
  List().setWordWrap(true);
  List().setTextElideMode(Qt::ElideNone);
  Empty().setObjectName(QStringLiteral("packsEmpty"));
  problemsHeading->setObjectName(QStringLiteral("packProblemsHeading"));
  // Headings carry file names, which the label's automatic format could take for rich text if they
  // look like markup.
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
  LayOut({add, remove}, {{problemsHeading, 0}, {problems, 1}});

  connect(&List(), &QListWidget::currentRowChanged, this, &PacksDialog::ShowSelected);
  connect(add, &QPushButton::clicked, this, &PacksDialog::AddAsked);
  connect(remove, &QPushButton::clicked, this, [this] { Q_EMIT RemoveAsked(Selected()); });
  UpdateButtons();
}

bool PacksDialog::DeletePressed() {
  // The button's state is the one rule for both ways to remove, so the key asks nothing without a
  // selection or while packs may not change.
  if (!remove->isEnabled()) {
    return false;
  }
  Q_EMIT RemoveAsked(Selected());
  return true;
}

void PacksDialog::Show(const std::vector<PackShown>& packs, bool writable) {
  // Read before the list is cleared, which loses the current row.
  const int selected = Selected();
  mayWrite = writable;
  shown = packs;
  {
    // Filling the list selects nothing of the user's: what is shown below it stays.
    const QSignalBlocker blocker(List());
    List().clear();
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const PackShown& pack : packs) {
      auto* item = new QListWidgetItem(pack.text, &List());
      if (pack.broken) {
        item->setIcon(warning);
      }
    }
    SelectNear(selected);
  }
  Empty().setVisible(packs.empty());
  List().setVisible(!packs.empty());
  // The blocked list told nobody of its new selection, so the buttons are brought up to date here.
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
  // The box needs both texts: a heading alone, such as that of a file that cannot be read, leaves
  // no empty box below it.
  problems->setVisible(!heading.isEmpty() && !lines.isEmpty());
  if (isVisible()) {
    // Room for what was found, within the screen.
    resize(size().expandedTo(sizeHint()));
  }
}

QSize PacksDialog::sizeHint() const {
  QSize hint = QDialog::sizeHint();
  // The widest of the three counts: with an average character of 7 pixels the dialog asks for at
  // least 504, before WithinScreen is applied.
  hint.setWidth(
      std::max({hint.width(), WidthForRows(*this, List()), fontMetrics().averageCharWidth() * 72}));
  if (problems->isVisible()) {
    hint.setHeight(hint.height() + problems->fontMetrics().lineSpacing() * 8);
  }
  return WithinScreen(*this, hint);
}

void PacksDialog::UpdateButtons() {
  add->setEnabled(mayWrite);
  remove->setEnabled(mayWrite && Selected() >= 0);
}

}  // namespace challenges::gui
