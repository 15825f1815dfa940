#include "sets/share_code.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "generation/levels.hpp"
#include "packs/pack.hpp"
#include "packs/pack_writer.hpp"
#include "sets/big_number.hpp"
#include "sets/line_text.hpp"
#include "sets/set_validity.hpp"

namespace challenges::sets {

namespace {

// The layout is set out in docs/share-code.md; these constants are its figures.

/// Crockford's base 32: the digits and the letters without I, L, O and U.
constexpr std::string_view Alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
/// Each symbol is five bits of the number.
constexpr unsigned SymbolBits = 5;
/// The written code is the packed number times this prime, which no single changed symbol and
/// no swap of two neighbouring symbols can keep a multiple of (docs/share-code.md).
constexpr std::uint32_t CheckPrime = 1021;
/// Symbols between two hyphens in the written code.
constexpr std::size_t GroupLength = 4;
/// More symbols than any code that the layout can hold.
constexpr std::size_t MostSymbols = 128;

constexpr std::uint32_t FormatRadix = 4;
constexpr std::uint32_t CatalogueRadix = 8;
constexpr std::uint32_t GameRadix = Bank::GameCount;
/// Levels 0 to 7, and 8 for a level outside them.
constexpr std::uint32_t LevelRadix = 9;
constexpr std::uint32_t OtherLevelField = 8;
/// The most lines one side of a code holds: more than a side of a dealt set, at most 23 points,
/// can have.
constexpr std::uint32_t MostLines = 24;
constexpr std::uint32_t MarkRadix = 2;
/// A pack code holds the pack's 64-bit digest in four fields of 16 bits, the lowest first.
constexpr std::uint32_t DigestFieldRadix = 1U << 16U;
constexpr unsigned DigestFieldBits = 16;
constexpr std::size_t DigestFields = 4;
/// What stands between the pack id and the number of a pack code; no pack id holds it.
constexpr char PackSeparator = ':';

/// The number of entries of all tiers of one side of a game, which a line's entry field counts
/// through: the easy row first, then medium, hard and insane.
std::uint32_t EntryRadix(const GameCatalogue& catalogue, Side side) noexcept {
  std::size_t count = 0;
  for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
    count += catalogue.RowSize(side, tier);
  }
  return static_cast<std::uint32_t>(count);
}

/// A line's entry field: its index counted through the rows of all tiers of its side.
std::uint32_t EntryField(const GameCatalogue& catalogue, Side side, const Line& line) noexcept {
  std::size_t offset = 0;
  for (std::int32_t tier = EasyTier; tier < line.tier; ++tier) {
    offset += catalogue.RowSize(side, tier);
  }
  return static_cast<std::uint32_t>(offset + static_cast<std::size_t>(line.index));
}

/// The fields of a code in reading order, each a value below its radix.
class Fields {
 public:
  void Add(std::uint32_t value, std::uint32_t radix) noexcept {
    values[count] = value;
    radices[count] = radix;
    ++count;
  }

  /// The packed number: the first field is the lowest digit. Neighbouring fields whose radices
  /// multiply to less than 2^32 go in with one multiplication. False when it does not fit.
  [[nodiscard]] bool Pack(BigNumber& number) const noexcept {
    std::uint64_t radix = 1;
    std::uint64_t value = 0;
    bool fits = true;
    for (std::size_t i = count; i-- > 0;) {
      if (radix * radices[i] > 0xFFFFFFFFU) {
        fits = number.MultiplyAdd(static_cast<std::uint32_t>(radix),
                                  static_cast<std::uint32_t>(value)) &&
               fits;
        radix = 1;
        value = 0;
      }
      radix *= radices[i];
      value = value * radices[i] + values[i];
    }
    return number.MultiplyAdd(static_cast<std::uint32_t>(radix),
                              static_cast<std::uint32_t>(value)) &&
           fits;
  }

 private:
  static constexpr std::size_t MostFields =
      4 + 1 + DigestFields + std::size_t{2} * (1 + std::size_t{3} * MostLines);
  std::array<std::uint32_t, MostFields> values{};
  std::array<std::uint32_t, MostFields> radices{};
  std::size_t count = 0;
};

/// True when the set can be written: a game and a level of the layout, every line in the
/// catalogue, and not too many on a side.
bool Encodable(const ChallengeSet& set, const GameCatalogue& catalogue) noexcept {
  if ((!catalogue.IsPack() && !Bank::IsGame(static_cast<std::int32_t>(set.game))) ||
      !catalogue.Holds(set) || !(IsLevel(set.level) || set.level == OtherLevel)) {
    return false;
  }
  if (catalogue.DrawsNothing()) {
    return set.haveTo.empty() && set.mustNot.empty();
  }
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const std::vector<Line>& lines = set.Of(side);
    if (lines.size() > MostLines || !std::all_of(lines.begin(), lines.end(), [&](const Line& line) {
          return catalogue.Contains(side, line);
        })) {
      return false;
    }
  }
  return true;
}

/// A byte that is no symbol.
constexpr std::uint8_t NotASymbol = 0xFF;

/// The symbol value of every input byte, NotASymbol for a byte that is none: the alphabet in
/// either case, and I and L as 1 and O as 0, as Crockford's base 32 reads them.
constexpr std::array<std::uint8_t, 256> SymbolValues = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(NotASymbol);
  for (std::size_t i = 0; i < Alphabet.size(); ++i) {
    const auto upper = static_cast<unsigned char>(Alphabet[i]);
    values[upper] = static_cast<std::uint8_t>(i);
    if (upper >= 'A') {
      values[std::size_t{upper} + std::size_t{'a' - 'A'}] = static_cast<std::uint8_t>(i);
    }
  }
  for (const char one : {'I', 'i', 'L', 'l'}) {
    values[static_cast<unsigned char>(one)] = 1;
  }
  values['O'] = 0;
  values['o'] = 0;
  return values;
}();

bool IsSeparator(char c) noexcept {
  return c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// The character that starts at `at`, for a message: quoted whole when it is UTF-8, a control
/// character as U+00XX, and a byte that starts no UTF-8 character as such.
std::string CharacterAt(std::string_view text, std::size_t at) {
  constexpr std::string_view Hex = "0123456789ABCDEF";
  const auto lead = static_cast<unsigned char>(text[at]);
  const auto hex = [&](std::string prefix) {
    return std::move(prefix) + Hex[lead >> 4U] + Hex[lead & 0xFU];
  };
  if (lead < 0x20U || lead == 0x7FU) {
    return hex("U+00");
  }
  std::size_t length = 1;
  if (lead >= 0x80U) {
    if (lead < 0xC2U || lead > 0xF4U) {
      return hex("the byte 0x");  // a continuation byte, or one that UTF-8 never uses
    }
    length = lead >= 0xF0U ? 4 : lead >= 0xE0U ? 3 : 2;
  }
  std::size_t end = at + 1;
  while (end < text.size() && end < at + length &&
         (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
    ++end;
  }
  if (end - at != length) {
    return hex("the byte 0x");  // a character cut short
  }
  return "\u201c" + std::string{text.substr(at, length)} + "\u201d";
}

DecodeFailure Failure(std::string message) {
  return DecodeFailure{std::move(message)};
}

/// Reads the lines of one side from the number, in the layout of catalogue version 0, which is
/// the catalogue this release holds. Each division takes a line's pick and mark together with the
/// entry of the line after it, whose radices are all known once the line's entry is.
void ReadSide(BigNumber& number, const GameCatalogue& catalogue, Side side,
              std::vector<Line>& lines) {
  const std::uint32_t count = number.DivideBy(MostLines + 1);
  if (count == 0) {
    return;
  }
  std::array<std::size_t, TierCount> rows{};
  for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
    rows[static_cast<std::size_t>(tier - EasyTier)] = catalogue.RowSize(side, tier);
  }
  const std::uint32_t entries = EntryRadix(catalogue, side);
  lines.reserve(count);
  std::uint32_t entry = number.DivideBy(entries);
  for (std::uint32_t i = 0; i < count; ++i) {
    Line line;
    std::size_t row = 0;
    while (row + 1 < rows.size() && entry >= rows[row]) {
      entry -= static_cast<std::uint32_t>(rows[row]);
      ++row;
    }
    line.tier = static_cast<std::int32_t>(row) + EasyTier;
    line.index = static_cast<std::int32_t>(entry);
    const std::int32_t picks = catalogue.PickCount(side, line.tier, entry);
    const std::uint32_t pickRadix = picks > 0 ? static_cast<std::uint32_t>(picks) : 1U;
    const std::uint32_t nextRadix = i + 1 < count ? entries : 1U;
    std::uint32_t fields = number.DivideBy(pickRadix * MarkRadix * nextRadix);
    if (picks > 0) {
      line.pick = static_cast<std::int32_t>(fields % pickRadix);
    }
    fields /= pickRadix;
    line.marked = fields % MarkRadix == 1;
    entry = fields / MarkRadix;
    lines.push_back(line);
  }
}

/// Adds the lines of both sides, each with its entry, pick and mark.
void AddSides(Fields& fields, const ChallengeSet& set, const GameCatalogue& catalogue) {
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const std::vector<Line>& lines = set.Of(side);
    fields.Add(static_cast<std::uint32_t>(lines.size()), MostLines + 1);
    const std::uint32_t entries = EntryRadix(catalogue, side);
    for (const Line& line : lines) {
      fields.Add(EntryField(catalogue, side, line), entries);
      const std::int32_t picks =
          catalogue.PickCount(side, line.tier, static_cast<std::size_t>(line.index));
      if (picks > 0) {
        fields.Add(static_cast<std::uint32_t>(line.pick), static_cast<std::uint32_t>(picks));
      }
      fields.Add(line.marked ? 1U : 0U, MarkRadix);
    }
  }
}

/// The number of the fields times the check prime in symbols, highest first, hyphen-grouped;
/// empty when it does not fit.
std::string Written(const Fields& fields) {
  BigNumber number;
  if (!fields.Pack(number) || !number.MultiplyAdd(CheckPrime, 0)) {
    return {};
  }
  const std::size_t count =
      std::max<std::size_t>((number.BitLength() + SymbolBits - 1) / SymbolBits, 1);
  if (count > MostSymbols) {
    return {};
  }
  std::string code;
  code.reserve(count + count / GroupLength);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0 && i % GroupLength == 0) {
      code += '-';
    }
    code += Alphabet[number.Bits(SymbolBits * (count - 1 - i), SymbolBits)];  // highest first
  }
  return code;
}

/// Reads the symbols of `code` from `from` on into `number` and takes the check off; `before` is
/// the count of characters ahead of `from`, so that messages count from the start of the text.
std::optional<DecodeFailure> ReadNumber(std::string_view code, std::size_t from, std::size_t before,
                                        BigNumber& number) {
  std::array<std::uint32_t, MostSymbols> symbols{};
  std::size_t count = 0;
  std::size_t position = before;  // in characters, from 1, for messages
  for (std::size_t at = from; at < code.size(); ++at) {
    const char c = code[at];
    // Each byte read here is a character of its own: no byte past ASCII is a symbol or a
    // separator, so the first one met, a stray continuation byte too, ends the reading.
    ++position;
    if (IsSeparator(c)) {
      continue;
    }
    const std::uint8_t value = SymbolValues[static_cast<unsigned char>(c)];
    if (value == NotASymbol) {
      return Failure(CharacterAt(code, at) + " at position " + std::to_string(position) +
                     " is not a character of share codes (digits and letters but U)");
    }
    if (count == MostSymbols) {
      return Failure("the code is too long: no share code has more than " +
                     std::to_string(MostSymbols) + " characters");
    }
    symbols[count++] = static_cast<std::uint32_t>(value);
  }
  if (count == 0) {
    return Failure(before == 0 ? "the share code is empty"
                               : "the share code has nothing after the pack id");
  }
  if (count > 1 && symbols[0] == 0) {
    return Failure("the code starts with 0, which no share code does");
  }
  for (std::size_t i = 0; i < count; ++i) {
    number.OrBits(SymbolBits * (count - 1 - i), symbols[i]);
  }
  if (number.DivideBy(CheckPrime) != 0) {
    return Failure("the check does not match: a character is wrong, or two are swapped");
  }
  return std::nullopt;
}

/// The format field; a failure for one this release does not read.
std::variant<std::uint32_t, DecodeFailure> ReadFormat(BigNumber& number) {
  const std::uint32_t format = number.DivideBy(FormatRadix);
  if (format > static_cast<std::uint32_t>(ShareFormatOneOfAKind)) {
    return Failure("the code was made by a newer version of this program (share format " +
                   std::to_string(format) + ")");
  }
  return format;
}

/// The lines of a set read, nothing after them, and the replay: the set, or what is wrong.
std::variant<ChallengeSet, DecodeFailure> ReadSet(BigNumber& number, ChallengeSet set,
                                                  const GameCatalogue& catalogue) {
  if (!catalogue.DrawsNothing()) {
    ReadSide(number, catalogue, Side::HaveTo, set.haveTo);
    ReadSide(number, catalogue, Side::MustNot, set.mustNot);
  }
  if (!number.IsZero()) {
    return Failure("the code holds more than a set: data follows its last line");
  }
  // Every line read is in the catalogue, so only the replay is left to judge.
  if (std::optional<Clash> clash = detail::ReplayClash(set, catalogue)) {
    return Failure("the set is not valid: " + clash->reason);
  }
  return set;
}

/// The pack id of a pack code, the text before its separator without the spaces around it.
std::string_view PackIdOf(std::string_view code, std::size_t separator) {
  std::string_view id = code.substr(0, separator);
  while (!id.empty() && IsSeparator(id.front()) && id.front() != '-') {
    id.remove_prefix(1);
  }
  while (!id.empty() && IsSeparator(id.back()) && id.back() != '-') {
    id.remove_suffix(1);
  }
  return id;
}

/// The number of characters of a text, for positions in messages.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
  }));
}

/// Why the pack id `id`, a part of `code`, is none; empty for a pack id.
std::optional<DecodeFailure> PackIdFailure(std::string_view code, std::string_view id) {
  if (IsPackId(id)) {
    return std::nullopt;
  }
  if (id.empty()) {
    return Failure("the code has no pack id before the colon");
  }
  const std::size_t start = static_cast<std::size_t>(id.data() - code.data());
  for (std::size_t at = 0; at < id.size(); ++at) {
    const char c = id[at];
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && (at == 0 || (c != '.' && c != '_' && c != '-'))) {
      return Failure(CharacterAt(code, start + at) + " at position " +
                     std::to_string(CharacterCount(code.substr(0, start + at)) + 1) +
                     " cannot stand in a pack id (letters, digits, \u201c.\u201d, \u201c_\u201d "
                     "and \u201c-\u201d, a letter or digit first)");
    }
  }
  return Failure("the pack id before the colon is longer than " +
                 std::to_string(packs::PackLimits{}.longestName) + " characters");
}

/// The header of a pack code: its format, level field and the pack's digest.
struct PackHeader {
  std::uint32_t format = 0;
  std::uint64_t digest = 0;
  std::uint32_t level = 0;
};

/// Reads a pack code up to its level: the id checked, the number read, the header taken off.
std::variant<PackHeader, DecodeFailure> ReadPackHeader(std::string_view code, std::size_t separator,
                                                       BigNumber& number) {
  const std::string_view id = PackIdOf(code, separator);
  if (std::optional<DecodeFailure> failure = PackIdFailure(code, id)) {
    return std::move(*failure);
  }
  if (auto failure =
          ReadNumber(code, separator + 1, CharacterCount(code.substr(0, separator + 1)), number)) {
    return std::move(*failure);
  }
  PackHeader header;
  auto format = ReadFormat(number);
  if (auto* failure = std::get_if<DecodeFailure>(&format)) {
    return std::move(*failure);
  }
  header.format = std::get<std::uint32_t>(format);
  for (std::size_t i = 0; i < DigestFields; ++i) {
    header.digest |= std::uint64_t{number.DivideBy(DigestFieldRadix)} << (DigestFieldBits * i);
  }
  header.level = number.DivideBy(LevelRadix);
  return header;
}

std::string Quoted(std::string_view text) {
  return "\u201c" + std::string{text} + "\u201d";
}

}  // namespace

bool IsPackId(std::string_view id) noexcept {
  const auto alphanumeric = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  return !id.empty() && id.size() <= packs::PackLimits{}.longestName && alphanumeric(id.front()) &&
         std::all_of(id.begin(), id.end(),
                     [&](char c) { return alphanumeric(c) || c == '.' || c == '_' || c == '-'; });
}

std::string EncodeShareCode(const ChallengeSet& set) {
  if (set.pack.has_value()) {
    return {};  // a pack game's code needs its pack
  }
  return EncodeShareCode(set, GameCatalogue{set.game});
}

std::string EncodeShareCode(const ChallengeSet& set, const GameCatalogue& catalogue) {
  if (!Encodable(set, catalogue)) {
    return {};
  }
  Fields fields;
  fields.Add(set.oneOfAKind ? ShareFormatOneOfAKind : ShareFormatVersion, FormatRadix);
  const std::uint32_t level =
      set.level == OtherLevel ? OtherLevelField : static_cast<std::uint32_t>(set.level);
  if (!catalogue.IsPack()) {
    fields.Add(CatalogueVersion, CatalogueRadix);
    fields.Add(static_cast<std::uint32_t>(set.game), GameRadix);
    fields.Add(level, LevelRadix);
    if (!catalogue.DrawsNothing()) {
      AddSides(fields, set, catalogue);
    }
    return Written(fields);
  }
  const PackGameRef& ref = *catalogue.Ref();
  for (std::size_t i = 0; i < DigestFields; ++i) {
    fields.Add(static_cast<std::uint32_t>(ref.digest >> (DigestFieldBits * i)) & 0xFFFFU,
               DigestFieldRadix);
  }
  fields.Add(level, LevelRadix);
  fields.Add(ref.game, catalogue.PackGames());
  if (!catalogue.DrawsNothing()) {
    AddSides(fields, set, catalogue);
  }
  std::string number = Written(fields);
  return number.empty() ? number : ref.pack + PackSeparator + number;
}

std::variant<ChallengeSet, DecodeFailure> DecodeShareCode(std::string_view code) {
  return DecodeShareCode(code, PackLookup{});
}

std::variant<ChallengeSet, DecodeFailure> DecodeShareCode(std::string_view code,
                                                          const PackLookup& lookup) {
  return DecodeShareCode(code, KnownPackLookup{[&lookup](std::string_view id) -> KnownPack {
                           const packs::Pack* pack = lookup ? lookup(id) : nullptr;
                           return {pack, pack != nullptr ? packs::PackDigest(*pack) : 0};
                         }});
}

std::variant<ChallengeSet, DecodeFailure> DecodeShareCode(std::string_view code,
                                                          const KnownPackLookup& lookup) {
  if (const std::size_t separator = code.find(PackSeparator); separator != std::string_view::npos) {
    BigNumber number;
    auto read = ReadPackHeader(code, separator, number);
    if (auto* failure = std::get_if<DecodeFailure>(&read)) {
      return std::move(*failure);
    }
    const PackHeader& header = std::get<PackHeader>(read);
    const std::string id{PackIdOf(code, separator)};
    const KnownPack known = lookup ? lookup(id) : KnownPack{};
    const packs::Pack* pack = known.pack;
    if (pack == nullptr) {
      std::string message = "the code needs the pack " + Quoted(id) + ", which is not loaded";
      // The symbols after the colon are read in any case, but a pack id may hold capitals of its
      // own ("Farm" and "farm" are two packs), so it is read as written; a code typed in
      // capitals gets told why it did not find its pack.
      if (std::any_of(id.begin(), id.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        message += "; letter case counts in a pack id, unlike in the rest of the code";
      }
      return Failure(message);
    }
    const std::uint64_t digest = known.digest;
    if (digest != header.digest) {
      return Failure("the loaded pack " + Quoted(id) +
                     " is a different version from the one the code was made with");
    }
    const auto games = static_cast<std::uint32_t>(pack->games.size());
    const std::uint32_t game = number.DivideBy(games);
    const GameCatalogue catalogue{*pack, game, digest};
    ChallengeSet set = catalogue.EmptySet(
        header.level == OtherLevelField ? OtherLevel : static_cast<std::int32_t>(header.level));
    set.oneOfAKind = header.format == static_cast<std::uint32_t>(ShareFormatOneOfAKind);
    return ReadSet(number, std::move(set), catalogue);
  }

  BigNumber number;  // 128 symbols of 5 bits fit in 768 bits
  if (auto failure = ReadNumber(code, 0, 0, number)) {
    return std::move(*failure);
  }
  auto format = ReadFormat(number);
  if (auto* failure = std::get_if<DecodeFailure>(&format)) {
    return std::move(*failure);
  }
  // The rest of the header of formats 0 and 1 in one division: catalogue, game, level.
  std::uint32_t header = number.DivideBy(CatalogueRadix * GameRadix * LevelRadix);
  const std::uint32_t catalogue = header % CatalogueRadix;
  if (catalogue > static_cast<std::uint32_t>(CatalogueVersion)) {
    return Failure("the code was made by a newer version of this program (catalogue " +
                   std::to_string(catalogue) + ")");
  }
  header /= CatalogueRadix;

  ChallengeSet set;
  set.oneOfAKind =
      std::get<std::uint32_t>(format) == static_cast<std::uint32_t>(ShareFormatOneOfAKind);
  set.game = static_cast<Bank::Game>(header % GameRadix);
  const std::uint32_t level = header / GameRadix;
  set.level = level == OtherLevelField ? OtherLevel : static_cast<std::int32_t>(level);
  const GameCatalogue game{set.game};
  return ReadSet(number, std::move(set), game);
}

std::optional<PackCodeName> PackOfCode(std::string_view code) {
  const std::size_t separator = code.find(PackSeparator);
  if (separator == std::string_view::npos) {
    return std::nullopt;
  }
  BigNumber number;
  auto read = ReadPackHeader(code, separator, number);
  if (std::holds_alternative<DecodeFailure>(read)) {
    return std::nullopt;
  }
  return PackCodeName{std::string{PackIdOf(code, separator)}, std::get<PackHeader>(read).digest};
}

}  // namespace challenges::sets
