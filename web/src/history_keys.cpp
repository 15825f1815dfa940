#include "history_keys.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace challenges::web {

const std::vector<std::uint32_t>& HistoryKeys::Of(const std::vector<runs::HistoryEntry>& entries) {
  if (entries == seen) {
    return keys;
  }
  // The entries that stay are moved from what was seen rather than copied again (a Generate
  // copies one entry, not the whole list): each one moved lies before `from`, where no later
  // search looks.
  std::vector<std::uint32_t> next;
  std::vector<runs::HistoryEntry> nextSeen;
  next.reserve(entries.size());
  nextSeen.reserve(entries.size());
  auto from = seen.begin();
  for (const runs::HistoryEntry& entry : entries) {
    const auto found = std::find(from, seen.end(), entry);
    if (found == seen.end()) {
      next.push_back(nextKey++);
      nextSeen.push_back(entry);
      continue;
    }
    next.push_back(keys[static_cast<std::size_t>(found - seen.begin())]);
    nextSeen.push_back(std::move(*found));
    from = found + 1;
  }
  seen = std::move(nextSeen);
  keys = std::move(next);
  ++changes;
  return keys;
}

}  // namespace challenges::web
