#include "runs/aside_records.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "sets/share_code.hpp"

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

namespace {

/// True when the record of a run or an earlier set ("run MOMENT CODE …", "history MOMENT CODE")
/// holds a share code that is not of a pack missing from `packs` or loaded in another version: a
/// built-in game's (or no pack's that can be told), or of one of `packs` in the version loaded.
bool ReadsNow(std::string_view record, const LoadedPacks& packs) {
  const std::size_t first = record.find(' ');
  const std::size_t second = first == std::string_view::npos ? first : record.find(' ', first + 1);
  if (second == std::string_view::npos) {
    return true;
  }
  const std::string_view rest = record.substr(second + 1);
  const std::optional<sets::PackCodeName> named = sets::PackOfCode(rest.substr(0, rest.find(' ')));
  if (!named) {
    return true;
  }
  const LoadedPack* loaded = FindPack(packs, named->pack);
  return loaded != nullptr && loaded->digest == named->digest;
}

}  // namespace

bool AnyUnreadOf(const RunsState& state, const LoadedPacks& packs) {
  return std::any_of(state.asideRuns.begin(), state.asideRuns.end(),
                     [&packs](const std::string& record) { return ReadsNow(record, packs); }) ||
         std::any_of(state.history.begin(), state.history.end(),
                     [&packs](const HistoryEntry& entry) {
                       return !entry.unread.empty() && ReadsNow(entry.unread, packs);
                     });
}

}  // namespace challenges::runs
