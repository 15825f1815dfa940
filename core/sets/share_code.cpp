#include "sets/share_code.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>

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

/// The largest value of one limb of the number: a group of fields whose radices multiply to at
/// most this goes in with one multiplication.
constexpr std::uint64_t LimbMax = 0xFFFFFFFFU;
constexpr auto Tiers = static_cast<std::size_t>(TierCount);
constexpr auto FirstTier = static_cast<std::uint32_t>(EasyTier);

/// Where the entry fields of one side lie: the size of each tier's row, the entry field of each
/// row's first entry, and the entries of all four rows, which is the entry field's radix. A line's
/// entry field is its index counted through the rows of its side: easy first, then medium, hard
/// and insane.
struct SideLayout {
  std::array<std::uint32_t, Tiers> rowSizes{};
  std::array<std::uint32_t, Tiers> offsets{};
  std::uint32_t entries = 0;

  /// Sets the rows' sizes and counts the offsets and entries from them.
  constexpr void SetRows(const std::array<std::size_t, Tiers>& sizes) noexcept {
    entries = 0;
    for (std::size_t row = 0; row < Tiers; ++row) {
      rowSizes[row] = static_cast<std::uint32_t>(sizes[row]);
      offsets[row] = entries;
      entries += rowSizes[row];
    }
  }
};

/// The layout of one side of any catalogue, read through its rows.
SideLayout LayoutOf(const GameCatalogue& catalogue, Side side) noexcept {
  std::array<std::size_t, Tiers> sizes{};
  for (std::size_t row = 0; row < Tiers; ++row) {
    sizes[row] = catalogue.RowSize(side, static_cast<std::int32_t>(row) + EasyTier);
  }
  SideLayout layout;
  layout.SetRows(sizes);
  return layout;
}

constexpr std::size_t SideSlot(Side side) noexcept {
  return side == Side::HaveTo ? 0 : 1;
}

/// The built-in games that have lines: every game but Spore, whose rows hold placeholders.
constexpr bool HasLines(std::int32_t game) noexcept {
  return static_cast<Bank::Game>(game) != Bank::Game::Spore;
}

/// How a line of one entry goes into the number, beside its entry field: the radix of its pick
/// field, the size of the entry's option set or 1 for a fixed text (which has no pick field: a
/// radix of 1 adds nothing); what moves the line's pick to the field's value, 1 for a fixed text,
/// whose pick is -1; and what a mark adds to the line, the entries of its side times `picks`.
/// A line's entry, pick and mark together have the radix 2 * `marked`.
struct EntryCode {
  std::uint32_t picks = 1;
  std::uint32_t shift = 1;
  std::uint64_t marked = 0;
};

/// The EntryCode of an entry with `picks` picks (0 for a fixed text) on a side of `entries`.
constexpr EntryCode EntryCodeOf(std::uint32_t picks, std::uint64_t entries) noexcept {
  return picks == 0 ? EntryCode{1, 1, entries} : EntryCode{picks, 0, entries * picks};
}

/// The entries of both sides of every built-in game with lines.
constexpr std::size_t BuiltInEntries = [] {
  std::size_t count = 0;
  for (std::int32_t game = 0; game < Bank::GameCount; ++game) {
    for (const Side side : {Side::HaveTo, Side::MustNot}) {
      for (std::int32_t tier = EasyTier; tier <= InsaneTier && HasLines(game); ++tier) {
        count += catalogue::Row(static_cast<Bank::Game>(game), side, tier).size();
      }
    }
  }
  return count;
}();

/// What a code of a built-in game reads of its catalogue, worked out when the program is built:
/// the layout of each game's sides, and the EntryCode of each entry by its entry field.
struct BuiltInLayouts {
  std::array<std::array<SideLayout, 2>, Bank::GameCount> sides{};
  /// Where the codes of each game's sides start in `codes`.
  std::array<std::array<std::size_t, 2>, Bank::GameCount> first{};
  std::array<EntryCode, BuiltInEntries> codes{};
  /// The largest `marked`: a line's radix is twice it.
  std::uint64_t mostMarked = 0;

  /// The entry codes of one side of a game, by entry field.
  [[nodiscard]] std::span<const EntryCode> CodesOf(std::int32_t game, Side side) const noexcept {
    const auto slot = static_cast<std::size_t>(game);
    return std::span<const EntryCode>{codes}.subspan(first[slot][SideSlot(side)],
                                                     sides[slot][SideSlot(side)].entries);
  }
};

constexpr BuiltInLayouts BuiltIn = [] {
  BuiltInLayouts layouts;
  std::size_t next = 0;
  for (std::int32_t game = 0; game < Bank::GameCount; ++game) {
    const auto slot = static_cast<std::size_t>(game);
    for (const Side side : {Side::HaveTo, Side::MustNot}) {
      std::array<std::size_t, Tiers> sizes{};
      for (std::int32_t tier = EasyTier; tier <= InsaneTier && HasLines(game); ++tier) {
        sizes[static_cast<std::size_t>(tier - EasyTier)] =
            catalogue::Row(static_cast<Bank::Game>(game), side, tier).size();
      }
      SideLayout& layout = layouts.sides[slot][SideSlot(side)];
      layout.SetRows(sizes);
      layouts.first[slot][SideSlot(side)] = next;
      for (std::int32_t tier = EasyTier; tier <= InsaneTier && HasLines(game); ++tier) {
        for (const catalogue::Entry& entry :
             catalogue::Row(static_cast<Bank::Game>(game), side, tier)) {
          const EntryCode code = EntryCodeOf(
              entry.HasFillIn() ? static_cast<std::uint32_t>(catalogue::Options(entry.set).size())
                                : 0,
              layout.entries);
          layouts.mostMarked = std::max(layouts.mostMarked, code.marked);
          layouts.codes[next++] = code;
        }
      }
    }
  }
  return layouts;
}();
static_assert(BuiltIn.mostMarked * MarkRadix <= LimbMax,
              "a line of a built-in game, its entry, pick and mark, fits in one limb");

/// Neighbouring fields whose radices multiply to at most LimbMax, which go into the number in one
/// multiplication: the product of their radices and the value they make, the first added
/// highest.
struct FieldGroup {
  std::uint64_t radix = 1;
  std::uint64_t value = 0;

  /// Adds a field below the others; false, and the group as it was, when it would not fit.
  /// Needs value < radix <= LimbMax.
  [[nodiscard]] bool Add(std::uint64_t fieldValue, std::uint64_t fieldRadix) noexcept {
    const std::uint64_t grown = radix * fieldRadix;
    if (grown > LimbMax) {
      return false;
    }
    radix = grown;
    value = value * fieldRadix + fieldValue;
    return true;
  }
};

/// Packs the fields of a code into its number from the highest field down, as
/// number = number * radix + value for each, a group of fields at a time. How the fields are
/// grouped changes nothing but how many multiplications there are.
class Packer {
 public:
  /// Adds a field below all those added so far; needs value < radix <= LimbMax.
  void Push(std::uint64_t value, std::uint64_t radix) noexcept {
    if (!open.Add(value, radix)) {
      Close(open);
      open = {radix, value};
    }
  }

  /// The group being filled, for a loop that keeps it in a variable of its own, adds to it, closes
  /// it when full and gives it back with Reopen.
  [[nodiscard]] FieldGroup Open() const noexcept { return open; }
  void Reopen(FieldGroup group) noexcept { open = group; }

  /// Multiplies a full group into the number.
  void Close(FieldGroup group) noexcept {
    fits = number.MultiplyAdd(static_cast<std::uint32_t>(group.radix),
                              static_cast<std::uint32_t>(group.value)) &&
           fits;
  }

  /// The packed number of every field added; null when it does not fit in a BigNumber.
  [[nodiscard]] const BigNumber* Finish() noexcept {
    Close(open);
    open = {};
    return fits ? &number : nullptr;
  }

 private:
  BigNumber number;
  FieldGroup open;
  bool fits = true;
};

/// Adds the lines of one side, its last line first, then their count: each line its mark, its
/// pick when its entry has a fill-in, and its entry, as one field of their radices' product when
/// that fits a limb. `codeOf(entry, line)` gives the EntryCode of the entry of a line in its row.
/// False for a side that no code can hold: too many lines, or one outside the catalogue.
/// `LinesFit` says that every line of the side fits in one limb, as those of the built-in games do.
template <bool LinesFit, typename CodeOf>
bool PushSide(Packer& packer, const std::vector<Line>& lines, const SideLayout& layout,
              const CodeOf& codeOf) {
  if (lines.size() > MostLines) {
    return false;
  }
  const std::uint64_t entries = layout.entries;
  FieldGroup group = packer.Open();
  const auto add = [&](std::uint64_t value, std::uint64_t radix) noexcept {
    if (!group.Add(value, radix)) {
      packer.Close(group);
      group = {radix, value};
    }
  };
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    // Unsigned, a tier below the first and a negative index are out of range too.
    const std::uint32_t row = static_cast<std::uint32_t>(line->tier) - FirstTier;
    const auto index = static_cast<std::uint32_t>(line->index);
    if (row >= Tiers || index >= layout.rowSizes[row]) {
      return false;
    }
    const std::uint32_t entry = layout.offsets[row] + index;
    const EntryCode& code = codeOf(entry, *line);
    // The pick of a fixed text, -1, moves to 0, and any other to 1 or more.
    const std::uint32_t pick = static_cast<std::uint32_t>(line->pick) + code.shift;
    if (pick >= code.picks) {
      return false;
    }
    if (const std::uint64_t radix = code.marked * MarkRadix; LinesFit || radix <= LimbMax) {
      add(entry + entries * pick + (line->marked ? code.marked : 0U), radix);
    } else {
      add(line->marked ? 1U : 0U, MarkRadix);
      add(pick, code.picks);
      add(entry, entries);
    }
  }
  add(lines.size(), MostLines + 1);
  packer.Reopen(group);
  return true;
}

/// The level field of a level of the layout, or nothing for one outside it.
std::optional<std::uint32_t> LevelField(std::int32_t level) noexcept {
  if (level == OtherLevel) {
    return OtherLevelField;
  }
  if (!IsLevel(level)) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(level);
}

/// The bits of a group of symbols, which the hyphens of a written code separate.
constexpr unsigned GroupBits = SymbolBits * GroupLength;
/// The bits of two symbols.
constexpr unsigned PairBits = 2 * SymbolBits;
constexpr std::uint32_t SymbolMask = (1U << SymbolBits) - 1U;
constexpr std::uint32_t PairMask = (1U << PairBits) - 1U;

/// The two symbols of every value of PairBits bits, the higher first.
constexpr std::array<std::array<char, 2>, std::size_t{1} << PairBits> SymbolPairs = [] {
  std::array<std::array<char, 2>, std::size_t{1} << PairBits> pairs{};
  for (std::size_t value = 0; value < pairs.size(); ++value) {
    pairs[value] = {Alphabet[value >> SymbolBits], Alphabet[value & SymbolMask]};
  }
  return pairs;
}();

/// The packed number times the check prime, and the count of its symbols: 0 when the number does
/// not fit in a code.
struct Symbols {
  const BigNumber* number = nullptr;
  std::size_t count = 0;

  /// The length of the written code, its hyphens included.
  [[nodiscard]] std::size_t Length() const noexcept {
    return count == 0 ? 0 : count + (count - 1) / GroupLength;
  }
};

/// The symbols of the packed fields times the check prime.
Symbols Finished(Packer& packer) noexcept {
  packer.Push(0, CheckPrime);
  const BigNumber* number = packer.Finish();
  if (number == nullptr) {
    return {};
  }
  const std::size_t count =
      std::max<std::size_t>((number->BitLength() + SymbolBits - 1) / SymbolBits, 1);
  return count > MostSymbols ? Symbols{} : Symbols{number, count};
}

/// Writes the symbols, highest first, into `text`, Length() hyphens, so that four symbols stand
/// between two hyphens. The bits are taken from the lowest end of the number and the symbols
/// written from the end of the text back: first those of the last group, which holds what the
/// groups of four before it leave, one to four symbols, then each group of four before its
/// hyphen.
void WriteSymbols(const Symbols& symbols, std::span<char> text) noexcept {
  if (symbols.count == 0) {
    return;
  }
  std::size_t at = text.size();
  const std::size_t last = (symbols.count - 1) % GroupLength + 1;
  for (std::uint32_t bits = symbols.number->BitsAt(0), i = 0; i < last; ++i, bits >>= SymbolBits) {
    text[--at] = Alphabet[bits & SymbolMask];
  }
  for (std::size_t position = last * SymbolBits; at > 0; position += GroupBits) {
    const std::uint32_t group = symbols.number->BitsAt(position);
    at -= GroupLength + 1;  // over the hyphen
    std::memcpy(&text[at], SymbolPairs[(group >> PairBits) & PairMask].data(), 2);
    std::memcpy(&text[at + 2], SymbolPairs[group & PairMask].data(), 2);
  }
}

/// The code of the symbols, made at its length at once in `code`, which it overwrites; empty for a
/// number that does not fit.
void CodeInto(const Symbols& symbols, std::string& code) {
  code.assign(symbols.Length(), '-');
  WriteSymbols(symbols, code);
}

/// The code of the symbols as CodeInto writes it.
std::string Code(const Symbols& symbols) {
  std::string code;
  CodeInto(symbols, code);
  return code;
}

/// The code of a pack game: the pack id, the separator and the symbols; empty for a number that
/// does not fit.
std::string PackCode(std::string_view pack, const Symbols& symbols) {
  std::string code;
  if (symbols.count == 0) {
    return code;
  }
  code.reserve(pack.size() + 1 + symbols.Length());
  code += pack;
  code += PackSeparator;
  code.append(symbols.Length(), '-');
  WriteSymbols(symbols, std::span<char>{code}.subspan(pack.size() + 1));
  return code;
}

/// Packs a set of a built-in game, without a pack; false for a set no code can hold.
bool PackBuiltIn(const ChallengeSet& set, Packer& packer) {
  const auto game = static_cast<std::int32_t>(set.game);
  const std::optional<std::uint32_t> level = LevelField(set.level);
  if (!Bank::IsGame(game) || !level) {
    return false;
  }
  const auto pushSide = [&](Side side, const std::vector<Line>& lines) {
    const std::span<const EntryCode> codes = BuiltIn.CodesOf(game, side);
    return PushSide<true>(packer, lines,
                          BuiltIn.sides[static_cast<std::size_t>(game)][SideSlot(side)],
                          [codes](std::uint32_t entry, const Line&) noexcept -> const EntryCode& {
                            return codes[entry];
                          });
  };
  if (HasLines(game)) {
    // The must-not side first: it is the higher.
    if (!pushSide(Side::MustNot, set.mustNot) || !pushSide(Side::HaveTo, set.haveTo)) {
      return false;
    }
  } else if (!set.haveTo.empty() || !set.mustNot.empty()) {
    return false;
  }
  // Format, catalogue, game and level, the format lowest, as one field.
  constexpr std::uint32_t HeaderRadix = FormatRadix * CatalogueRadix * GameRadix * LevelRadix;
  const std::uint32_t format = set.oneOfAKind ? ShareFormatOneOfAKind : ShareFormatVersion;
  const std::uint32_t header =
      format +
      FormatRadix * (CatalogueVersion +
                     CatalogueRadix * (static_cast<std::uint32_t>(game) + GameRadix * *level));
  packer.Push(header, HeaderRadix);
  return true;
}

/// Packs a set of a game of a pack; false for a set no code can hold.
bool PackOfPack(const ChallengeSet& set, const GameCatalogue& catalogue, Packer& packer) {
  const std::optional<std::uint32_t> level = LevelField(set.level);
  if (!catalogue.Holds(set) || !level) {
    return false;
  }
  if (!catalogue.DrawsNothing()) {
    for (const Side side : {Side::MustNot, Side::HaveTo}) {
      const SideLayout layout = LayoutOf(catalogue, side);
      if (!PushSide<false>(
              packer, set.Of(side), layout, [&](std::uint32_t, const Line& line) noexcept {
                return EntryCodeOf(static_cast<std::uint32_t>(catalogue.PickCount(
                                       side, line.tier, static_cast<std::size_t>(line.index))),
                                   layout.entries);
              })) {
        return false;
      }
    }
  } else if (!set.haveTo.empty() || !set.mustNot.empty()) {
    return false;
  }
  const PackGameRef& ref = *catalogue.Ref();
  packer.Push(ref.game, catalogue.PackGames());
  packer.Push(*level, LevelRadix);
  for (std::size_t i = DigestFields; i-- > 0;) {
    packer.Push((ref.digest >> (DigestFieldBits * i)) & 0xFFFFU, DigestFieldRadix);
  }
  packer.Push(set.oneOfAKind ? ShareFormatOneOfAKind : ShareFormatVersion, FormatRadix);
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
  const SideLayout layout = LayoutOf(catalogue, side);
  const std::uint32_t entries = layout.entries;
  lines.reserve(count);
  std::uint32_t entry = number.DivideBy(entries);
  for (std::uint32_t i = 0; i < count; ++i) {
    Line line;
    std::size_t row = 0;
    while (row + 1 < Tiers && entry >= layout.rowSizes[row]) {
      entry -= layout.rowSizes[row];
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

/// Reads the symbols of `code` from `from` on into `number` and takes the check off; `before` is
/// the count of characters ahead of `from`, so that messages count from the start of the text.
std::optional<DecodeFailure> ReadNumber(std::string_view code, std::size_t from, std::size_t before,
                                        BigNumber& number) {
  std::array<std::uint8_t, MostSymbols> symbols{};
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
    symbols[count++] = value;
  }
  if (count == 0) {
    return Failure(before == 0 ? "the share code is empty"
                               : "the share code has nothing after the pack id");
  }
  if (count > 1 && symbols[0] == 0) {
    return Failure("the code starts with 0, which no share code does");
  }
  number.SetDigits(std::span<const std::uint8_t>{symbols}.first(count), SymbolBits);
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
  Packer packer;
  // A pack game's code needs its pack.
  return Code(!set.pack.has_value() && PackBuiltIn(set, packer) ? Finished(packer) : Symbols{});
}

void EncodeShareCode(const ChallengeSet& set, std::string& code) {
  Packer packer;
  CodeInto(!set.pack.has_value() && PackBuiltIn(set, packer) ? Finished(packer) : Symbols{}, code);
}

std::string EncodeShareCode(const ChallengeSet& set, const GameCatalogue& catalogue) {
  Packer packer;
  if (catalogue.IsPack()) {
    return PackCode(catalogue.Ref()->pack,
                    PackOfPack(set, catalogue, packer) ? Finished(packer) : Symbols{});
  }
  // A built-in game's code reads the tables above, which hold what its catalogue holds.
  return Code(catalogue.Holds(set) && PackBuiltIn(set, packer) ? Finished(packer) : Symbols{});
}

void EncodeShareCode(const ChallengeSet& set, const GameCatalogue& catalogue, std::string& code) {
  if (catalogue.IsPack()) {
    code = EncodeShareCode(set, catalogue);
    return;
  }
  Packer packer;
  CodeInto(catalogue.Holds(set) && PackBuiltIn(set, packer) ? Finished(packer) : Symbols{}, code);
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
