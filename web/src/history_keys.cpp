#include "history_keys.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace challenges::web {

const std::vector<std::uint32_t>& HistoryKeys::Of(const std::vector<runs::HistoryEntry>& entries) {
  if (entries == seen) {
    return keys;
  }
  std::vector<std::uint32_t> next;
  next.reserve(entries.size());
  auto from = seen.begin();
  for (const runs::HistoryEntry& entry : entries) {
    const auto found = std::find(from, seen.end(), entry);
    if (found == seen.end()) {
      next.push_back(nextKey++);
      continue;
    }
    next.push_back(keys[static_cast<std::size_t>(found - seen.begin())]);
    from = found + 1;
  }
  seen = entries;
  keys = std::move(next);
  ++changes;
  return keys;
}

}  // namespace challenges::web
