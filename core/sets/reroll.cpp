#include "sets/reroll.hpp"

namespace challenges::sets {

RerollOutcome Reroll(ChallengeSet& /*set*/, Side /*side*/, std::size_t /*line*/,
                     platform::RandomSource& /*random*/, const Bank& /*running*/,
                     std::span<const std::string> /*avoid*/) {
  return {false, "rerolling is not built yet"};
}

}  // namespace challenges::sets
