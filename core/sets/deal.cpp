#include "sets/deal.hpp"

namespace challenges::sets {

DealOutcome DealRest(const ChallengeSet& set,
                     std::span<const std::pair<Side, std::size_t>> /*kept*/,
                     platform::RandomSource& /*random*/, const Bank& /*running*/) {
  return {set, 0, 0, {}};
}

}  // namespace challenges::sets
