#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generation/draw_engine.hpp"
#include "platform/random_source.hpp"
#include "sets/challenge_set.hpp"
#include "sets/deal.hpp"
#include "sets/replay.hpp"

namespace challenges::sets::detail {

/// Where the fill-in entries that a deal draws take their picks from.
class PickSource {
 public:
  virtual ~PickSource() = default;
  /// The pick of the fill-in entry at `index` of the row of `side` and `tier`.
  [[nodiscard]] virtual std::int32_t PickOf(Side side, std::int32_t tier,
                                            std::int32_t index) const = 0;

 protected:
  PickSource() = default;
  PickSource(const PickSource&) = default;
  PickSource& operator=(const PickSource&) = default;
};

/// Deals a set of one game around kept lines: each side's kept lines first, in their order, then
/// new lines drawn one at a time until the side's points are spent or nothing acceptable is left
/// (docs/sets.md sets out the draw). Every line it accepts keeps the set valid.
class Dealer {
 public:
  /// `options` leave entries out of the draw and may ask for one of a kind on each side.
  /// Deals sets of the game of `dealt`, which must outlive the dealer.
  Dealer(const GameCatalogue& dealt, platform::RandomSource& source, const PickSource& picksFrom,
         const DrawOptions& drawOptions = {});

  /// Deals the have-to side to `haveToPoints` and then the must-not side to `mustNotPoints`,
  /// counting the kept lines' points in.
  DealOutcome Deal(std::int32_t level, const std::vector<Line>& keptHaveTo,
                   const std::vector<Line>& keptMustNot, std::int32_t haveToPoints,
                   std::int32_t mustNotPoints);

 private:
  /// Draws new lines for `side` worth up to `points`; returns the points it could not deal.
  std::int32_t DealSide(Side side, std::int32_t points, DealOutcome& outcome);
  /// Judges a new line; one that passes stays in the replay.
  bool Accept(Side side, const Line& line, std::string_view text);

  const GameCatalogue* catalogue;
  platform::RandomSource* random;
  const PickSource* picks;
  DrawOptions options;
  Replay replay;
  /// The texts of the kept must-not lines, which a new have-to line must leave valid.
  std::vector<std::string> keptMustNotTexts;
  const std::vector<Line>* keptMustNotLines = nullptr;
  std::string scratch;
  /// Bits to a word of the left-out entries.
  static constexpr std::size_t WordBits = 64;
  /// The words a row of up to 128 entries needs, held without allocating.
  static constexpr std::size_t InlineWords = 2;
  /// By tier, the entries of the side being dealt that are left out of its draw, one bit each:
  /// here for a row of up to 128 entries, in the longer words for a longer row.
  std::array<std::array<std::uint64_t, InlineWords>, TierCount> inlineBits{};
  std::array<std::vector<std::uint64_t>, TierCount> longBits;
};

}  // namespace challenges::sets::detail
