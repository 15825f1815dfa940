#include "sets/daily_set.hpp"

namespace challenges::sets {

std::variant<Date, DateFailure> ParseDate(std::string_view /*text*/) {
  return DateFailure{"dates are not read yet"};
}

std::string FormatDate(const Date& /*date*/) {
  return {};
}

Date DateOfUnixTime(std::int64_t /*seconds*/) noexcept {
  return {};
}

ChallengeSet Daily(Bank::Game game, std::int32_t level, Date /*date*/) {
  ChallengeSet set;
  set.game = game;
  set.level = level;
  return set;
}

}  // namespace challenges::sets
