/*
 * Turns a pack into JSON text or into a hash of that same text, and builds a pack out of the
 * built-in catalogue. The writing functions are templates over their output: WritePack gives them
 * a string and PackDigest a DigestOut, which hashes each piece in turn. Both go through Write, so
 * a change to the layout, even to a space, changes the digests too. BuiltInPack goes the other
 * way, copying the catalogue's tables into the pack structures that Write takes.
 */
#include "packs/pack_writer.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/catalogue_data.hpp"
#include "catalogue/catalogue_version.hpp"
#include "generation/manager.hpp"
#include "generation/veto.hpp"
#include "json/json_string.hpp"
#include "platform/fnv1a.hpp"

namespace challenges::packs {

namespace {

/// What PackDigest hashes, byte by byte as WritePack would write them, without the text.
class DigestOut {
 public:
  // Together with the overload for text this offers the part of std::string's interface that the
  // templates use, so they need no case for hashing.
  DigestOut& operator+=(char c) noexcept {
    hash += c;
    return *this;
  }
  DigestOut& operator+=(std::string_view text) noexcept {
    hash += text;
    return *this;
  }
  [[nodiscard]] std::uint64_t Value() const noexcept { return hash.Value(); }

  /// A text escaped before it is hashed, kept for the next one.
  std::string scratch;

 private:
  platform::Fnv1a hash;
};

/// Appends a JSON string as every JSON of the program writes it.
void AppendString(std::string& out, std::string_view text) {
  json::AppendString(out, text);
}

/// Hashes a JSON string as WritePack writes it.
void AppendString(DigestOut& out, std::string_view text) {
  // Clearing drops the text before, which would otherwise be hashed again, while the buffer can be
  // used again for the next string.
  out.scratch.clear();
  json::AppendString(out.scratch, text);
  out += std::string_view{out.scratch};
}

/// Appends `"key": ` at the indent.
template <typename Out>
void AppendKey(Out& out, std::string_view indent, std::string_view key) {
  out += indent;
  // Keys are escaped like values, since the names of option sets are written as keys too.
  AppendString(out, key);
  out += ": ";
}

// Two texts give ["a", "b"] on one line; none give [].
template <typename Out>
void AppendStrings(Out& out, const std::vector<std::string>& texts) {
  out += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    out += i == 0 ? "" : ", ";
    AppendString(out, texts[i]);
  }
  out += ']';
}

// Writes one array for each tier and one line for each entry, the last of each without a comma. An
// entry's text is all that is written: its before, after and optionSet reach neither the file nor
// the digest.
template <typename Out>
void AppendSide(Out& out, const PackSide& side) {
  out += "[\n";
  for (std::size_t t = 0; t < side.size(); ++t) {
    out += "        [\n";
    for (std::size_t e = 0; e < side[t].size(); ++e) {
      out += "          ";
      AppendString(out, side[t][e].text);
      out += e + 1 < side[t].size() ? ",\n" : "\n";
    }
    out += t + 1 < side.size() ? "        ],\n" : "        ]\n";
  }
  out += "      ]";
}

template <typename Out>
void AppendGame(Out& out, const PackGame& game) {
  out += "    {\n";
  AppendKey(out, "      ", "id");
  AppendString(out, game.id);
  out += ",\n";
  AppendKey(out, "      ", "title");
  AppendString(out, game.title);
  // A game with messages ends here, after closing both objects. Option sets, sides and rules are
  // not written for it, even if they were filled.
  if (game.messages.has_value()) {
    out += ",\n";
    AppendKey(out, "      ", "messages");
    out += "{\n";
    AppendKey(out, "        ", "haveTo");
    AppendString(out, game.messages->haveTo);
    out += ",\n";
    AppendKey(out, "        ", "mustNot");
    AppendString(out, game.messages->mustNot);
    out += "\n      }\n    }";
    return;
  }
  out += ",\n";
  AppendKey(out, "      ", "optionSets");
  // The line break comes with the first set, so a game without sets gets {} on one line; the rules
  // below do the same with [].
  out += "{";
  for (std::size_t s = 0; s < game.optionSets.size(); ++s) {
    out += s == 0 ? "\n" : ",\n";
    AppendKey(out, "        ", game.optionSets[s].name);
    AppendStrings(out, game.optionSets[s].options);
  }
  out += game.optionSets.empty() ? "},\n" : "\n      },\n";
  AppendKey(out, "      ", "haveTo");
  AppendSide(out, game.haveTo);
  out += ",\n";
  AppendKey(out, "      ", "mustNot");
  AppendSide(out, game.mustNot);
  out += ",\n";
  AppendKey(out, "      ", "rules");
  out += "[";
  for (std::size_t r = 0; r < game.rules.size(); ++r) {
    const PackRule& rule = game.rules[r];
    out += r == 0 ? "\n" : ",\n";
    out += "        {\"trigger\": ";
    AppendString(out, rule.trigger);
    out += ", \"refuseWhenAll\": ";
    AppendStrings(out, rule.tests);
    out += ", \"record\": ";
    AppendStrings(out, rule.records);
    out += "}";
  }
  out += game.rules.empty() ? "]\n    }" : "\n      ]\n    }";
}

// Copies the keys and drops the empty ones: "a", "", "b" become "a", "b".
std::vector<std::string> Keys(std::span<const std::string_view> keys) {
  std::vector<std::string> out;
  for (const std::string_view key : keys) {
    if (!key.empty()) {
      out.emplace_back(key);
    }
  }
  return out;
}

PackGame BuiltInGame(Bank::Game game) {
  const auto code = static_cast<std::size_t>(game);
  PackGame built;
  built.id = BuiltInGameId(game);
  built.title = Bank::Titles[code];
  // This game has two fixed messages in place of entries, so the tables are not read for it.
  if (game == Bank::Game::Spore) {
    built.messages =
        PackMessages{std::string{Manager::SporeHaveTo}, std::string{Manager::SporeMustNot}};
    return built;
  }
  // The option sets the game's entries use, in the catalogue's order of sets.
  std::array<std::int32_t, catalogue::OptionSetCount> setIndex{};
  // Here -1 means unused. The first pass marks each set an entry uses with 0, and the loop after
  // it replaces the marks with positions in built.optionSets. If sets 2 and 5 are used, they
  // become 0 and 1.
  setIndex.fill(-1);
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      for (const catalogue::Entry& entry : catalogue::Row(game, side, tier)) {
        if (entry.HasFillIn()) {
          setIndex[static_cast<std::size_t>(entry.set)] = 0;
        }
      }
    }
  }
  for (std::size_t set = 0; set < setIndex.size(); ++set) {
    if (setIndex[set] < 0) {
      continue;
    }
    // The size before the set is appended is the index it will have.
    setIndex[set] = static_cast<std::int32_t>(built.optionSets.size());
    PackOptionSet& options = built.optionSets.emplace_back();
    options.name = catalogue::tables::OptionSetNames[set];
    for (const std::string_view option : catalogue::tables::OptionSets[set]) {
      options.options.emplace_back(option);
    }
  }
  // A second pass is needed because the positions follow the catalogue's order of sets, not the
  // order of first use, and are known only once all entries were seen.
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    PackSide& entries = side == Side::HaveTo ? built.haveTo : built.mustNot;
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      for (const catalogue::Entry& entry : catalogue::Row(game, side, tier)) {
        PackEntry& out = entries[static_cast<std::size_t>(tier - EasyTier)].emplace_back();
        out.before = entry.text;
        out.text = entry.text;
        if (entry.HasFillIn()) {
          const auto set = static_cast<std::size_t>(entry.set);
          // Never -1 here, as the first pass marked the set of every entry that has a fill-in.
          out.optionSet = setIndex[set];
          out.after = entry.suffix;
          // With the text "Grow ", the set "crop" and the suffix " first", the entry's text
          // becomes "Grow {crop} first", while before and after keep the two parts around the
          // braces.
          out.text += "{" + std::string{catalogue::tables::OptionSetNames[set]} + "}";
          out.text += entry.suffix;
        }
      }
    }
  }
  for (const Veto::Rule& rule : Veto::RulesOf(game)) {
    built.rules.push_back({std::string{rule.trigger}, Keys(rule.tests), Keys(rule.records)});
  }
  return built;
}

/// Writes the pack as WritePack describes, into a text or a digest.
template <typename Out>
void Write(Out& out, const Pack& pack) {
  out += "{\n";
  AppendKey(out, "  ", "format");
  out += std::to_string(PackFormatVersion) + ",\n";
  AppendKey(out, "  ", "id");
  AppendString(out, pack.id);
  out += ",\n";
  AppendKey(out, "  ", "title");
  AppendString(out, pack.title);
  out += ",\n";
  AppendKey(out, "  ", "version");
  AppendString(out, pack.version);
  out += ",\n";
  AppendKey(out, "  ", "games");
  out += "[\n";
  for (std::size_t g = 0; g < pack.games.size(); ++g) {
    AppendGame(out, pack.games[g]);
    // AppendGame ends without a comma or line feed, so both are added here; the last game gets no
    // comma.
    out += g + 1 < pack.games.size() ? ",\n" : "\n";
  }
  out += "  ]\n}\n";
}

}  // namespace

std::string BuiltInGameId(Bank::Game game) {
  return "builtin." + std::string{Bank::GameNames[static_cast<std::size_t>(game)]};
}

Pack BuiltInPack() {
  Pack pack;
  pack.id = "builtin";
  pack.title = "The built-in games";
  // The version is part of what Write puts out, so a new catalogue version changes the digest of
  // this pack even where the games stay the same.
  pack.version = "catalogue-" + std::to_string(catalogue::CatalogueVersion);
  // Games are added by ascending code, so a game's index in the pack equals its code.
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    pack.games.push_back(BuiltInGame(static_cast<Bank::Game>(code)));
  }
  return pack;
}

std::string WritePack(const Pack& pack) {
  std::string out;
  Write(out, pack);
  return out;
}

std::uint64_t PackDigest(const Pack& pack) {
  // The written form is hashed byte by byte as it is made, so that no text of the whole pack is
  // built.
  DigestOut out;
  // FNV-1a takes one byte after another, so hashing the pieces gives the same value as hashing the
  // text of WritePack at once.
  Write(out, pack);
  return out.Value();
}

}  // namespace challenges::packs
