/*
 * Gathers the entries of one game, built-in or from a pack, into the groups a "Leave out" list
 * shows, and turns one tick into the new list of left-out texts. Both factories fill the same
 * table by side and then tier, so searching and toggling need not know where an entry came from.
 * Matching gives its answers as one flat list in that table's order, and Groups reads them back in
 * the same order. Toggled takes the side, tier and index that Groups put into an entry. The
 * left-out texts are passed in and handed back, not kept here.
 */
#include "display/catalogue_browser.hpp"

#include <algorithm>
#include <unordered_set>

#include "catalogue/catalogue_data.hpp"
#include "catalogue/fill_in_search.hpp"

namespace challenges::display {

namespace {

constexpr std::size_t SideIndex(Side side) noexcept {
  return side == Side::HaveTo ? 0 : 1;
}

// Indexed by tier minus EasyTier, so the names must stay in tier order.
constexpr std::array<std::string_view, TierCount> TierNames{"easy", "medium", "hard", "insane"};

std::string LowerAscii(std::string_view text) {
  std::string lower{text};
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lower;
}

// Only `text` is lowered here: a capital left in `lowerSearch` would match nothing. An empty
// search is found in every text.
bool Contains(std::string_view text, std::string_view lowerSearch) {
  return LowerAscii(text).find(lowerSearch) != std::string::npos;
}

/// True when `holds(side, tier)` is true for some side and tier of a game.
template <typename Holds>
bool AnyRowHolds(const Holds& holds) noexcept {
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      if (holds(side, tier)) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

CatalogueBrowser CatalogueBrowser::OfBuiltIn(Bank::Game game) {
  CatalogueBrowser browser;
  // An unknown code or Spore leaves before any row is asked for, with a browser that is Empty().
  if (!Bank::IsGame(static_cast<std::int32_t>(game)) || game == Bank::Game::Spore) {
    return browser;
  }
  for (const auto& set : catalogue::tables::OptionSets) {
    browser.optionSets.emplace_back(set.begin(), set.end());
  }
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      auto& row = browser.items[SideIndex(side)][static_cast<std::size_t>(tier - EasyTier)];
      for (const catalogue::Entry& entry : catalogue::Row(game, side, tier)) {
        // The order of pushing fixes each entry's index, which Groups hands out and Find reads
        // back. A set of -1 marks a text without a fill-in, which keeps DrawnFrom from looking up
        // options for it.
        row.push_back({catalogue::Written(entry), std::string{entry.text},
                       std::string{entry.suffix},
                       entry.HasFillIn() ? static_cast<std::int32_t>(entry.set) : -1});
      }
    }
  }
  return browser;
}

CatalogueBrowser CatalogueBrowser::OfPack(const packs::PackGame& game) {
  CatalogueBrowser browser;
  if (game.messages) {
    return browser;
  }
  for (const packs::PackOptionSet& set : game.optionSets) {
    browser.optionSets.push_back(set.options);
  }
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      auto& row = browser.items[SideIndex(side)][static_cast<std::size_t>(tier - EasyTier)];
      for (const packs::PackEntry& entry : game.Row(side, tier)) {
        row.push_back({entry.text, entry.before, entry.after, entry.optionSet});
      }
    }
  }
  return browser;
}

// Repeats the conditions of OfBuiltIn, so the two must change together. The tests of the code come
// first, so no row is asked for with a code that is no game.
bool CatalogueBrowser::HasEntries(Bank::Game game) noexcept {
  return Bank::IsGame(static_cast<std::int32_t>(game)) && game != Bank::Game::Spore &&
         AnyRowHolds([game](Side side, std::int32_t tier) {
           return !catalogue::Row(game, side, tier).empty();
         });
}

bool CatalogueBrowser::HasEntries(const packs::PackGame& game) noexcept {
  return !game.messages && AnyRowHolds([&game](Side side, std::int32_t tier) {
    return !game.Row(side, tier).empty();
  });
}

bool CatalogueBrowser::Empty() const noexcept {
  return std::all_of(items.begin(), items.end(), [](const auto& tiers) {
    return std::all_of(tiers.begin(), tiers.end(), [](const auto& row) { return row.empty(); });
  });
}

// Works in two passes: EntriesHolding searches the texts with their fill-ins, then the loop below
// adds the entries that match only as written. The result has one place for each entry, in the
// order of `items`.
std::vector<bool> CatalogueBrowser::Matching(std::string_view lowerSearch) const {
  std::vector<FillInText> entries;
  for (const auto& tiers : items) {
    for (const auto& row : tiers) {
      for (const Item& item : row) {
        entries.push_back(item.set >= 0 ? FillInText{item.before, item.set, item.after}
                                        : FillInText{item.before, -1, {}});
      }
    }
  }
  std::vector<std::vector<std::string_view>> sets;
  for (const auto& options : optionSets) {
    sets.emplace_back(options.begin(), options.end());
  }
  // The texts with their fill-ins are not written out: a game may have thousands of entries that
  // each take one of a thousand options.
  const LowerCaseTexts lowered{entries, sets};
  std::vector<bool> matching = EntriesHolding(lowered.Entries(), lowered.Sets(), lowerSearch);
  std::size_t at = 0;
  for (const auto& tiers : items) {
    for (const auto& row : tiers) {
      for (const Item& item : row) {
        // The written text has a placeholder where the fill-in goes, so a search for "skillsts3"
        // can find "Achieve level 6 in {skillsTS3}" even if no option holds those letters.
        if (!matching[at] && Contains(item.written, lowerSearch)) {
          matching[at] = true;
        }
        // Moves on for every entry, matched or not, to stay level with the order in which
        // `entries` was filled.
        ++at;
      }
    }
  }
  return matching;
}

bool CatalogueBrowser::DrawnFrom(const Item& item, std::string_view text) const {
  // The length test asks for at least one character between the two parts and keeps them from
  // overlapping. With "ab" before and "bc" after, "abc" starts and ends rightly, but 3 is not more
  // than 4; without the test, the length of the middle would wrap below zero.
  if (item.set < 0 || static_cast<std::size_t>(item.set) >= optionSets.size() ||
      text.size() <= item.before.size() + item.after.size() || !text.starts_with(item.before) ||
      !text.ends_with(item.after)) {
    return false;
  }
  const std::string_view middle =
      text.substr(item.before.size(), text.size() - item.before.size() - item.after.size());
  const auto& options = optionSets[static_cast<std::size_t>(item.set)];
  // The middle must be one whole option, letter case included, so a text that merely shares the
  // entry's beginning and end is not taken for one of its own.
  return std::find(options.begin(), options.end(), middle) != options.end();
}

const CatalogueBrowser::Item* CatalogueBrowser::Find(Side side, std::int32_t tier,
                                                     std::size_t index) const noexcept {
  // Tested before the subtraction, since a tier below EasyTier would become a huge index once
  // cast.
  if (tier < EasyTier || tier > InsaneTier) {
    return nullptr;
  }
  const auto& row = items[SideIndex(side)][static_cast<std::size_t>(tier - EasyTier)];
  // The pointer leads into `items`, so it holds only while this browser lives and its rows stay as
  // they are.
  return index < row.size() ? &row[index] : nullptr;
}

std::vector<BrowserGroup> CatalogueBrowser::Groups(const std::vector<std::string>& leftOut,
                                                   std::string_view search) const {
  const std::string lowerSearch = LowerAscii(search);
  // Looked up once per entry: a game of a pack can have thousands of entries, all left out.
  const std::unordered_set<std::string_view> out(leftOut.begin(), leftOut.end());
  const std::vector<bool> matching = Matching(lowerSearch);
  std::size_t at = 0;
  std::vector<BrowserGroup> groups;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      BrowserGroup group{side, tier, Heading(side, tier), {}};
      const auto& row = items[SideIndex(side)][static_cast<std::size_t>(tier - EasyTier)];
      for (std::size_t i = 0; i < row.size(); ++i) {
        // `at` counts through all entries of the game while `i` counts within the tier, so `at`
        // must advance for entries that do not match too. The entry keeps its place in the full
        // tier: if only the third of a tier matches, its index is 2, as Toggled expects.
        if (matching[at++]) {
          group.entries.push_back({row[i].written, side, tier, i, out.contains(row[i].written)});
        }
      }
      if (!group.entries.empty()) {
        groups.push_back(std::move(group));
      }
    }
  }
  return groups;
}

std::vector<std::string> CatalogueBrowser::Toggled(const std::vector<std::string>& leftOut,
                                                   Side side, std::int32_t tier,
                                                   std::size_t index) const {
  const Item* item = Find(side, tier, index);
  if (item == nullptr) {
    return leftOut;
  }
  // Only the written text counts as left out, as in Groups. If the list holds just a text drawn
  // from the entry, the entry still shows as ticked, and unticking it replaces that text with the
  // written one.
  const bool wasOut = std::find(leftOut.begin(), leftOut.end(), item->written) != leftOut.end();
  std::vector<std::string> texts;
  texts.reserve(leftOut.size() + 1);
  for (const std::string& text : leftOut) {
    // Drops the written text, any repeats of it and the texts drawn from the entry, whichever way
    // the tick goes. When the entry is being left out, its written text is then added once, at the
    // end.
    if (text != item->written && !DrawnFrom(*item, text)) {
      texts.push_back(text);
    }
  }
  if (!wasOut) {
    texts.push_back(item->written);
  }
  return texts;
}

std::string CatalogueBrowser::NoMatchText(std::string_view search) {
  std::string text = "Nothing matches \"";
  text += search;
  text += "\".";
  return text;
}

std::string CatalogueBrowser::TitleFor(std::string_view gameTitle) {
  std::string title = "Leave out of ";
  title += gameTitle;
  return title;
}

std::string CatalogueBrowser::Heading(Side side, std::int32_t tier) {
  // Keeps the look-up in TierNames within its bounds: tier 0 reads as easy with 1 point, and tier
  // 9 as insane with 4 points.
  const std::int32_t t = std::clamp(tier, EasyTier, InsaneTier);
  std::string heading = side == Side::HaveTo ? "Have to · " : "Must not · ";
  heading += TierNames[static_cast<std::size_t>(t - EasyTier)];
  heading += t == 1 ? " (1 point)" : " (" + std::to_string(t) + " points)";
  return heading;
}

std::string LeftOutText(std::size_t count) {
  return count == 0 ? std::string{} : std::to_string(count) + " left out";
}

}  // namespace challenges::display
