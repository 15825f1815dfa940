#pragma once

#include <string>
#include <vector>

#include "runs/runs_state.hpp"
#include "runs/runs_text.hpp"

namespace challenges::runs {

/// Reads again what `state` keeps unread of packs that are not loaded, with the packs loaded now:
/// each run record of asideRuns that reads (through RunsText::ReadRecord, with the checks of a
/// stored text) becomes the run of its game, unless that game has one; each unread earlier set
/// that reads gets its set back, in its place. What does not read stays as it was. Returns the
/// keys of the runs that came back.
std::vector<std::string> ReadAsideRecords(RunsState& state, const LoadedPacks& packs);

/// True when `state` keeps a run or an earlier set unread whose share code is of a built-in game or
/// names one of `packs` in the version loaded: a record that did not read, which a stored text read
/// at once with those packs loaded would have refused.
[[nodiscard]] bool AnyUnreadOf(const RunsState& state, const LoadedPacks& packs);

}  // namespace challenges::runs
