#pragma once

#include <QAbstractListModel>
#include <QBrush>
#include <QSortFilterProxyModel>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "display/catalogue_browser.hpp"

namespace challenges::gui {

/// One game's entries for "Leave out…" as a list: each side and tier's heading, then its entries
/// as the catalogue writes them, each with a tick box that is clear when the entry is left out.
/// The model holds a copy of the texts the game leaves out; a tick changes it by the core's rule
/// for one tick, and every box then follows the core's state of its entry (a text that stands in
/// two tiers changes two boxes).
class LeaveOutModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  /// The side and tier a row stands under, from 0 (have-to easy) to 2 * TierCount - 1.
  static constexpr int PartRole = Qt::UserRole;

  /// The entries of `entries`, with `texts` (the game's texts left out) as the boxes start; a
  /// heading is drawn with `headingText`.
  LeaveOutModel(display::CatalogueBrowser entries, std::vector<std::string> texts,
                const QBrush& headingText, QObject* parent = nullptr);

  /// The side and tier of `side` and `tier`, as PartRole gives it.
  [[nodiscard]] static int PartOf(Side side, std::int32_t tier) noexcept;

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
  /// A tick or a cleared box of an entry.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  /// The texts left out as the boxes stand now.
  [[nodiscard]] const std::vector<std::string>& LeftOut() const noexcept { return leftOut; }

  /// For each row, true when the core finds it by `search`: an entry that matches, and the
  /// heading of a side and tier that holds one.
  [[nodiscard]] std::vector<bool> Matching(const std::string& search) const;

 Q_SIGNALS:
  /// The texts left out changed.
  void LeftOutChanged();

 private:
  /// The sides and tiers, each side's tiers together.
  static constexpr std::size_t PartCount = std::size_t{2} * std::size_t{TierCount};

  struct Row {
    QString text;
    int part = 0;
    bool heading = false;
    /// For an entry: its place in its tier, and whether it is left out.
    std::size_t index = 0;
    bool leftOut = false;
  };

  /// Sets every entry's state from the texts left out, as the core judges them.
  void Refresh();
  /// The row of entry `index` of a side and tier; -1 for none.
  [[nodiscard]] int RowOf(int part, std::size_t index) const;

  display::CatalogueBrowser browser;
  std::vector<std::string> leftOut;
  QBrush headingBrush;
  std::vector<Row> rows;
  /// By side and tier: its heading's row, and each entry's row by its place in the tier.
  std::array<int, PartCount> headingRow{};
  std::array<std::vector<int>, PartCount> entryRows;
};

/// The rows of a LeaveOutModel that "Leave out…" shows: those of one side and tier, or of all,
/// that the core finds by the search.
class LeaveOutFilter final : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit LeaveOutFilter(LeaveOutModel& entries, QObject* parent = nullptr);

  /// Shows one side and tier (as LeaveOutModel::PartOf gives it), or all for -1.
  void SetPart(int part);
  /// Shows what the core finds by `search`; all for an empty one.
  void SetSearch(const std::string& search);

 protected:
  [[nodiscard]] bool filterAcceptsRow(int sourceRow,
                                      const QModelIndex& sourceParent) const override;

 private:
  LeaveOutModel& model;
  int shownPart = -1;
  std::string shownSearch;
  /// Whether each row of the model matches the search.
  std::vector<bool> matching;
};

}  // namespace challenges::gui
