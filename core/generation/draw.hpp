#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/bank.hpp"

namespace challenges {

/// One accepted challenge: its text, which lives in the run's catalogue, and where it came from.
struct Challenge {
  std::string_view text;
  std::int32_t tier = 0;
  /// Its index in the row of its game, side and tier.
  std::int32_t index = 0;
  /// The option index the catalogue drew for its fill-in, -1 for an entry without one.
  std::int32_t pick = -1;

  friend bool operator==(const Challenge&, const Challenge&) = default;
};

/// What one side of a request drew.
struct SideDraw {
  /// The points the side was given.
  std::int32_t budget = 0;
  /// The points left when drawing stopped: 0, or -1 when a deduction fell on the last accepted
  /// challenge; more only when a faulty random source made the side reach a bound of
  /// Manager (MostAttempts, MostTierDraws).
  std::int32_t left = 0;
  /// How many candidates were drawn.
  std::int64_t attempts = 0;
  /// The accepted challenges in the order of acceptance.
  std::vector<Challenge> challenges;
};

/// What one request drew, from which the two label texts are made.
struct Draw {
  Bank::Game game = Bank::Game::TheSims3;
  std::int32_t difficulty = 0;
  /// The total points of the request, before the split; 0 for a level outside 0 to 7.
  std::int32_t total = 0;
  /// True for a request for Spore, which draws nothing and shows two fixed messages.
  bool spore = false;
  SideDraw haveTo;
  SideDraw mustNot;
};

}  // namespace challenges
