#include "sets/set_validity.hpp"

namespace challenges::sets {

std::optional<Clash> FindClash(const ChallengeSet& /*set*/) {
  return std::nullopt;
}

}  // namespace challenges::sets
