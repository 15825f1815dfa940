#pragma once

// What the tests of set operations share: a catalogue standing in for the running program's, and
// the set a seeded request deals.

#include <cstdint>

#include "catalogue/bank.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"
#include "sets/challenge_set.hpp"
#include "support/screen_rig.hpp"

namespace challenges::testing {

/// A catalogue with picks of its own, standing in for the running program's.
inline const Bank& Running() {
  static platform::PortableRandom random(7);
  static platform::NullLog log;
  static const Bank bank(random, log);
  return bank;
}

/// The set a request for `game` and `level` deals with `seed`, nothing marked.
inline sets::ChallengeSet Dealt(Bank::Game game, std::int32_t level, std::uint64_t seed) {
  platform::PortableRandom random(seed);
  platform::NullLog log;
  ScreenRig rig{random, log};
  return sets::FromDraw(rig.Request(game, level));
}

}  // namespace challenges::testing
