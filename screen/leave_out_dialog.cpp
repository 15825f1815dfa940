#include "leave_out_dialog.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core_text.hpp"
#include "dialog_size.hpp"

namespace challenges::gui {

namespace {

/// The roles of an entry's item: where the entry stands in its game.
constexpr int SideRole = Qt::UserRole;
constexpr int TierRole = Qt::UserRole + 1;
constexpr int IndexRole = Qt::UserRole + 2;

}  // namespace

LeaveOutDialog::LeaveOutDialog(display::CatalogueBrowser entries, std::vector<std::string> texts,
                               const QString& gameTitle, Apply applyTexts, QWidget* parent)
    : QDialog(parent),
      browser(std::move(entries)),
      leftOut(std::move(texts)),
      apply(std::move(applyTexts)),
      part(new QComboBox(this)),
      search(new QLineEdit(this)),
      list(new QListWidget(this)),
      noMatch(new QLabel(this)),
      count(new QLabel(this)),
      refused(new QLabel(this)) {
  setObjectName(QStringLiteral("leaveOutDialog"));
  setWindowTitle(FromCore(display::CatalogueBrowser::TitleFor(gameTitle.toStdString())));

  // Every side and tier at once, or one of them, under the core's headings.
  part->setObjectName(QStringLiteral("leaveOutPart"));
  part->setAccessibleName(QStringLiteral("Side and tier"));
  part->addItem(QStringLiteral("Every side and tier"), -1);
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      part->addItem(FromCore(display::CatalogueBrowser::Heading(side, tier)),
                    (side == Side::HaveTo ? 0 : TierCount) + tier - EasyTier);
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
  connect(part, &QComboBox::currentIndexChanged, this, &LeaveOutDialog::Fill);
  connect(search, &QLineEdit::textChanged, this, &LeaveOutDialog::Fill);
  connect(list, &QListWidget::itemChanged, this, &LeaveOutDialog::Toggled);
  Fill();
  search->setFocus();
}

std::string LeaveOutDialog::SearchText() const {
  return search->text().toStdString();
}

void LeaveOutDialog::Fill() {
  filling = true;
  list->clear();
  const int chosen = part->currentData().toInt();
  const std::vector<display::BrowserGroup> groups = browser.Groups(leftOut, SearchText());
  QFont bold = list->font();
  bold.setBold(true);
  for (const display::BrowserGroup& group : groups) {
    const int at = (group.side == Side::HaveTo ? 0 : TierCount) + group.tier - EasyTier;
    if (chosen >= 0 && chosen != at) {
      continue;
    }
    // A heading is no entry: it takes neither a tick nor the focus, and keeps the text's colour.
    auto* heading = new QListWidgetItem(FromCore(group.heading), list);
    heading->setFlags(Qt::NoItemFlags);
    heading->setFont(bold);
    heading->setForeground(list->palette().brush(QPalette::Active, QPalette::Text));
    for (const display::BrowserEntry& entry : group.entries) {
      auto* item = new QListWidgetItem(FromCore(entry.text), list);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(entry.leftOut ? Qt::Unchecked : Qt::Checked);
      item->setData(SideRole, entry.side == Side::HaveTo ? 0 : 1);
      item->setData(TierRole, entry.tier);
      item->setData(IndexRole, static_cast<qulonglong>(entry.index));
    }
  }
  const bool none = list->count() == 0;
  list->setVisible(!none);
  noMatch->setVisible(none);
  noMatch->setText(none ? FromCore(display::CatalogueBrowser::NoMatchText(SearchText()))
                        : QString());
  for (int row = 0; row < list->count(); ++row) {
    if ((list->item(row)->flags() & Qt::ItemIsSelectable) != 0) {
      list->setCurrentRow(row);
      break;
    }
  }
  filling = false;
  Refresh();
}

void LeaveOutDialog::Refresh() {
  // The entries shown stay in their places; one tick can change another box (a text that stands
  // in two tiers), so every box follows the core's state of its entry, in the order of Fill.
  filling = true;
  const int chosen = part->currentData().toInt();
  int row = 0;
  for (const display::BrowserGroup& group : browser.Groups(leftOut, SearchText())) {
    const int at = (group.side == Side::HaveTo ? 0 : TierCount) + group.tier - EasyTier;
    if (chosen >= 0 && chosen != at) {
      continue;
    }
    ++row;  // the heading
    for (const display::BrowserEntry& entry : group.entries) {
      if (QListWidgetItem* item = list->item(row++)) {
        item->setCheckState(entry.leftOut ? Qt::Unchecked : Qt::Checked);
      }
    }
  }
  filling = false;
  count->setText(FromCore(display::LeftOutText(leftOut.size())));
  count->setVisible(!leftOut.empty());
}

void LeaveOutDialog::Toggled(QListWidgetItem* item) {
  if (filling || item == nullptr || (item->flags() & Qt::ItemIsUserCheckable) == 0) {
    return;
  }
  leftOut = browser.Toggled(
      leftOut, item->data(SideRole).toInt() == 0 ? Side::HaveTo : Side::MustNot,
      item->data(TierRole).toInt(), static_cast<std::size_t>(item->data(IndexRole).toULongLong()));
  Refresh();
}

void LeaveOutDialog::accept() {
  const std::string reason = apply ? apply(leftOut) : std::string{};
  if (reason.empty()) {
    QDialog::accept();
    return;
  }
  refused->setText(FromCore(reason));
  refused->show();
}

QSize LeaveOutDialog::sizeHint() const {
  QSize hint = QDialog::sizeHint();
  hint.setWidth(
      std::max({hint.width(), WidthForRows(*this, *list), fontMetrics().averageCharWidth() * 56}));
  hint.setHeight(std::max(hint.height(), fontMetrics().height() * 30));
  return WithinScreen(*this, hint);
}

}  // namespace challenges::gui
