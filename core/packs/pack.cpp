/*
 * Looks up the rows and games of a loaded pack and puts an entry's text together, relying on the
 * indexes in the pack being valid.
 */
#include "packs/pack.hpp"

#include <cassert>

namespace challenges::packs {

const std::vector<PackEntry>& PackGame::Row(Side side, std::int32_t tier) const noexcept {
  assert(tier >= EasyTier && tier <= InsaneTier);
  const PackSide& entries = side == Side::HaveTo ? haveTo : mustNot;
  // Tiers count from 1 and the array from 0.
  return entries[static_cast<std::size_t>(tier - EasyTier)];
}

std::string PackGame::Compose(const PackEntry& entry, std::int32_t pick) const {
  if (!entry.HasFillIn()) {
    return entry.text;
  }
  // The index counts within this game's own sets, so the entry must come from the same game.
  const PackOptionSet& set = optionSets[static_cast<std::size_t>(entry.optionSet)];
  assert(pick >= 0 && static_cast<std::size_t>(pick) < set.options.size());
  std::string text = entry.before;
  text += set.options[static_cast<std::size_t>(pick)];
  text += entry.after;
  return text;
}

const PackGame* Pack::Game(std::string_view gameId) const noexcept {
  for (const PackGame& game : games) {
    if (game.id == gameId) {
      return &game;
    }
  }
  return nullptr;
}

}  // namespace challenges::packs
