#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "generation/draw_engine.hpp"
#include "platform/random_source.hpp"
#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"

namespace challenges::sets {

/// What a reroll did.
struct RerollOutcome {
  /// True when the line was replaced.
  bool changed = false;
  /// Why nothing was replaced; empty when the line changed.
  std::string reason;
};

/// Replaces one line (counted from 0) by an entry drawn uniformly from the other entries of its
/// row that keep the set valid in that place and whose texts are not in `avoid`; a fill-in entry
/// takes the running catalogue's pick, and the new line is unmarked. `options` leave entries out
/// and, with one of a kind, refuse an entry that is the same as another line of its side but for
/// its number; a set whose line changed records whether one of a kind was on. When nothing fits,
/// the set stays as it is and the outcome says why (docs/sets.md), as it does for a set with a line
/// outside the catalogue.
RerollOutcome Reroll(ChallengeSet& set, Side side, std::size_t line, platform::RandomSource& random,
                     const Bank& running, std::span<const std::string> avoid = {},
                     const DrawOptions& options = {});

/// Reroll for a set of the game of `catalogue`, whose running picks the new line takes (it must
/// have them); a set of another game stays as it is, as a set that is not valid does.
RerollOutcome Reroll(ChallengeSet& set, Side side, std::size_t line, platform::RandomSource& random,
                     const GameCatalogue& catalogue, std::span<const std::string> avoid = {},
                     const DrawOptions& options = {});

}  // namespace challenges::sets
