#include "catalogue/fill_in_search.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace challenges {

namespace {

using State = TextAutomaton::State;

/// The automaton of the patterns read backwards, which finds the starts of a text that end a
/// pattern when the text too is read backwards.
TextAutomaton Backwards(std::span<const std::string_view> patterns) {
  std::vector<std::string> reversed;
  reversed.reserve(patterns.size());
  for (const std::string_view pattern : patterns) {
    reversed.emplace_back(pattern.rbegin(), pattern.rend());
  }
  const std::vector<std::string_view> views(reversed.begin(), reversed.end());
  return TextAutomaton{views};
}

char Lower(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// The steps of a binary search among `count` texts.
std::size_t SearchSteps(std::size_t count) noexcept {
  return static_cast<std::size_t>(std::bit_width(count)) + 1;
}

/// True when a text of `sorted`, which is in order, begins with `key`.
template <typename Text>
bool AnyBeginsWith(const std::vector<Text>& sorted, std::string_view key) {
  const auto first = std::lower_bound(sorted.begin(), sorted.end(), key);
  return first != sorted.end() && std::string_view{*first}.starts_with(key);
}

}  // namespace

std::size_t FillInSearch::QuestionHash::operator()(const Question& q) const noexcept {
  std::uint64_t key = q.pattern;
  key = key * 0x100000001b3ULL + static_cast<std::uint32_t>(q.set);
  key = key * 0x100000001b3ULL + q.at;
  key = key * 2 + (q.begins ? 1U : 0U);
  return std::hash<std::uint64_t>{}(key);
}

FillInSearch::FillInSearch(std::span<const std::string_view> searched,
                           std::span<const std::vector<std::string_view>> optionSets,
                           std::size_t budget)
    : patterns(searched),
      sets(optionSets),
      left(budget),
      forwards(searched),
      backwards(Backwards(searched)),
      sorted(optionSets.size()),
      foundIn(searched.size(), 0) {}

bool FillInSearch::Spend(std::size_t steps) noexcept {
  if (exhausted || steps > left) {
    exhausted = true;
    left = 0;
    return false;
  }
  left -= steps;
  return true;
}

const FillInSearch::Sorted& FillInSearch::SortedOf(std::int32_t set) {
  Sorted& options = sorted[static_cast<std::size_t>(set)];
  if (!options.built) {
    options.built = true;
    const std::vector<std::string_view>& texts = sets[static_cast<std::size_t>(set)];
    options.forwards = texts;
    std::sort(options.forwards.begin(), options.forwards.end());
    options.backwards.reserve(texts.size());
    for (const std::string_view text : texts) {
      options.backwards.emplace_back(text.rbegin(), text.rend());
    }
    std::sort(options.backwards.begin(), options.backwards.end());
    options.all.insert(texts.begin(), texts.end());
  }
  return options;
}

bool FillInSearch::OptionFits(const Question& question) {
  if (const auto known = answers.find(question); known != answers.end()) {
    return known->second;
  }
  const Sorted& options = SortedOf(question.set);
  if (!Spend(SearchSteps(question.begins ? options.forwards.size() : options.backwards.size()))) {
    return false;
  }
  const std::string_view text = patterns[question.pattern];
  bool fits = false;
  if (question.begins) {
    fits = AnyBeginsWith(options.forwards, text.substr(question.at));
  } else {
    const std::string_view head = text.substr(0, question.at);
    fits = AnyBeginsWith(options.backwards, std::string(head.rbegin(), head.rend()));
  }
  answers.emplace(question, fits);
  return fits;
}

bool FillInSearch::CutsAt(const TextAutomaton& automaton, State state,
                          const std::vector<bool>& open, bool readBackwards,
                          std::vector<Cut>& cuts) {
  cuts.clear();
  for (; state != TextAutomaton::Start; state = automaton.Shorter(state)) {
    const auto depth = static_cast<std::uint32_t>(automaton.Depth(state));
    const auto beginning = automaton.Beginning(state);
    if (!Spend(beginning.size())) {
      return false;
    }
    for (const std::uint32_t pattern : beginning) {
      const auto length = static_cast<std::uint32_t>(patterns[pattern].size());
      if (open[pattern] && length > depth) {
        cuts.push_back({pattern, readBackwards ? length - depth : depth});
      }
    }
  }
  return true;
}

void FillInSearch::AcrossJoins(const FillInText& entry, const std::vector<bool>& open,
                               std::vector<std::size_t>& found) {
  if (entry.set < 0 || static_cast<std::size_t>(entry.set) >= sets.size() ||
      sets[static_cast<std::size_t>(entry.set)].empty() || exhausted) {
    return;
  }
  ++calls;
  const auto report = [&](std::uint32_t pattern) {
    if (foundIn[pattern] != calls) {
      foundIn[pattern] = calls;
      found.push_back(pattern);
    }
  };
  const auto fresh = [&](std::uint32_t pattern) { return foundIn[pattern] != calls; };

  // The ends of `before` that begin a pattern: the state after reading it, and its shorter states.
  if (!CutsAt(forwards, forwards.Run(TextAutomaton::Start, entry.before), open, false, ofBefore)) {
    return;
  }
  // The starts of `after` that end a pattern: the same, all read backwards.
  State state = TextAutomaton::Start;
  for (auto c = entry.after.rbegin(); c != entry.after.rend(); ++c) {
    state = backwards.Step(state, *c);
  }
  if (!CutsAt(backwards, state, open, true, ofAfter)) {
    return;
  }

  // A pattern that begins in `before` and ends in an option, or begins in an option and ends in
  // `after`.
  for (const Cut& cut : ofBefore) {
    if (fresh(cut.pattern) && OptionFits({cut.pattern, entry.set, true, cut.at})) {
      report(cut.pattern);
    }
  }
  for (const Cut& cut : ofAfter) {
    if (fresh(cut.pattern) && OptionFits({cut.pattern, entry.set, false, cut.at})) {
      report(cut.pattern);
    }
  }
  if (ofBefore.empty() || ofAfter.empty() || exhausted) {
    return;
  }
  // A pattern that holds a whole option between an end of `before` and a start of `after`.
  std::sort(ofBefore.begin(), ofBefore.end());
  std::sort(ofAfter.begin(), ofAfter.end());
  const Sorted& options = SortedOf(entry.set);
  auto afterCut = ofAfter.begin();
  for (auto beforeCut = ofBefore.begin(); beforeCut != ofBefore.end();) {
    const std::uint32_t pattern = beforeCut->pattern;
    const auto beforeEnd = std::find_if(beforeCut, ofBefore.end(),
                                        [&](const Cut& cut) { return cut.pattern != pattern; });
    afterCut = std::find_if(afterCut, ofAfter.end(),
                            [&](const Cut& cut) { return cut.pattern >= pattern; });
    const auto afterEnd = std::find_if(afterCut, ofAfter.end(),
                                       [&](const Cut& cut) { return cut.pattern != pattern; });
    for (auto from = beforeCut; from != beforeEnd && fresh(pattern); ++from) {
      for (auto to = afterCut; to != afterEnd; ++to) {
        if (to->at <= from->at) {
          continue;
        }
        if (!Spend(1)) {
          return;
        }
        if (options.all.contains(patterns[pattern].substr(from->at, to->at - from->at))) {
          report(pattern);
          break;
        }
      }
    }
    beforeCut = beforeEnd;
    afterCut = afterEnd;
  }
}

std::vector<std::size_t> FirstHolding(std::span<const FillInText> entries,
                                      std::span<const std::vector<std::string_view>> sets,
                                      std::span<const std::string_view> patterns, bool earliest,
                                      bool anyCase, const SearchLimits& limits) {
  std::vector<std::size_t> first(patterns.size(), NotHeld);
  if (patterns.empty() || entries.empty()) {
    return first;
  }
  const auto fillsIn = [&](const FillInText& entry) {
    return entry.set >= 0 && static_cast<std::size_t>(entry.set) < sets.size();
  };
  // Each part alone first: the fixed texts, the two parts of each entry with a fill-in, and the
  // options of each set an entry takes, which every entry of that set shows, so they count for
  // the first of them.
  std::vector<std::size_t> firstUse(sets.size(), NotHeld);
  for (std::size_t e = entries.size(); e-- > 0;) {
    if (fillsIn(entries[e])) {
      firstUse[static_cast<std::size_t>(entries[e].set)] = e;
    }
  }
  // A few short patterns in a small game are looked for one by one, which costs at most the bytes
  // of the texts times those of the patterns, and usually far less, as a search stops where it
  // finds its pattern; more are looked for all at once by an automaton, which costs one step a
  // byte.
  std::size_t textBytes = 0;
  for (const FillInText& entry : entries) {
    textBytes += entry.before.size() + entry.after.size();
  }
  for (std::size_t set = 0; set < sets.size(); ++set) {
    if (firstUse[set] != NotHeld) {
      for (const std::string_view option : sets[set]) {
        textBytes += option.size();
      }
    }
  }
  std::size_t patternBytes = 0;
  for (const std::string_view pattern : patterns) {
    patternBytes += pattern.size();
  }
  // Reads each part in order with the entry it counts for, until `visit` returns true.
  const auto eachPart = [&](auto&& visit) {
    for (std::size_t e = 0; e < entries.size(); ++e) {
      if (visit(entries[e].before, e) || (fillsIn(entries[e]) && visit(entries[e].after, e))) {
        return;
      }
    }
    for (std::size_t set = 0; set < sets.size(); ++set) {
      if (firstUse[set] != NotHeld) {
        for (const std::string_view option : sets[set]) {
          if (visit(option, firstUse[set])) {
            return;
          }
        }
      }
    }
  };
  if (textBytes <= limits.oneByOne / std::max<std::size_t>(patternBytes, 1) && !anyCase) {
    // Each pattern stops at its first part: most are found in the first few texts.
    for (std::size_t p = 0; p < patterns.size(); ++p) {
      if (patterns[p].empty()) {
        continue;
      }
      eachPart([&](std::string_view text, std::size_t entry) {
        if (entry < first[p] && text.find(patterns[p]) != std::string_view::npos) {
          first[p] = entry;
          // The first part that holds the pattern is its first entry's but in a set's options,
          // which count for the set's first entry.
          return !earliest;
        }
        return false;
      });
    }
  } else if (textBytes <= limits.oneByOne / std::max<std::size_t>(patternBytes, 1)) {
    // Each part is put in lower case once, for every pattern.
    auto left = static_cast<std::size_t>(std::count_if(
        patterns.begin(), patterns.end(), [](std::string_view p) { return !p.empty(); }));
    std::string lowered;
    eachPart([&](std::string_view text, std::size_t entry) {
      lowered.assign(text);
      std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
      for (std::size_t p = 0; p < patterns.size(); ++p) {
        if (!patterns[p].empty() && entry < first[p] &&
            std::string_view{lowered}.find(patterns[p]) != std::string_view::npos) {
          if (first[p] == NotHeld) {
            --left;
          }
          first[p] = entry;
        }
      }
      return !earliest && left == 0;
    });
  } else {
    const TextAutomaton automaton{patterns, textBytes};
    const auto step = [&](State state, char c) {
      return automaton.Step(state, anyCase ? Lower(c) : c);
    };
    // Reads every part, stopping early once `done` says so; `visit` sees each state with the entry
    // the part counts for.
    const auto readAll = [&](auto&& visit, auto&& done) {
      eachPart([&](std::string_view text, std::size_t entry) {
        State state = TextAutomaton::Start;
        for (std::size_t at = 0; at < text.size() && !done(); ++at) {
          state = step(state, text[at]);
          visit(state, entry);
        }
        return done();
      });
    };
    if (earliest) {
      std::vector<std::size_t> reached(automaton.States(), NotHeld);
      readAll(
          [&](State state, std::size_t entry) { reached[state] = std::min(reached[state], entry); },
          [] { return false; });
      // A pattern ends wherever a state that ends with it was reached: each state hands its first
      // entry down to its shorter state, the longest states first.
      const auto order = automaton.ByLength();
      for (auto state = order.rbegin(); state != order.rend(); ++state) {
        std::size_t& shorter = reached[automaton.Shorter(*state)];
        shorter = std::min(shorter, reached[*state]);
      }
      for (std::size_t p = 0; p < patterns.size(); ++p) {
        if (!patterns[p].empty()) {
          first[p] = reached[automaton.EndOf(p)];
        }
      }
    } else {
      // Any entry will do, so the reading stops once every pattern is found. Each whole pattern
      // the reading comes to is taken once: one taken before had its shorter ones taken with it.
      auto left = static_cast<std::size_t>(std::count_if(
          patterns.begin(), patterns.end(), [](std::string_view p) { return !p.empty(); }));
      std::vector<bool> taken(automaton.States(), false);
      readAll(
          [&](State state, std::size_t entry) {
            for (State whole = automaton.NextWhole(state);
                 whole != TextAutomaton::Start && !taken[whole];
                 whole = automaton.NextWhole(automaton.Shorter(whole))) {
              taken[whole] = true;
              for (const std::uint32_t p : automaton.Ending(whole)) {
                first[p] = entry;
                --left;
              }
            }
          },
          [&] { return left == 0; });
    }
  }

  // Then across the joins, entry by entry, for the patterns that no earlier entry is known to
  // hold. The search holds only the patterns it may still find, and is built only when an entry
  // has a fill-in.
  const auto firstFillIn = static_cast<std::size_t>(
      std::find_if(entries.begin(), entries.end(), fillsIn) - entries.begin());
  std::vector<std::size_t> candidates;
  std::vector<std::string_view> searched;
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    if (!patterns[p].empty() && (earliest ? first[p] > firstFillIn : first[p] == NotHeld)) {
      candidates.push_back(p);
      searched.push_back(patterns[p]);
    }
  }
  if (firstFillIn == entries.size() || candidates.empty()) {
    return first;
  }
  // In any case, the search reads the entries with a fill-in and the sets they take in lower case.
  std::optional<LowerCaseTexts> lowered;
  if (anyCase) {
    std::vector<FillInText> joined(entries.size());
    for (std::size_t e = 0; e < entries.size(); ++e) {
      if (fillsIn(entries[e])) {
        joined[e] = entries[e];
      }
    }
    std::vector<std::vector<std::string_view>> used(sets.size());
    for (std::size_t set = 0; set < sets.size(); ++set) {
      if (firstUse[set] != NotHeld) {
        used[set] = sets[set];
      }
    }
    lowered.emplace(joined, used);
  }
  const std::span<const FillInText> read = lowered ? lowered->Entries() : entries;
  FillInSearch search{searched, lowered ? lowered->Sets() : sets, limits.budget};
  std::vector<bool> open(searched.size());
  std::vector<std::size_t> found;
  for (std::size_t e = firstFillIn; e < entries.size() && !search.Exhausted(); ++e) {
    if (!fillsIn(entries[e])) {
      continue;
    }
    bool any = false;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
      const std::size_t known = first[candidates[c]];
      open[c] = earliest ? known > e : known == NotHeld;
      any = any || open[c];
    }
    if (!any) {
      break;
    }
    found.clear();
    search.AcrossJoins(read[e], open, found);
    for (const std::size_t c : found) {
      first[candidates[c]] = e;
    }
  }
  if (search.Exhausted()) {
    std::replace(first.begin(), first.end(), NotHeld, NotKnown);
  }
  return first;
}

std::vector<bool> EntriesHolding(std::span<const FillInText> entries,
                                 std::span<const std::vector<std::string_view>> sets,
                                 std::string_view pattern, const SearchLimits& limits) {
  std::vector<bool> holding(entries.size(), pattern.empty());
  if (pattern.empty()) {
    return holding;
  }
  enum class Known : std::uint8_t { No, Yes, NotYet };
  std::vector<Known> inSet(sets.size(), Known::NotYet);
  const auto setHolds = [&](std::size_t set) {
    if (inSet[set] == Known::NotYet) {
      const bool any = std::any_of(sets[set].begin(), sets[set].end(), [&](std::string_view o) {
        return o.find(pattern) != std::string_view::npos;
      });
      inSet[set] = any ? Known::Yes : Known::No;
    }
    return inSet[set] == Known::Yes;
  };
  const std::array<std::string_view, 1> patterns{pattern};
  FillInSearch search{patterns, sets, limits.budget};
  const std::vector<bool> open{true};
  std::vector<std::size_t> found;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const FillInText& entry = entries[e];
    if (entry.before.find(pattern) != std::string_view::npos) {
      holding[e] = true;
      continue;
    }
    if (entry.set < 0 || static_cast<std::size_t>(entry.set) >= sets.size()) {
      continue;
    }
    const auto set = static_cast<std::size_t>(entry.set);
    if (entry.after.find(pattern) != std::string_view::npos || setHolds(set)) {
      holding[e] = true;
      continue;
    }
    found.clear();
    search.AcrossJoins(entry, open, found);
    holding[e] = !found.empty() || search.Exhausted();
  }
  return holding;
}

LowerCaseTexts::LowerCaseTexts(std::span<const FillInText> original,
                               std::span<const std::vector<std::string_view>> originalSets) {
  std::size_t size = 0;
  for (const FillInText& entry : original) {
    size += entry.before.size() + entry.after.size();
  }
  for (const auto& set : originalSets) {
    for (const std::string_view option : set) {
      size += option.size();
    }
  }
  // Filled whole before any view is taken, so that the views stay where they point.
  storage.resize(size);
  std::size_t filled = 0;
  const auto append = [&](std::string_view text) {
    for (const char c : text) {
      storage[filled++] = Lower(c);
    }
  };
  for (const FillInText& entry : original) {
    append(entry.before);
    append(entry.after);
  }
  for (const auto& set : originalSets) {
    for (const std::string_view option : set) {
      append(option);
    }
  }
  std::size_t at = 0;
  const auto next = [&](std::size_t length) {
    const std::string_view view =
        std::string_view{storage.data(), storage.size()}.substr(at, length);
    at += length;
    return view;
  };
  entries.reserve(original.size());
  for (const FillInText& entry : original) {
    const std::string_view before = next(entry.before.size());
    entries.push_back({before, entry.set, next(entry.after.size())});
  }
  sets.reserve(originalSets.size());
  for (const auto& set : originalSets) {
    std::vector<std::string_view>& options = sets.emplace_back();
    options.reserve(set.size());
    for (const std::string_view option : set) {
      options.push_back(next(option.size()));
    }
  }
}

}  // namespace challenges
