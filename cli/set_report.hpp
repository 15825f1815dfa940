#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "packs/pack.hpp"
#include "request.hpp"
#include "sets/challenge_set.hpp"
#include "sets/daily_set.hpp"
#include "sets/game_catalogue.hpp"

namespace challenges::cli {

/// What one operation on a set did, as the JSON Lines report it.
struct SetChange {
  Operation kind = Operation::Mark;
  /// The value of the option as given.
  std::string given{};
  /// The lines that are new after it, in the set it left.
  std::vector<LineName> changed{};
  /// Why a reroll replaced nothing; empty otherwise.
  std::string reason{};
  /// The points a keep could not deal again on each side.
  std::int32_t haveToShort = 0;
  std::int32_t mustNotShort = 0;
  /// The mark a line has after --mark.
  bool marked = false;
};

/// A set with what the command line writes beside it.
struct SetReport {
  const sets::ChallengeSet* set = nullptr;
  /// The run's seed.
  std::uint64_t seed = 0;
  /// The day of a daily set.
  std::optional<sets::Date> daily{};
  /// The set's share code.
  std::string share{};
  /// The operations in the order they were applied; empty for a set as it was opened or dealt.
  std::vector<SetChange> changes{};
  /// The catalogue of a set of a pack game, and its pack; null for a built-in game.
  const sets::GameCatalogue* catalogue = nullptr;
  const packs::Pack* pack = nullptr;
};

}  // namespace challenges::cli
