#include "runs/aside_records.hpp"

#include <utility>

namespace challenges::runs {

std::vector<std::string> ReadAsideRecords(RunsState& state, const LoadedPacks& packs) {
  std::vector<std::string> cameBack;
  std::vector<std::string> still;
  for (std::string& record : state.asideRuns) {
    RunsState read;
    const bool readable = !RunsText::ReadRecord(record, read, packs).has_value();
    if (!readable || read.packRuns.size() != 1 ||
        state.packRuns.contains(read.packRuns.begin()->first)) {
      still.push_back(std::move(record));
      continue;
    }
    auto& [key, run] = *read.packRuns.begin();
    cameBack.push_back(key);
    state.packRuns.emplace(key, std::move(run));
  }
  state.asideRuns = std::move(still);
  for (HistoryEntry& entry : state.history) {
    if (entry.unread.empty()) {
      continue;
    }
    RunsState read;
    if (!RunsText::ReadRecord(entry.unread, read, packs) && read.history.size() == 1 &&
        read.history[0].unread.empty()) {
      entry.set = std::move(read.history[0].set);
      entry.unread.clear();
    }
  }
  return cameBack;
}

}  // namespace challenges::runs
