#include "sets/share_code.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "generation/levels.hpp"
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

/// The number of entries of all tiers of one side of a game, which a line's entry field counts
/// through: the easy row first, then medium, hard and insane.
std::uint32_t EntryRadix(Bank::Game game, Side side) noexcept {
  std::size_t count = 0;
  for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
    count += detail::RowOf(game, side, tier).size();
  }
  return static_cast<std::uint32_t>(count);
}

/// A line's entry field: its index counted through the rows of all tiers of its side.
std::uint32_t EntryField(Bank::Game game, Side side, const Line& line) noexcept {
  std::size_t offset = 0;
  for (std::int32_t tier = EasyTier; tier < line.tier; ++tier) {
    offset += detail::RowOf(game, side, tier).size();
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
  /// multiply to less than 2^32 go in with one multiplication.
  [[nodiscard]] BigNumber Pack() const noexcept {
    BigNumber number;
    std::uint64_t radix = 1;
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
      if (radix * radices[i] > 0xFFFFFFFFU) {
        (void)number.MultiplyAdd(static_cast<std::uint32_t>(radix),
                                 static_cast<std::uint32_t>(value));
        radix = 1;
        value = 0;
      }
      radix *= radices[i];
      value = value * radices[i] + values[i];
    }
    (void)number.MultiplyAdd(static_cast<std::uint32_t>(radix), static_cast<std::uint32_t>(value));
    return number;
  }

 private:
  static constexpr std::size_t MostFields = 4 + 2 * (1 + 3 * MostLines);
  std::array<std::uint32_t, MostFields> values{};
  std::array<std::uint32_t, MostFields> radices{};
  std::size_t count = 0;
};

/// True when the set can be written: a game and a level of the layout, every line in the
/// catalogue, and not too many on a side.
bool Encodable(const ChallengeSet& set) noexcept {
  if (!Bank::IsGame(static_cast<std::int32_t>(set.game)) ||
      !(IsLevel(set.level) || set.level == OtherLevel)) {
    return false;
  }
  if (set.game == Bank::Game::Spore) {
    return set.haveTo.empty() && set.mustNot.empty();
  }
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const std::vector<Line>& lines = set.Of(side);
    if (lines.size() > MostLines || !std::all_of(lines.begin(), lines.end(), [&](const Line& line) {
          return InCatalogue(set.game, side, line);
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
void ReadSide(BigNumber& number, Bank::Game game, Side side, std::vector<Line>& lines) {
  const std::uint32_t count = number.DivideBy(MostLines + 1);
  if (count == 0) {
    return;
  }
  std::array<std::span<const catalogue::Entry>, TierCount> rows{};
  for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
    rows[static_cast<std::size_t>(tier - EasyTier)] = detail::RowOf(game, side, tier);
  }
  const std::uint32_t entries = EntryRadix(game, side);
  lines.reserve(count);
  std::uint32_t entry = number.DivideBy(entries);
  for (std::uint32_t i = 0; i < count; ++i) {
    Line line;
    std::size_t row = 0;
    while (row + 1 < rows.size() && entry >= rows[row].size()) {
      entry -= static_cast<std::uint32_t>(rows[row].size());
      ++row;
    }
    line.tier = static_cast<std::int32_t>(row) + EasyTier;
    line.index = static_cast<std::int32_t>(entry);
    const std::int32_t picks = detail::PickCount(rows[row][entry]);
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

}  // namespace

std::string EncodeShareCode(const ChallengeSet& set) {
  if (!Encodable(set)) {
    return {};
  }
  Fields fields;
  fields.Add(set.oneOfAKind ? ShareFormatOneOfAKind : ShareFormatVersion, FormatRadix);
  fields.Add(CatalogueVersion, CatalogueRadix);
  fields.Add(static_cast<std::uint32_t>(set.game), GameRadix);
  fields.Add(set.level == OtherLevel ? OtherLevelField : static_cast<std::uint32_t>(set.level),
             LevelRadix);
  if (set.game != Bank::Game::Spore) {
    for (const Side side : {Side::HaveTo, Side::MustNot}) {
      const std::vector<Line>& lines = set.Of(side);
      fields.Add(static_cast<std::uint32_t>(lines.size()), MostLines + 1);
      const std::uint32_t entries = EntryRadix(set.game, side);
      for (const Line& line : lines) {
        fields.Add(EntryField(set.game, side, line), entries);
        const std::int32_t picks = detail::PickCount(
            detail::RowOf(set.game, side, line.tier)[static_cast<std::size_t>(line.index)]);
        if (picks > 0) {
          fields.Add(static_cast<std::uint32_t>(line.pick), static_cast<std::uint32_t>(picks));
        }
        fields.Add(line.marked ? 1U : 0U, MarkRadix);
      }
    }
  }

  BigNumber number = fields.Pack();
  (void)number.MultiplyAdd(CheckPrime, 0);
  const std::size_t count =
      std::max<std::size_t>((number.BitLength() + SymbolBits - 1) / SymbolBits, 1);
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

std::variant<ChallengeSet, DecodeFailure> DecodeShareCode(std::string_view code) {
  std::array<std::uint32_t, MostSymbols> symbols{};
  std::size_t count = 0;
  std::size_t position = 0;  // in characters, from 1, for messages
  for (std::size_t at = 0; at < code.size(); ++at) {
    const char c = code[at];
    if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {
      ++position;  // a UTF-8 continuation byte belongs to the character before it
    }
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
    return Failure("the share code is empty");
  }
  if (count > 1 && symbols[0] == 0) {
    return Failure("the code starts with 0, which no share code does");
  }

  BigNumber number;  // 128 symbols of 5 bits fit in 768 bits
  for (std::size_t i = 0; i < count; ++i) {
    number.OrBits(SymbolBits * (count - 1 - i), symbols[i]);
  }
  if (number.DivideBy(CheckPrime) != 0) {
    return Failure("the check does not match: a character is wrong, or two are swapped");
  }
  const std::uint32_t format = number.DivideBy(FormatRadix);
  if (format > static_cast<std::uint32_t>(ShareFormatOneOfAKind)) {
    return Failure("the code was made by a newer version of this program (share format " +
                   std::to_string(format) + ")");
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
  set.oneOfAKind = format == static_cast<std::uint32_t>(ShareFormatOneOfAKind);
  set.game = static_cast<Bank::Game>(header % GameRadix);
  const std::uint32_t level = header / GameRadix;
  set.level = level == OtherLevelField ? OtherLevel : static_cast<std::int32_t>(level);
  if (set.game != Bank::Game::Spore) {
    ReadSide(number, set.game, Side::HaveTo, set.haveTo);
    ReadSide(number, set.game, Side::MustNot, set.mustNot);
  }
  if (!number.IsZero()) {
    return Failure("the code holds more than a set: data follows its last line");
  }
  // Every line read is in the catalogue, so only the replay is left to judge.
  if (std::optional<Clash> clash = detail::ReplayClash(set)) {
    return Failure("the set is not valid: " + clash->reason);
  }
  return set;
}

}  // namespace challenges::sets
