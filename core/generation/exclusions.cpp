/*
 * Holds the texts a player leaves out and measures what they leave of a game's catalogue.
 * BuiltInEntries lists a game's entries as written, ReachablePoints adds up the tiers of those
 * still allowed on one side, and FillWarnings compares that sum with what a level needs. Nothing
 * here draws or changes the set once it is built.
 */
#include "generation/exclusions.hpp"

#include <algorithm>

#include "catalogue/catalogue_data.hpp"
#include "generation/levels.hpp"

namespace challenges {

Exclusions::Exclusions(const std::vector<std::string>& leftOut) {
  for (const std::string& text : leftOut) {
    if (!text.empty()) {
      texts.insert(text);
    }
  }
}

bool Exclusions::Excludes(std::string_view text) const {
  // The set is keyed by std::string, so a lookup builds a copy of the text; testing for an empty
  // set first spares that when nothing is left out.
  return !texts.empty() && texts.contains(std::string{text});
}

WrittenEntries BuiltInEntries(Bank::Game game) {
  WrittenEntries written;
  if (!Bank::IsGame(static_cast<std::int32_t>(game)) || game == Bank::Game::Spore) {
    return written;
  }
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      auto& row = written.sides[side == Side::HaveTo ? 0 : 1][static_cast<std::size_t>(tier - 1)];
      for (const catalogue::Entry& entry : catalogue::Row(game, side, tier)) {
        row.push_back(catalogue::Written(entry));
      }
    }
  }
  return written;
}

std::int32_t ReachablePoints(const WrittenEntries& entries, Side side, const Exclusions& excluded) {
  std::unordered_set<std::string_view> counted;
  std::int32_t points = 0;
  const auto& tiers = entries.sides[side == Side::HaveTo ? 0 : 1];
  // The highest tiers first, so that a text standing in two tiers counts at its higher cost.
  for (std::int32_t tier = InsaneTier; tier >= EasyTier; --tier) {
    for (const std::string& text : tiers[static_cast<std::size_t>(tier - EasyTier)]) {
      // An excluded text is never inserted. The views point into `entries`, which outlives the
      // set. Only the written form is compared, so leaving out a single drawn fill-in keeps its
      // entry counted.
      if (!excluded.Excludes(text) && counted.insert(text).second) {
        points += tier;
      }
    }
  }
  return points;
}

std::vector<std::string> FillWarnings(const WrittenEntries& entries, std::int32_t level,
                                      const Exclusions& excluded) {
  std::vector<std::string> warnings;
  // A game that draws nothing, as Spore, has no side to fill.
  const auto empty = [](const auto& tiers) {
    return std::all_of(tiers.begin(), tiers.end(), [](const auto& row) { return row.empty(); });
  };
  if (std::all_of(entries.sides.begin(), entries.sides.end(), empty)) {
    return warnings;
  }
  // Outside the levels each side gets one point, hence 2, which makes `needed` (2 + 1) / 2 = 1;
  // level 1 with highest 7 needs 4.
  const std::int32_t highest = IsLevel(level) ? Levels[static_cast<std::size_t>(level)].highest : 2;
  const std::int32_t needed = (highest + 1) / 2;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const std::int32_t reach = ReachablePoints(entries, side, excluded);
    if (reach < needed) {
      warnings.push_back("level " + std::to_string(level) + ": " +
                         (side == Side::HaveTo ? "have-to" : "must-not") + " can reach " +
                         std::to_string(reach) + " of " + std::to_string(needed) + " points");
    }
  }
  return warnings;
}

}  // namespace challenges
