/*
 * Remembers, by side and line position, the texts a line was rerolled away from, and hands them to
 * sets::Reroll as texts to avoid. Lists are made on demand, so a position without one counts as
 * empty. As they go by position, Dealt has to follow a deal, with the same kept lines, or a line
 * would inherit the history of another.
 */
#include "sets/rerolled_away.hpp"

#include <algorithm>

namespace challenges::sets {

namespace {

constexpr std::size_t IndexOf(Side side) noexcept {
  return side == Side::HaveTo ? 0 : 1;
}

}  // namespace

RerollOutcome RerolledAway::Reroll(ChallengeSet& set, Side side, std::size_t line,
                                   platform::RandomSource& random, const GameCatalogue& catalogue,
                                   const DrawOptions& options) {
  std::vector<std::vector<std::string>>& lines = sides[IndexOf(side)];
  if (lines.size() <= line) {
    lines.resize(line + 1);
  }
  std::vector<std::string>& avoided = lines[line];
  std::string away =
      line < set.Of(side).size() ? TextOf(catalogue, side, set.Of(side)[line]) : std::string{};
  RerollOutcome outcome = sets::Reroll(set, side, line, random, catalogue, avoided, options);
  if (!outcome.changed && !avoided.empty()) {
    // Every other entry that fits was rerolled away from already: the round starts again.
    outcome = sets::Reroll(set, side, line, random, catalogue, {}, options);
    // With A, B and C all fitting, A to B stores A and B to C stores B; then both are avoided and
    // the first try fails. The second may take A: the list is emptied and C added below. If it
    // fails too, the list stays.
    if (outcome.changed) {
      avoided.clear();
    }
  }
  if (outcome.changed) {
    avoided.push_back(std::move(away));
  }
  return outcome;
}

void RerolledAway::Dealt(std::span<const std::pair<Side, std::size_t>> kept,
                         const DealOutcome& outcome) {
  std::array<std::vector<std::vector<std::string>>, 2> next;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    std::vector<std::vector<std::string>>& before = sides[IndexOf(side)];
    std::vector<std::vector<std::string>>& after = next[IndexOf(side)];
    // The kept lines stand first in the new set, in the order they had (DealRest).
    std::vector<std::size_t> keptBefore;
    for (const auto& [keptSide, at] : kept) {
      if (keptSide == side) {
        keptBefore.push_back(at);
      }
    }
    // Sorted and freed of repeats, kept 3, 1, 3 becomes 1, 3, whose lists go to the first two
    // unchanged places.
    std::sort(keptBefore.begin(), keptBefore.end());
    keptBefore.erase(std::unique(keptBefore.begin(), keptBefore.end()), keptBefore.end());
    const std::size_t count = outcome.set.Of(side).size();
    after.resize(count);
    std::size_t seen = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (std::find(outcome.changed.begin(), outcome.changed.end(), std::pair{side, i}) !=
          outcome.changed.end()) {
        continue;
      }
      if (seen < keptBefore.size() && keptBefore[seen] < before.size()) {
        after[i] = std::move(before[keptBefore[seen]]);
      }
      // Counts on even when no list was moved, as a kept line without one still takes up a place.
      ++seen;
    }
  }
  sides = std::move(next);
}

std::span<const std::string> RerolledAway::Of(Side side, std::size_t line) const noexcept {
  const std::vector<std::vector<std::string>>& lines = sides[IndexOf(side)];
  return line < lines.size() ? std::span<const std::string>(lines[line])
                             : std::span<const std::string>{};
}

}  // namespace challenges::sets
