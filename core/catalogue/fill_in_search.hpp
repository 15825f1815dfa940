#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalogue/text_automaton.hpp"

namespace challenges {

/// An entry as the texts it can show: `before`, one option of set `set`, then `after`; for a fixed
/// text (`set` -1) `before` alone.
struct FillInText {
  std::string_view before;
  std::int32_t set = -1;
  std::string_view after;
};

/// Looks for patterns in the texts that entries with a fill-in show, one text for each option of
/// their set, without writing those texts out: 8,000 entries that each take one of 1,000 options
/// show 8 million texts. A pattern that none of the three parts holds stands across a join: it
/// begins at an end of `before` and goes on at the start of an option, or begins at an end of an
/// option and goes on at the start of `after`, or holds a whole option between the two. So only
/// the ends of `before` and the starts of `after` that are a part of a pattern count, and each is
/// judged against the options by a binary search of the set in order, once for each set.
///
/// What that costs is bounded: an entry costs a step for each byte of its two texts and one for
/// each part of a pattern its ends hold, a set a sort. Texts and patterns made to repeat the same
/// letters can hold parts of patterns at very many ends; `budget` bounds the steps those cost, and
/// a search that spends it is Exhausted and finds nothing more.
class FillInSearch {
 public:
  /// The steps a search may spend on the parts of patterns at the ends of texts: well under a
  /// second's work.
  static constexpr std::size_t DefaultBudget = std::size_t{1} << 22U;

  /// A search for the patterns `searched` in texts whose fill-ins take the options of
  /// `optionSets`; both must outlive the search.
  FillInSearch(std::span<const std::string_view> searched,
               std::span<const std::vector<std::string_view>> optionSets,
               std::size_t budget = DefaultBudget);

  /// Appends to `found` each pattern `p` with `open[p]` that a text of `entry` holds across a join
  /// of its fill-in; nothing for a fixed text. Finds nothing once the search is Exhausted.
  void AcrossJoins(const FillInText& entry, const std::vector<bool>& open,
                   std::vector<std::size_t>& found);
  /// True once the budget is spent: what the search found since is incomplete.
  [[nodiscard]] bool Exhausted() const noexcept { return exhausted; }

 private:
  /// A part of a pattern at an end of a text: where the pattern is cut.
  struct Cut {
    std::uint32_t pattern = 0;
    std::uint32_t at = 0;
    friend bool operator<(const Cut& a, const Cut& b) noexcept {
      return a.pattern != b.pattern ? a.pattern < b.pattern : a.at < b.at;
    }
  };
  /// A set's options in order, forwards and read backwards, and as a set; built on first use.
  struct Sorted {
    bool built = false;
    std::vector<std::string_view> forwards;
    std::vector<std::string> backwards;
    std::unordered_set<std::string_view> all;
  };

  bool Spend(std::size_t steps) noexcept;
  const Sorted& SortedOf(std::int32_t set);

  std::span<const std::string_view> patterns;
  std::span<const std::vector<std::string_view>> sets;
  std::size_t left;
  bool exhausted = false;
  /// A question OptionFits answered: the pattern, the set, which one and the cut.
  struct Question {
    std::uint32_t pattern = 0;
    std::int32_t set = 0;
    bool begins = false;
    std::uint32_t at = 0;
    friend bool operator==(const Question&, const Question&) = default;
  };
  struct QuestionHash {
    std::size_t operator()(const Question& q) const noexcept;
  };
  /// True when an option of the question's set begins with the pattern's text from `at` on (for
  /// `begins`), or ends with the pattern's first `at` bytes; each question is searched once.
  bool OptionFits(const Question& question);
  /// Into `cuts`, the open patterns that `state` of `automaton` and its shorter states have begun
  /// and not ended, each cut after what was read (for a text read backwards, counted from the
  /// pattern's start); false when the search ran out of steps.
  bool CutsAt(const TextAutomaton& automaton, TextAutomaton::State state,
              const std::vector<bool>& open, bool readBackwards, std::vector<Cut>& cuts);

  /// The patterns, and the patterns read backwards.
  TextAutomaton forwards;
  TextAutomaton backwards;
  std::vector<Sorted> sorted;
  std::unordered_map<Question, bool, QuestionHash> answers;
  /// Scratch of one entry.
  std::vector<Cut> ofBefore;
  std::vector<Cut> ofAfter;
  /// The call in which each pattern was last found, so that an entry reports it once.
  std::vector<std::uint32_t> foundIn;
  std::uint32_t calls = 0;
};

/// Entries and their option sets as FillInSearch takes them, with every ASCII capital in lower
/// case, for a search that ignores letter case. The views point into the object's own storage,
/// which a move keeps in place.
class LowerCaseTexts {
 public:
  /// The texts of `original`, whose fill-ins take the options of `originalSets`, in lower case.
  LowerCaseTexts(std::span<const FillInText> original,
                 std::span<const std::vector<std::string_view>> originalSets);
  LowerCaseTexts(const LowerCaseTexts&) = delete;
  LowerCaseTexts& operator=(const LowerCaseTexts&) = delete;
  LowerCaseTexts(LowerCaseTexts&&) noexcept = default;
  LowerCaseTexts& operator=(LowerCaseTexts&&) noexcept = default;
  ~LowerCaseTexts() = default;

  /// The entries, in their order, each with its set.
  [[nodiscard]] std::span<const FillInText> Entries() const noexcept { return entries; }
  /// The option sets, in their order.
  [[nodiscard]] std::span<const std::vector<std::string_view>> Sets() const noexcept {
    return sets;
  }

 private:
  std::vector<char> storage;
  std::vector<FillInText> entries;
  std::vector<std::vector<std::string_view>> sets;
};

/// What a search of many entries may spend.
struct SearchLimits {
  /// The steps spent on the parts of patterns at the ends of texts (FillInSearch).
  std::size_t budget = FillInSearch::DefaultBudget;
  /// The most bytes of text times bytes of patterns for which the patterns are looked for one by
  /// one, which then costs little whatever the texts hold; beyond it, all at once by an automaton.
  std::size_t oneByOne = std::size_t{1} << 24U;
};

/// The place of the first entry that shows a text holding a pattern, or one of these.
inline constexpr std::size_t NotHeld = std::numeric_limits<std::size_t>::max();
inline constexpr std::size_t NotKnown = NotHeld - 1;

/// For each pattern, the index of the first of `entries` some text of which holds it: a fixed
/// text, or `before`, an option of the entry's set and `after` put together. NotHeld when none
/// does; NotKnown when the search ran out of its budget before it found the pattern. With
/// `earliest` false any entry that holds a pattern may be given, which costs less. With `anyCase`
/// the texts are read with their ASCII capitals in lower case, and the patterns must be so.
[[nodiscard]] std::vector<std::size_t> FirstHolding(
    std::span<const FillInText> entries, std::span<const std::vector<std::string_view>> sets,
    std::span<const std::string_view> patterns, bool earliest, bool anyCase = false,
    const SearchLimits& limits = {});

/// For each of `entries`, true when some text of it holds `pattern` (or when the search ran out of
/// its budget before it could tell).
[[nodiscard]] std::vector<bool> EntriesHolding(std::span<const FillInText> entries,
                                               std::span<const std::vector<std::string_view>> sets,
                                               std::string_view pattern,
                                               const SearchLimits& limits = {});

}  // namespace challenges
