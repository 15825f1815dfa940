#include "sets/dealer.hpp"

#include <algorithm>
#include <bit>
#include <span>

#include "generation/one_of_a_kind.hpp"
#include "platform/random_source.hpp"
#include "sets/line_text.hpp"

namespace challenges::sets::detail {

Dealer::Dealer(const GameCatalogue& dealt, platform::RandomSource& source,
               const PickSource& picksFrom, const DrawOptions& drawOptions)
    : catalogue(&dealt), random(&source), picks(&picksFrom), options(drawOptions), replay(dealt) {}

DealOutcome Dealer::Deal(std::int32_t level, const std::vector<Line>& keptHaveTo,
                         const std::vector<Line>& keptMustNot, std::int32_t haveToPoints,
                         std::int32_t mustNotPoints) {
  DealOutcome outcome;
  outcome.set = catalogue->EmptySet(level);
  outcome.set.haveTo = keptHaveTo;
  outcome.set.mustNot = keptMustNot;
  outcome.set.oneOfAKind = options.oneOfAKind;
  if (catalogue->DrawsNothing()) {
    return outcome;  // nothing to draw from
  }
  replay.Clear();
  keptMustNotTexts.clear();
  for (const Line& line : keptMustNot) {
    keptMustNotTexts.emplace_back(catalogue->TextView(Side::MustNot, line, scratch));
  }
  keptMustNotLines = &keptMustNot;
  for (const Line& line : keptHaveTo) {
    (void)replay.Next(Side::HaveTo, line, catalogue->TextView(Side::HaveTo, line, scratch));
  }
  outcome.haveToShort = DealSide(Side::HaveTo, haveToPoints - PointsOf(keptHaveTo), outcome);
  for (std::size_t i = 0; i < keptMustNot.size(); ++i) {
    (void)replay.Next(Side::MustNot, keptMustNot[i], keptMustNotTexts[i]);
  }
  keptMustNotTexts.clear();  // from here on they stand in the replay itself
  outcome.mustNotShort = DealSide(Side::MustNot, mustNotPoints - PointsOf(keptMustNot), outcome);
  return outcome;
}

std::int32_t Dealer::DealSide(Side side, std::int32_t points, DealOutcome& outcome) {
  std::array<std::size_t, TierCount> rows{};
  for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
    rows[static_cast<std::size_t>(tier - EasyTier)] = catalogue->RowSize(side, tier);
  }
  // The entries of each tier left out of the draw: drawn already, or refused. A refused entry
  // stays refused, as the side's text and the register only grow.
  std::array<std::size_t, TierCount> open = rows;
  std::array<std::span<std::uint64_t>, TierCount> leftOut{};
  for (std::size_t tier = 0; tier < TierCount; ++tier) {
    const std::size_t words = (rows[tier] + WordBits - 1) / WordBits;
    if (words <= InlineWords) {
      inlineBits[tier].fill(0);
      leftOut[tier] = std::span<std::uint64_t>{inlineBits[tier]}.first(words);
    } else {
      longBits[tier].assign(words, 0);
      leftOut[tier] = longBits[tier];
    }
  }
  const auto leave = [&](std::size_t tier, std::size_t index) {
    leftOut[tier][index / WordBits] |= std::uint64_t{1} << (index % WordBits);
    --open[tier];
  };
  if (options.excluded != nullptr && !options.excluded->Empty()) {
    // An excluded entry is left out from the start, so that it is never drawn.
    for (std::size_t tier = 0; tier < TierCount; ++tier) {
      for (std::size_t index = 0; index < rows[tier]; ++index) {
        Line line{static_cast<std::int32_t>(tier) + EasyTier, static_cast<std::int32_t>(index), -1,
                  false};
        if (catalogue->PickCount(side, line.tier, index) > 0) {
          line.pick = picks->PickOf(side, line.tier, line.index);
        }
        if (LeftOut(options, *catalogue, side, line, catalogue->TextView(side, line, scratch))) {
          leave(tier, index);
        }
      }
    }
  }

  std::vector<Line>& lines = outcome.set.Of(side);
  while (points >= 1) {
    std::array<std::size_t, TierCount> tiers{};
    std::size_t tierCount = 0;
    for (std::size_t tier = 0; tier < TierCount && static_cast<std::int32_t>(tier) < points;
         ++tier) {
      if (open[tier] > 0) {
        tiers[tierCount++] = tier;
      }
    }
    if (tierCount == 0) {
      break;  // nothing acceptable is left for the points that remain
    }
    const std::size_t tier =
        tiers[static_cast<std::size_t>(random->Uniform(0, static_cast<std::int32_t>(tierCount)))];

    // The n-th entry of the row that is still open, counted in row order.
    auto nth = static_cast<std::size_t>(random->Uniform(0, static_cast<std::int32_t>(open[tier])));
    std::size_t index = 0;
    for (std::size_t word = 0;; ++word) {
      const std::size_t start = word * WordBits;
      const std::size_t bits = std::min(WordBits, rows[tier] - start);
      const std::uint64_t inRow =
          bits == WordBits ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
      std::uint64_t free = ~leftOut[tier][word] & inRow;
      const auto count = static_cast<std::size_t>(std::popcount(free));
      if (nth < count) {
        for (; nth > 0; --nth) {
          free &= free - 1;  // drops the lowest open entry
        }
        index = start + static_cast<std::size_t>(std::countr_zero(free));
        break;
      }
      nth -= count;
    }
    leave(tier, index);

    const std::int32_t tierNumber = static_cast<std::int32_t>(tier) + EasyTier;
    Line line{tierNumber, static_cast<std::int32_t>(index), -1, false};
    if (catalogue->PickCount(side, tierNumber, index) > 0) {
      line.pick = picks->PickOf(side, tierNumber, line.index);
    }
    if (Accept(side, line, catalogue->TextView(side, line, scratch))) {
      outcome.changed.emplace_back(side, lines.size());
      lines.push_back(line);
      points -= tierNumber;
    }
  }
  return points;
}

bool Dealer::Accept(Side side, const Line& line, std::string_view text) {
  if (options.oneOfAKind && AnySameButForNumber(replay.TextOf(side), text)) {
    return false;
  }
  const Replay::Position before = replay.Here();
  if (replay.Next(side, line, text) != Replay::Verdict::Passed) {
    return false;
  }
  if (keptMustNotTexts.empty()) {
    return true;
  }
  // A new have-to line governs the kept must-not lines that follow it in the replay. Only a key
  // that was not recorded before can refuse one of them, as they all passed without it.
  const std::vector<std::string>& vetos = replay.Vetos();
  const bool newKey =
      std::any_of(vetos.begin() + static_cast<std::ptrdiff_t>(before.vetos), vetos.end(),
                  [&](const std::string& key) { return !replay.Records(key, before.vetos); });
  if (!newKey) {
    return true;
  }
  const Replay::Position accepted = replay.Here();
  for (std::size_t i = 0; i < keptMustNotTexts.size(); ++i) {
    if (replay.Next(Side::MustNot, (*keptMustNotLines)[i], keptMustNotTexts[i]) !=
        Replay::Verdict::Passed) {
      replay.Rewind(before);
      return false;
    }
  }
  replay.Rewind(accepted);
  return true;
}

}  // namespace challenges::sets::detail
