#include "sets/share_code.hpp"

namespace challenges::sets {

std::string EncodeShareCode(const ChallengeSet& /*set*/) {
  return {};
}

std::variant<ChallengeSet, DecodeFailure> DecodeShareCode(std::string_view /*code*/) {
  return DecodeFailure{"share codes are not read yet"};
}

}  // namespace challenges::sets
