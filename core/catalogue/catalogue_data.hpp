/*
 * Holds the challenge texts as constant arrays and gives constexpr lookups into them. A text is
 * reached in two steps: GroupIndex turns side and tier into a position in Groups, then the game's
 * value picks one span of Entry from that group, which is what Row returns. An entry with a
 * fill-in carries only an OptionSetId, and Options and OptionSetName turn that id into the
 * elements or the name by using it as an array index. Nothing links the ids, games and tables
 * except their order, so enumerators, option arrays and group lists have to change together. The
 * tables are constant-initialized and immutable, so lookups need no setup call, and the views they
 * return stay valid for the whole run.
 */
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/bank.hpp"

// The catalogue's fixed content as data: the option sets, and one table per group of side and
// tier with a row per game, one entry a line. The run's catalogue (Bank) is built from these
// tables, drawing one pick for each fill-in entry; catalogue_data.cpp checks the tables when it
// compiles.
namespace challenges::catalogue {

/// The option sets that fill-in entries take one pick from; the suffix names the game using it.
enum class OptionSetId : std::int8_t {
  // Kept below zero so that the real sets can count from 0 and serve directly as array indices. It
  // is also the default of Entry::set, which is why an entry written as a lone text has no
  // fill-in.
  None = -1,
  // Has the value 0, and the ids after it count up by one. OptionSets and OptionSetNames are
  // indexed by these values, so both must list their elements in exactly this order; swapping two
  // ids here without swapping them there would pair a fill-in with another set's elements.
  SkillsTS3,
  JobsTS3,
  SkillsTS2,
  JobsTS2,
  SkillsMnBW,
  AttributesMnBW,
  VictoryTypeCVI,
  AgeCVI,
  SkillsPZ,
  // Has the value 9, one below OptionSetCount. A new set goes after it and needs the count raised
  // and an element added to both OptionSets and OptionSetNames. If the count grows but a list does
  // not, std::array still compiles and fills the missing place with an empty span or name.
  ItemsPZ,
};
/// The number of option sets, None aside.
inline constexpr std::int32_t OptionSetCount = 10;

/// True for the ids of the ten option sets: not None, and not outside the enumeration.
constexpr bool IsOptionSet(OptionSetId set) noexcept {
  // Both bounds are needed because an enum with a fixed underlying type can hold any std::int8_t
  // value, not just the named ones. None (-1) fails the first test, a cast value of 10 fails the
  // second, and ItemsPZ (9) passes both.
  return static_cast<std::int32_t>(set) >= 0 && static_cast<std::int32_t>(set) < OptionSetCount;
}

/// One catalogue entry as the data lists it.
struct Entry {
  /// The fixed text, or the part before the fill-in.
  std::string_view text;
  /// The option set of the fill-in, None for a fixed text.
  OptionSetId set = OptionSetId::None;
  /// The part after the fill-in.
  std::string_view suffix{};

  /// True for an entry that takes one pick from an option set.
  [[nodiscard]] constexpr bool HasFillIn() const noexcept { return set != OptionSetId::None; }
};

/// The groups, one per side and tier.
inline constexpr std::int32_t GroupCount = 2 * TierCount;

/// The index of the group of `side` and `tier` (1 to 4) in building order: the have-to side
/// from easy to insane, then the must-not side.
constexpr std::int32_t GroupIndex(Side side, std::int32_t tier) noexcept {
  // A tier out of range can still give an index inside Groups: tier 5 on the have-to side would
  // come out as 0 + 5 - 1 = 4, the easy must-not group. In a constant expression a failing assert
  // stops compilation; at run time the check is gone when NDEBUG is defined, so callers must pass
  // a valid tier.
  assert(tier >= EasyTier && tier <= InsaneTier);
  // Tiers count from 1 and indices from 0, hence the subtraction. Have-to at tier 1 gives 0 + 1 -
  // 1 = 0, and must-not at tier 3 gives 4 + 3 - 1 = 6, where Groups holds HardMustNot. Any side
  // other than HaveTo counts as the must-not side.
  return (side == Side::HaveTo ? 0 : TierCount) + tier - EasyTier;
}

namespace tables {

// The option sets, in element order.
inline constexpr auto SkillsTS3 = std::to_array<std::string_view>({
    "Bowling",
    "Gardening",
    "Writing",
    "Fishing",
    "Guitar",
    "Painting",
    "Logic",
    "Fitness",
    "Charisma",
    "Handiness",
});

// Eleven elements, used by the hard and insane have-to rows of the same game as "Master the ", the
// pick and " job". With "Medicine" that reads "Master the Medicine job", so the elements carry no
// spaces of their own at either end.
inline constexpr auto JobsTS3 = std::to_array<std::string_view>({
    "Athletic",
    "Business",
    "Criminal",
    "Culinary",
    "Journalism",
    "Law enforcement",
    "Medicine",
    "Military",
    "Music",
    "Politics",
    "Science",
});

// Equal to SkillsTS3 element for element, but a separate array with its own id and name, so one
// game's list can change without touching the other's. It is used on the must-not side only, in
// the medium and hard rows.
inline constexpr auto SkillsTS2 = std::to_array<std::string_view>({
    "Bowling",
    "Gardening",
    "Writing",
    "Fishing",
    "Guitar",
    "Painting",
    "Logic",
    "Fitness",
    "Charisma",
    "Handiness",
});

// Matches JobsTS3 in content and order, yet is reached through its own id. The easy and medium
// have-to rows use it with the text "Master the job ", where the pick comes last and no suffix
// follows.
inline constexpr auto JobsTS2 = std::to_array<std::string_view>({
    "Athletic",
    "Business",
    "Criminal",
    "Culinary",
    "Journalism",
    "Law enforcement",
    "Medicine",
    "Military",
    "Music",
    "Politics",
    "Science",
});

// The two columns are layout only: elements are numbered left to right, then down, so "Ironflesh"
// is 0, "Power Strike" is 1 and "Horse Archery" is 8, out of 24. A comma lost between two names
// would still compile, because adjacent string literals join into one, and every later element
// would move down by one.
inline constexpr auto SkillsMnBW = std::to_array<std::string_view>({
    "Ironflesh",       "Power Strike",
    "Power Throw",     "Power Draw",
    "Weapon Master",   "Shield",
    "Athletics",       "Riding",
    "Horse Archery",   "Looting",
    "Trainer",         "Tracking",
    "Tactics",         "Path-finding",
    "Spotting",        "Inventory Management",
    "Wound Treatment", "Surgery",
    "First Aid",       "Engineer",
    "Persuasion",      "Prisoner Management",
    "Leadership",      "Trade",
});

// The four have-to rows of this game each use this set once, right after their SkillsMnBW entry.
// Both entries start with "Upgrade " and have a " to level" suffix, so the set id is what tells
// them apart.
inline constexpr auto AttributesMnBW = std::to_array<std::string_view>({
    "Strength",
    "Agility",
    "Intelligence",
    "Charisma",
});

// Used by the hard and insane have-to rows only. The elements go into the sentence exactly as
// spelled here, so "Cultural" after "Win by " gives "Win by Cultural".
inline constexpr auto VictoryTypeCVI = std::to_array<std::string_view>({
    "Scientific",
    "Cultural",
    "Dominational",
    "Religious",
});

// Nine elements in the order of the ages. The four must-not rows of this game use them between
// "Build warriors of " and " age", and no have-to row does. With "Medieval" the text reads "Build
// warriors of Medieval age".
inline constexpr auto AgeCVI = std::to_array<std::string_view>({
    "Ancient",
    "Classic",
    "Medieval",
    "Renaissance",
    "Industrial",
    "Modern",
    "Atomic",
    "Information",
    "Future",
});

// Numbered across the rows of six: "Axe" starts the second row and is element 6, and the last row
// brings the total to 26. The four have-to rows of this game use the set, with a suffix that says
// how many times to upgrade.
inline constexpr auto SkillsPZ = std::to_array<std::string_view>({
    "Fitness",      "Strength",   "Sprinting",   "Lightfooted", "Nimble",      "Sneaking",
    "Axe",          "Long blunt", "Short blunt", "Long blade",  "Short blade", "Spear",
    "Maintenance",  "Carpentry",  "Cooking",     "Farming",     "First Aid",   "Electrical",
    "Metalworking", "Mechanics",  "Tailoring",   "Aiming",      "Reloading",   "Fishing",
    "Trapping",     "Foraging",
});

// With 38 elements this is the largest option set. Names are plural or collective where they can
// be, because they follow an amount, as in "Collect 10 Watches". The size comes from
// std::to_array, so adding a name needs no count changed elsewhere in this header.
inline constexpr auto ItemsPZ = std::to_array<std::string_view>({
    "T-shirts",      "Shirts",
    "Sweaters",      "Jackets",
    "Suit",          "Legs",
    "Underwear",     "Feet",
    "Eyewear",       "Headwear",
    "Necklaces",     "Earrings",
    "Rings",         "Watches",
    "Bags",          "Electronics",
    "Cleanings",     "Light sources",
    "Keys",          "Cooking items",
    "Farming tools", "Trappings",
    "Tools",         "Canned food",
    "Spices",        "Drinks",
    "Fruits",        "Vegetables",
    "Grains",        "Sweets",
    "Books",         "Magazines",
    "Bandages",      "Pharmaceuticals",
    "Fabrics",       "Metalwork materials",
    "Paints",        "Weapons",
});

/// The option sets by id.
inline constexpr std::array<std::span<const std::string_view>, OptionSetCount> OptionSets{
    SkillsTS3,      JobsTS3,        SkillsTS2, JobsTS2,  SkillsMnBW,
    AttributesMnBW, VictoryTypeCVI, AgeCVI,    SkillsPZ, ItemsPZ,
};

/// The names of the option sets by id.
inline constexpr std::array<std::string_view, OptionSetCount> OptionSetNames{
    "skillsTS3",      "jobsTS3",        "skillsTS2", "jobsTS2",  "skillsMnBW",
    "attributesMnBW", "victoryTypeCVI", "ageCVI",    "skillsPZ", "itemsPZ",
};

// easyHaveTo: the have-to side, tier 1 (easy), cost 1.

inline constexpr auto EasyHaveToTheSims3 = std::to_array<Entry>({
    {"Donate 500 simoleons"},
    {"Achieve level 6 in ", OptionSetId::SkillsTS3},
    {"Have sex with 5 people"},
    {"Have 3 children"},
    {"Move 1 time"},
    {"Buy 2 houses"},
    {"Have 5 friends"},
    {"Have 5 enemies"},
    {"Write 5 books"},
    {"Sell 5 paintings"},
    {"Win 3 matches"},
});

inline constexpr auto EasyHaveToSpore = std::to_array<Entry>({
    {"spore"},
    {""},
});

// Third in its group, so it is found at index 2. Fill-in entries keep the spaces inside the
// literals: "Upgrade " ends with one and " to level 35" starts with one, because text, pick and
// suffix are joined as they are. With "Riding" the third entry reads "Upgrade Riding to level 35";
// dropping either space would run the words together.
inline constexpr auto EasyHaveToMnBWarband = std::to_array<Entry>({
    {"Own 1 village"},
    {"Win 1 tournament"},
    {"Upgrade ", OptionSetId::SkillsMnBW, " to level 35"},
    {"Upgrade ", OptionSetId::AttributesMnBW, " to level 10"},
    {"Reach level 5"},
    {"Defeat 1 lord"},
    {"Complete 6 quests"},
    {"Win 5 battles in a row"},
    {"Earn 3000 denars w/o spending any"},
});

// Eleven fixed texts. With only the text given, the set falls back to None and the suffix to an
// empty view, so HasFillIn is false and Compose ignores its pick. This holds for the rows of this
// game in the other groups too.
inline constexpr auto EasyHaveToCrusaderKings2 = std::to_array<Entry>({
    {"Win 1 war"},
    {"Plot-kill 1 person"},
    {"Kill a count"},
    {"Marry a count"},
    {"Arrange marriage between your child and a count"},
    {"Have 2 sons"},
    {"Have 2 daughters"},
    {"Have 300 wealth w/o spending any"},
    {"Have 500 prestige w/o spending any"},
    {"Execute 2 prisoners"},
    {"Win 3 battles in a row"},
});

// Numbers do not all grow with the tier. The deadline in the first entry gets earlier, from 1000
// AD here to 200 AD, 200 BC and 500 BC, while the year to be met gets later, from 1500 AD here to
// 2000 AD in the medium row. Keep each entry's own direction when changing a value.
inline constexpr auto EasyHaveToCivilization6 = std::to_array<Entry>({
    {"Win before year 1000 AD"},
    {"Capture 2 cities of civilizations"},
    {"Have 1000 gold"},
    {"Kill 5 units"},
    {"Build 2 wonders"},
    {"Be at war with every country at once (2+ opponents)"},
    {"Make an army of 5 units"},
    {"Meet the year 1500 AD"},
    {"Conquer 1 city-states"},
    {"Have 2 great people"},
    {"Complete 3 city-state quests"},
    {"Found 3 cities"},
});

// Shows both shapes of fill-in. The upgrade entry has a suffix, so "Axe" gives "Upgrade Axe 1
// times"; the collect entry leaves the suffix out and ends with the pick, so "Tools" gives
// "Collect 10 Tools". The amount belongs to the fixed text in both cases, so it is the same
// whichever element is picked.
inline constexpr auto EasyHaveToProjectZomboid = std::to_array<Entry>({
    {"Read 1 books (excluding magazines)"},
    {"Kill 5 zombies"},
    {"Live for 10 days"},
    {"Upgrade ", OptionSetId::SkillsPZ, " 1 times"},
    {"Heal 1 infected wound"},
    {"Collect 10 ", OptionSetId::ItemsPZ},
    {"Eat 10 different foods"},
});

// The apostrophe in the year entry is the typographic one, not the ASCII one. In UTF-8 it takes
// three bytes, so size() of that text is larger than its number of visible characters; code that
// pads or cuts by size() has to allow for that.
inline constexpr auto EasyHaveToMadGamesTycoon = std::to_array<Entry>({
    {"Develop 20 videogames"},
    {"Develop 5 game engines"},
    {"Sell 50k copies of a single game"},
    {"Meet the year 1990 (can’t start this year)"},
    {"Have 200 fans"},
    {"Build an office with quality 20"},
    {"Build 10 rooms"},
    {"Research 30 topics"},
    {"Successfully do 5 development contracts"},
    {"Develop or publish a 65+% game"},
    {"Move to Old Office Building"},
    {"Buy 25% shares of different companies"},
});

// The last game of the group, at index 7, although its option sets come straight after the first
// game's in OptionSetId. Option set ids and game codes are separate numberings, and neither can be
// worked out from the other.
inline constexpr auto EasyHaveToTheSims2 = std::to_array<Entry>({
    {"Achieve level 8 in job"},
    {"Master the job ", OptionSetId::JobsTS2},
    {"Master 2 jobs"},
    {"Unlock 3 career rewards"},
    {"Sell 20 items at home business"},
    {"Have sex with 10 people"},
    {"Have 5 first dates"},
    {"Have 15 dream dates"},
    {"Divorce 2 times"},
    {"Have 3 children"},
    {"Adopt 2 children"},
    {"Have 2 grandchildren"},
    {"Move 2 times"},
    {"Buy 2 community lots"},
    {"Have 7 friends"},
    {"Have 2 enemies"},
    {"Try every job"},
    {"Earn 5k happiness points never spending any"},
    {"Write 2 books"},
    {"Sell 8 paintings"},
    {"Grow 15 plants"},
    {"Give 7 presents"},
    {"Have 2 pets"},
    {"Have 3 parties"},
    {"At the same time have 2 lovers"},
    {"Have 2 businesses"},
    {"Produce 10 items (using hobby stations)"},
    {"Get old"},
    {"Kill 2 neighbours"},
    {"Collect every bug"},
    {"Get 15 positive memories"},
    {"Get 10 negative memories"},
});

/// easyHaveTo by game code.
inline constexpr auto EasyHaveTo = std::to_array<std::span<const Entry>>({
    EasyHaveToTheSims3,
    EasyHaveToSpore,
    EasyHaveToMnBWarband,
    EasyHaveToCrusaderKings2,
    EasyHaveToCivilization6,
    EasyHaveToProjectZomboid,
    EasyHaveToMadGamesTycoon,
    EasyHaveToTheSims2,
});

// mediumHaveTo: the have-to side, tier 2 (medium), cost 2.

inline constexpr auto MediumHaveToTheSims3 = std::to_array<Entry>({
    {"Donate 2000 simoleons"},
    {"Achieve level 8 in ", OptionSetId::SkillsTS3},
    {"Have sex with 10 people"},
    {"Have 4 children"},
    {"Move 3 times"},
    {"Buy 4 houses"},
    {"Have 10 friends"},
    {"Have 10 enemies"},
    {"Write 10 books"},
    {"Sell 10 paintings"},
    {"Win 6 matches"},
    {"Reach LTW"},
});

inline constexpr auto MediumHaveToSpore = std::to_array<Entry>({
    {"spore"},
    {""},
});

// Entries of different tiers do not line up by position. "Get married" sits at index 5 here, where
// the easy row has its "Defeat" entry, so that entry and the ones after it move on by one or more.
// A position means something only together with its side, tier and game.
inline constexpr auto MediumHaveToMnBWarband = std::to_array<Entry>({
    {"Own 2 villages"},
    {"Win 3 tournaments"},
    {"Upgrade ", OptionSetId::SkillsMnBW, " to level 35"},
    {"Upgrade ", OptionSetId::AttributesMnBW, " to level 14"},
    {"Reach level 10"},
    {"Get married"},
    {"Defeat 2 lords"},
    {"Complete 16 quests"},
    {"Own 1 castle"},
    {"Win 10 battles in a row"},
    {"Earn 6000 denars w/o spending any"},
});

// The rank in the kill, marry and marriage entries climbs with the tier: count in the easy row,
// duke here, then king and emperor. The wars to win double on the same path: 1, 2, 4, 8.
inline constexpr auto MediumHaveToCrusaderKings2 = std::to_array<Entry>({
    {"Become a king (starting as a duke)"},
    {"Win 2 wars"},
    {"Plot-kill 2 people"},
    {"Kill a duke"},
    {"Marry a duke"},
    {"Arrange marriage between your child and a duke"},
    {"Have 3 sons"},
    {"Have 3 daughters"},
    {"Have 600 wealth w/o spending any"},
    {"Have 1000 prestige w/o spending any"},
    {"Execute 4 prisoners"},
    {"Win 5 battles in a row"},
});

// The nuclear weapon entry is worded the same here and in the hard and insane rows. A text alone
// therefore does not tell which tier it came from; that has to be kept beside it.
inline constexpr auto MediumHaveToCivilization6 = std::to_array<Entry>({
    {"Win before year 200 AD"},
    {"Capture 4 cities of civilizations"},
    {"Have 2000 gold"},
    {"Kill 12 units"},
    {"Build 4 wonders"},
    {"Be at war with every country at once (3+ opponents)"},
    {"Use nuclear weapon"},
    {"Make an army of 10 units"},
    {"Meet the year 2000 AD"},
    {"Conquer 2 city-states"},
    {"Have 4 great people"},
    {"Complete 7 city-state quests"},
    {"Found 6 cities"},
});

// Has the same seven entries as the easy row in the same order, with larger amounts. Upgrades go
// 1, 3, 5 and 7 times through the tiers, and days go 10, 20, 40 and 80, so the steps are set for
// each entry rather than by one factor.
inline constexpr auto MediumHaveToProjectZomboid = std::to_array<Entry>({
    {"Read 2 books (excluding magazines)"},
    {"Kill 10 zombies"},
    {"Live for 20 days"},
    {"Upgrade ", OptionSetId::SkillsPZ, " 3 times"},
    {"Heal 2 infected wounds"},
    {"Collect 20 ", OptionSetId::ItemsPZ},
    {"Eat 20 different foods"},
});

// Amounts are part of the display text and are not stored as numbers anywhere in an Entry. Their
// style is free for that reason: fans are written "1000" here and "10k" in the hard row. Changing
// a goal means editing the sentence.
inline constexpr auto MediumHaveToMadGamesTycoon = std::to_array<Entry>({
    {"Develop 50 videogames"},
    {"Develop 10 game engines"},
    {"Win Company of the year award"},
    {"Sell 200k copies of a single game"},
    {"Meet the year 2000 (can’t start this year)"},
    {"Have 1000 fans"},
    {"Build an office with quality 30"},
    {"Develop 1 MMO"},
    {"Build 13 rooms"},
    {"Research 60 topics"},
    {"Successfully do 10 development contracts"},
    {"Develop or publish a 75+% game"},
    {"Move to Large Office Building"},
    {"Buy 50% shares of different companies"},
});

// Has 32 entries like the easy row, but equal size does not mean equal places. "Reach LTW" comes
// in at index 8, where the easy row has its divorce entry, and "Get old" is left out further down,
// so the two rows line up again from index 28, the neighbours entry. The job fill-in has the same
// text and set in both rows.
inline constexpr auto MediumHaveToTheSims2 = std::to_array<Entry>({
    {"Achieve level 10 in job"},
    {"Master the job ", OptionSetId::JobsTS2},
    {"Master 4 jobs"},
    {"Unlock 5 career rewards"},
    {"Sell 40 items at home business"},
    {"Have sex with 20 people"},
    {"Have 10 first dates"},
    {"Have 25 dream dates"},
    {"Reach LTW"},
    {"Divorce 4 times"},
    {"Have 5 children"},
    {"Adopt 4 children"},
    {"Have 4 grandchildren"},
    {"Move 4 times"},
    {"Buy 4 community lots"},
    {"Have 15 friends"},
    {"Have 4 enemies"},
    {"Try every job"},
    {"Earn 15k happiness points never spending any"},
    {"Write 4 books"},
    {"Sell 15 paintings"},
    {"Grow 30 plants"},
    {"Give 15 presents"},
    {"Have 4 pets"},
    {"Have 6 parties"},
    {"At the same time have 4 lovers"},
    {"Have 4 businesses"},
    {"Produce 25 items (using hobby stations)"},
    {"Kill 4 neighbours"},
    {"Collect every bug"},
    {"Get 30 positive memories"},
    {"Get 20 negative memories"},
});

/// mediumHaveTo by game code.
inline constexpr auto MediumHaveTo = std::to_array<std::span<const Entry>>({
    MediumHaveToTheSims3,
    MediumHaveToSpore,
    MediumHaveToMnBWarband,
    MediumHaveToCrusaderKings2,
    MediumHaveToCivilization6,
    MediumHaveToProjectZomboid,
    MediumHaveToMadGamesTycoon,
    MediumHaveToTheSims2,
});

// hardHaveTo: the have-to side, tier 3 (hard), cost 3.

inline constexpr auto HardHaveToTheSims3 = std::to_array<Entry>({
    {"Donate 5000 simoleons"},
    {"Achieve level 10 in ", OptionSetId::SkillsTS3},
    {"Master the ", OptionSetId::JobsTS3, " job"},
    {"Have sex with 15 people"},
    {"Have 6 children"},
    {"Move 5 time"},
    {"Buy 6 houses"},
    {"Have 15 friends"},
    {"Have 15 enemies"},
    {"Try every job"},
    {"Write 15 books"},
    {"Sell 15 paintings"},
    {"Win 9 matches"},
    {"Reach LTW"},
});

inline constexpr auto HardHaveToSpore = std::to_array<Entry>({
    {"spore"},
    {""},
});

// Row finds this at group 0 + 3 - 1 = 2 and game index 2. The attribute level rises by 4 with each
// tier: 10, 14, 18 here and 22 in the insane row. The fill-ins are still at indices 2 and 3, as in
// the two easier rows.
inline constexpr auto HardHaveToMnBWarband = std::to_array<Entry>({
    {"Own 3 villages"},
    {"Win 5 tournaments"},
    {"Upgrade ", OptionSetId::SkillsMnBW, " to level 35"},
    {"Upgrade ", OptionSetId::AttributesMnBW, " to level 18"},
    {"Reach level 15"},
    {"Get married"},
    {"Defeat 4 lords"},
    {"Complete 26 quests"},
    {"Own 2 castles"},
    {"Own 1 city"},
    {"Win 20 battles in a row"},
    {"Earn 10000 denars w/o spending any"},
});

// The first entry repeats the medium row's wording, while the others ask for more or for a higher
// rank. Tier and cost belong to the group and not to the entry, so the same sentence is worth 2
// there and 3 here.
inline constexpr auto HardHaveToCrusaderKings2 = std::to_array<Entry>({
    {"Become a king (starting as a duke)"},
    {"Win 4 wars"},
    {"Plot-kill 4 people"},
    {"Kill a king"},
    {"Marry a king"},
    {"Arrange marriage between your child and a king"},
    {"Have 4 sons"},
    {"Have 4 daughters"},
    {"Have 1200 wealth w/o spending any"},
    {"Have 2000 prestige w/o spending any"},
    {"Execute 7 prisoners"},
    {"Win 10 battles in a row"},
});

// Starts with a fill-in that the easier rows do not have, so the deadline entry moves from index 0
// to 1. There is no "Meet the year" entry from this tier on, which keeps the size at 13, the same
// as the medium row.
inline constexpr auto HardHaveToCivilization6 = std::to_array<Entry>({
    {"Win by ", OptionSetId::VictoryTypeCVI},
    {"Win before year 200 BC"},
    {"Capture 6 cities of civilizations"},
    {"Have 5000 gold"},
    {"Kill 21 units"},
    {"Build 8 wonders"},
    {"Be at war with every country at once (4+ opponents)"},
    {"Use nuclear weapon"},
    {"Make an army of 15 units"},
    {"Conquer 4 city-states"},
    {"Have 8 great people"},
    {"Complete 12 city-state quests"},
    {"Found 9 cities"},
});

// The fill-ins are at indices 3 and 5, as in the easy and medium rows. The insane row adds an
// entry between them, so these positions must not be taken as fixed; HasFillIn is the way to find
// fill-ins.
inline constexpr auto HardHaveToProjectZomboid = std::to_array<Entry>({
    {"Read 4 books (excluding magazines)"},
    {"Kill 15 zombies"},
    {"Live for 40 days"},
    {"Upgrade ", OptionSetId::SkillsPZ, " 5 times"},
    {"Heal 4 infected wounds"},
    {"Collect 30 ", OptionSetId::ItemsPZ},
    {"Eat 30 different foods"},
});

// The award entry appears in this row and the medium one, but not in the easy or insane row. Tiers
// are not supersets of each other: an entry may come in at one tier and drop out at the next.
inline constexpr auto HardHaveToMadGamesTycoon = std::to_array<Entry>({
    {"Develop 100 videogames"},
    {"Develop 30 game engines"},
    {"Win Company of the year award"},
    {"Sell 500k copies of a single game"},
    {"Meet the year 2010 (can’t start this year)"},
    {"Have 10k fans"},
    {"Build an office with quality 45"},
    {"Develop 2 MMOs"},
    {"Build 16 rooms"},
    {"Research 110 topics"},
    {"Successfully do 15 development contracts"},
    {"Develop or publish a 85+% game"},
    {"Develop 1 console"},
    {"Move to Huge Office Building"},
    {"Buy 100% shares of different companies"},
});

// Contains fixed texts only. The job fill-in of the easy and medium rows is gone, and mastering
// jobs is asked for by count alone, so JobsTS2 has no use from this tier up.
inline constexpr auto HardHaveToTheSims2 = std::to_array<Entry>({
    {"Master 6 jobs"},
    {"Unlock 7 career rewards"},
    {"Sell 75 items at home business"},
    {"Have sex with 30 people"},
    {"Have 20 first dates"},
    {"Have 50 dream dates"},
    {"Reach LTW"},
    {"Divorce 6 times"},
    {"Have 7 children"},
    {"Adopt 6 children"},
    {"Have 6 grandchildren"},
    {"Move 6 times"},
    {"Buy 6 community lots"},
    {"Have 23 friends"},
    {"Have 8 enemies"},
    {"Earn 50k happiness points never spending any"},
    {"Write 6 books"},
    {"Sell 30 paintings"},
    {"Grow 60 plants"},
    {"Give 35 presents"},
    {"Have 8 pets"},
    {"Have 9 parties"},
    {"At the same time have 8 lovers"},
    {"Have 8 businesses"},
    {"Produce 50 items (using hobby stations)"},
    {"Kill 8 neighbours"},
    {"Get 50 positive memories"},
    {"Get 35 negative memories"},
});

/// hardHaveTo by game code.
inline constexpr auto HardHaveTo = std::to_array<std::span<const Entry>>({
    HardHaveToTheSims3,
    HardHaveToSpore,
    HardHaveToMnBWarband,
    HardHaveToCrusaderKings2,
    HardHaveToCivilization6,
    HardHaveToProjectZomboid,
    HardHaveToMadGamesTycoon,
    HardHaveToTheSims2,
});

// insaneHaveTo: the have-to side, tier 4 (insane), cost 4.

inline constexpr auto InsaneHaveToTheSims3 = std::to_array<Entry>({
    {"Donate 20000 simoleons"},
    {"Master the ", OptionSetId::JobsTS3, " job"},
    {"Have sex with 20 people"},
    {"Have 7 children"},
    {"Move 7 time"},
    {"Buy 8 houses"},
    {"Have 20 friends"},
    {"Have 20 enemies"},
    {"Write 20 books"},
    {"Sell 20 paintings"},
    {"Win 12 matches"},
    {"Try every job"},
});

inline constexpr auto InsaneHaveToSpore = std::to_array<Entry>({
    {"spore"},
    {""},
});

// Two entries without a counterpart in the easier rows come first, which moves the skill and
// attribute fill-ins from indices 2 and 3 to 4 and 5. With "Agility" the second of them reads
// "Upgrade Agility to level 22".
inline constexpr auto InsaneHaveToMnBWarband = std::to_array<Entry>({
    {"Start own government"},
    {"Become a king"},
    {"Own 5 villages"},
    {"Win 10 tournaments"},
    {"Upgrade ", OptionSetId::SkillsMnBW, " to level 35"},
    {"Upgrade ", OptionSetId::AttributesMnBW, " to level 22"},
    {"Reach level 20"},
    {"Defeat 8 lords"},
    {"Complete 38 quests"},
    {"Own 3 castles"},
    {"Own 2 cities"},
    {"Win 40 battles in a row"},
    {"Earn 25000 denars w/o spending any"},
});

// The first entry differs from the hard row's only in the starting rank, count instead of duke.
// The condition is plain text in parentheses, so it has no field of its own to test.
inline constexpr auto InsaneHaveToCrusaderKings2 = std::to_array<Entry>({
    {"Become a king (starting as a count)"},
    {"Win 8 wars"},
    {"Plot-kill 8 people"},
    {"Kill an emperor"},
    {"Marry an emperor"},
    {"Arrange marriage between your child and a emperor"},
    {"Have 5 sons"},
    {"Have 5 daughters"},
    {"Have 2500 wealth w/o spending any"},
    {"Have 5000 prestige w/o spending any"},
    {"Execute 10 prisoners"},
    {"Win 20 battles in a row"},
});

// The victory fill-in is the same entry as in the hard row, so one composed text, such as "Win by
// Scientific", can come from either tier. The war entry now asks for 5+ opponents, the end of the
// run 2+, 3+, 4+, 5+.
inline constexpr auto InsaneHaveToCivilization6 = std::to_array<Entry>({
    {"Win by ", OptionSetId::VictoryTypeCVI},
    {"Win before year 500 BC"},
    {"Capture 12 cities of civilizations"},
    {"Have 10000 gold"},
    {"Kill 32 units"},
    {"Build 16 wonders"},
    {"Be at war with every country at once (5+ opponents)"},
    {"Use nuclear weapon"},
    {"Make an army of 20 units"},
    {"Conquer 6 city-states"},
    {"Have 16 great people"},
    {"Complete 23 city-state quests"},
    {"Found 12 cities"},
});

// The entry about every house, at index 4, has no counterpart in the other tiers. It moves the
// collect fill-in from index 5 to 6 and makes this row eight entries long instead of seven.
inline constexpr auto InsaneHaveToProjectZomboid = std::to_array<Entry>({
    {"Read 8 books (excluding magazines)"},
    {"Kill 20 zombies"},
    {"Live for 80 days"},
    {"Upgrade ", OptionSetId::SkillsPZ, " 7 times"},
    {"Be inside every house on the map"},
    {"Heal 8 infected wounds"},
    {"Collect 40 ", OptionSetId::ItemsPZ},
    {"Eat 40 different foods"},
});

// The share goal passes 100% because it counts shares of different companies together, as 200%
// cannot come from a single one. The values double through the tiers: 25, 50, 100, 200.
inline constexpr auto InsaneHaveToMadGamesTycoon = std::to_array<Entry>({
    {"Develop 250 videogames"},
    {"Develop 60 game engines"},
    {"Sell 1m copies of a single game"},
    {"Meet the year 2020 (can’t start this year)"},
    {"Have 100k fans"},
    {"Build an office with quality 65"},
    {"Develop 3 MMOs"},
    {"Build 20 rooms"},
    {"Research 180 topics"},
    {"Successfully do 20 development contracts"},
    {"Develop or publish a 95+% game"},
    {"Develop 2 consoles"},
    {"Move to Gigantic Office Building"},
    {"Buy 200% shares of different companies"},
});

// Goals grow unevenly here: the first entry keeps the hard row's wording, while career rewards go
// from 7 to 12 and lovers from 8 to 15. There is no formula to extend; each amount was entered
// separately.
inline constexpr auto InsaneHaveToTheSims2 = std::to_array<Entry>({
    {"Master 6 jobs"},
    {"Unlock 12 career rewards"},
    {"Sell 100 items at home business"},
    {"Have sex with 40 people"},
    {"Have 35 first dates"},
    {"Have 75 dream dates"},
    {"Divorce 8 times"},
    {"Have 10 children"},
    {"Adopt 8 children"},
    {"Have 8 grandchildren"},
    {"Move 8 times"},
    {"Buy 8 community lots"},
    {"Have 35 friends"},
    {"Have 10 enemies"},
    {"Earn 100k happiness points never spending any"},
    {"Write 8 books"},
    {"Sell 50 paintings"},
    {"Grow 90 plants"},
    {"Give 50 presents"},
    {"Have 10 pets"},
    {"Have 12 parties"},
    {"At the same time have 15 lovers"},
    {"Have 10 businesses"},
    {"Produce 100 items (using hobby stations)"},
    {"Kill 10 neighbours"},
    {"Get 100 positive memories"},
    {"Get 70 negative memories"},
});

/// insaneHaveTo by game code.
inline constexpr auto InsaneHaveTo = std::to_array<std::span<const Entry>>({
    InsaneHaveToTheSims3,
    InsaneHaveToSpore,
    InsaneHaveToMnBWarband,
    InsaneHaveToCrusaderKings2,
    InsaneHaveToCivilization6,
    InsaneHaveToProjectZomboid,
    InsaneHaveToMadGamesTycoon,
    InsaneHaveToTheSims2,
});

// easyMustNot: the must-not side, tier 1 (easy), cost 1.

inline constexpr auto EasyMustNotTheSims3 = std::to_array<Entry>({
    {"Donate money"},
    {"Have fridge at home"},
    {"Have stove at home"},
    {"Have computer at home"},
    {"Have garden"},
    {"Marry anyone"},
    {"Have positive traits"},
    {"Do homework"},
    {"Take bath"},
    {"Use stairs at home"},
    {"Read books"},
    {"Cook"},
    {"Go to the park"},
    {"Eat meat"},
});

inline constexpr auto EasyMustNotSpore = std::to_array<Entry>({
    {"spore"},
});

// From here on an entry names the forbidden act and holds no "do not" of its own; the side
// supplies the negation. A limit is therefore harder when it is smaller: the army size goes 70,
// 60, 50, 40 through the tiers, the reverse of the have-to amounts.
inline constexpr auto EasyMustNotMnBWarband = std::to_array<Entry>({
    {"Buy armour"},
    {"Buy weapons"},
    {"Recruit in taverns"},
    {"Participate in the Arena battles and tournaments"},
    {"Have characters in the army"},
    {"Have more than 70 people in the army"},
    {"Use ranged weapons"},
    {"Loot"},
});

// Only four entries, against nine in the medium row. Row lengths differ between games and tiers,
// so loops and draws must take the size from the span that Row returns.
inline constexpr auto EasyMustNotCrusaderKings2 = std::to_array<Entry>({
    {"Kill relatives"},
    {"Choose character yourself"},
    {"Sign laws"},
    {"Go into hiding"},
});

// The age fill-in comes first here but at index 1 in the three harder rows, after the settlers
// entry. The gold limit falls with the tier, 2500, 1500, 1000, 500, and so does the longest war
// allowed, 25, 20, 15, 10 turns.
inline constexpr auto EasyMustNotCivilization6 = std::to_array<Entry>({
    {"Build warriors of ", OptionSetId::AgeCVI, " age"},
    {"Declare war"},
    {"Trade w/ other civilizations"},
    {"Build ships"},
    {"Build aircrafts"},
    {"Build horsed units"},
    {"Have more than 2500 gold"},
    {"Be at war for more than 25 turns in a row"},
    {"Choose difficulty less than Warlord"},
    {"Declare war on city-states"},
});

// Two limits run in opposite directions and both get harder. "Less than" sets a minimum, so the
// points to keep rise 1, 3, 5, 7; "more than" sets a maximum, so the items that may be taken fall
// 5, 4, 2, 1.
inline constexpr auto EasyMustNotProjectZomboid = std::to_array<Entry>({
    {"Read books (including magazines)"},
    {"Drive cars"},
    {"Have positive treats"},
    {"Use alcohol anyhow"},
    {"Choose a job"},
    {"Turn off the TV"},
    {"Have less than 1 point to spend on character"},
    {"Take more than 5 items from houses"},
    {"Enter stores"},
});

// The room limit falls from 14 here to 10, 7 and 5 in the harder rows, while the have-to side asks
// for 10, 13, 16 and 20 rooms. The sides are separate tables, and nothing in this header compares
// an entry of one with an entry of the other.
inline constexpr auto EasyMustNotMadGamesTycoon = std::to_array<Entry>({
    {"MadGamesTycoon"},
    {"Train employees"},
    {"Self-publish"},
    {"Use licenses"},
    {"Borrow money"},
    {"Build more than 14 rooms"},
    {"Play with difficulty lower than Normal"},
});

// Has 24 entries, all fixed. Several wordings, such as the fridge, stove and computer ones, also
// stand in the row of the first game of this group; each game's row is complete in itself, so an
// edit to one does not carry over to the other.
inline constexpr auto EasyMustNotTheSims2 = std::to_array<Entry>({
    {"Try for baby"},
    {"Have fridge at home"},
    {"Sell anything you bought"},
    {"Buy anything"},
    {"Have stove at home"},
    {"Have computer at home"},
    {"Have bookshelf"},
    {"Touch chess board"},
    {"Have dates"},
    {"Have garden"},
    {"Use career rewards"},
    {"Add anyone to the household"},
    {"Go to school"},
    {"Do homework"},
    {"Do sports"},
    {"Use stairs at home"},
    {"Read books"},
    {"Go to community lots"},
    {"Eat meat"},
    {"Have friends"},
    {"Use phone"},
    {"Clean"},
    {"Harvest & fish"},
    {"Let anyone in"},
});

/// easyMustNot by game code.
inline constexpr auto EasyMustNot = std::to_array<std::span<const Entry>>({
    EasyMustNotTheSims3,
    EasyMustNotSpore,
    EasyMustNotMnBWarband,
    EasyMustNotCrusaderKings2,
    EasyMustNotCivilization6,
    EasyMustNotProjectZomboid,
    EasyMustNotMadGamesTycoon,
    EasyMustNotTheSims2,
});

// mediumMustNot: the must-not side, tier 2 (medium), cost 2.

inline constexpr auto MediumMustNotTheSims3 = std::to_array<Entry>({
    {"Have sex"},
    {"Try for baby"},
    {"Have fridge at home"},
    {"Have stove at home"},
    {"Have computer at home"},
    {"Touch chess board"},
    {"Have garden"},
    {"Marry anyone"},
    {"Go to work"},
    {"Have positive traits"},
    {"Go to school"},
    {"Do homework"},
    {"Do sports on the inside"},
    {"Use stairs at home"},
    {"Read books"},
    {"Cook"},
    {"Go to the park"},
});

inline constexpr auto MediumMustNotSpore = std::to_array<Entry>({
    {"spore"},
});

// Two damage settings join the row here with the floor "Easy"; the hard row keeps that floor and
// the insane row raises it to "Normal". Each setting is a separate entry, so one can be drawn into
// the catalogue's data without implying the other.
inline constexpr auto MediumMustNotMnBWarband = std::to_array<Entry>({
    {"Buy books"},
    {"Buy armour"},
    {"Buy weapons"},
    {"Recruit in taverns"},
    {"Participate in the Arena battles and tournaments"},
    {"Have characters in the army"},
    {"Have more than 60 people in the army"},
    {"Use ranged weapons"},
    {"Have damage to Player lower than Easy"},
    {"Have damage to Friends lower than Easy"},
    {"Loot"},
});

// All four easy entries come back here among five new ones. The repeats do not extend the easy
// row, they stand beside it: the same sentence costs 1 there and 2 here.
inline constexpr auto MediumMustNotCrusaderKings2 = std::to_array<Entry>({
    {"Plot"},
    {"Get children married"},
    {"Kill relatives"},
    {"Choose character yourself"},
    {"Appoint on positions"},
    {"Sign laws"},
    {"Hire mercenaries"},
    {"Start factions"},
    {"Go into hiding"},
});

// The lowest difficulty allowed moves from Warlord in the easy row to King here, then Emperor and
// Deity. "Less than" excludes the named level, so King itself is still permitted.
inline constexpr auto MediumMustNotCivilization6 = std::to_array<Entry>({
    {"Build settlers"},
    {"Build warriors of ", OptionSetId::AgeCVI, " age"},
    {"Declare war"},
    {"Trade w/ other civilizations"},
    {"Build ships"},
    {"Build aircrafts"},
    {"Build horsed units"},
    {"Build wonders"},
    {"Have more than 1500 gold"},
    {"Be at war for more than 20 turns in a row"},
    {"Use great people"},
    {"Choose difficulty less than King"},
    {"Declare war on city-states"},
});

// The limit "more than 4 items" still permits exactly four, just as "less than 3 points" permits
// exactly three. Keep the boundary in mind when changing a number, since the wording is the only
// place where it is defined.
inline constexpr auto MediumMustNotProjectZomboid = std::to_array<Entry>({
    {"Read books (including magazines)"},
    {"Open cans"},
    {"Drive cars"},
    {"Wear clothes"},
    {"Have positive treats"},
    {"Use alcohol anyhow"},
    {"Choose a job"},
    {"Turn off the TV"},
    {"Wash bandages"},
    {"Have less than 3 points to spend on character"},
    {"Take more than 4 items from houses"},
    {"Barricade"},
    {"Enter stores"},
});

// Difficulty "lower than Hard" stands in this row and the hard one, between Normal in the easy row
// and Legendary in the insane row. Not every limit tightens at every step.
inline constexpr auto MediumMustNotMadGamesTycoon = std::to_array<Entry>({
    {"Develop sequels"},
    {"Develop game engines"},
    {"Train employees"},
    {"Self-publish"},
    {"Take contract work"},
    {"Develop not on PC"},
    {"Make game reports"},
    {"Borrow money"},
    {"Build more than 10 rooms"},
    {"Buy copy protection"},
    {"Play with difficulty lower than Hard"},
});

// The longest must-not row, with 35 entries. Its one fill-in is at index 10 and ends with the
// pick, so "Logic" gives "Master skill Logic"; written with the set's name in place of the pick it
// is "Master skill {skillsTS2}".
inline constexpr auto MediumMustNotTheSims2 = std::to_array<Entry>({
    {"Try for baby"},
    {"Have fridge at home"},
    {"Sell anything you bought"},
    {"Buy anything"},
    {"Have stove at home"},
    {"Have computer at home"},
    {"Have bookshelf"},
    {"Touch chess board"},
    {"Have dates"},
    {"Have garden"},
    {"Master skill ", OptionSetId::SkillsTS2},
    {"Use career rewards"},
    {"Add anyone to the household"},
    {"Go to work"},
    {"Go to school"},
    {"Do homework"},
    {"Do sports"},
    {"Take bath"},
    {"Take shower"},
    {"Use stairs at home"},
    {"Read books"},
    {"Cook"},
    {"Go to community lots"},
    {"Leave house"},
    {"Eat meat"},
    {"Spend money"},
    {"Have friends"},
    {"Call services"},
    {"Use phone"},
    {"Fix anything"},
    {"Clean"},
    {"Rebuild the house"},
    {"Harvest & fish"},
    {"Turn off the TV"},
    {"Let anyone in"},
});

/// mediumMustNot by game code.
inline constexpr auto MediumMustNot = std::to_array<std::span<const Entry>>({
    MediumMustNotTheSims3,
    MediumMustNotSpore,
    MediumMustNotMnBWarband,
    MediumMustNotCrusaderKings2,
    MediumMustNotCivilization6,
    MediumMustNotProjectZomboid,
    MediumMustNotMadGamesTycoon,
    MediumMustNotTheSims2,
});

// hardMustNot: the must-not side, tier 3 (hard), cost 3.

inline constexpr auto HardMustNotTheSims3 = std::to_array<Entry>({
    {"Have sex"},
    {"Characters die"},
    {"Try for baby"},
    {"Have computer at home"},
    {"Touch chess board"},
    {"Have dates"},
    {"Go to work"},
    {"Have positive traits"},
    {"Go to school"},
    {"Do sports on the inside"},
    {"Read books"},
    {"Cook"},
});

inline constexpr auto HardMustNotSpore = std::to_array<Entry>({
    {"spore"},
});

// Limits on the army and on recruiting stand side by side as separate entries: at most 50 people,
// none from villages, none from taverns. The insane row keeps the village entry and lowers the
// size to 40, but has no tavern entry.
inline constexpr auto HardMustNotMnBWarband = std::to_array<Entry>({
    {"Buy books"},
    {"Buy armour"},
    {"Buy weapons"},
    {"Recruit from villages"},
    {"Recruit in taverns"},
    {"Lose in battles with bandits"},
    {"Have characters in the army"},
    {"Have more than 50 people in the army"},
    {"Sell items"},
    {"Use ranged weapons"},
    {"Have damage to Player lower than Easy"},
    {"Have damage to Friends lower than Easy"},
    {"Loot"},
});

// Sons and daughters are separate entries here, and the have-to side also lists them separately
// with amounts. The same subject can therefore stand on both sides of one tier, "Have 4 sons"
// there and "Have sons" here.
inline constexpr auto HardMustNotCrusaderKings2 = std::to_array<Entry>({
    {"Plot"},
    {"Declare wars"},
    {"Get children married"},
    {"Kill relatives"},
    {"Have sons"},
    {"Have daughters"},
    {"Choose character yourself"},
    {"Appoint on positions"},
    {"Sign laws"},
    {"Hire mercenaries"},
    {"Pause the game manually"},
});

// The longest of this game's must-not rows, with 15 entries. Its fill-in is the same text, set and
// suffix as in the other three tiers, so nothing in the composed sentence shows which tier it
// belongs to.
inline constexpr auto HardMustNotCivilization6 = std::to_array<Entry>({
    {"Build settlers"},
    {"Build warriors of ", OptionSetId::AgeCVI, " age"},
    {"Build workers"},
    {"Declare war"},
    {"Trade w/ other civilizations"},
    {"Build ships"},
    {"Build aircrafts"},
    {"Build wonders"},
    {"Have more than 1000 gold"},
    {"Be at war for more than 15 turns in a row"},
    {"Use great people"},
    {"Choose difficulty less than Emperor"},
    {"Declare war on city-states"},
    {"Kill barbarians"},
    {"Found cities"},
});

// "Play not on Apocalypse playstyle" is a double negative once the side is added: the forbidden
// act is playing on any other style, so the entry in effect requires Apocalypse. The insane row
// uses the same form.
inline constexpr auto HardMustNotProjectZomboid = std::to_array<Entry>({
    {"Read books (including magazines)"},
    {"Kill zombies"},
    {"Make ripped sheets"},
    {"Open cans"},
    {"Wear clothes"},
    {"Have positive treats"},
    {"Use alcohol anyhow"},
    {"Play not on Apocalypse playstyle"},
    {"Choose a job"},
    {"Wash bandages"},
    {"Have less than 5 points to spend on character"},
    {"Take more than 2 items from houses"},
    {"Barricade"},
    {"Enter stores"},
});

// The two platform entries are opposites, so read them one at a time: forbidding "Develop not on
// PC" leaves only PC, and forbidding "Develop on PC" leaves everything else.
inline constexpr auto HardMustNotMadGamesTycoon = std::to_array<Entry>({
    {"Develop sequels"},
    {"Develop game engines"},
    {"Develop videogames"},
    {"Self-publish"},
    {"Take contract work"},
    {"Develop on PC"},
    {"Develop not on PC"},
    {"Make game reports"},
    {"Borrow money"},
    {"Build more than 7 rooms"},
    {"Buy copy protection"},
    {"Play with difficulty lower than Hard"},
});

// Indices 1 and 2 look alike but are different kinds of entry: "Master skill " takes a pick and
// rules out one skill, while "Master skills" is a fixed text that rules out all of them. Only the
// set field separates them in code, so the trailing space and the id must stay on the first.
inline constexpr auto HardMustNotTheSims2 = std::to_array<Entry>({
    {"Characters die"},
    {"Master skill ", OptionSetId::SkillsTS2},
    {"Master skills"},
    {"Add anyone to the household"},
    {"Go to work"},
    {"Do sports"},
    {"Take bath"},
    {"Take shower"},
    {"Read books"},
    {"Cook"},
    {"Go to community lots"},
    {"Leave house"},
    {"Spend money"},
    {"Have friends"},
    {"Call services"},
    {"Buy food"},
    {"Use phone"},
    {"Fix anything"},
    {"Clean"},
    {"Rebuild the house"},
    {"Use positive communication"},
    {"Turn off the TV"},
    {"Satisfy your Sim’s needs"},
    {"Let anyone in"},
    {"Be inside for more than one hour a day"},
    {"Be outside for more than an hour a day"},
});

/// hardMustNot by game code.
inline constexpr auto HardMustNot = std::to_array<std::span<const Entry>>({
    HardMustNotTheSims3,
    HardMustNotSpore,
    HardMustNotMnBWarband,
    HardMustNotCrusaderKings2,
    HardMustNotCivilization6,
    HardMustNotProjectZomboid,
    HardMustNotMadGamesTycoon,
    HardMustNotTheSims2,
});

// insaneMustNot: the must-not side, tier 4 (insane), cost 4.

inline constexpr auto InsaneMustNotTheSims3 = std::to_array<Entry>({
    {"Characters die"},
    {"Have dates"},
    {"Go to work"},
    {"Read books"},
});

inline constexpr auto InsaneMustNotSpore = std::to_array<Entry>({
    {"spore"},
    {""},
});

// The weapon entry changes kind instead of amount: the three easier rows forbid ranged weapons,
// this one forbids melee weapons. Comparing tiers entry by entry does not work here, as there is
// no smaller number to look for.
inline constexpr auto InsaneMustNotMnBWarband = std::to_array<Entry>({
    {"Complete quests"},
    {"Buy books"},
    {"Buy armour"},
    {"Buy weapons"},
    {"Recruit from villages"},
    {"Lose in battles with bandits"},
    {"Have more than 40 people in the army"},
    {"Sell items"},
    {"Use melee weapons"},
    {"Have damage to Player lower than Normal"},
    {"Have damage to Friends lower than Normal"},
    {"Loot"},
});

// Has ten entries, one fewer than the hard row. It brings back "Start factions", which the medium
// row has and the hard row does not, so a subject can skip a tier.
inline constexpr auto InsaneMustNotCrusaderKings2 = std::to_array<Entry>({
    {"Plot"},
    {"Declare wars"},
    {"Get children married"},
    {"Have sons"},
    {"Have daughters"},
    {"Choose character yourself"},
    {"Sign laws"},
    {"Hire mercenaries"},
    {"Start factions"},
    {"Pause the game manually"},
});

// The fill-in stays at index 1, and "Future" gives "Build warriors of Future age". The gold and
// war limits reach their smallest values here, 500 gold and 10 turns in a row.
inline constexpr auto InsaneMustNotCivilization6 = std::to_array<Entry>({
    {"Build settlers"},
    {"Build warriors of ", OptionSetId::AgeCVI, " age"},
    {"Build workers"},
    {"Declare war"},
    {"Trade w/ other civilizations"},
    {"Lose warriors"},
    {"Have more than 500 gold"},
    {"Be at war for more than 10 turns in a row"},
    {"Choose difficulty less than Deity"},
    {"Declare war on city-states"},
    {"Kill barbarians"},
    {"Change civics"},
    {"Build districts"},
    {"Found cities"},
});

// "Take more than 1 item" still permits one item, and the character must keep at least 7 points.
// Both are the strictest values of their runs through the four tiers.
inline constexpr auto InsaneMustNotProjectZomboid = std::to_array<Entry>({
    {"Read books (including magazines)"},
    {"Kill zombies"},
    {"Make ripped sheets"},
    {"Open cans"},
    {"Leave the starting building"},
    {"Have positive treats"},
    {"Use alcohol anyhow"},
    {"Play not on Apocalypse playstyle"},
    {"Choose a job"},
    {"Have less than 7 points to spend on character"},
    {"Take more than 1 item from houses"},
    {"Barricade"},
    {"Enter stores"},
});

// The room limit ends at 5 here, and the difficulty entry rules out everything below Legendary.
// This row has ten entries against twelve in the hard row.
inline constexpr auto InsaneMustNotMadGamesTycoon = std::to_array<Entry>({
    {"Develop sequels"},
    {"Hire employees"},
    {"Develop videogames"},
    {"Move from the garage"},
    {"Take contract work"},
    {"Develop on PC"},
    {"Develop not on PC"},
    {"Borrow money"},
    {"Build more than 5 rooms"},
    {"Play with difficulty lower than Legendary"},
});

// A higher tier does not mean a longer row: this game's must-not rows have 24, 35, 26 and 10
// entries from easy to insane. Code that draws several different entries from one row has to
// respect the smallest size, not a typical one.
inline constexpr auto InsaneMustNotTheSims2 = std::to_array<Entry>({
    {"Characters die"},
    {"Master skills"},
    {"Add anyone to the household"},
    {"Go to community lots"},
    {"Have friends"},
    {"Buy food"},
    {"Use positive communication"},
    {"Satisfy your Sim’s needs"},
    {"Be inside for more than one hour a day"},
    {"Be outside for more than an hour a day"},
});

/// insaneMustNot by game code.
inline constexpr auto InsaneMustNot = std::to_array<std::span<const Entry>>({
    InsaneMustNotTheSims3,
    InsaneMustNotSpore,
    InsaneMustNotMnBWarband,
    InsaneMustNotCrusaderKings2,
    InsaneMustNotCivilization6,
    InsaneMustNotProjectZomboid,
    InsaneMustNotMadGamesTycoon,
    InsaneMustNotTheSims2,
});

/// The eight groups: the have-to side from easy to insane, then the must-not side.
inline constexpr std::array<std::span<const std::span<const Entry>>, GroupCount> Groups{
    EasyHaveTo,  MediumHaveTo,  HardHaveTo,  InsaneHaveTo,
    EasyMustNot, MediumMustNot, HardMustNot, InsaneMustNot,
};

}  // namespace tables

/// The elements of an option set, in order; `set` is one of the ten.
constexpr std::span<const std::string_view> Options(OptionSetId set) {
  // None must be filtered out first, for example with Entry::HasFillIn. Without the assert, its -1
  // would turn into the largest std::size_t value in the cast below and index far outside the
  // array.
  assert(IsOptionSet(set));
  // Gives a view and copies nothing; it points into the constant array of the set, so it may be
  // kept for as long as needed. For SkillsPZ the index is 8 and the span has 26 elements.
  return tables::OptionSets[static_cast<std::size_t>(set)];
}

/// The name of an option set as the catalogue's data names it: "skillsTS3", "itemsPZ", ...;
/// `set` is one of the ten.
constexpr std::string_view OptionSetName(OptionSetId set) {
  // The same precondition as in Options, and needed for the same reason: an entry without a
  // fill-in has no name to look up.
  assert(IsOptionSet(set));
  // Uses the same index as Options, so an id's name and its elements agree only while both arrays
  // keep the order of the enum. For VictoryTypeCVI the index is 6, which gives "victoryTypeCVI".
  return tables::OptionSetNames[static_cast<std::size_t>(set)];
}

/// The entries of one game, side and tier (1 to 4), in catalogue order.
constexpr std::span<const Entry> Row(Bank::Game game, Side side, std::int32_t tier) {
  // Checks only the game; the tier is checked inside GroupIndex. The check matters because the
  // index below is not tested by the span, so a game value past the group's eight rows would read
  // outside the table.
  assert(Bank::IsGame(static_cast<std::int32_t>(game)));
  // The first index picks the group and the second the game's row in it. For the must-not side at
  // tier 4, GroupIndex gives 4 + 4 - 1 = 7, which is InsaneMustNot, and game value 5 then selects
  // InsaneMustNotProjectZomboid with its 13 entries. This works only while every group lists its
  // games in the same order.
  return tables::Groups[static_cast<std::size_t>(GroupIndex(side, tier))]
                       [static_cast<std::size_t>(game)];
}

/// The entry's text with `pick` as the element of its option set: text, the pick and the
/// suffix. Without a fill-in the entry's text, and `pick` is ignored.
std::string Compose(const Entry& entry, std::int32_t pick);

/// The entry as the catalogue writes it: for a fill-in the text, "{", the option set's name, "}"
/// and the suffix; otherwise the entry's text.
std::string Written(const Entry& entry);

}  // namespace challenges::catalogue
