#include "runs/earlier_sets.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sets/daily_set.hpp"

namespace challenges::runs {
namespace {

/// An earlier set told apart by its level; `unread` stands for a record of a pack not loaded.
HistoryEntry Entry(std::int32_t level, bool unread = false) {
  if (unread) {
    return {{}, {2026, 12, 1, 0, 0, level}, "history of a pack away " + std::to_string(level)};
  }
  return {sets::Daily(Bank::Game::TheSims3, level, {2026, 12, 1}), {2026, 12, 1, 0, 0, level}, {}};
}

/// The level of each entry in order, or for an unread one its seconds, negated.
std::vector<std::int32_t> Levels(const std::vector<HistoryEntry>& entries) {
  std::vector<std::int32_t> levels;
  levels.reserve(entries.size());
  for (const HistoryEntry& entry : entries) {
    levels.push_back(entry.unread.empty() ? entry.set.level : -entry.dealt.second);
  }
  return levels;
}

TEST(EarlierSetsTest, ShownEntriesMapToTheirStoredPlacesAroundUnreadOnes) {
  std::vector<HistoryEntry> stored{Entry(1), Entry(2, true), Entry(3), Entry(4, true), Entry(5)};
  EarlierSets sets{stored};
  EXPECT_EQ(Levels(sets.Shown()), (std::vector<std::int32_t>{1, 3, 5}));
  struct Case {
    std::size_t shown;
    std::size_t stored;
  };
  for (const Case c : {Case{0, 0}, Case{1, 2}, Case{2, 4}}) {
    EXPECT_EQ(sets.StoredIndex(c.shown), c.stored);
  }

  // Taken out and put back, an entry is where it was, the unread ones untouched around it.
  EarlierSets::Taken taken = sets.Take(1);
  EXPECT_EQ(taken.entry.set.level, 3);
  EXPECT_EQ(taken.at, 2U);
  EXPECT_EQ(Levels(stored), (std::vector<std::int32_t>{1, -2, -4, 5}));
  EXPECT_EQ(Levels(sets.Shown()), (std::vector<std::int32_t>{1, 5}));
  sets.Insert(taken.at, taken.entry, taken.number);
  EXPECT_EQ(Levels(stored), (std::vector<std::int32_t>{1, -2, 3, -4, 5}));

  // Its number finds it again after pushes moved it; a number that is gone finds nothing.
  const std::uint64_t pushed = sets.Push(Entry(6), 0);
  sets.Push(Entry(7), 0);
  EXPECT_EQ(Levels(sets.Shown()), (std::vector<std::int32_t>{7, 6, 1, 3, 5}));
  sets.Erase(taken.number);
  sets.Erase(taken.number);
  sets.Erase(pushed);
  EXPECT_EQ(Levels(stored), (std::vector<std::int32_t>{7, 1, -2, -4, 5}));

  // A list read afresh is numbered afresh: the numbers of before find nothing in it.
  const std::uint64_t seven = sets.Push(Entry(7), 0);
  stored = {Entry(7), Entry(3, true)};
  sets.Renumber();
  sets.Erase(seven);
  EXPECT_EQ(Levels(stored), (std::vector<std::int32_t>{7, -3}));
  EXPECT_EQ(Levels(sets.Shown()), (std::vector<std::int32_t>{7}));
  sets.Clear();
  EXPECT_TRUE(stored.empty());
  EXPECT_TRUE(sets.Shown().empty());
}

TEST(EarlierSetsTest, APushBeyondTheLimitDropsTheOldestWithItsNumber) {
  std::vector<HistoryEntry> stored;
  EarlierSets sets{stored};
  const std::uint64_t oldest = sets.Push(Entry(0), 0);
  for (std::size_t i = 1; i < EarlierSets::Limit; ++i) {
    sets.Push(Entry(static_cast<std::int32_t>(i % 8)), 0);
  }
  const std::uint64_t second = sets.Push(Entry(1), 0);
  ASSERT_EQ(stored.size(), EarlierSets::Limit);
  sets.Erase(oldest);
  EXPECT_EQ(stored.size(), EarlierSets::Limit) << "the dropped entry's number found another";
  // A number given back, as a redo gives it, stays the entry's.
  sets.Erase(second);
  EXPECT_EQ(sets.Push(Entry(5), second), second);
  EXPECT_EQ(stored.front().set.level, 5);
  sets.Erase(second);
  EXPECT_EQ(stored.size(), EarlierSets::Limit - 1);
}

}  // namespace
}  // namespace challenges::runs
