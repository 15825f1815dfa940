#include "packs/passed_pack.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "packs/json_text.hpp"

namespace challenges::packs {

namespace {

using json_text::ByteOrderMark;
/// The option set of an entry whose placeholder is read but not yet looked up: a game's option
/// sets may follow its entries in the file.
constexpr std::int32_t Unresolved = -2;

/// The fields of each object of the format, as bits of a mask of those read.
enum Field : std::uint32_t {
  Schema = 1U << 0U,
  Format = 1U << 1U,
  Id = 1U << 2U,
  Title = 1U << 3U,
  Version = 1U << 4U,
  Games = 1U << 5U,
  OptionSets = 1U << 6U,
  HaveTo = 1U << 7U,
  MustNot = 1U << 8U,
  Rules = 1U << 9U,
  Messages = 1U << 10U,
  Trigger = 1U << 11U,
  RefuseWhenAll = 1U << 12U,
  Record = 1U << 13U,
};

/// The bit of `key` among the fields of a pack, a game, its messages and a rule; 0 for none.
std::uint32_t FieldOf(std::string_view key) noexcept {
  constexpr std::pair<std::string_view, std::uint32_t> Fields[] = {
      {"$schema", Schema},
      {"format", Format},
      {"id", Id},
      {"title", Title},
      {"version", Version},
      {"games", Games},
      {"optionSets", OptionSets},
      {"haveTo", HaveTo},
      {"mustNot", MustNot},
      {"rules", Rules},
      {"messages", Messages},
      {"trigger", Trigger},
      {"refuseWhenAll", RefuseWhenAll},
      {"record", Record},
  };
  for (const auto& [name, bit] : Fields) {
    if (name == key) {
      return bit;
    }
  }
  return 0;
}

/// Reads a pack straight from its bytes, in the order the file has its fields; every function
/// returns false at the first thing it cannot take, and the whole read is then refused.
class PassedReader {
 public:
  explicit PassedReader(std::string_view bytes) : text(bytes) {}

  bool Read(Pack& pack) {
    if (text.size() > Limits.mostBytes) {
      return false;
    }
    if (text.starts_with(ByteOrderMark)) {
      at = ByteOrderMark.size();
    }
    return ReadPack(pack) && (SkipSpace(), at == text.size());
  }

 private:
  void SkipSpace() noexcept {
    while (at < text.size() &&
           (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) {
      ++at;
    }
  }

  /// Skips blanks, then takes `c` when it stands there.
  bool Take(char c) noexcept {
    SkipSpace();
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }

  /// Reads the members of an object, calling `member` with each key (the reader then at its
  /// value); refuses a key twice among the format's fields. `seen` (0 before) gets the bits of
  /// the fields read.
  template <typename Member>
  bool ReadObject(std::uint32_t& seen, Member member) {
    if (!Take('{')) {
      return false;
    }
    if (Take('}')) {
      return true;
    }
    do {
      SkipSpace();
      if (!ReadString(key) || !Take(':')) {
        return false;
      }
      const std::uint32_t field = FieldOf(key);
      if ((seen & field) != 0) {
        return false;
      }
      seen |= field;
      SkipSpace();
      if (!member(field)) {
        return false;
      }
    } while (Take(','));
    return Take('}');
  }

  /// Reads the items of an array, calling `item` with the reader at each.
  template <typename Item>
  bool ReadArray(Item item) {
    if (!Take('[')) {
      return false;
    }
    if (Take(']')) {
      return true;
    }
    do {
      SkipSpace();
      if (!item()) {
        return false;
      }
    } while (Take(','));
    return Take(']');
  }

  /// Moves past the bytes that a JSON string holds as they are: printable ASCII other than '"' and
  /// '\\'. Eight bytes are tested at a time while none of them is another byte, as most texts are
  /// plain ASCII from end to end.
  void SkipPlain() noexcept {
    constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    constexpr std::uint64_t Highs = 0x8080808080808080ULL;
    constexpr std::size_t Word = sizeof(std::uint64_t);
    while (text.size() - at >= Word) {
      std::uint64_t bytes = 0;
      std::memcpy(&bytes, text.data() + at, Word);
      // A byte is 0 after the xor exactly where it was the byte looked for; (x - 1) & ~x sets the
      // high bit of each byte that was 0, or below 0x20 for the bytes less 0x20, and no other.
      const std::uint64_t quote = bytes ^ (Ones * '"');
      const std::uint64_t backslash = bytes ^ (Ones * '\\');
      const std::uint64_t special = ((quote - Ones) & ~quote) | ((backslash - Ones) & ~backslash) |
                                    ((bytes - Ones * 0x20) & ~bytes) | bytes;
      if ((special & Highs) != 0) {
        break;
      }
      at += Word;
    }
    while (at < text.size()) {
      const auto byte = static_cast<unsigned char>(text[at]);
      if (byte == '"' || byte == '\\' || byte < 0x20 || byte >= 0x80) {
        return;
      }
      ++at;
    }
  }

  /// Reads a JSON string into `out`. A run without escapes or bytes beyond ASCII is taken whole.
  bool ReadString(std::string& out) {
    out.clear();
    if (at >= text.size() || text[at] != '"') {
      return false;
    }
    ++at;
    while (true) {
      const std::size_t start = at;
      SkipPlain();
      out.append(text.substr(start, at - start));
      if (at >= text.size()) {
        return false;
      }
      const auto byte = static_cast<unsigned char>(text[at]);
      if (byte == '"') {
        ++at;
        return true;
      }
      if (byte < 0x20 || !(byte == '\\' ? ReadEscape(out) : ReadUtf8(out))) {
        return false;
      }
    }
  }

  /// Reads a text of one to `longest` bytes.
  bool ReadText(std::string& out, std::size_t longest) {
    return ReadString(out) && !out.empty() && out.size() <= longest;
  }

  bool ReadEscape(std::string& out) {
    ++at;  // the backslash
    if (at >= text.size()) {
      return false;
    }
    const char c = text[at++];
    if (const std::optional<char> meaning = json_text::SimpleEscape(c)) {
      out += *meaning;
      return true;
    }
    char32_t unit = 0;
    if (c != 'u' || !ReadHex(unit) || json_text::IsLowSurrogate(unit)) {
      return false;
    }
    if (json_text::IsHighSurrogate(unit)) {
      char32_t low = 0;
      if (text.substr(at, 2) != "\\u") {
        return false;
      }
      at += 2;
      if (!ReadHex(low) || !json_text::IsLowSurrogate(low)) {
        return false;
      }
      unit = json_text::JoinSurrogates(unit, low);
    }
    json_text::AppendUtf8(out, unit);
    return true;
  }

  /// Reads the four hex digits of a \u escape.
  bool ReadHex(char32_t& unit) {
    const json_text::HexUnit read = json_text::ReadHexUnit(text.substr(at));
    at += read.digits;
    unit = read.unit;
    return read.digits == 4;
  }

  /// Reads one well-formed UTF-8 sequence and appends it.
  bool ReadUtf8(std::string& out) {
    const json_text::Utf8Sequence sequence = json_text::CheckUtf8(text.substr(at));
    if (sequence.fault != json_text::Utf8Fault::None) {
      return false;
    }
    out.append(text.substr(at, sequence.length));
    at += sequence.length;
    return true;
  }

  /// Reads the format version, which is the number 1 written as such: JSON has no other way to
  /// write a whole number 1 without a fraction or an exponent.
  bool ReadFormat() {
    if (text.substr(at, 1) != "1") {
      return false;
    }
    ++at;
    if (at < text.size()) {
      const char next = text[at];
      if ((next >= '0' && next <= '9') || next == '.' || next == 'e' || next == 'E') {
        return false;
      }
    }
    return true;
  }

  bool ReadPack(Pack& pack) {
    std::uint32_t read = 0;
    const bool ok = ReadObject(read, [&](std::uint32_t field) {
      switch (field) {
        case Schema:
          return ReadString(scratch);
        case Format:
          return ReadFormat();
        case Id:
          return ReadText(pack.id, Limits.longestName);
        case Title:
          return ReadText(pack.title, Limits.longestName);
        case Version:
          return ReadText(pack.version, Limits.longestName);
        case Games:
          return ReadArray([&] {
            return pack.games.size() < Limits.mostGames && ReadGame(pack.games.emplace_back());
          });
        default:
          return false;
      }
    });
    constexpr std::uint32_t Needed = Format | Id | Title | Version | Games;
    return ok && (read & Needed) == Needed && !pack.games.empty() &&
           entries <= Limits.mostEntries && DistinctIds(pack);
  }

  static bool DistinctIds(const Pack& pack) {
    for (std::size_t g = 1; g < pack.games.size(); ++g) {
      for (std::size_t other = 0; other < g; ++other) {
        if (pack.games[g].id == pack.games[other].id) {
          return false;
        }
      }
    }
    return true;
  }

  bool ReadGame(PackGame& game) {
    std::uint32_t read = 0;
    const bool ok = ReadObject(read, [&](std::uint32_t field) {
      switch (field) {
        case Id:
          return ReadText(game.id, Limits.longestName);
        case Title:
          return ReadText(game.title, Limits.longestName);
        case OptionSets:
          return ReadOptionSets(game);
        case HaveTo:
          return ReadSide(game.haveTo);
        case MustNot:
          return ReadSide(game.mustNot);
        case Rules:
          return ReadArray([&] {
            return game.rules.size() < Limits.mostRules && ReadRule(game.rules.emplace_back());
          });
        case Messages:
          return ReadMessages(game.messages.emplace());
        default:
          return false;
      }
    });
    if (!ok || (read & (Id | Title)) != (Id | Title)) {
      return false;
    }
    if ((read & Messages) != 0) {
      return (read & (OptionSets | HaveTo | MustNot | Rules)) == 0;
    }
    return (read & (HaveTo | MustNot)) == (HaveTo | MustNot) && ResolvePlaceholders(game);
  }

  bool ReadMessages(PackMessages& messages) {
    std::uint32_t read = 0;
    const bool ok = ReadObject(read, [&](std::uint32_t field) {
      switch (field) {
        case HaveTo:
          return ReadText(messages.haveTo, Limits.longestText);
        case MustNot:
          return ReadText(messages.mustNot, Limits.longestText);
        default:
          return false;
      }
    });
    return ok && read == (HaveTo | MustNot);
  }

  bool ReadOptionSets(PackGame& game) {
    if (!Take('{')) {
      return false;
    }
    if (Take('}')) {
      return true;
    }
    do {
      SkipSpace();
      if (game.optionSets.size() >= Limits.mostOptionSets) {
        return false;
      }
      PackOptionSet& set = game.optionSets.emplace_back();
      if (!ReadText(set.name, Limits.longestName) || !Take(':')) {
        return false;
      }
      for (std::size_t other = 0; other + 1 < game.optionSets.size(); ++other) {
        if (game.optionSets[other].name == set.name) {
          return false;
        }
      }
      SkipSpace();
      const bool ok = ReadArray([&] {
        return set.options.size() < Limits.mostOptions &&
               ReadText(set.options.emplace_back(), Limits.longestText);
      });
      if (!ok || set.options.empty()) {
        return false;
      }
    } while (Take(','));
    return Take('}');
  }

  bool ReadSide(PackSide& side) {
    std::size_t tiers = 0;
    const bool ok = ReadArray([&] {
      if (tiers == side.size()) {
        return false;
      }
      // Read into entries kept from tier to tier, then moved into a tier of the right size.
      tierRead.clear();
      const bool whole = ReadArray([&] {
        return tierRead.size() < Limits.mostEntriesPerTier && ReadEntry(tierRead.emplace_back());
      });
      std::vector<PackEntry>& tier = side[tiers++];
      tier.assign(std::make_move_iterator(tierRead.begin()),
                  std::make_move_iterator(tierRead.end()));
      return whole && !tier.empty();
    });
    entries += side[0].size() + side[1].size() + side[2].size() + side[3].size();
    return ok && tiers == side.size();
  }

  /// Reads an entry and splits it at its placeholder, if it has one; the option set is looked up
  /// once the whole game is read.
  bool ReadEntry(PackEntry& entry) {
    if (!ReadText(entry.text, Limits.longestText)) {
      return false;
    }
    const std::string& written = entry.text;
    const std::size_t open = written.find('{');
    const std::size_t close = written.find('}');
    if (open == std::string::npos && close == std::string::npos) {
      entry.before = written;
      return true;
    }
    if (open == std::string::npos || close == std::string::npos || close < open ||
        written.find_first_of("{}", close + 1) != std::string::npos ||
        written.find('{', open + 1) < close) {
      return false;
    }
    entry.optionSet = Unresolved;
    entry.before = written.substr(0, open);
    entry.after = written.substr(close + 1);
    return true;
  }

  static bool ResolvePlaceholders(PackGame& game) {
    for (PackSide* side : {&game.haveTo, &game.mustNot}) {
      for (std::vector<PackEntry>& tier : *side) {
        for (PackEntry& entry : tier) {
          if (entry.optionSet != Unresolved) {
            continue;
          }
          const std::string_view name = std::string_view{entry.text}.substr(
              entry.before.size() + 1,
              entry.text.size() - entry.before.size() - entry.after.size() - 2);
          const auto set =
              std::find_if(game.optionSets.begin(), game.optionSets.end(),
                           [&](const PackOptionSet& candidate) { return candidate.name == name; });
          if (set == game.optionSets.end()) {
            return false;
          }
          entry.optionSet = static_cast<std::int32_t>(set - game.optionSets.begin());
        }
      }
    }
    return true;
  }

  bool ReadKeys(std::vector<std::string>& keys) {
    return ReadArray([&] {
             return keys.size() < Limits.mostKeys &&
                    ReadText(keys.emplace_back(), Limits.longestText);
           }) &&
           !keys.empty();
  }

  bool ReadRule(PackRule& rule) {
    std::uint32_t read = 0;
    const bool ok = ReadObject(read, [&](std::uint32_t field) {
      switch (field) {
        case Trigger:
          return ReadText(rule.trigger, Limits.longestText);
        case RefuseWhenAll:
          return ReadKeys(rule.tests);
        case Record:
          return ReadKeys(rule.records);
        default:
          return false;
      }
    });
    return ok && read == (Trigger | RefuseWhenAll | Record);
  }

  std::string_view text;
  std::size_t at = 0;
  static constexpr PackLimits Limits{};
  /// The entries read so far, of every game.
  std::size_t entries = 0;
  /// The key of the member being read, and a value that is read only to be passed over.
  std::string key;
  std::string scratch;
  std::vector<PackEntry> tierRead;
};

}  // namespace

std::optional<Pack> ReadPassedPack(std::string_view bytes) {
  Pack pack;
  if (!PassedReader{bytes}.Read(pack)) {
    return std::nullopt;
  }
  return pack;
}

}  // namespace challenges::packs
