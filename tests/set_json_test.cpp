// One schema for a set: what the command line writes, and what the export adds only where it has
// it; the words of the marks.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "catalogue/bank.hpp"
#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"
#include "sets/set_json.hpp"

namespace challenges::sets {
namespace {

// The word depends on the side as well as the flag: a mark means success on a have-to line and a
// breach on a must-not line. An unmarked line reads "not yet" on both sides, so an unbroken
// must-not line is not reported as kept.
TEST(SetJson, MarkWordsNeverSayKept) {
  struct Case {
    Side side;
    bool marked;
    std::string_view word;
  };
  for (const Case& each :
       {Case{Side::HaveTo, false, "not yet"}, Case{Side::HaveTo, true, "done"},
        Case{Side::MustNot, false, "not yet"}, Case{Side::MustNot, true, "broken"}}) {
    EXPECT_EQ(MarkWord(each.side, each.marked), each.word);
  }
}

TEST(SetJson, OptionalFieldsAddOnlyThemselves) {
  ChallengeSet set;
  set.game = Bank::Game::CrusaderKings2;
  set.level = 1;
  // Each line is tier, index in its row, pick (-1 for an entry without a fill-in) and mark. The
  // tiers are the points: 1 + 2 = 3 for have-to and 1 + 1 = 2 for must-not, which gives the total
  // of 5 below.
  set.haveTo = {{1, 5, -1, true}, {2, 1, -1, false}};
  set.mustNot = {{1, 0, -1, false}, {1, 1, -1, true}};
  const GameCatalogue catalogue{set.game};
  const std::string plain = SetJson(set, catalogue, {.share = "CODE"});
  // The texts from TextOf are pasted in unescaped, so this comparison holds only while those
  // entries contain nothing that JSON must escape, such as a quote.
  EXPECT_EQ(plain,
            R"({"game":"CrusaderKings2","code":3,"difficulty":1,"total":5,"haveTo":{"points":3,)"
            R"("challenges":[{"text":"Have 2 sons","tier":1,"mark":"done"},{"text":")" +
                TextOf(set.game, Side::HaveTo, set.haveTo[1]) +
                R"(","tier":2,"mark":"not yet"}]},"mustNot":{"points":2,"challenges":[{"text":")" +
                TextOf(set.game, Side::MustNot, set.mustNot[0]) +
                R"(","tier":1,"mark":"not yet"},{"text":")" +
                TextOf(set.game, Side::MustNot, set.mustNot[1]) +
                R"(","tier":1,"mark":"broken"}]},"share":"CODE"})");

  // Each optional field alone: the plain object with it put in its place, nothing else changed.
  struct Case {
    const char* name;
    // Each case repeats the share code because the plain object holds one; leaving it out would
    // change a second field.
    SetJsonFields fields;
    // The insertion goes after the first match of this fragment, so it must occur first at the
    // intended place. Kept indexes count from 0: must-not 1 is the line marked "broken", have-to 0
    // the one marked "done".
    std::string_view after;
    std::string_view added;
  };
  const Case cases[] = {
      {"seed", {.seed = 42, .share = "CODE"}, R"("difficulty":1)", R"(,"seed":"42")"},
      {"daily",
       {.daily = platform::Date{2026, 12, 24}, .share = "CODE"},
       R"("difficulty":1)",
       R"(,"daily":"2026-12-24")"},
      {"dealt",
       {.dealt = "2026-12-23T04:05:06Z", .share = "CODE"},
       R"("difficulty":1)",
       R"(,"dealt":"2026-12-23T04:05:06Z")"},
      {"earned", {.earned = true, .share = "CODE"}, R"("total":5)", R"(,"earned":2)"},
      {"a kept must-not line",
       {.keptMustNot = {1}, .share = "CODE"},
       R"("mark":"broken")",
       R"(,"kept":true)"},
      {"a kept have-to line",
       {.keptHaveTo = {0}, .share = "CODE"},
       R"("mark":"done")",
       R"(,"kept":true)"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    std::string expected = plain;
    const std::size_t at = expected.find(each.after);
    // Without this stop, adding a size to npos would wrap round to a small offset, 13 for a
    // fragment of 14 characters, and the text would be inserted in the wrong place.
    ASSERT_NE(at, std::string::npos);
    expected.insert(at + each.after.size(), each.added);
    EXPECT_EQ(SetJson(set, catalogue, each.fields), expected);
  }
}

// A message takes the place of points and challenges on each side, and the total goes too. Asking
// for the earned points adds nothing here, while the seed is still written after the difficulty.
TEST(SetJson, AGameThatDrawsNothingWritesItsMessagesAndNoPoints) {
  ChallengeSet set;
  set.game = Bank::Game::Spore;
  EXPECT_EQ(SetJson(set, GameCatalogue{set.game}, {.seed = 7, .earned = true, .share = "ZX0"}),
            R"({"game":"Spore","code":1,"difficulty":0,"seed":"7",)"
            R"("haveTo":{"message":"Please, choose another game"},)"
            R"("mustNot":{"message":"Challenges in this one aren't ready yet"},"share":"ZX0"})");
}

}  // namespace
}  // namespace challenges::sets
