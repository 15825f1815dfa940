#pragma once

#include <cstdint>
#include <vector>

#include "runs/runs_state.hpp"

namespace challenges::web {

/// A key for each shown earlier set that stays with the entry while it is in the list, so that the
/// page keeps the element it drew for an entry and draws only the entries that came: one for a
/// Generate, none for a mark. Entries are told apart by value, in list order, as the model moves
/// them only by putting one in front, taking one out or dropping the oldest.
class HistoryKeys {
 public:
  /// The keys of `entries`, newest first: an entry equal to one seen last time, after the one
  /// matched before it, keeps its key; any other gets a new one.
  const std::vector<std::uint32_t>& Of(const std::vector<runs::HistoryEntry>& entries);

  /// How many times Of found the entries changed: the same count means the same keys.
  [[nodiscard]] std::uint64_t Changes() const noexcept { return changes; }

 private:
  std::vector<runs::HistoryEntry> seen;
  std::vector<std::uint32_t> keys;
  std::uint32_t nextKey = 1;
  std::uint64_t changes = 0;
};

}  // namespace challenges::web
