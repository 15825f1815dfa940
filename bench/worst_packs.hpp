#pragma once

// The packs within every limit that cost checking and loading the most that we know of, for the
// benchmarks and for `challenges_probe worst-pack NAME`, which writes one out to be checked by the
// programs (docs/performance.md).

#include <cstddef>
#include <string>

namespace challenges::bench {

/// One game whose every entry takes a fill-in: `perTier` entries in each of the 8 tiers, each
/// "Entry N of tier T {o}", an option set of `options` options of 157 bytes, and `rules` rules
/// whose triggers no text holds, so that every text each entry can show (entries × options of
/// them) has to be searched for each. At the limits, 1000 and 1000 and 256, the file has 390 KB.
inline std::string FillInPack(int perTier, int options, int rules) {
  std::string text =
      R"({"format": 1, "id": "fill-ins", "title": "Fill-ins", "version": "1", "games": [)"
      R"({"id": "fill-ins", "title": "Fill-ins", "optionSets": {"o": [)";
  for (int o = 0; o < options; ++o) {
    const std::string number = std::to_string(10000 + o).substr(1);
    text += (o == 0 ? "\"" : ", \"") + std::string{"Option "} + number + " " +
            std::string(145, 'x') + "\"";
  }
  text += "]}";
  for (const char* side : {"haveTo", "mustNot"}) {
    text += ", \"" + std::string{side} + "\": [";
    for (int t = 0; t < 4; ++t) {
      text += t == 0 ? "[" : ", [";
      for (int e = 0; e < perTier; ++e) {
        text += (e == 0 ? "\"" : ", \"") + std::string{side[0] == 'h' ? "Entry " : "Avoid "} +
                std::to_string(e) + " of tier " + std::to_string(t) + " {o}\"";
      }
      text += "]";
    }
    text += "]";
  }
  text += R"(, "rules": [)";
  for (int r = 0; r < rules; ++r) {
    text += (r == 0 ? "" : ", ") + std::string{R"({"trigger": "Nowhere )"} + std::to_string(r) +
            R"(", "refuseWhenAll": ["k"], "record": ["k"]})";
  }
  text += "]}]}\n";
  return text;
}

/// `games` games of fixed texts only, 1000 entries in each tier, each of some 190 bytes that
/// alternate "ea", and `rules` rules a game whose triggers begin with 60 bytes of the same and
/// stand nowhere: a search that tests each trigger in turn stops at nearly every byte of the
/// texts. Two games of 256 rules make a file of 3.3 MB.
inline std::string ManyRulesPack(int games, int rules) {
  std::string letters;
  for (int i = 0; i < 95; ++i) {
    letters += "ea";
  }
  std::string text = R"({"format": 1, "id": "many-rules", "title": "Many rules", "version": "1", )"
                     R"("games": [)";
  for (int g = 0; g < games; ++g) {
    text += (g == 0 ? "" : ", ") + std::string{R"({"id": "game)"} + std::to_string(g) +
            R"(", "title": "Game")";
    for (const char* side : {"haveTo", "mustNot"}) {
      text += ", \"" + std::string{side} + "\": [";
      for (int t = 0; t < 4; ++t) {
        text += t == 0 ? "[" : ", [";
        for (int e = 0; e < 1000; ++e) {
          text += (e == 0 ? "\"" : ", \"") + std::string{side[0] == 'h' ? "" : "m "} +
                  std::to_string(t) + " " + std::to_string(e) + " " + letters + "\"";
        }
        text += "]";
      }
      text += "]";
    }
    text += R"(, "rules": [)";
    for (int r = 0; r < rules; ++r) {
      text += (r == 0 ? "" : ", ") + std::string{R"({"trigger": ")"} + letters.substr(0, 60) + "z" +
              std::to_string(r) + R"(", "refuseWhenAll": ["k"], "record": ["k"]})";
    }
    text += "]}";
  }
  text += "]}\n";
  return text;
}

/// One game of fixed texts that all begin with the same 150 letters, 1000 in each tier, "aaa…a-N-",
/// none of which holds another: every place of a text begins like every entry, which costs the
/// containment warnings, as they look for entries that begin at each place of a text, the most.
inline std::string AlikePack() {
  std::string text = R"({"format": 1, "id": "alike", "title": "Alike", "version": "1", "games": [)"
                     R"({"id": "alike", "title": "Alike")";
  for (const char* side : {"haveTo", "mustNot"}) {
    text += ", \"" + std::string{side} + "\": [";
    for (int t = 0; t < 4; ++t) {
      text += t == 0 ? "[" : ", [";
      for (int e = 0; e < 1000; ++e) {
        text += (e == 0 ? "\"" : ", \"") + std::string(150, 'a') + "-" +
                std::to_string(t * 1000 + e) + "-\"";
      }
      text += "]";
    }
    text += "]";
  }
  text += "}]}\n";
  return text;
}

}  // namespace challenges::bench
