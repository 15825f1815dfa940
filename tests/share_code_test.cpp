#include "sets/share_code.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "catalogue/catalogue_data.hpp"
#include "packs/pack.hpp"
#include "packs/pack_writer.hpp"
#include "platform/fnv1a.hpp"
#include "sets/big_number.hpp"
#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"

namespace challenges::sets {
namespace {

using Game = Bank::Game;

constexpr std::string_view Symbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::string_view CheckFailed =
    "the check does not match: a character is wrong, or two are swapped";

/// A code written straight from its fields as docs/share-code.md lays them out, each a value and
/// its radix, the first the lowest digit: a second, plain writer to hold the encoder against.
std::string Written(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& fields) {
  BigNumber number;
  for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
    EXPECT_LT(field->first, field->second);
    EXPECT_TRUE(number.MultiplyAdd(field->second, field->first));
  }
  EXPECT_TRUE(number.MultiplyAdd(1021, 0));
  std::string symbols;
  do {
    symbols.insert(symbols.begin(), Symbols[number.DivideBy(32)]);
  } while (!number.IsZero());
  std::string code;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    code += i > 0 && i % 4 == 0 ? "-" : "";
    code += symbols[i];
  }
  return code;
}

std::string Opened(std::string_view code) {
  const auto result = DecodeShareCode(code);
  if (const auto* failure = std::get_if<DecodeFailure>(&result)) {
    return failure->message;
  }
  return "opened as " + EncodeShareCode(std::get<ChallengeSet>(result));
}

/// Codes of this release with the sets they hold. A later release must open every one as exactly
/// this set with these texts; a change to the catalogue, the layout or the check that breaks one
/// needs a new version instead (docs/share-code.md).
struct Pinned {
  std::string code;
  ChallengeSet set;
  std::string_view haveToText;
  std::string_view mustNotText;
};

const std::vector<Pinned>& PinnedCodes() {
  static const std::vector<Pinned> pinned{
      {"QXS5-ZYEW-47YQ-2SGH-Y880",
       {Game::TheSims3,
        7,
        {{1, 1, 4, true},
         {3, 9, -1, false},
         {2, 2, -1, true},
         {3, 0, -1, false},
         {3, 10, -1, true},
         {2, 6, -1, false},
         {1, 5, -1, true}},
        {{4, 3, -1, false}, {1, 5, -1, false}, {3, 6, -1, true}}},
       "HAVE TO:\nAchieve level 6 in Guitar\nTry every job\nHave sex with 10 people\nDonate 5000 "
       "simoleons\nWrite 15 books\nHave 10 friends\nBuy 2 houses",
       "MUST NOT:\nRead books\nMarry anyone\nGo to work"},
      {"KR4H-37Y4-4JW9-M10",
       {Game::ProjectZomboid,
        3,
        {{1, 6, -1, true}, {1, 1, -1, false}},
        {{4, 7, -1, false},
         {1, 0, -1, true},
         {1, 4, -1, false},
         {2, 3, -1, false},
         {1, 2, -1, true}}},
       "HAVE TO:\nEat 10 different foods\nKill 5 zombies",
       "MUST NOT:\nPlay not on Apocalypse playstyle\nRead books (including magazines)\nChoose a "
       "job\nWear clothes\nHave positive treats"},
      {"2CNE-K34Q-0",
       {Game::CrusaderKings2, 0, {{1, 4, -1, true}}, {{3, 6, -1, false}}},
       "HAVE TO:\nArrange marriage between your child and a count",
       "MUST NOT:\nChoose character yourself"},
      {"5MPY-7G71-H0",
       {Game::ProjectZomboid, 2, {{1, 5, 37, true}, {4, 3, 0, false}}, {{1, 0, -1, false}}},
       "HAVE TO:\nCollect 10 Weapons\nUpgrade Fitness 7 times",
       "MUST NOT:\nRead books (including magazines)"},
      {"RXN0",
       {Game::Spore, 3, {}, {}},
       "Please, choose another game",
       "Challenges in this one aren't ready yet"},
      {"0", {Game::TheSims3, 0, {}, {}}, "HAVE TO:", "MUST NOT:"},
      // The fourth set, dealt with one of a kind on: share format 1.
      {"5MPY-7G72-GX",
       {Game::ProjectZomboid, 2, {{1, 5, 37, true}, {4, 3, 0, false}}, {{1, 0, -1, false}}, true},
       "HAVE TO:\nCollect 10 Weapons\nUpgrade Fitness 7 times",
       "MUST NOT:\nRead books (including magazines)"},
  };
  return pinned;
}

TEST(ShareCodeTest, PinnedCodesOpenAsTheirSetsAndAreWrittenBackTheSame) {
  for (const Pinned& pinned : PinnedCodes()) {
    SCOPED_TRACE(pinned.code);
    EXPECT_EQ(EncodeShareCode(pinned.set), pinned.code);
    const auto opened = DecodeShareCode(pinned.code);
    ASSERT_TRUE(std::holds_alternative<ChallengeSet>(opened)) << Opened(pinned.code);
    const auto& set = std::get<ChallengeSet>(opened);
    EXPECT_EQ(set, pinned.set);
    EXPECT_EQ(HaveToText(set), pinned.haveToText);
    EXPECT_EQ(MustNotText(set), pinned.mustNotText);
  }
}

TEST(ShareCodeTest, LayoutIsTheDocumentedOne) {
  // The fourth pinned code, field by field: format 0, catalogue 0, ProjectZomboid (5), level 2;
  // two have-to lines: "Collect 10 " + itemsPZ 37 (easy entry 5 of 29, pick 37 of 38), done, and
  // "Upgrade " + skillsPZ 0 + " 7 times" (insane entry 3, counted 7 + 7 + 7 + 3 = 24 of 29, pick 0
  // of 26), not done; one must-not line, entry 0 of 49, kept. With one of a kind on, the same
  // fields in format 1.
  for (const auto& [format, pinned] : {std::pair{0U, 3U}, std::pair{1U, 6U}}) {
    EXPECT_EQ(Written({{format, 4},
                       {0, 8},
                       {5, 8},
                       {2, 9},  //
                       {2, 25},
                       {5, 29},
                       {37, 38},
                       {1, 2},
                       {24, 29},
                       {0, 26},
                       {0, 2},
                       {1, 25},
                       {0, 49},
                       {0, 2}}),
              PinnedCodes()[pinned].code);
  }
}

TEST(ShareCodeTest, ReadsAnyCaseSpacingAndCrockfordsLookAlikes) {
  const std::string canonical{PinnedCodes()[0].code};  // QXS5-ZYEW-47YQ-2SGH-Y880
  for (const std::string_view typed :
       {"qxs5zyew47yq2sghy880", "QXS5 ZYEW 47YQ 2SGH Y880", " qXs-5zYe-w47y-q2sg-hY88-0 ",
        "QXS5-ZYEW-47YQ-2SGH-Y88O", "QXS5-ZYEW-47YQ-2SGH-Y88o", "QXS5\tZYEW\n47YQ\r\n2SGH--Y880"}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(Opened(typed), "opened as " + canonical);
  }
  // I and L read as 1.
  const std::string withOne{PinnedCodes()[1].code};  // KR4H-37Y4-4JW9-M10
  EXPECT_EQ(Opened("KR4H-37Y4-4JW9-MI0"), "opened as " + withOne);
  EXPECT_EQ(Opened("kr4h-37y4-4jw9-ml0"), "opened as " + withOne);
}

TEST(ShareCodeTest, ReadsEveryCharacterAsTheAlphabetSays) {
  // A code that passes the check and holds every symbol, a 1 first: each symbol in turn, then two
  // that make it a multiple of 1021. Every symbol changed to another value fails the check, so a
  // spelling read as any other value than its own cannot give what the code gives.
  std::string code = std::string{"1"} + std::string{Symbols};
  std::uint32_t remainder = 0;
  for (const char symbol : code) {
    remainder = (remainder * 32 + static_cast<std::uint32_t>(Symbols.find(symbol))) % 1021;
  }
  const std::uint32_t check = (1021 - remainder * 1024 % 1021) % 1021;
  code += Symbols[check / 32];
  code += Symbols[check % 32];
  const std::string opened = Opened(code);
  ASSERT_NE(opened, CheckFailed);
  ASSERT_EQ(opened.find("not a character"), std::string::npos) << opened;

  // docs/share-code.md: letters in either case; I, i, L and l as 1; O and o as 0.
  const auto spellings = [](char symbol) {
    std::string all{symbol};
    if (symbol >= 'A' && symbol <= 'Z') {
      all += static_cast<char>(symbol - 'A' + 'a');
    }
    all += symbol == '1' ? "IiLl" : symbol == '0' ? "Oo" : "";
    return all;
  };
  std::string accepted = "- \t\r\n";
  for (std::size_t at = 0; at < code.size(); ++at) {
    for (const char spelling : spellings(code[at])) {
      std::string typed = code;
      typed[at] = spelling;
      EXPECT_EQ(Opened(typed), opened) << typed;
      accepted += spelling;
    }
  }
  // Every other byte is refused where it stands, U and u among them, and a byte that starts no
  // UTF-8 character counts as one character. A colon is no symbol either: it ends a pack id.
  accepted += ':';
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    if (accepted.find(c) != std::string::npos) {
      continue;
    }
    const std::string message = Opened(code.substr(0, 3) + c + code.substr(3));
    EXPECT_NE(message.find(" at position 4 is not a character of share codes"), std::string::npos)
        << "byte " << byte << ": " << message;
  }
}

TEST(ShareCodeTest, RefusesWhatIsNotACodeWithOneLineSayingWhy) {
  const std::string valid{PinnedCodes()[0].code};
  const ChallengeSet clashing{Game::CrusaderKings2, 1, {{1, 5, -1, false}}, {{3, 4, -1, false}}};
  struct Case {
    std::string code;
    std::string_view message;
  };
  const std::vector<Case> cases{
      {"", "the share code is empty"},
      {" - -\t", "the share code is empty"},
      {"QXS5-ZYEW-47YQ-2SGH-Y88U",
       "\u201cU\u201d at position 24 is not a character of share codes (digits and letters but U)"},
      {"QXS5#ZYEW",
       "\u201c#\u201d at position 5 is not a character of share codes (digits and letters but U)"},
      {"QX\u00e9S5",
       "\u201c\u00e9\u201d at position 3 is not a character of share codes (digits and letters "
       "but U)"},
      {"QXS5\u2013ZYEW",
       "\u201c\u2013\u201d at position 5 is not a character of share codes (digits and letters "
       "but U)"},
      {"QXS5\x01",
       "U+0001 at position 5 is not a character of share codes (digits and letters but U)"},
      {"QXS5\xff",
       "the byte 0xFF at position 5 is not a character of share codes (digits and letters but U)"},
      {"QX\xc3",
       "the byte 0xC3 at position 3 is not a character of share codes (digits and letters but U)"},
      {"QXS5-ZYEW-47YQ-2SGH-Y881", CheckFailed},
      {"QXS5-ZYEW-47YQ-2SGH-Y80", CheckFailed},
      {"0" + valid, "the code starts with 0, which no share code does"},
      {std::string(128, '1'), CheckFailed},  // the longest code read, and one symbol more
      {std::string(129, '1'), "the code is too long: no share code has more than 128 characters"},
      {Written({{2, 4}}), "the code was made by a newer version of this program (share format 2)"},
      {Written({{3, 4}, {7, 8}, {0, 8}}),
       "the code was made by a newer version of this program (share format 3)"},
      {Written({{0, 4}, {1, 8}}),
       "the code was made by a newer version of this program (catalogue 1)"},
      {Written({{0, 4}, {0, 8}, {1, 8}, {3, 9}, {1, 25}}),
       "the code holds more than a set: data follows its last line"},
      {Written({{0, 4}, {0, 8}, {3, 8}, {1, 9}, {0, 25}, {0, 25}, {1, 2}}),
       "the code holds more than a set: data follows its last line"},
      {EncodeShareCode(clashing),
       "the set is not valid: must-not line 1 \u201cHave sons\u201d is ruled out by have-to line 1 "
       "\u201cHave 2 sons\u201d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Opened(c.code), c.message);
  }
}

TEST(ShareCodeTest, EverySingleChangedSymbolAndEveryNeighbourSwapFailsTheCheck) {
  for (const Pinned& pinned : PinnedCodes()) {
    std::string symbols{pinned.code};
    symbols.erase(std::remove(symbols.begin(), symbols.end(), '-'), symbols.end());
    SCOPED_TRACE(symbols);
    for (std::size_t at = 0; at < symbols.size(); ++at) {
      for (const char other : Symbols) {
        if (other == symbols[at]) {
          continue;
        }
        std::string changed = symbols;
        changed[at] = other;
        const std::string message = Opened(changed);
        if (at == 0 && other == '0') {
          EXPECT_EQ(message, "the code starts with 0, which no share code does") << changed;
        } else {
          EXPECT_EQ(message, CheckFailed) << changed;
        }
      }
      if (at + 1 < symbols.size() && symbols[at] != symbols[at + 1]) {
        std::string swapped = symbols;
        std::swap(swapped[at], swapped[at + 1]);
        const std::string message = Opened(swapped);
        if (swapped[0] == '0') {
          EXPECT_EQ(message, "the code starts with 0, which no share code does") << swapped;
        } else {
          EXPECT_EQ(message, CheckFailed) << swapped;
        }
      }
    }
  }
}

TEST(ShareCodeTest, WritesNothingForASetNoCodeCanHold) {
  const std::vector<ChallengeSet> sets{
      {Game::TheSims3, 1, {{1, 11, -1, false}}, {}},  // past the end of its row
      {Game::TheSims3, 1, {{5, 0, -1, false}}, {}},   // no fifth tier
      {Game::TheSims3, 1, {{1, 1, -1, false}}, {}},   // a fill-in without its pick
      {Game::TheSims3, 1, {{1, 1, 10, false}}, {}},   // a pick past its option set
      {Game::TheSims3, 1, {{1, 0, 0, false}}, {}},    // a pick for a fixed text
      {Game::Spore, 1, {{1, 0, -1, false}}, {}},      // Spore has no lines
      {Game::TheSims2, 7, std::vector<Line>(25, {1, 0, -1, false}), {}},
      {static_cast<Game>(8), 1, {}, {}},
      {Game::TheSims3, 8, {}, {}},  // a level outside 0 to 7 is OtherLevel
      {Game::TheSims3, -2, {}, {}},
  };
  for (const ChallengeSet& set : sets) {
    EXPECT_EQ(EncodeShareCode(set), "");
  }
}

/// The fields of a set as docs/share-code.md lays them out, read through its catalogue: the header
/// of a built-in or of a pack game, then each side's count and its lines, each with its entry
/// counted through the side's rows, its pick when the entry has a fill-in, and its mark.
std::vector<std::pair<std::uint32_t, std::uint32_t>> FieldsOf(const ChallengeSet& set,
                                                              const GameCatalogue& catalogue) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> fields{{set.oneOfAKind ? 1U : 0U, 4}};
  const std::uint32_t level = set.level == OtherLevel ? 8U : static_cast<std::uint32_t>(set.level);
  if (catalogue.IsPack()) {
    for (unsigned i = 0; i < 4; ++i) {
      fields.emplace_back(static_cast<std::uint32_t>(catalogue.Ref()->digest >> (16 * i)) & 0xFFFFU,
                          1U << 16U);
    }
    fields.emplace_back(level, 9);
    fields.emplace_back(catalogue.Ref()->game, catalogue.PackGames());
  } else {
    fields.insert(fields.end(), {{0, 8}, {static_cast<std::uint32_t>(set.game), 8}, {level, 9}});
  }
  if (catalogue.DrawsNothing()) {
    return fields;
  }
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    std::array<std::uint32_t, 5> offsets{};  // the first entry field of each tier, then the count
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      offsets[static_cast<std::size_t>(tier)] =
          offsets[static_cast<std::size_t>(tier - 1)] +
          static_cast<std::uint32_t>(catalogue.RowSize(side, tier));
    }
    fields.emplace_back(static_cast<std::uint32_t>(set.Of(side).size()), 25);
    for (const Line& line : set.Of(side)) {
      fields.emplace_back(
          offsets[static_cast<std::size_t>(line.tier - 1)] + static_cast<std::uint32_t>(line.index),
          offsets[4]);
      const std::int32_t picks =
          catalogue.PickCount(side, line.tier, static_cast<std::size_t>(line.index));
      if (picks > 0) {
        fields.emplace_back(static_cast<std::uint32_t>(line.pick),
                            static_cast<std::uint32_t>(picks));
      }
      fields.emplace_back(line.marked ? 1U : 0U, 2);
    }
  }
  return fields;
}

/// A set of the catalogue's game with random lines: any entries, picks and marks, up to 24 lines a
/// side and often the most, so that codes of every length up to the longest are written.
ChallengeSet RandomSet(const GameCatalogue& catalogue, std::mt19937& random) {
  const auto below = [&](std::uint32_t count) {
    return static_cast<std::uint32_t>(random() % count);
  };
  ChallengeSet set =
      catalogue.EmptySet(static_cast<std::int32_t>(below(9)) - 1);  // -1 is OtherLevel
  set.oneOfAKind = below(2) == 1;
  if (catalogue.DrawsNothing()) {
    return set;
  }
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const std::uint32_t count = below(4) == 0 ? 24 : below(25);
    for (std::uint32_t i = 0; i < count; ++i) {
      Line line;
      do {
        line.tier = static_cast<std::int32_t>(below(4)) + EasyTier;
      } while (catalogue.RowSize(side, line.tier) == 0);
      line.index = static_cast<std::int32_t>(
          below(static_cast<std::uint32_t>(catalogue.RowSize(side, line.tier))));
      const std::int32_t picks =
          catalogue.PickCount(side, line.tier, static_cast<std::size_t>(line.index));
      line.pick =
          picks > 0 ? static_cast<std::int32_t>(below(static_cast<std::uint32_t>(picks))) : -1;
      line.marked = below(2) == 1;
      set.Of(side).push_back(line);
    }
  }
  return set;
}

TEST(ShareCodeTest, WritesWhatAPlainWriterOfTheLayoutWritesForAnySet) {
  // Random sets of every built-in game and of the same games loaded as a pack, against the plain
  // writer above: codes of one symbol to over a hundred, every length of the last group, marks,
  // picks and both formats.
  std::mt19937 random{2026};
  std::size_t longest = 0;
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    const GameCatalogue catalogue{static_cast<Game>(code)};
    for (int i = 0; i < 200; ++i) {
      const ChallengeSet set = RandomSet(catalogue, random);
      const std::string expected = Written(FieldsOf(set, catalogue));
      ASSERT_EQ(EncodeShareCode(set), expected) << "game " << code << ", set " << i;
      ASSERT_EQ(EncodeShareCode(set, catalogue), expected) << "game " << code << ", set " << i;
      longest = std::max(longest, expected.size());
    }
  }
  EXPECT_GT(longest, 100U) << "the sets reach codes of over 80 symbols";
  const packs::Pack pack = packs::BuiltInPack();
  for (std::size_t game = 0; game < pack.games.size(); ++game) {
    const GameCatalogue catalogue = GameCatalogue::OfPack(pack, game);
    for (int i = 0; i < 25; ++i) {
      const ChallengeSet set = RandomSet(catalogue, random);
      ASSERT_EQ(EncodeShareCode(set, catalogue), pack.id + ":" + Written(FieldsOf(set, catalogue)))
          << pack.games[game].id << ", set " << i;
    }
  }
}

/// The bits of a line's fields: its entry among all of its side's, its pick, its mark.
double LineBits(Game game, Side side, const catalogue::Entry& entry) {
  std::size_t entries = 0;
  for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
    entries += catalogue::Row(game, side, tier).size();
  }
  const double pick = entry.HasFillIn() ? std::log2(catalogue::Options(entry.set).size()) : 0.0;
  return std::log2(static_cast<double>(entries)) + pick + 1.0;
}

/// The symbols of the longest code a set with lines worth `lineBits` in all can have: the packed
/// number is below the product of the radices, times the check prime.
std::size_t SymbolsFor(double lineBits) {
  const double bits =
      std::log2(4.0 * 8 * 8 * 9) + 2 * std::log2(25.0) + lineBits + std::log2(1021.0);
  return static_cast<std::size_t>(std::ceil(bits / 5.0));
}

TEST(ShareCodeTest, LongestCodesStayWithinTheirBounds) {
  // Any set the generator, a reroll, a deal or the daily set gives holds at most 24 points, each
  // side at most 23, and each entry at most once, with the one pick of the catalogue it was dealt
  // from. The heaviest such lines, found by a knapsack over each game's entries by points, bound
  // its code; the duplicate test and the veto rules only ever leave it shorter.
  constexpr int MostPoints = 24;
  constexpr int MostSidePoints = 23;
  double dealtBits = 0;
  double anyBits = 0;
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    const auto game = static_cast<Game>(code);
    if (game == Game::Spore) {
      continue;
    }
    std::array<std::array<double, MostSidePoints + 1>, 2> best{};
    std::array<double, 2> heaviest{};
    for (const Side side : {Side::HaveTo, Side::MustNot}) {
      auto& sideBest = best[side == Side::HaveTo ? 0 : 1];
      for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
        for (const catalogue::Entry& entry : catalogue::Row(game, side, tier)) {
          const double bits = LineBits(game, side, entry);
          heaviest[side == Side::HaveTo ? 0 : 1] =
              std::max(heaviest[side == Side::HaveTo ? 0 : 1], bits);
          for (int points = MostSidePoints; points >= tier; --points) {
            sideBest[static_cast<std::size_t>(points)] =
                std::max(sideBest[static_cast<std::size_t>(points)],
                         sideBest[static_cast<std::size_t>(points - tier)] + bits);
          }
        }
      }
    }
    for (int haveTo = 0; haveTo <= MostSidePoints; ++haveTo) {
      for (int mustNot = 0; mustNot <= std::min(MostSidePoints, MostPoints - haveTo); ++mustNot) {
        dealtBits = std::max(dealtBits, best[0][static_cast<std::size_t>(haveTo)] +
                                            best[1][static_cast<std::size_t>(mustNot)]);
      }
    }
    // Any code at all: 24 lines on each side, each as heavy as its side allows.
    anyBits = std::max(anyBits, 24 * (heaviest[0] + heaviest[1]));
  }
  std::printf("dealt sets: at most %zu symbols; any code: at most %zu\n", SymbolsFor(dealtBits),
              SymbolsFor(anyBits));
  EXPECT_EQ(SymbolsFor(dealtBits), 45U);  // docs/share-code.md gives these figures
  EXPECT_LE(SymbolsFor(dealtBits), 56U);
  EXPECT_EQ(SymbolsFor(anyBits), 113U);
  EXPECT_LE(SymbolsFor(anyBits), 128U) << "the decoder reads at most 128 symbols";
}

/// A digest of everything catalogue version 0 holds that a code points into: every entry's text,
/// option set and suffix, row by row, and every option set's elements (FNV-1a, 64 bits).
std::uint64_t CatalogueDigest() {
  platform::Fnv1a hash;
  const auto add = [&](std::string_view text) {
    hash += text;
    hash += '\xFF';
  };
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    for (const Side side : {Side::HaveTo, Side::MustNot}) {
      for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
        for (const catalogue::Entry& entry : catalogue::Row(static_cast<Game>(code), side, tier)) {
          add(entry.text);
          add(entry.HasFillIn() ? catalogue::OptionSetName(entry.set) : "");
          add(entry.suffix);
        }
        add("|");
      }
    }
  }
  for (std::int32_t set = 0; set < catalogue::OptionSetCount; ++set) {
    for (const std::string_view option :
         catalogue::Options(static_cast<catalogue::OptionSetId>(set))) {
      add(option);
    }
  }
  return hash.Value();
}

TEST(ShareCodeTest, CatalogueIsStillVersionZero) {
  // Codes name their catalogue version; this one reads version 0 from the catalogue it holds.
  // Changing any text, row or option set changes what every code means: give the changed
  // catalogue a new version and keep version 0 readable (docs/share-code.md), then pin anew.
  EXPECT_EQ(CatalogueVersion, 0);
  EXPECT_EQ(CatalogueDigest(), 5336029748043551459ULL);
}

}  // namespace
}  // namespace challenges::sets
