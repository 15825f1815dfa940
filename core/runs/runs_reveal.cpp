// What the model shows on stream: the lines hidden until revealed, and what the overlay reads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "runs/reveal.hpp"
#include "runs/runs.hpp"

namespace challenges::runs {

void Conceal(Run& run, LineRef line) {
  std::erase(run.revealed, line);
}

void KeepRevealed(Run& run, const std::vector<LineRef>& keptBefore) {
  // Dealing the rest moves the kept lines of a side to its front, in their order: the i-th kept
  // line of a side before is its i-th kept line after. A kept line the deal dropped leaves the
  // side's lines hidden.
  std::vector<LineRef> revealed;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const auto onSide = [side](const std::vector<LineRef>& lines) {
      std::vector<LineRef> of;
      std::copy_if(lines.begin(), lines.end(), std::back_inserter(of),
                   [side](const LineRef& line) { return line.side == side; });
      return of;
    };
    const std::vector<LineRef> before = onSide(keptBefore);
    const std::vector<LineRef> after = onSide(run.pins);
    if (before.size() != after.size()) {
      continue;
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (std::binary_search(run.revealed.begin(), run.revealed.end(), before[i])) {
        revealed.push_back(after[i]);
      }
    }
  }
  run.revealed = std::move(revealed);
}

bool Runs::Hidden(LineRef line) const {
  if (!state.settings.hideOnStream || !HasLine(line)) {
    return false;
  }
  const std::vector<LineRef>& revealed = Current()->revealed;
  return !std::binary_search(revealed.begin(), revealed.end(), line);
}

bool Runs::Reveal(LineRef line) {
  if (!Hidden(line)) {
    return false;
  }
  const std::string key = SelectedGame();
  Step step;
  step.before = SnapshotOf(key);
  std::vector<LineRef>& revealed = ShownRun().revealed;
  revealed.insert(std::lower_bound(revealed.begin(), revealed.end(), line), line);
  step.after = SnapshotOf(key);
  Record(key, std::move(step));
  return true;
}

bool Runs::RevealAll() {
  const Run* run = Current();
  if (run == nullptr || !state.settings.hideOnStream) {
    return false;
  }
  std::vector<LineRef> all;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::size_t i = 0; i < run->set.Of(side).size(); ++i) {
      all.push_back({side, static_cast<std::int32_t>(i)});
    }
  }
  if (all == run->revealed) {
    return false;
  }
  const std::string key = SelectedGame();
  Step step;
  step.before = SnapshotOf(key);
  ShownRun().revealed = std::move(all);
  step.after = SnapshotOf(key);
  Record(key, std::move(step));
  return true;
}

void Runs::SetHideOnStream(bool hide) {
  if (hide != state.settings.hideOnStream) {
    state.settings.hideOnStream = hide;
    ++revision;
  }
}

std::string Runs::GameTitle() const {
  const Run* run = Current();
  return run != nullptr ? TitleOf(run->set) : std::string{};
}

}  // namespace challenges::runs
