#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/bank.hpp"
#include "generation/exclusions.hpp"
#include "packs/pack.hpp"

namespace challenges::display {

/// One entry of a game as the "Leave out…" list shows it.
struct BrowserEntry {
  /// The text as written, a fill-in as its placeholder ("Achieve level 6 in {skillsTS3}").
  std::string text;
  /// Where it stands: side, tier (1 to 4) and place in the tier, counted from 0.
  Side side = Side::HaveTo;
  std::int32_t tier = EasyTier;
  std::size_t index = 0;
  /// True when the entry is left out (its tick box is clear).
  bool leftOut = false;

  friend bool operator==(const BrowserEntry&, const BrowserEntry&) = default;
};

/// The entries of one side and tier that match the search, under their heading.
struct BrowserGroup {
  Side side = Side::HaveTo;
  std::int32_t tier = EasyTier;
  /// "Have to · easy (1 point)".
  std::string heading;
  std::vector<BrowserEntry> entries;

  friend bool operator==(const BrowserGroup&, const BrowserGroup&) = default;
};

/// The catalogue of one game for the "Leave out…" lists: its entries by side and tier as written,
/// each with its left-out state, filtered by a search, and the change one tick makes to the texts
/// the game leaves out. It holds no exclusions itself: they stay with the runs.
class CatalogueBrowser {
 public:
  /// The entries of a built-in game; none for Spore.
  static CatalogueBrowser OfBuiltIn(Bank::Game game);
  /// The entries of a game of a pack; none for a game with messages.
  static CatalogueBrowser OfPack(const packs::PackGame& game);

  /// The groups that hold an entry matching `search`, have-to easy first, the entries in the
  /// order written. A search matches, ignoring letter case (of A to Z), an entry whose written
  /// text or whose text with any of its fill-ins contains it; an empty search matches all.
  [[nodiscard]] std::vector<BrowserGroup> Groups(const std::vector<std::string>& leftOut,
                                                 std::string_view search) const;
  /// The texts to leave out after ticking or unticking one entry: unticking adds its written
  /// text (which leaves out every fill-in of it), ticking takes out that text and every text
  /// drawn from the entry. The others stay in their order. Unchanged for no such entry.
  [[nodiscard]] std::vector<std::string> Toggled(const std::vector<std::string>& leftOut, Side side,
                                                 std::int32_t tier, std::size_t index) const;
  /// True when the game has no entries to browse.
  [[nodiscard]] bool Empty() const noexcept;
  /// Whether the browser of a game would have entries to browse (not Empty()), found without
  /// building it: the list holds every entry's texts, and a front end asks this at every redraw.
  [[nodiscard]] static bool HasEntries(Bank::Game game) noexcept;
  [[nodiscard]] static bool HasEntries(const packs::PackGame& game) noexcept;

  /// The line shown when nothing matches: `Nothing matches "fish".`
  [[nodiscard]] static std::string NoMatchText(std::string_view search);
  /// The title of the list for a game: "Leave out of The Sims 3".
  [[nodiscard]] static std::string TitleFor(std::string_view gameTitle);
  /// The heading of a side and tier: "Have to · easy (1 point)".
  [[nodiscard]] static std::string Heading(Side side, std::int32_t tier);

 private:
  /// An entry with what it takes to search its fill-ins.
  struct Item {
    std::string written;
    std::string before;
    std::string after;
    /// The index of its option set, -1 for a fixed text.
    std::int32_t set = -1;
  };

  /// For each entry, side by side, tier by tier and in order, true when it matches the search.
  [[nodiscard]] std::vector<bool> Matching(std::string_view lowerSearch) const;
  /// True when `text` was drawn from the item: its text with one of its fill-ins.
  [[nodiscard]] bool DrawnFrom(const Item& item, std::string_view text) const;
  [[nodiscard]] const Item* Find(Side side, std::int32_t tier, std::size_t index) const noexcept;

  /// By side (have-to first), then tier.
  std::array<std::array<std::vector<Item>, TierCount>, 2> items;
  std::vector<std::vector<std::string>> optionSets;
};

/// What the game list shows beside a game for the entries it leaves out: "3 left out", or
/// nothing when none.
[[nodiscard]] std::string LeftOutText(std::size_t count);

}  // namespace challenges::display
