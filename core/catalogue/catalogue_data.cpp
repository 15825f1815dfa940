/*
 * Checks the content tables at compile time and turns single entries into text. The constexpr
 * functions feed the static_asserts, so a table that breaks a rule stops the build, and the code
 * that builds and reads the catalogue can index without testing those rules again. Compose gives
 * the text with a drawn option in place, and Written gives it with the option set's name in braces
 * instead.
 */
#include "catalogue/catalogue_data.hpp"

#include <algorithm>

namespace challenges::catalogue {

namespace {

/// The Spore row of a group: never drawn from, as a request for Spore draws nothing.
constexpr bool HoldsSporePlaceholders(std::span<const Entry> row, bool withEmpty) {
  // The size is tested first, so that row[0], and row[1] below, exist when they are read.
  if (row.size() != (withEmpty ? 2U : 1U) || row[0].text != "spore" || row[0].HasFillIn()) {
    return false;
  }
  return !withEmpty || (row[1].text.empty() && !row[1].HasFillIn());
}

constexpr bool EveryGroupHasARowPerGame() {
  return std::all_of(tables::Groups.begin(), tables::Groups.end(),
                     [](auto group) { return group.size() == Bank::GameCount; });
}

constexpr bool NoRowOutsideSporeIsEmpty() {
  for (const auto group : tables::Groups) {
    for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
      if (code != static_cast<std::int32_t>(Bank::Game::Spore) &&
          group[static_cast<std::size_t>(code)].empty()) {
        return false;
      }
    }
  }
  return true;
}

constexpr bool SporeRowsHoldTheirPlaceholders() {
  for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
    // Of the must-not rows only the insane one has the second, empty entry; tiers 1 to 3 hold
    // "spore" alone.
    const bool mustNotWithEmpty = tier == InsaneTier;
    if (!HoldsSporePlaceholders(Row(Bank::Game::Spore, Side::HaveTo, tier), true) ||
        !HoldsSporePlaceholders(Row(Bank::Game::Spore, Side::MustNot, tier), mustNotWithEmpty)) {
      return false;
    }
  }
  return true;
}

/// Every fill-in names one of the option sets, and only a fill-in has a suffix.
constexpr bool EveryFillInNamesAnOptionSet() {
  for (const auto group : tables::Groups) {
    for (const auto row : group) {
      for (const Entry& entry : row) {
        // A suffix on a fixed text would be lost without notice, as Compose and Written append it
        // for fill-ins only.
        if (entry.HasFillIn() ? !IsOptionSet(entry.set) : !entry.suffix.empty()) {
          return false;
        }
      }
    }
  }
  return true;
}

constexpr std::int32_t CountFillIns() {
  std::int32_t count = 0;
  for (const auto group : tables::Groups) {
    for (const auto row : group) {
      count += static_cast<std::int32_t>(
          std::count_if(row.begin(), row.end(), [](const Entry& e) { return e.HasFillIn(); }));
    }
  }
  return count;
}

constexpr bool NoOptionSetIsEmpty() {
  return std::none_of(tables::OptionSets.begin(), tables::OptionSets.end(),
                      [](auto set) { return set.empty(); });
}

static_assert(EveryGroupHasARowPerGame(), "every group has exactly one row per game code");
static_assert(NoRowOutsideSporeIsEmpty(), "a row outside Spore is empty");
static_assert(SporeRowsHoldTheirPlaceholders(),
              "the Spore rows hold \"spore\", and \"\" after it in the have-to groups and "
              "insaneMustNot");
static_assert(EveryFillInNamesAnOptionSet(),
              "a fill-in names no option set, or a fixed text has "
              "a suffix");
// FillInCount sizes the array of picks in Bank, so adding or removing a fill-in entry means
// changing that constant too.
static_assert(CountFillIns() == Bank::FillInCount, "the catalogue has 31 fill-in entries");
static_assert(NoOptionSetIsEmpty(), "an option set is empty");
static_assert(static_cast<std::int32_t>(OptionSetId::ItemsPZ) + 1 == OptionSetCount,
              "OptionSetCount counts the enumerators after None");

}  // namespace

// Joins the parts without adding spaces, so the entry must carry them: "Use ", option "fire" and
// suffix " only" give "Use fire only". For a fixed text `pick` is ignored.
std::string Compose(const Entry& entry, std::int32_t pick) {
  std::string text{entry.text};
  if (entry.HasFillIn()) {
    const auto options = Options(entry.set);
    assert(pick >= 0 && static_cast<std::size_t>(pick) < options.size());
    text += options[static_cast<std::size_t>(pick)];
    text += entry.suffix;
  }
  return text;
}

// Needs no pick, so it gives the same result for an entry whatever was drawn.
std::string Written(const Entry& entry) {
  std::string text{entry.text};
  if (entry.HasFillIn()) {
    text += '{';
    text += OptionSetName(entry.set);
    text += '}';
    text += entry.suffix;
  }
  return text;
}

}  // namespace challenges::catalogue
