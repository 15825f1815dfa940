/*
 * Deals a set again around the lines to keep. A set of another game is turned away first; each
 * side's kept lines are then filtered, and a Dealer draws the rest with the running catalogue's
 * picks. The form that takes a Bank wraps it in a catalogue and calls the other.
 */
#include "sets/deal.hpp"

#include <algorithm>

#include "sets/dealer.hpp"

namespace challenges::sets {

namespace {

/// The running catalogue's picks.
class RunningPicks final : public detail::PickSource {
 public:
  explicit RunningPicks(const GameCatalogue& dealt) : catalogue(&dealt) {}

  [[nodiscard]] std::int32_t PickOf(Side side, std::int32_t tier,
                                    std::int32_t index) const override {
    // Reached only for an entry with picks, as the dealer asks PickCount first; the catalogue must
    // then have running picks.
    return catalogue->RunningPick(side, tier, static_cast<std::size_t>(index));
  }

 private:
  const GameCatalogue* catalogue;
};

/// The lines of one side that `kept` names, in their order; a line outside the catalogue cannot
/// be kept.
std::vector<Line> KeptLines(const ChallengeSet& set, const GameCatalogue& catalogue, Side side,
                            std::span<const std::pair<Side, std::size_t>> kept) {
  const std::vector<Line>& lines = set.Of(side);
  std::vector<Line> result;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The loop runs over the set's own lines, so an index past the end or given twice in `kept`
    // changes nothing.
    if (std::find(kept.begin(), kept.end(), std::pair{side, i}) != kept.end() &&
        catalogue.Contains(side, lines[i])) {
      result.push_back(lines[i]);
    }
  }
  return result;
}

}  // namespace

DealOutcome DealRest(const ChallengeSet& set, std::span<const std::pair<Side, std::size_t>> kept,
                     platform::RandomSource& random, const Bank& running,
                     const DrawOptions& options) {
  return DealRest(set, kept, random, GameCatalogue{set.game, &running}, options);
}

DealOutcome DealRest(const ChallengeSet& set, std::span<const std::pair<Side, std::size_t>> kept,
                     platform::RandomSource& random, const GameCatalogue& catalogue,
                     const DrawOptions& options) {
  if (!catalogue.Holds(set)) {
    DealOutcome outcome;
    outcome.set = set;
    outcome.set.haveTo.clear();
    outcome.set.mustNot.clear();
    return outcome;
  }
  const RunningPicks picks(catalogue);
  detail::Dealer dealer(catalogue, random, picks, options);
  // The targets are the points of the whole old sides, so those of a dropped line are dealt again:
  // of lines worth 3, 2 and 1, keeping the 2 leaves 6 - 2 = 4 to draw.
  return dealer.Deal(set.level, KeptLines(set, catalogue, Side::HaveTo, kept),
                     KeptLines(set, catalogue, Side::MustNot, kept), PointsOf(set.haveTo),
                     PointsOf(set.mustNot));
}

}  // namespace challenges::sets
