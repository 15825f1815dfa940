#pragma once

// The pack of the runs tests and benchmarks of leaving out every entry of a game: its one game,
// "crowded/many", holds as many entries as a pack may give one game, 8,000.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "catalogue/bank.hpp"
#include "packs/pack.hpp"
#include "packs/pack_checker.hpp"

namespace challenges::testing {

/// A pack whose one game, "crowded/many", holds as many entries as a pack may give it: every one
/// of its eight tiers (have-to easy first) with the most entries a tier may have, "Task 3.517";
/// null should the checker refuse it.
inline std::shared_ptr<const packs::Pack> CrowdedPack() {
  const std::size_t perTier = packs::PackLimits{}.mostEntriesPerTier;
  std::string text = R"({"format": 1, "id": "crowded", "title": "Crowded", "version": "1",
    "games": [{"id": "many", "title": "Many entries")";
  for (std::size_t side = 0; side < 2; ++side) {
    text += side == 0 ? R"(, "haveTo": [)" : R"(, "mustNot": [)";
    for (std::size_t tier = 0; tier < TierCount; ++tier) {
      text += tier == 0 ? "[" : ", [";
      for (std::size_t e = 0; e < perTier; ++e) {
        text += e == 0 ? "\"Task " : ", \"Task ";
        text += std::to_string(side * TierCount + tier);
        text += '.';
        text += std::to_string(e);
        text += '"';
      }
      text += "]";
    }
    text += "]";
  }
  text += "}]}";
  auto check = packs::CheckPack(text);
  return check.pack ? std::make_shared<const packs::Pack>(std::move(*check.pack)) : nullptr;
}

}  // namespace challenges::testing
