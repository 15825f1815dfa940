// Sets of pack games: validity, reroll, keep and deal, marks, the daily set and share codes, on a
// small pack; and the built-in games written as a pack give the sets the built-in games give.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "catalogue/bank.hpp"
#include "packs/pack.hpp"
#include "packs/pack_catalogue.hpp"
#include "packs/pack_checker.hpp"
#include "packs/pack_writer.hpp"
#include "platform/fnv1a.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"
#include "sets/challenge_set.hpp"
#include "sets/daily_set.hpp"
#include "sets/deal.hpp"
#include "sets/game_catalogue.hpp"
#include "sets/reroll.hpp"
#include "sets/set_validity.hpp"
#include "sets/share_code.hpp"
#include "support/set_rig.hpp"

namespace challenges::sets {
namespace {

// Runs the set operations on packs parsed from text. Loaded turns the text into a Pack,
// GameCatalogue::OfPack gives a view of one game in it, and sets made by hand or by Daily go with
// that view into the function under test. The pack fixtures are function-local statics that do not
// change after their first use, so tests do not depend on each other's order. Tests that need a
// changed pack or set work on a copy. The last test instead runs two catalogues side by side from
// equal seeds and expects equal lines.
constexpr Side H = Side::HaveTo;
constexpr Side M = Side::MustNot;

/// A pack of two games: one with fill-ins and rules ("fish" refuses a second line about fish,
/// on either side), and one that shows two messages.
constexpr std::string_view FarmPack = R"({
  "format": 1, "id": "farm", "title": "Farm", "version": "1",
  "games": [
    {
      "id": "valley", "title": "Valley",
      "optionSets": {"crops": ["Parsnips", "Melons", "Pumpkins"]},
      "haveTo": [
        ["Catch 10 fish", "Grow {crops}", "Build a coop"],
        ["Catch 50 fish", "Reach the mines"],
        ["Marry", "Build a barn"],
        ["Restore the centre"]
      ],
      "mustNot": [
        ["Use the bus", "Buy seeds"],
        ["Fish", "Sell {crops}"],
        ["Go into the mines"],
        ["Leave the farm"]
      ],
      "rules": [
        {"trigger": "fish", "refuseWhenAll": ["fish"], "record": ["fish"]},
        {"trigger": "Fish", "refuseWhenAll": ["fish"], "record": ["fish"]}
      ]
    },
    {
      "id": "sequel", "title": "Sequel",
      "messages": {"haveTo": "Choose another game", "mustNot": "Still being written"}
    }
  ]
})";

// Uses EXPECT_EQ because a function that returns a value cannot use the ASSERT macros. When the
// text does not load, the failure is recorded and the caller goes on with an empty pack.
packs::Pack Loaded(std::string_view text) {
  packs::PackCheck check = packs::CheckPack(text);
  EXPECT_EQ(check.errors, 0U);
  return check.pack.value_or(packs::Pack{});
}

// Parsed once, on first use. FarmLookup hands out the address of this object, so it has to outlive
// every test.
const packs::Pack& Farm() {
  static const packs::Pack pack = Loaded(FarmPack);
  return pack;
}

/// The farm pack's catalogue with picks drawn from seed 3, built once.
const packs::PackCatalogue& FarmRunning() {
  // Build changes the catalogue, so it runs on a local inside the lambda and only the finished
  // result becomes const. The fixed seed gives the same picks in each run, whichever test asks
  // first.
  static const packs::PackCatalogue catalogue = [] {
    packs::PackCatalogue built{Farm()};
    platform::PortableRandom random(3);
    platform::NullLog log;
    built.Build(random, log);
    return built;
  }();
  return catalogue;
}

// Game 0 of the farm pack together with the running picks. The catalogue is given a pointer to the
// static of FarmRunning, which stays valid after this call.
GameCatalogue Valley() {
  return GameCatalogue::OfPack(Farm(), 0, &FarmRunning());
}

// Starts from the catalogue's own empty set, so the result belongs to valley, and puts the lines
// in without any check, which lets tests hold invalid sets. A line is tier, index in the row from
// 0, then pick: {1, 1, 2} is the second easy entry, "Grow {crops}", with the third crop, so "Grow
// Pumpkins". A pick of -1 goes with an entry that has no fill-in.
ChallengeSet ValleySet(std::vector<Line> haveTo, std::vector<Line> mustNot) {
  ChallengeSet set = Valley().EmptySet(2);
  set.haveTo = std::move(haveTo);
  set.mustNot = std::move(mustNot);
  return set;
}

// Knows one id and compares it exactly, so "FARM" is not found. Null tells the decoder that the
// pack is not loaded.
const PackLookup FarmLookup = [](std::string_view id) -> const packs::Pack* {
  return id == "farm" ? &Farm() : nullptr;
};

// Reduces both outcomes of decoding to one string, so a table can hold expected failures and
// successes in the same column. "opened" says only that a set came out, not which one.
std::string Opened(std::string_view code, const PackLookup& lookup) {
  const auto result = DecodeShareCode(code, lookup);
  if (const auto* failure = std::get_if<DecodeFailure>(&result)) {
    return failure->message;
  }
  return "opened";
}

// Expected reasons are compared as whole texts, so the wording, the line numbers counted from 1
// and the side blamed are all held fixed.
TEST(PackSet, ValidityJudgesTheEntriesAndRulesOfThePack) {
  struct Case {
    const char* name;
    ChallengeSet set;
    // Empty when the set must be valid.
    std::optional<std::string> reason;
  };
  // In the rule case "Catch 10 fish" records "fish" through the first rule, then "Fish" meets the
  // second rule, which refuses it; the must-not line is blamed because the have-to side is judged
  // first. Pick 3 fails because the three crops are picks 0 to 2, and {3, 1} fails because the
  // hard must-not row has only index 0.
  const std::vector<Case> cases{
      {"valid, a fill-in included", ValleySet({{1, 1, 2, false}, {2, 1, -1, false}}, {{4, 0, -1}}),
       std::nullopt},
      {"a rule refuses a second fish line across the sides",
       ValleySet({{1, 0, -1, false}}, {{2, 0, -1, false}}),
       "must-not line 1 \u201cFish\u201d is ruled out by have-to line 1 \u201cCatch 10 fish\u201d"},
      {"a repeated line", ValleySet({{1, 2, -1, false}, {1, 2, -1, false}}, {}),
       "have-to line 2 \u201cBuild a coop\u201d repeats have-to line 1 \u201cBuild a coop\u201d"},
      {"a pick outside the option set", ValleySet({{1, 1, 3, false}}, {}),
       "have-to line 1 is not an entry of the catalogue of valley"},
      {"an index past the row", ValleySet({}, {{3, 1, -1, false}}),
       "must-not line 1 is not an entry of the catalogue of valley"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Clash> clash = FindClash(c.set, Valley());
    // Maps the clash to its reason, so that "no clash" and "no reason expected" compare equal as
    // two empty optionals.
    EXPECT_EQ(clash ? std::optional{clash->reason} : std::nullopt, c.reason);
  }
  // The catalogue of one game does not judge a set of another, nor the built-in wrappers a set
  // of a pack.
  const ChallengeSet valid = ValleySet({{1, 2, -1, false}}, {});
  // The same pack but its other game: sharing a pack is not enough for a catalogue to judge a set.
  EXPECT_TRUE(FindClash(valid, GameCatalogue::OfPack(Farm(), 1)).has_value());
  EXPECT_TRUE(FindClash(valid).has_value());
  EXPECT_TRUE(FindClash(testing::Dealt(Bank::Game::TheSims3, 3, 1), Valley()).has_value());
}

TEST(PackSet, TextsScoresAndMarks) {
  ChallengeSet set = ValleySet({{1, 1, 2, false}, {3, 1, -1, false}}, {{2, 1, 0, false}});
  // Pick 2 of the crops fills in as "Pumpkins", and pick 0 in the must-not line below as
  // "Parsnips".
  EXPECT_EQ(HaveToText(set, Valley()), "HAVE TO:\nGrow Pumpkins\nBuild a barn");
  EXPECT_EQ(MustNotText(set, Valley()), "MUST NOT:\nSell Parsnips");
  EXPECT_TRUE(ToggleMark(set, H, 1));
  EXPECT_TRUE(ToggleMark(set, M, 0));
  // The second number is the sum of the tiers, 1 + 3 + 2 = 6. The first is 3 and not 5, so the
  // points of the two marked lines, 3 and 2, are not simply added up.
  EXPECT_EQ(ScoreOf(set), (Score{3, 6}));

  const GameCatalogue sequel = GameCatalogue::OfPack(Farm(), 1);
  // A game with messages draws nothing, so its daily set has two empty sides. The texts are then
  // the messages alone, without the "HAVE TO:" heading, and the empty set still survives a trip
  // through a share code.
  const ChallengeSet empty = Daily(sequel, 5, {2026, 12, 23});
  EXPECT_TRUE(empty.haveTo.empty() && empty.mustNot.empty());
  EXPECT_EQ(HaveToText(empty, sequel), "Choose another game");
  EXPECT_EQ(MustNotText(empty, sequel), "Still being written");
  EXPECT_EQ(std::get<ChallengeSet>(DecodeShareCode(EncodeShareCode(empty, sequel), FarmLookup)),
            empty);
}

TEST(PackSet, TextsThatNameNoEntryAreFoundForBuiltInAndPackGames) {
  // Named locals, because the table below keeps pointers to the catalogues and they must live as
  // long as it does.
  const GameCatalogue sims3{Bank::Game::TheSims3};
  const GameCatalogue spore{Bank::Game::Spore};
  const GameCatalogue valley = Valley();
  const GameCatalogue sequel = GameCatalogue::OfPack(Farm(), 1);
  using Texts = std::vector<std::string>;
  // Each row is a catalogue, the texts asked about, and those expected back. The expected texts
  // stand in the order in which they were first given.
  const std::vector<std::tuple<const GameCatalogue*, Texts, Texts>> cases{
      // Fixed texts of each side, a fill-in as drawn and as written: all name an entry.
      {&sims3,
       {"Donate 500 simoleons", "Donate money", "Achieve level 6 in Writing",
        "Achieve level 6 in {skillsTS3}"},
       {}},
      // A typo, a pick of another game's option set, another option set's name, another game's
      // entry, another case; a text given twice is named once, an empty one never.
      {&sims3,
       {"Achieve level 6 in Writting", "Have 5 sons", "", "Achieve level 6 in {skillsPZ}",
        "donate money", "Have 5 sons", "Achieve level 6 in Carpentry"},
       {"Achieve level 6 in Writting", "Have 5 sons", "Achieve level 6 in {skillsPZ}",
        "donate money", "Achieve level 6 in Carpentry"}},
      // A pack game: its fixed texts, its fill-ins as drawn and as written, on either side.
      {&valley,
       {"Catch 10 fsh", "Grow Melons", "Sell {crops}", "Fish", "Grow Potatoes", "Grow {crop}",
        "Leave the farm", "Donate money"},
       {"Catch 10 fsh", "Grow Potatoes", "Grow {crop}", "Donate money"}},
      // A game that draws nothing has no entry; its messages are none.
      {&spore, {"Donate money"}, {"Donate money"}},
      {&sequel, {"Choose another game", "Catch 10 fish"}, {"Choose another game", "Catch 10 fish"}},
  };
  for (const auto& [catalogue, texts, expected] : cases) {
    // The failure message reads texts[0], so every row needs at least one text.
    EXPECT_EQ(NamingNoEntry(*catalogue, texts), expected) << catalogue->Name() << " " << texts[0];
  }
}

// What tells the openings of JSON lines apart: one game gives one identity however its catalogue
// is made, and no two games share one, a pack's game and the built-in game it stands in for least.
TEST(PackSet, EachGameHasOneIdentityOfItsOwn) {
  const std::vector<GameCatalogue> games{GameCatalogue{Bank::Game::TheSims3},
                                         GameCatalogue{Bank::Game::Spore}, Valley(),
                                         GameCatalogue::OfPack(Farm(), 1)};
  // Compares every ordered pair, including each game with itself: identities must be equal on the
  // diagonal and differ everywhere else.
  for (std::size_t a = 0; a < games.size(); ++a) {
    for (std::size_t b = 0; b < games.size(); ++b) {
      EXPECT_EQ(games[a].Identity() == games[b].Identity(), a == b) << a << " and " << b;
    }
  }
  // One catalogue has no running picks and the other has them, so this shows that picks are no
  // part of the identity.
  EXPECT_EQ(GameCatalogue::OfPack(Farm(), 0).Identity(), Valley().Identity());
  // Entry 1 of the list is Spore made without a bank argument; passing a null bank must give the
  // same identity.
  EXPECT_EQ(GameCatalogue(Bank::Game::Spore, nullptr).Identity(), games[1].Identity());
}

// Checks what must hold for any draw, over 40 seeds, rather than pinning particular lines.
TEST(PackSet, RerollAndDealKeepTheSetValidWithTheRunningPicks) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    // The day stays between 1 and 28, so the date exists: seed 27 gives day 28, seed 28 gives day
    // 1 and seed 40 gives day 13.
    const ChallengeSet daily =
        Daily(Valley(), 4, {2026, 1, static_cast<std::int32_t>(seed % 28 + 1)});
    ASSERT_EQ(FindClash(daily, Valley()), std::nullopt);
    platform::PortableRandom random(seed);

    // Reroll changes the set it is given, so it works on a copy and the daily set remains to
    // compare with.
    ChallengeSet rerolled = daily;
    const RerollOutcome outcome = Reroll(rerolled, H, 0, random, Valley());
    EXPECT_EQ(FindClash(rerolled, Valley()), std::nullopt);
    // The outcome must tell the truth both ways: changed exactly when the line differs, and a
    // reason exactly when it does not.
    EXPECT_EQ(outcome.changed, rerolled.haveTo[0] != daily.haveTo[0]);
    EXPECT_EQ(outcome.changed, outcome.reason.empty());
    // Entries without a fill-in have pick -1 and nothing to look up. For the others the new pick
    // must be the one the running catalogue holds, not a fresh draw from `random`.
    if (outcome.changed && rerolled.haveTo[0].pick >= 0) {
      EXPECT_EQ(rerolled.haveTo[0].pick,
                FarmRunning().PickOf(0, H, rerolled.haveTo[0].tier,
                                     static_cast<std::size_t>(rerolled.haveTo[0].index)));
    }

    // The mark is set before the deal so that the comparison of the front lines below also shows
    // that a kept line keeps its state.
    ChallengeSet marked = daily;
    ToggleMark(marked, M, 0);
    const std::vector<std::pair<Side, std::size_t>> kept{{M, 0}};
    const DealOutcome dealt = DealRest(marked, kept, random, Valley());
    EXPECT_EQ(FindClash(dealt.set, Valley()), std::nullopt);
    EXPECT_EQ(dealt.set.pack, daily.pack);
    EXPECT_EQ(dealt.set.mustNot.front(), marked.mustNot.front());
    // Points that could not be dealt must be reported, not lost: if a side worth 6 is dealt lines
    // worth 5, its shortfall has to be 1.
    EXPECT_EQ(PointsOf(dealt.set.haveTo) + dealt.haveToShort, PointsOf(daily.haveTo));
    EXPECT_EQ(PointsOf(dealt.set.mustNot) + dealt.mustNotShort, PointsOf(daily.mustNot));
  }
  // The only other 4-point have-to entry does not exist: nothing fits, and the reason says so.
  ChallengeSet alone = ValleySet({{4, 0, -1, false}}, {});
  platform::PortableRandom random(1);
  const RerollOutcome outcome = Reroll(alone, H, 0, random, Valley());
  EXPECT_FALSE(outcome.changed);
  EXPECT_EQ(outcome.reason, "there is no other 4-point have-to challenge for valley");
}

TEST(PackSet, RowsLongerThanTheBuiltInOnesDealEveryEntry) {
  // One easy have-to row of 300 entries; the other rows hold one entry each.
  std::string easy;
  // The comma goes before each entry but the first, since JSON allows none after the last.
  // Counting from 1000 gives every number four digits, so no task's text is the beginning of
  // another.
  for (int i = 0; i < 300; ++i) {
    easy += (i > 0 ? ", " : "") + std::string{"\"Task "} + std::to_string(1000 + i) + "\"";
  }
  const packs::Pack pack = Loaded(R"({"format": 1, "id": "long", "title": "Long", "version": "1",
    "games": [{"id": "g", "title": "G",
      "haveTo": [[)" + easy + R"(], ["Medium"], ["Hard"], ["Insane"]],
      "mustNot": [["Easy"], ["Medium"], ["Hard"], ["Insane"]]}]})");
  // No running catalogue is passed: none of the entries has a fill-in, so there are no picks to
  // supply.
  const GameCatalogue game = GameCatalogue::OfPack(pack, 0);
  std::int32_t highest = 0;
  for (std::int32_t day = 1; day <= 28; ++day) {
    const ChallengeSet daily = Daily(game, 7, {2027, 2, day});
    EXPECT_EQ(FindClash(daily, game), std::nullopt);
    for (const Line& line : daily.haveTo) {
      // Lines of other tiers count as 0, because only the easy row is long.
      highest = std::max(highest, line.tier == 1 ? line.index : 0);
    }
    // The lookup ignores the id, as only this one pack can be meant. The round trip shows that
    // high indices survive encoding as well as dealing.
    EXPECT_EQ(std::get<ChallengeSet>(DecodeShareCode(EncodeShareCode(daily, game),
                                                     [&](std::string_view) { return &pack; })),
              daily);
  }
  // Without this the loop could pass on low indices alone. At least one of the 28 days must have
  // drawn an easy entry at index 128 or beyond.
  EXPECT_GE(highest, 128);
}

// Daily seeds are this hash of a text, as the next test shows, so a changed hash would change the
// daily sets of every pack game.
TEST(PackSet, SeedsAndDigestsHashWithFnv1a) {
  // The published 64-bit FNV-1a values; a text gives what its bytes one by one give.
  const std::pair<std::string_view, std::uint64_t> cases[] = {
      {"", 0xcbf29ce484222325ULL},
      {"a", 0xaf63dc4c8601ec8cULL},
      {"foobar", 0x85944171f73967e8ULL},
  };
  // Adding single characters and adding a whole text go through separate calls of +=, so both are
  // held to the same expected value.
  for (const auto& [text, expected] : cases) {
    platform::Fnv1a bytes;
    for (const char c : text) {
      bytes += c;
    }
    EXPECT_EQ((platform::Fnv1a{} += text).Value(), expected) << text;
    EXPECT_EQ(bytes.Value(), expected) << text;
  }
}

// Builds the seed text independently of PackDailySeed, so a change to its format, and with it to
// everyone's set of the day, fails here.
TEST(PackSet, DailySetIsPinnedByDateDigestGameAndLevel) {
  const Date day{2026, 12, 23};
  const PackGameRef ref = *Valley().Ref();
  // The seed is the FNV-1a hash of this text, written out by hand here.
  const std::string seedText = "2026-12-23 farm " + [&] {
    // The digest goes in as 16 lower-case hex digits with leading zeros. The loop fills from the
    // right, as i = 0 takes the lowest four bits into hex[15]: a digest of 0x1a2b gives twelve
    // zeros and then "1a2b".
    std::string hex(16, '0');
    for (std::size_t i = 0; i < 16; ++i) {
      hex[15 - i] = "0123456789abcdef"[ref.digest >> (4 * i) & 0xFU];
    }
    return hex;
  }() + " 0 3 0";
  const std::uint64_t hash = (platform::Fnv1a{} += seedText).Value();
  EXPECT_EQ(PackDailySeed(ref, 3, day), hash);

  const ChallengeSet daily = Daily(Valley(), 3, day);
  EXPECT_EQ(daily, Daily(Valley(), 3, day));
  // Feeding the hash in directly gives the same set, so Daily gets its seed from this hash and
  // nowhere else.
  EXPECT_EQ(daily, detail::DailyFrom(Valley(), 3, hash, {}));
  EXPECT_EQ(daily.pack, ref);
  EXPECT_EQ(FindClash(daily, Valley()), std::nullopt);
  // Changing the date, the level or a single bit of the digest must each move the seed. As the
  // digest differs between pack versions, a new version gets daily sets of its own.
  EXPECT_NE(PackDailySeed(ref, 3, {2026, 12, 24}), hash);
  EXPECT_NE(PackDailySeed(ref, 4, day), hash);
  PackGameRef other = ref;
  other.digest ^= 1U;
  EXPECT_NE(PackDailySeed(other, 3, day), hash);
}

// A code is the pack id, a colon and then the symbols. The id finds the pack, and the digest
// inside tells whether it is the same version.
TEST(PackSet, ShareCodesCarryThePackAndOpenOnlyWithIt) {
  // Round trips over levels, days, marks and one of a kind.
  for (std::int32_t level = 0; level <= 7; ++level) {
    for (std::int32_t day = 1; day <= 12; ++day) {
      ChallengeSet set = Daily(Valley(), level, {2027, 3, day}, {.oneOfAKind = day % 3 == 0});
      // Guards the subtraction: on an empty side size() - 1 would wrap round to a huge index.
      if (!set.haveTo.empty()) {
        ToggleMark(set, H, set.haveTo.size() - 1);
      }
      const std::string code = EncodeShareCode(set, Valley());
      ASSERT_TRUE(code.starts_with("farm:")) << code;
      EXPECT_EQ(std::get<ChallengeSet>(DecodeShareCode(code, FarmLookup)), set) << code;
      // The id and digest can be read from the code without any lookup, so a caller can say which
      // pack is needed.
      EXPECT_EQ(PackOfCode(code), (PackCodeName{"farm", Valley().Ref()->digest}));
    }
  }
  const ChallengeSet set = Daily(Valley(), 5, {2027, 1, 1});
  const std::string code = EncodeShareCode(set, Valley());
  // A set of a pack has no code without its pack, nor one from another game's catalogue.
  EXPECT_EQ(EncodeShareCode(set), "");
  // An empty string is how the encoder reports that it cannot make a code.
  EXPECT_EQ(EncodeShareCode(set, GameCatalogue{Bank::Game::TheSims3}), "");

  // A copy, because the fixture is shared. Only the version text differs, which is enough to
  // change the digest and have the code refused.
  packs::Pack newer = Farm();
  newer.version = "2";
  const PackLookup newerLookup = [&](std::string_view id) -> const packs::Pack* {
    return id == "farm" ? &newer : nullptr;
  };
  std::string wrongSymbol = code;
  // Picks a replacement that is sure to differ from the last symbol: '2', or '3' when the symbol
  // is already '2'.
  wrongSymbol.back() = wrongSymbol.back() == '2' ? '3' : '2';
  std::string otherId = code;
  // "barn" is as long as "farm", so only the id changes and the colon and symbols stay where they
  // were.
  otherId.replace(0, 4, "barn");
  // Keeps the colon, so that `rest` alone is a code with an empty id and other ids can be put in
  // front of it.
  const std::string rest = code.substr(code.find(':'));
  struct Case {
    const char* name;
    std::string code;
    // A pointer, so that cases share the lookups, which are declared before the table and outlive
    // it.
    const PackLookup* lookup;
    std::string message;
  };
  const PackLookup none;
  // Positions in the messages count from 1 over the whole code, the id included: in "far m" the
  // space is at 4, and in "farm:AU" the U is at 7. The two cases with capitals fail even though
  // the symbols are right, as the id is compared exactly, and the message adds a hint about letter
  // case.
  const std::vector<Case> cases{
      {"without the pack", code, &none,
       "the code needs the pack \u201cfarm\u201d, which is not loaded"},
      {"another version", code, &newerLookup,
       "the loaded pack \u201cfarm\u201d is a different version from the one the code was made "
       "with"},
      {"a changed symbol", wrongSymbol, &FarmLookup,
       "the check does not match: a character is wrong, or two are swapped"},
      {"another pack id", otherId, &FarmLookup,
       "the code needs the pack \u201cbarn\u201d, which is not loaded"},
      {"the pack id in capitals", "FARM" + code.substr(4), &FarmLookup,
       "the code needs the pack \u201cFARM\u201d, which is not loaded; letter case counts in a "
       "pack id, unlike in the rest of the code"},
      {"the pack id partly in capitals", "Farm" + code.substr(4), &none,
       "the code needs the pack \u201cFarm\u201d, which is not loaded; letter case counts in a "
       "pack id, unlike in the rest of the code"},
      {"no pack id", rest, &FarmLookup, "the code has no pack id before the colon"},
      {"a bad pack id", "far m" + rest, &FarmLookup,
       "\u201c \u201d at position 4 cannot stand in a pack id (letters, digits, \u201c.\u201d, "
       "\u201c_\u201d and \u201c-\u201d, a letter or digit first)"},
      {"a control character in the id", "fa\x01rm" + rest, &FarmLookup,
       "U+0001 at position 3 cannot stand in a pack id (letters, digits, \u201c.\u201d, "
       "\u201c_\u201d and \u201c-\u201d, a letter or digit first)"},
      {"nothing after the id", "farm:", &FarmLookup,
       "the share code has nothing after the pack id"},
      {"a bad symbol counts from the start", "farm:AU", &FarmLookup,
       "\u201cU\u201d at position 7 is not a character of share codes (digits and letters but U)"},
      {"spaces and case do not matter",
       "  " + code.substr(0, 5) + " " +
           [&] {
             // Lowers only what follows "farm:", five characters in, because lowering is allowed
             // for the symbols while case counts in the id.
             std::string lower = code.substr(5);
             for (char& c : lower) {
               c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
             }
             return lower;
           }(),
       &FarmLookup, "opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Opened(c.code, *c.lookup), c.message);
  }
  EXPECT_EQ(Opened(code, none), Opened(code, PackLookup{}));
  // Leaving the lookup out altogether must fail like an empty one, with a message that names the
  // pack.
  EXPECT_EQ(std::get<DecodeFailure>(DecodeShareCode(code)).message,
            "the code needs the pack \u201cfarm\u201d, which is not loaded");
  // A built-in code names no pack, and opens as before with a lookup.
  const ChallengeSet builtIn = testing::Dealt(Bank::Game::TheSims3, 5, 9);
  const std::string builtInCode = EncodeShareCode(builtIn);
  EXPECT_EQ(PackOfCode(builtInCode), std::nullopt);
  EXPECT_EQ(std::get<ChallengeSet>(DecodeShareCode(builtInCode, FarmLookup)), builtIn);
  // With the symbols cut off after three, the prefix alone does not make it a pack code: no name
  // comes back, not even a partial one.
  EXPECT_EQ(PackOfCode("farm:" + builtInCode.substr(0, 3)), std::nullopt);
}

/// The built-in games written as a pack and loaded again.
const packs::Pack& BuiltIns() {
  // Goes through the writer and the checker instead of using BuiltInPack() directly, so the
  // comparison below also covers what the text form must preserve.
  static const packs::Pack pack = Loaded(packs::WritePack(packs::BuiltInPack()));
  return pack;
}

/// The lines of a set without the game they are of, to hold sets of two catalogues side by side.
ChallengeSet Lines(ChallengeSet set) {
  // Any fixed game would do, as long as both sets get the same one. The set is taken by value, so
  // the caller's keeps its game and pack.
  set.game = Bank::Game::TheSims3;
  set.pack.reset();
  return set;
}

// Both sides get equal seeds at each stage, so any difference in the number or order of draws
// shows up as different lines.
TEST(PackSet, BuiltInGamesAsAPackGiveTheSetsOfTheBuiltInGames) {
  platform::NullLog log;
  platform::PortableRandom bankRandom(11);
  // The bank draws its picks while it is constructed, the pack catalogue in Build. Both start from
  // seed 11, so rerolled fill-ins can match only if the two draw in the same order.
  const Bank bank(bankRandom, log);
  packs::PackCatalogue running{BuiltIns()};
  platform::PortableRandom packRandom(11);
  running.Build(packRandom, log);
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    const auto game = static_cast<Bank::Game>(code);
    SCOPED_TRACE(Bank::GameNames[static_cast<std::size_t>(code)]);
    // Turns the pointer to the game into its index, which OfPack needs. The subtraction is
    // meaningful only because the pointer lies in this same games array.
    const std::size_t index = static_cast<std::size_t>(BuiltIns().Game(packs::BuiltInGameId(game)) -
                                                       BuiltIns().games.data());
    const GameCatalogue builtIn{game, &bank};
    const GameCatalogue asPack = GameCatalogue::OfPack(BuiltIns(), index, &running);
    // The step of 7 visits just levels 0 and 7, the two ends of the range used in these tests.
    for (std::int32_t level = 0; level <= 7; level += 7) {
      const ChallengeSet daily = Daily(game, level, {2026, 6, 1});
      // Daily on the pack catalogue would seed from the pack's digest and give other lines.
      // Passing the built-in game's seed to DailyFrom puts both on the same draws.
      const ChallengeSet packDaily =
          detail::DailyFrom(asPack, level, DailySeed(game, level, {2026, 6, 1}), {});
      // An ASSERT, since the steps below start from these two sets and could not be compared if
      // they already differed.
      ASSERT_EQ(Lines(packDaily), Lines(daily));
      EXPECT_EQ(HaveToText(packDaily, asPack), HaveToText(daily));
      EXPECT_EQ(MustNotText(packDaily, asPack), MustNotText(daily));
      EXPECT_EQ(FindClash(packDaily, asPack).has_value(), FindClash(daily).has_value());
      // The same operations with the same draws give the same lines.
      for (const Side side : {H, M}) {
        if (daily.Of(side).empty()) {
          continue;
        }
        ChallengeSet a = daily;
        ChallengeSet b = packDaily;
        // Two generators with one seed, carried on from the reroll into the deal. If one side drew
        // once more in the reroll, the deals after it would drift apart too.
        platform::PortableRandom ra(5);
        platform::PortableRandom rb(5);
        EXPECT_EQ(Reroll(a, side, 0, ra, builtIn).changed, Reroll(b, side, 0, rb, asPack).changed);
        EXPECT_EQ(Lines(a), Lines(b));
        const std::vector<std::pair<Side, std::size_t>> kept{{side, 0}};
        const DealOutcome dealtA = DealRest(a, kept, ra, builtIn);
        const DealOutcome dealtB = DealRest(b, kept, rb, asPack);
        EXPECT_EQ(Lines(dealtA.set), Lines(dealtB.set));
      }
      // A set with a repeated line clashes at the same place in both.
      if (daily.haveTo.size() >= 2) {
        // Needs two lines on the side, hence the condition above. Copying the first over the
        // second makes a repeat that both catalogues must place at the same line.
        ChallengeSet a = daily;
        a.haveTo[1] = a.haveTo[0];
        ChallengeSet b = packDaily;
        b.haveTo[1] = b.haveTo[0];
        EXPECT_EQ(FindClash(a)->line, FindClash(b, asPack)->line);
      }
    }
  }
}

}  // namespace
}  // namespace challenges::sets
