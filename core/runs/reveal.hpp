#pragma once

#include <vector>

#include "runs/runs_state.hpp"

namespace challenges::runs {

/// Hides `line` of a run again: it was dealt anew.
void Conceal(Run& run, LineRef line);
/// After dealing the rest of a run whose kept lines were `keptBefore`: the kept lines that were
/// revealed stay revealed where the deal put them, and the lines dealt anew are hidden.
void KeepRevealed(Run& run, const std::vector<LineRef>& keptBefore);

}  // namespace challenges::runs
