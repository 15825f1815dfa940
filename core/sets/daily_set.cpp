/*
 * Deals the set of a day from a seed worked out from the date, the game and the level, so that
 * equal input and an equal catalogue give an equal set. Built-in games write the seed as decimal
 * digits and pack games hash a text; both then meet in DailyFrom. One random source serves the
 * fill-in picks, the points and the dealing in turn, so changing the order of the draws, or either
 * seed recipe, changes the set of a given day.
 */
#include "sets/daily_set.hpp"

#include <array>
#include <string>
#include <string_view>

#include "generation/levels.hpp"
#include "platform/fnv1a.hpp"
#include "platform/portable_random.hpp"
#include "sets/dealer.hpp"
#include "sets/line_text.hpp"
#include "sets/share_code.hpp"

namespace challenges::sets {

namespace {

/// The picks of the game's fill-in entries for the day, drawn in catalogue order: the have-to
/// side from easy to insane, then the must-not side, each row in entry order.
class DailyPicks final : public detail::PickSource {
 public:
  DailyPicks(const GameCatalogue& game, platform::RandomSource& random) {
    for (const Side side : {Side::HaveTo, Side::MustNot}) {
      for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
        const std::size_t size = game.RowSize(side, tier);
        std::vector<std::int32_t>& row_picks = picks[Slot(side, tier)];
        // -1 stands for an entry without a fill-in, as in Line::pick. Such entries draw no number;
        // an extra draw would shift every later one.
        row_picks.assign(size, -1);
        for (std::size_t i = 0; i < size; ++i) {
          if (const std::int32_t count = game.PickCount(side, tier, i); count > 0) {
            row_picks[i] = random.Uniform(0, count);
          }
        }
      }
    }
  }

  [[nodiscard]] std::int32_t PickOf(Side side, std::int32_t tier,
                                    std::int32_t index) const override {
    return picks[Slot(side, tier)][static_cast<std::size_t>(index)];
  }

 private:
  static std::size_t Slot(Side side, std::int32_t tier) noexcept {
    // Have-to tiers 1 to 4 take slots 0 to 3 and must-not tiers slots 4 to 7: must-not tier 2 is 4
    // + 2 - 1 = 5.
    return static_cast<std::size_t>((side == Side::HaveTo ? 0 : TierCount) + tier - EasyTier);
  }

  std::array<std::vector<std::int32_t>, static_cast<std::size_t>(2 * TierCount)> picks;
};

}  // namespace

std::uint64_t DailySeed(Bank::Game game, std::int32_t level, Date date) noexcept {
  // The decimal digits YYYYMMDD, the game code, the level (8 for one outside 0 to 7) and the
  // share format version.
  const auto levelDigit = static_cast<std::uint64_t>(IsLevel(level) ? level : 8);
  // 23 December 2026 gives 20260000 + 1200 + 23 = 20261223. Each step below shifts the number by
  // one decimal place and adds the next part.
  std::uint64_t seed = static_cast<std::uint64_t>(date.Year()) * 10000U +
                       static_cast<std::uint64_t>(date.Month()) * 100U +
                       static_cast<std::uint64_t>(date.Day());
  seed = seed * 10U + static_cast<std::uint64_t>(game);
  seed = seed * 10U + levelDigit;
  seed = seed * 10U + static_cast<std::uint64_t>(ShareFormatVersion);
  return seed;
}

ChallengeSet Daily(Bank::Game game, std::int32_t level, Date date, const DrawOptions& options) {
  // A value the bank does not know gets a set without lines, before a catalogue is built from it.
  if (!Bank::IsGame(static_cast<std::int32_t>(game))) {
    ChallengeSet set;
    set.game = game;
    set.level = IsLevel(level) ? level : OtherLevel;
    set.oneOfAKind = options.oneOfAKind;
    return set;
  }
  return detail::DailyFrom(GameCatalogue{game}, level, DailySeed(game, level, date), options);
}

std::uint64_t PackDailySeed(const PackGameRef& game, std::int32_t level, Date date) noexcept {
  constexpr std::string_view Hex = "0123456789abcdef";
  platform::Fnv1a hash;
  hash += FormatDate(date);
  hash += ' ';
  hash += game.pack;
  hash += ' ';
  // Writes the digest as 16 hex digits, highest first and with leading zeros, so its length in the
  // hashed text is fixed. The first round takes bits 63 to 60, the last bits 3 to 0.
  for (unsigned shift = 64; shift > 0; shift -= 4) {
    hash += Hex[static_cast<std::size_t>(game.digest >> (shift - 4) & 0xFU)];
  }
  hash += " " + std::to_string(game.game) + " " + std::to_string(IsLevel(level) ? level : 8) + " " +
          std::to_string(ShareFormatVersion);
  return hash.Value();
}

ChallengeSet Daily(const GameCatalogue& catalogue, std::int32_t level, Date date,
                   const DrawOptions& options) {
  // Built-in games go through the other overload, so they get the same seed whichever way they are
  // asked for. Past this point the catalogue is a pack's, and its reference can be read.
  if (!catalogue.IsPack()) {
    return Daily(catalogue.BuiltIn(), level, date, options);
  }
  return detail::DailyFrom(catalogue, level, PackDailySeed(*catalogue.Ref(), level, date), options);
}

ChallengeSet detail::DailyFrom(const GameCatalogue& catalogue, std::int32_t level,
                               std::uint64_t seed, const DrawOptions& options) {
  const std::int32_t setLevel = IsLevel(level) ? level : OtherLevel;
  if (catalogue.DrawsNothing()) {
    ChallengeSet set = catalogue.EmptySet(setLevel);
    set.oneOfAKind = options.oneOfAKind;
    return set;
  }
  platform::PortableRandom random(seed);
  // Picks are drawn for the whole catalogue, not just for the lines that end up in the set, so how
  // many numbers this uses does not depend on the deal.
  const DailyPicks picks(catalogue, random);
  // The points follow the level as it was asked for, while the set records `setLevel`, where a
  // level out of range has become OtherLevel.
  const RequestPoints points = DrawPoints(level, random);
  detail::Dealer dealer(catalogue, random, picks, options);
  return dealer.Deal(setLevel, {}, {}, points.haveTo, points.mustNot).set;
}

}  // namespace challenges::sets
