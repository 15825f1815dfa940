/*
 * Turns the core's groups into one flat list of heading and entry rows, and filters that list by
 * part and search. The rows are built once in the constructor and never move, so the row numbers
 * kept in headingRow and entryRows stay valid. A tick enters through setData, which has the core
 * work out the new texts, rereads each entry's state and then signals. The filter asks Matching
 * for one flag a row and tests its rows against those flags.
 */
#include "leave_out_model.hpp"

#include <QFont>

#include <utility>

#include "core_text.hpp"

namespace challenges::gui {

LeaveOutModel::LeaveOutModel(display::CatalogueBrowser entries, std::vector<std::string> texts,
                             const QBrush& headingText, QObject* parent)
    : QAbstractListModel(parent),
      browser(std::move(entries)),
      leftOut(std::move(texts)),
      headingBrush(headingText) {
  // Row 0 is a real row, so -1 has to mark a part that has no heading.
  headingRow.fill(-1);
  for (const display::BrowserGroup& group : browser.Groups(leftOut, {})) {
    const int part = PartOf(group.side, group.tier);
    headingRow.at(static_cast<std::size_t>(part)) = static_cast<int>(rows.size());
    rows.push_back({FromCore(group.heading), part, true});
    std::vector<int>& places = entryRows.at(static_cast<std::size_t>(part));
    for (const display::BrowserEntry& entry : group.entries) {
      // Places are looked up by the entry's index in its tier, and gaps stay -1: entries 0 and 2
      // under a heading at row 0 give {1, -1, 2}.
      if (places.size() <= entry.index) {
        places.resize(entry.index + 1, -1);
      }
      places[entry.index] = static_cast<int>(rows.size());
      rows.push_back({FromCore(entry.text), part, false, entry.index, entry.leftOut});
    }
  }
}

// If TierCount were 4, the second tier of MustNot would give 4 + 1 = 5. setData reverses this: 5
// is not below 4, so MustNot, and 5 % 4 = 1 steps above EasyTier. Change both together.
int LeaveOutModel::PartOf(Side side, std::int32_t tier) noexcept {
  return (side == Side::HaveTo ? 0 : TierCount) + tier - EasyTier;
}

int LeaveOutModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant LeaveOutModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) {
    return {};
  }
  const Row& row = rows[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return row.text;
    case PartRole:
      return row.part;
    case Qt::CheckStateRole:
      return row.heading ? QVariant()
                         : QVariant(static_cast<int>(row.leftOut ? Qt::Unchecked : Qt::Checked));
    case Qt::FontRole:
      if (row.heading) {
        // Only the weight is set: the list's own font gives the rest.
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::ForegroundRole:
      // A heading takes no tick and no focus, and keeps the colour of the text.
      return row.heading ? QVariant(headingBrush) : QVariant();
    default:
      return {};
  }
}

Qt::ItemFlags LeaveOutModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= rowCount() ||
      rows[static_cast<std::size_t>(index.row())].heading) {
    return Qt::NoItemFlags;
  }
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

bool LeaveOutModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || (flags(index) & Qt::ItemIsUserCheckable) == 0) {
    return false;
  }
  const Row& row = rows[static_cast<std::size_t>(index.row())];
  const bool tick = value.toInt() == Qt::Checked;
  // The box already stands as asked, so this succeeds without a signal; going on would toggle the
  // entry the wrong way.
  if (tick == !row.leftOut) {
    return true;
  }
  const Side side = row.part < TierCount ? Side::HaveTo : Side::MustNot;
  leftOut = browser.Toggled(leftOut, side, EasyTier + row.part % TierCount, row.index);
  // Refresh comes before the signal, so that listeners find the boxes and the texts in agreement.
  // It changes rows in place, which keeps the reference above valid.
  Refresh();
  Q_EMIT LeftOutChanged();
  return true;
}

void LeaveOutModel::Refresh() {
  for (const display::BrowserGroup& group : browser.Groups(leftOut, {})) {
    const int part = PartOf(group.side, group.tier);
    for (const display::BrowserEntry& entry : group.entries) {
      if (const int at = RowOf(part, entry.index); at >= 0) {
        rows[static_cast<std::size_t>(at)].leftOut = entry.leftOut;
      }
    }
  }
  if (!rows.empty()) {
    Q_EMIT dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
  }
}

int LeaveOutModel::RowOf(int part, std::size_t index) const {
  const std::vector<int>& places = entryRows.at(static_cast<std::size_t>(part));
  return index < places.size() ? places[index] : -1;
}

// The flags are in the order of rows, and a row the core doesn't return stays false.
std::vector<bool> LeaveOutModel::Matching(const std::string& search) const {
  std::vector<bool> found(rows.size(), false);
  for (const display::BrowserGroup& group : browser.Groups(leftOut, search)) {
    const int part = PartOf(group.side, group.tier);
    if (const int heading = headingRow.at(static_cast<std::size_t>(part)); heading >= 0) {
      found[static_cast<std::size_t>(heading)] = true;
    }
    for (const display::BrowserEntry& entry : group.entries) {
      if (const int at = RowOf(part, entry.index); at >= 0) {
        found[static_cast<std::size_t>(at)] = true;
      }
    }
  }
  return found;
}

LeaveOutFilter::LeaveOutFilter(LeaveOutModel& entries, QObject* parent)
    : QSortFilterProxyModel(parent), model(entries), matching(entries.Matching({})) {
  // What is shown hangs on the side and tier and the search alone, never on a box: a tick, which
  // changes every box, need not filter the rows again.
  setDynamicSortFilter(false);
  setSourceModel(&entries);
}

void LeaveOutFilter::SetPart(int part) {
  if (part != shownPart) {
    shownPart = part;
    invalidateFilter();
  }
}

void LeaveOutFilter::SetSearch(const std::string& search) {
  if (search != shownSearch) {
    shownSearch = search;
    // The flags must be new before the filter is invalidated, since filtering reads them through
    // filterAcceptsRow.
    matching = model.Matching(search);
    invalidateFilter();
  }
}

bool LeaveOutFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (sourceParent.isValid() || sourceRow < 0 ||
      static_cast<std::size_t>(sourceRow) >= matching.size() ||
      !matching[static_cast<std::size_t>(sourceRow)]) {
    return false;
  }
  // A heading carries the part of its entries, so it is shown and hidden with them.
  return shownPart < 0 || model.index(sourceRow).data(LeaveOutModel::PartRole).toInt() == shownPart;
}

}  // namespace challenges::gui
