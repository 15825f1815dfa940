// Looking for patterns in the texts of entries with fill-ins without writing the texts out: each
// way a pattern can stand in a text, many seeded small games held against every text written out,
// and what a search that runs out of its budget gives.

#include "catalogue/fill_in_search.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/portable_random.hpp"

namespace challenges {
namespace {

/// Limits that have the patterns looked for one by one, and all at once.
constexpr std::array<std::size_t, 2> OneByOneOrAllAtOnce{SearchLimits{}.oneByOne, 0};

/// Every text of an entry, written out.
std::vector<std::string> TextsOf(const FillInText& entry,
                                 const std::vector<std::vector<std::string_view>>& sets) {
  if (entry.set < 0) {
    return {std::string{entry.before}};
  }
  std::vector<std::string> texts;
  for (const std::string_view option : sets[static_cast<std::size_t>(entry.set)]) {
    texts.push_back(std::string{entry.before} + std::string{option} + std::string{entry.after});
  }
  return texts;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

/// True when a text of `entry` holds `pattern`; with `anyCase`, a text in lower case.
bool Holds(const FillInText& entry, const std::vector<std::vector<std::string_view>>& sets,
           std::string_view pattern, bool anyCase = false) {
  for (const std::string& text : TextsOf(entry, sets)) {
    if ((anyCase ? Lower(text) : text).find(pattern) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(FillInSearch, FindsAPatternWhereverItStandsInAText) {
  const std::vector<std::vector<std::string_view>> sets{{"Melons", "Pumpkins"}, {"north", "x"}};
  const std::vector<FillInText> entries{
      {"Catch 10 fish", -1, ""},
      {"Grow ", 0, " at home"},
      {"Sail ", 1, "-west"},
      {"PUMPKINS for sale", -1, ""},
  };
  struct Case {
    std::string_view pattern;
    std::size_t first;
  };
  const std::vector<Case> cases{
      {"fish", 0},            // a fixed text
      {"Grow", 1},            // before the fill-in
      {"at home", 1},         // after it
      {"Pumpkin", 1},         // in an option
      {"w Mel", 1},           // begins before the fill-in and ends in an option
      {"ons at", 1},          // begins in an option and ends after it
      {"l x-w", 2},           // holds a whole option between the two
      {"ow Pumpkins at", 1},  // the same with a longer option
      {"l north-west", 2},
      {"Melons-west", NotHeld},  // the parts are there, but in two entries
      {"w Pumpkins-", NotHeld},
      {"l xx", NotHeld},
      {"", NotHeld},
  };
  std::vector<std::string_view> patterns;
  patterns.reserve(cases.size());
  for (const Case& c : cases) {
    patterns.push_back(c.pattern);
  }
  for (const std::size_t oneByOne : OneByOneOrAllAtOnce) {
    const SearchLimits limits{.oneByOne = oneByOne};
    const std::vector<std::size_t> first =
        FirstHolding(entries, sets, patterns, true, false, limits);
    const std::vector<std::size_t> any =
        FirstHolding(entries, sets, patterns, false, false, limits);
    for (std::size_t p = 0; p < cases.size(); ++p) {
      SCOPED_TRACE(testing::Message() << "\"" << cases[p].pattern << "\", " << oneByOne);
      EXPECT_EQ(first[p], cases[p].first);
      EXPECT_TRUE(any[p] == NotHeld ? cases[p].first == NotHeld
                                    : Holds(entries[any[p]], sets, cases[p].pattern));
    }
    // An option counts for the first entry of its set, before a later text that holds it too.
    const std::vector<std::string_view> pumpkin{"pumpkin"};
    EXPECT_EQ(FirstHolding(entries, sets, pumpkin, true, true, limits),
              std::vector<std::size_t>{1});
    EXPECT_EQ(FirstHolding(entries, sets, pumpkin, true, false, limits),
              std::vector<std::size_t>{NotHeld});
  }
  for (const Case& c : cases) {
    const std::vector<bool> holding = EntriesHolding(entries, sets, c.pattern);
    for (std::size_t e = 0; e < entries.size(); ++e) {
      EXPECT_EQ(holding[e], c.pattern.empty() || Holds(entries[e], sets, c.pattern))
          << "\"" << c.pattern << "\" in entry " << e;
    }
  }
}

/// A text of `most` letters or fewer from a small alphabet, so that texts and patterns overlap
/// often, in every way, also when letter case is ignored.
std::string Letters(platform::PortableRandom& random, std::int32_t least, std::int32_t most) {
  constexpr std::string_view Alphabet = "abcA";
  std::string text(static_cast<std::size_t>(random.Uniform(least, most + 1)), 'a');
  for (char& c : text) {
    c = Alphabet[static_cast<std::size_t>(random.Uniform(0, 4))];
  }
  return text;
}

TEST(FillInSearch, AgreesWithEveryTextWrittenOut) {
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    platform::PortableRandom random{seed};
    std::vector<std::string> storage;
    storage.reserve(200);
    const auto text = [&](std::int32_t least, std::int32_t most) -> std::string_view {
      return storage.emplace_back(Letters(random, least, most));
    };
    std::vector<std::vector<std::string_view>> sets(static_cast<std::size_t>(random.Uniform(1, 4)));
    for (auto& set : sets) {
      set.resize(static_cast<std::size_t>(random.Uniform(1, 6)));
      for (std::string_view& option : set) {
        option = text(1, 4);
      }
    }
    std::vector<FillInText> entries(static_cast<std::size_t>(random.Uniform(1, 8)));
    for (FillInText& entry : entries) {
      entry.before = text(0, 5);
      if (random.Uniform(0, 4) > 0) {
        entry.set = random.Uniform(0, static_cast<std::int32_t>(sets.size()));
        entry.after = text(0, 5);
      }
    }
    std::vector<std::string_view> patterns(static_cast<std::size_t>(random.Uniform(1, 10)));
    for (std::string_view& pattern : patterns) {
      pattern = text(1, 9);
    }

    for (const bool anyCase : {false, true}) {
      std::vector<std::string> lowered;
      lowered.reserve(patterns.size());
      for (const std::string_view pattern : patterns) {
        lowered.push_back(anyCase ? Lower(std::string{pattern}) : std::string{pattern});
      }
      const std::vector<std::string_view> searched(lowered.begin(), lowered.end());
      // The seeds take turns at the two ways of looking for the patterns.
      const SearchLimits limits{.oneByOne = OneByOneOrAllAtOnce[seed % 2]};
      const std::vector<std::size_t> earliest =
          FirstHolding(entries, sets, searched, true, anyCase, limits);
      const std::vector<std::size_t> any =
          FirstHolding(entries, sets, searched, false, anyCase, limits);
      for (std::size_t p = 0; p < searched.size(); ++p) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", \"" + lowered[p] + "\"" +
                     (anyCase ? " in any case" : ""));
        std::size_t expected = NotHeld;
        for (std::size_t e = 0; e < entries.size() && expected == NotHeld; ++e) {
          if (Holds(entries[e], sets, searched[p], anyCase)) {
            expected = e;
          }
        }
        ASSERT_EQ(earliest[p], expected);
        if (expected == NotHeld) {
          ASSERT_EQ(any[p], NotHeld);
        } else {
          ASSERT_LT(any[p], entries.size());
          ASSERT_TRUE(Holds(entries[any[p]], sets, searched[p], anyCase));
        }
        if (!anyCase) {
          const std::vector<bool> holding = EntriesHolding(entries, sets, searched[p]);
          for (std::size_t e = 0; e < entries.size(); ++e) {
            ASSERT_EQ(holding[e], Holds(entries[e], sets, searched[p])) << "entry " << e;
          }
        }
      }
    }
  }
}

TEST(FillInSearch, ASearchOutOfBudgetSaysWhatItCouldNotTell) {
  // "w Mel" stands only across the join, which costs steps; "fish" in a text alone costs none.
  const std::vector<std::vector<std::string_view>> sets{{"Melons", "Pumpkins"}};
  const std::vector<FillInText> entries{
      {"Catch 10 fish", -1, ""}, {"Grow ", 0, ""}, {"Sell ", 0, ""}};
  const std::vector<std::string_view> patterns{"fish", "w Mel", "l Mel", "Sell x"};
  EXPECT_EQ(FirstHolding(entries, sets, patterns, true),
            (std::vector<std::size_t>{0, 1, 2, NotHeld}));
  EXPECT_EQ(FirstHolding(entries, sets, patterns, true, false, {.budget = 0}),
            (std::vector<std::size_t>{0, NotKnown, NotKnown, NotKnown}));
  EXPECT_EQ(EntriesHolding(entries, sets, "w Mel", {.budget = 0}),
            (std::vector<bool>{false, true, true}));
  EXPECT_EQ(EntriesHolding(entries, sets, "Catch", {.budget = 0}),
            (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace challenges
