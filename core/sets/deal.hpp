#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "generation/draw_engine.hpp"
#include "platform/random_source.hpp"
#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"

namespace challenges::sets {

/// A set dealt again around its kept lines.
struct DealOutcome {
  ChallengeSet set;
  /// The points the have-to side could not be dealt, because nothing acceptable was left.
  std::int32_t haveToShort = 0;
  /// The points the must-not side could not be dealt.
  std::int32_t mustNotShort = 0;
  /// The new lines, by side and index (from 0) in the new set.
  std::vector<std::pair<Side, std::size_t>> changed;
};

/// Keeps the lines `kept` (side and index from 0; others ignored) with their marks and deals the
/// rest of each side's points again after them, drawing as docs/sets.md sets out, from `random`
/// and with the fill-ins of the running catalogue. From a valid set the result is valid; a kept
/// line outside the catalogue is dropped. `options` leave entries out of the new lines and, with
/// one of a kind, refuse a new line that is the same as a line of its side but for its number.
[[nodiscard]] DealOutcome DealRest(const ChallengeSet& set,
                                   std::span<const std::pair<Side, std::size_t>> kept,
                                   platform::RandomSource& random, const Bank& running,
                                   const DrawOptions& options = {});

/// DealRest for a set of the game of `catalogue`, whose running picks the new lines take (it must
/// have them). A set of another game comes back with no line kept and none dealt.
[[nodiscard]] DealOutcome DealRest(const ChallengeSet& set,
                                   std::span<const std::pair<Side, std::size_t>> kept,
                                   platform::RandomSource& random, const GameCatalogue& catalogue,
                                   const DrawOptions& options = {});

}  // namespace challenges::sets
