#include "sets/deal.hpp"

#include <algorithm>

#include "sets/dealer.hpp"

namespace challenges::sets {

namespace {

/// The running catalogue's picks.
class RunningPicks final : public detail::PickSource {
 public:
  RunningPicks(const Bank& bank, Bank::Game dealt) : running(&bank), game(dealt) {}

  [[nodiscard]] std::int32_t PickOf(Side side, std::int32_t tier,
                                    std::int32_t index) const override {
    return running->PickOf(side, tier, game, static_cast<std::size_t>(index));
  }

 private:
  const Bank* running;
  Bank::Game game;
};

/// The lines of one side that `kept` names, in their order; a line outside the catalogue cannot
/// be kept.
std::vector<Line> KeptLines(const ChallengeSet& set, Side side,
                            std::span<const std::pair<Side, std::size_t>> kept) {
  const std::vector<Line>& lines = set.Of(side);
  std::vector<Line> result;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (std::find(kept.begin(), kept.end(), std::pair{side, i}) != kept.end() &&
        InCatalogue(set.game, side, lines[i])) {
      result.push_back(lines[i]);
    }
  }
  return result;
}

}  // namespace

DealOutcome DealRest(const ChallengeSet& set, std::span<const std::pair<Side, std::size_t>> kept,
                     platform::RandomSource& random, const Bank& running,
                     const DrawOptions& options) {
  const RunningPicks picks(running, set.game);
  detail::Dealer dealer(set.game, random, picks, options);
  return dealer.Deal(set.level, KeptLines(set, Side::HaveTo, kept),
                     KeptLines(set, Side::MustNot, kept), PointsOf(set.haveTo),
                     PointsOf(set.mustNot));
}

}  // namespace challenges::sets
