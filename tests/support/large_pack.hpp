#pragma once

// The large pack of the pack benchmarks, of the full data folder of the window's start-up
// measurements and of the tests of reading packs that passed: 8 games, each with 100
// entries in each of its 8 tiers (4 a side), a fill-in in every tenth entry and 12 rules, as a
// user would write it (6,400 entries, 224 KB).

#include <array>
#include <string>
#include <string_view>

namespace challenges::testing {

/// A pack of `games` games with `perTier` entries in every tier.
inline std::string LargePack(int games = 8, int perTier = 100) {
  constexpr std::array<std::string_view, 16> Verbs{
      "Win",   "Build", "Reach", "Collect", "Defeat", "Visit", "Craft", "Tame",
      "Trade", "Find",  "Sail",  "Cook",    "Paint",  "Grow",  "Sell",  "Recruit"};
  constexpr std::array<std::string_view, 12> Things{"castles", "ships",   "dragons", "coins",
                                                    "friends", "towers",  "islands", "swords",
                                                    "horses",  "potions", "maps",    "gardens"};
  std::string text = R"({"format": 1, "id": "large", "title": "Large", "version": "1", "games": [)";
  for (int g = 0; g < games; ++g) {
    text += g == 0 ? "\n" : ",\n";
    text += R"({"id": "game)" + std::to_string(g) + R"(", "title": "Game )" + std::to_string(g) +
            R"(", "optionSets": {"region": ["north", "south", "east", "west"]},)";
    for (const std::string_view side : {"haveTo", "mustNot"}) {
      text += "\n\"" + std::string{side} + "\": [";
      for (int t = 0; t < 4; ++t) {
        text += t == 0 ? "[" : ", [";
        for (int e = 0; e < perTier; ++e) {
          const int n = ((g * 8 + t) * perTier + e);
          text += e == 0 ? "\"" : ", \"";
          text += std::string{Verbs[static_cast<std::size_t>(e % 16)]} + " " +
                  std::to_string(n % 97 + t * 100) + " " +
                  std::string{Things[static_cast<std::size_t>((e / 16 + t) % 12)]};
          text += e % 10 == 0 ? " in the {region}\"" : " in stage " + std::to_string(n) + "\"";
        }
        text += "]";
      }
      text += "],";
    }
    text += "\n\"rules\": [";
    for (std::size_t r = 0; r < Things.size(); ++r) {
      text += r == 0 ? "" : ", ";
      text += R"({"trigger": ")" + std::string{Things[r]} + R"(", "refuseWhenAll": [")" +
              std::string{Things[r]} + R"("], "record": [")" + std::string{Things[r]} + "\"]}";
    }
    text += "]}";
  }
  text += "\n]}\n";
  return text;
}

}  // namespace challenges::testing
