/*
 * Keeps the stored earlier sets, a parallel list of their numbers and a filtered copy for display
 * in step. Each change edits entries and numbers at the same index and then calls Reshow, so a
 * shown index holds only until the next change. Undo steps therefore go by number.
 */
#include "runs/earlier_sets.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "display/labels.hpp"
#include "sets/challenge_set.hpp"

namespace challenges::runs {

EarlierSets::EarlierSets(std::vector<HistoryEntry>& history) : stored(&history) {
  Renumber();
}

void EarlierSets::Reshow() {
  const std::vector<HistoryEntry>& history = *stored;
  anyUnread = std::any_of(history.begin(), history.end(),
                          [](const HistoryEntry& entry) { return !entry.unread.empty(); });
  shownHistory.clear();
  shownAt.clear();
  // With nothing unread, Shown hands out the stored list itself and no copy is made.
  if (!anyUnread) {
    return;
  }
  for (std::size_t i = 0; i < history.size(); ++i) {
    if (history[i].unread.empty()) {
      shownHistory.push_back(history[i]);
      shownAt.push_back(i);
    }
  }
}

std::size_t EarlierSets::StoredIndex(std::size_t i) const noexcept {
  // With four stored entries of which 0 and 2 are unread, shownAt is {1, 3}, so shown entry 1 is
  // stored entry 3.
  return anyUnread ? shownAt[i] : i;
}

std::uint64_t EarlierSets::Push(HistoryEntry entry, std::uint64_t number) {
  std::vector<HistoryEntry>& history = *stored;
  if (number == 0) {
    number = nextNumber++;
  }
  // Appended and turned to the front, which reads plainer to the compiler than an insert.
  history.push_back(std::move(entry));
  // Turning the reversed range by one brings the last element to the front: {A, B, N} becomes {N,
  // A, B}. The numbers take the same turn below.
  std::rotate(history.rbegin(), history.rbegin() + 1, history.rend());
  numbers.push_back(number);
  std::rotate(numbers.rbegin(), numbers.rbegin() + 1, numbers.rend());
  if (history.size() > Limit) {
    history.pop_back();
    numbers.pop_back();
  }
  Reshow();
  return number;
}

void EarlierSets::Erase(std::uint64_t number) {
  const auto found = std::find(numbers.begin(), numbers.end(), number);
  // An entry already dropped by Limit or deleted has no number here, and nothing changes.
  if (found == numbers.end()) {
    return;
  }
  const auto at = std::distance(numbers.begin(), found);
  stored->erase(stored->begin() + at);
  numbers.erase(found);
  Reshow();
}

EarlierSets::Taken EarlierSets::Take(std::size_t i) {
  const std::size_t at = StoredIndex(i);
  Taken taken{std::move((*stored)[at]), at, numbers[at]};
  stored->erase(stored->begin() + static_cast<std::ptrdiff_t>(at));
  numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(at));
  Reshow();
  return taken;
}

void EarlierSets::Insert(std::size_t at, HistoryEntry entry, std::uint64_t number) {
  at = std::min(at, stored->size());
  stored->insert(stored->begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  numbers.insert(numbers.begin() + static_cast<std::ptrdiff_t>(at), number);
  Reshow();
}

void EarlierSets::Clear() {
  stored->clear();
  numbers.clear();
  Reshow();
}

void EarlierSets::Renumber() {
  // nextNumber is not reset, so numbers held from before the renumbering match no entry.
  numbers.clear();
  for (std::size_t i = 0; i < stored->size(); ++i) {
    numbers.push_back(nextNumber++);
  }
  Reshow();
}

std::string HistoryLine(const HistoryEntry& entry, std::string_view title) {
  const std::string moment = RunsText::FormatDateTime(entry.dealt);
  const sets::Score score = sets::ScoreOf(entry.set);
  // "2026-12-23T04:05:06Z" read as "2026-12-23 04:05".
  std::string text = moment.substr(0, 10) + ' ' + moment.substr(11, 5);
  text += " · ";
  text += title;
  text += " · Level " + std::to_string(entry.set.level);
  text += " · " + std::to_string(score.earned) + " of " + display::Points(score.total);
  return text;
}

}  // namespace challenges::runs
