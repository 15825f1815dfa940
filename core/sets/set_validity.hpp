#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"

namespace challenges::sets {

/// Why a set is not valid: a line (counted from 0) refused by the duplicate test or the veto
/// rules, and the line it clashes with. A line outside the catalogue clashes with itself.
struct Clash {
  Side side = Side::HaveTo;
  std::size_t line = 0;
  Side otherSide = Side::HaveTo;
  std::size_t otherLine = 0;
  /// One sentence naming both lines by side, number (from 1) and text.
  std::string reason;

  friend bool operator==(const Clash&, const Clash&) = default;
};

/// Validity, the one definition every operation on sets uses: the lines replayed in order, the
/// have-to side first, then the must-not side, on an empty veto register. Each line must pass the
/// duplicate test against the lines before it on its side and the veto rules against the keys the
/// lines before it recorded, exactly as a request draws. Returns nothing for a valid set.
/// A set of a pack game is judged by the overload that is given its catalogue; here it is not
/// valid.
[[nodiscard]] std::optional<Clash> FindClash(const ChallengeSet& set);

/// FindClash for a set of the game of `catalogue`; a set of another game is not valid, and is
/// named against its first place.
[[nodiscard]] std::optional<Clash> FindClash(const ChallengeSet& set,
                                             const GameCatalogue& catalogue);

namespace detail {
/// FindClash for a set whose lines are all in the catalogue: the replay alone.
[[nodiscard]] std::optional<Clash> ReplayClash(const ChallengeSet& set,
                                               const GameCatalogue& catalogue);
/// Why a set cannot be judged by `catalogue`; empty when it is a set of its game.
[[nodiscard]] std::optional<std::string> OtherGame(const ChallengeSet& set,
                                                   const GameCatalogue& catalogue);
}  // namespace detail

}  // namespace challenges::sets
