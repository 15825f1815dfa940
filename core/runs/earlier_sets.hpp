#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runs/runs_state.hpp"
#include "runs/runs_text.hpp"

namespace challenges::runs {

/// The earlier sets of the runs: the stored list (RunsState::history, newest first), a number for
/// each entry by which an undo step finds it again wherever it moved, and the list as shown while
/// the stored one holds entries of packs not loaded now, which are kept there unread.
class EarlierSets {
 public:
  /// The number of earlier sets kept; pushing one more drops the oldest.
  static constexpr std::size_t Limit = RunsText::MaxHistory;

  /// An entry taken out of the stored list: where it stood and its number.
  struct Taken {
    HistoryEntry entry;
    std::size_t at = 0;
    std::uint64_t number = 0;
  };

  /// Over the stored list `history`, which outlives this; every entry gets a number.
  explicit EarlierSets(std::vector<HistoryEntry>& history);
  EarlierSets(const EarlierSets&) = delete;
  EarlierSets& operator=(const EarlierSets&) = delete;
  EarlierSets(EarlierSets&&) = delete;
  EarlierSets& operator=(EarlierSets&&) = delete;
  ~EarlierSets() = default;

  /// The entries shown, newest first: the stored ones but those kept unread.
  [[nodiscard]] const std::vector<HistoryEntry>& Shown() const noexcept {
    return anyUnread ? shownHistory : *stored;
  }
  /// The place in the stored list of shown entry `i`, which must exist.
  [[nodiscard]] std::size_t StoredIndex(std::size_t i) const noexcept;

  /// Puts an entry at the front under `number` (a new one for 0), dropping the oldest beyond
  /// Limit; returns the number.
  std::uint64_t Push(HistoryEntry entry, std::uint64_t number);
  /// Takes the entry with `number` out, if it is still there.
  void Erase(std::uint64_t number);
  /// Takes shown entry `i`, which must exist, out of the stored list.
  Taken Take(std::size_t i);
  /// Puts an entry taken out back at its place, or at the end when the list grew shorter.
  void Insert(std::size_t at, HistoryEntry entry, std::uint64_t number);
  /// Forgets every entry.
  void Clear();
  /// Numbers every entry afresh, after the stored list was replaced as a whole.
  void Renumber();
  /// Brings the shown list up to date after the stored entries were changed in place.
  void Reshow();

 private:
  std::vector<HistoryEntry>* stored;
  /// The number of each stored entry, in the order of the list.
  std::vector<std::uint64_t> numbers;
  std::uint64_t nextNumber = 1;
  /// True when the stored list holds entries of packs not loaded now.
  bool anyUnread = false;
  /// The list as shown while anyUnread, with each entry's place in the stored one.
  std::vector<HistoryEntry> shownHistory;
  std::vector<std::size_t> shownAt;
};

/// An earlier set as a line of the history list, with the title of its game:
/// "2026-12-23 04:05 · The Sims 3 · Level 7 · 9 of 24 points".
[[nodiscard]] std::string HistoryLine(const HistoryEntry& entry, std::string_view title);

}  // namespace challenges::runs
