/*
 * Lays out the dialog, keeps its controls and list in step, and hands the result over on OK. The
 * combo box and the search field both lead to Fill, which passes their values to the filter,
 * switches between the list and the no-match label, and picks a current row. A tick reaches the
 * model through the filter, and the model's signal then redoes only the count. The texts left out
 * live in the model alone until accept passes them to the callback.
 */
#include "leave_out_dialog.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core_text.hpp"
#include "dialog_size.hpp"

namespace challenges::gui {

// Members are initialised in the order the header declares them, and that order matters: the model
// takes its heading brush from the list's palette, and the filter is built on the model.
LeaveOutDialog::LeaveOutDialog(display::CatalogueBrowser catalogue, std::vector<std::string> texts,
                               const QString& gameTitle, Apply applyTexts, QWidget* parent)
    : QDialog(parent),
      apply(std::move(applyTexts)),
      part(new QComboBox(this)),
      search(new QLineEdit(this)),
      list(new QListView(this)),
      entries(new LeaveOutModel(std::move(catalogue), std::move(texts),
                                list->palette().brush(QPalette::Active, QPalette::Text), this)),
      shown(new LeaveOutFilter(*entries, this)),
      noMatch(new QLabel(this)),
      count(new QLabel(this)),
      refused(new QLabel(this)) {
  setObjectName(QStringLiteral("leaveOutDialog"));
  setWindowTitle(FromCore(display::CatalogueBrowser::TitleFor(gameTitle.toStdString())));

  // Every side and tier at once, or one of them, under the core's headings.
  part->setObjectName(QStringLiteral("leaveOutPart"));
  part->setAccessibleName(QStringLiteral("Side and tier"));
  // -1 tells the filter not to restrict the part; the items added below carry PartOf numbers,
  // which start at 0, so the two can't clash.
  part->addItem(QStringLiteral("Every side and tier"), -1);
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      part->addItem(FromCore(display::CatalogueBrowser::Heading(side, tier)),
                    LeaveOutModel::PartOf(side, tier));
    }
  }
  search->setObjectName(QStringLiteral("leaveOutSearch"));
  search->setAccessibleName(QStringLiteral("Search the entries"));
  search->setPlaceholderText(QStringLiteral("Search, fill-ins included"));
  search->setClearButtonEnabled(true);
  list->setObjectName(QStringLiteral("leaveOutList"));
  list->setAccessibleName(QStringLiteral("Entries; a cleared box leaves the entry out"));
  list->setWordWrap(true);
  list->setTextElideMode(Qt::ElideNone);
  list->setResizeMode(QListView::Adjust);
  list->setUniformItemSizes(false);
  list->setModel(shown);
  noMatch->setObjectName(QStringLiteral("leaveOutNoMatch"));
  noMatch->setTextFormat(Qt::PlainText);
  noMatch->setWordWrap(true);
  noMatch->hide();
  count->setObjectName(QStringLiteral("leaveOutCount"));
  count->setTextFormat(Qt::PlainText);
  // Without an accessible name of its own, the label reports its new text to screen readers.
  refused->setObjectName(QStringLiteral("leaveOutRefused"));
  refused->setTextFormat(Qt::PlainText);
  refused->setWordWrap(true);
  refused->hide();

  auto* filters = new QFormLayout;
  filters->setRowWrapPolicy(QFormLayout::WrapLongRows);
  filters->addRow(QStringLiteral("&Show:"), part);
  filters->addRow(QStringLiteral("S&earch:"), search);
  auto* hint = new QLabel(
      QStringLiteral("Untick an entry to leave it out: no new set, reroll or deal of this game "
                     "draws it."),
      this);
  hint->setObjectName(QStringLiteral("leaveOutHint"));
  hint->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hint);
  layout->addLayout(filters);
  layout->addWidget(list, 1);
  layout->addWidget(noMatch);
  layout->addWidget(count);
  layout->addWidget(refused);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Connected after the combo box has its items, because adding the first one changes the current
  // index and would run Fill early. Fill is therefore called once by hand below.
  connect(part, &QComboBox::currentIndexChanged, this, &LeaveOutDialog::Fill);
  connect(search, &QLineEdit::textChanged, this, &LeaveOutDialog::Fill);
  connect(entries, &LeaveOutModel::LeftOutChanged, this, &LeaveOutDialog::Count);
  Fill();
  search->setFocus();
}

std::string LeaveOutDialog::SearchText() const {
  return search->text().toStdString();
}

const std::vector<std::string>& LeaveOutDialog::LeftOut() const noexcept {
  return entries->LeftOut();
}

void LeaveOutDialog::Fill() {
  shown->SetPart(part->currentData().toInt());
  shown->SetSearch(SearchText());
  const bool none = shown->rowCount() == 0;
  list->setVisible(!none);
  noMatch->setVisible(none);
  noMatch->setText(none ? FromCore(display::CatalogueBrowser::NoMatchText(SearchText()))
                        : QString());
  // Headings aren't selectable, so this finds the first entry: with a heading at row 0 and an
  // entry at row 1, row 1 becomes current. With no rows the loop does nothing.
  for (int row = 0; row < shown->rowCount(); ++row) {
    const QModelIndex index = shown->index(row, 0);
    if ((shown->flags(index) & Qt::ItemIsSelectable) != 0) {
      list->setCurrentIndex(index);
      break;
    }
  }
  Count();
}

void LeaveOutDialog::Count() {
  const std::vector<std::string>& leftOut = entries->LeftOut();
  count->setText(FromCore(display::LeftOutText(leftOut.size())));
  count->setVisible(!leftOut.empty());
}

// An empty reason means the texts were taken; without a callback the dialog closes the same way.
// On a refusal the base accept isn't called, so OK can be pressed again.
void LeaveOutDialog::accept() {
  const std::string reason = apply ? apply(entries->LeftOut()) : std::string{};
  if (reason.empty()) {
    QDialog::accept();
    return;
  }
  refused->setText(FromCore(reason));
  refused->show();
}

QSize LeaveOutDialog::sizeHint() const {
  QSize hint = QDialog::sizeHint();
  // The minimums follow the font: at an average character width of 7 pixels, 56 characters ask for
  // at least 392. The screen limit comes last, so it wins over them.
  hint.setWidth(
      std::max({hint.width(), WidthForRows(*this, *list), fontMetrics().averageCharWidth() * 56}));
  hint.setHeight(std::max(hint.height(), fontMetrics().height() * 30));
  return WithinScreen(*this, hint);
}

}  // namespace challenges::gui
