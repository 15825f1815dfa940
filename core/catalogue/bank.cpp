/*
 * Turns the constant entry tables into one catalogue of finished challenge texts, in which each
 * fill-in entry has its option drawn once and fixed. Build walks groups, rows and entries in table
 * order, drawing through GetOption and storing each pick in a flat array. PickOf later finds a
 * pick again by counting fill-ins in that same order, so the walk in Build and the one behind
 * FillInsBefore must stay identical. Get keeps one shared catalogue for the process, while the
 * public constructor makes separate ones.
 */
#include "catalogue/bank.hpp"

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>

#include "catalogue/catalogue_data.hpp"
#include "platform/log_sink.hpp"
#include "platform/random_source.hpp"

namespace challenges {

namespace {

using catalogue::Entry;
using catalogue::GroupCount;

/// For every group and game, how many fill-in entries the groups and rows built before that row
/// hold: the position of the row's first pick among all picks.
constexpr auto FillInsBefore = [] {
  std::array<std::array<std::int32_t, Bank::GameCount>, GroupCount> before{};
  std::int32_t count = 0;
  for (std::size_t group = 0; group < catalogue::tables::Groups.size(); ++group) {
    for (std::size_t row = 0; row < Bank::GameCount; ++row) {
      // Stored before the row's own entries are counted: if the first row holds two fill-ins, it
      // gets 0 and the next row gets 2.
      before[group][row] = count;
      for (const Entry& entry : catalogue::tables::Groups[group][row]) {
        count += entry.HasFillIn() ? 1 : 0;
      }
    }
  }
  return before;
}();

}  // namespace

struct Bank::Built {
  std::array<Group, GroupCount> groups;
  std::array<std::int32_t, FillInCount> picks{};
};

Bank::Bank(platform::RandomSource& random, platform::LogSink& log) : Bank(Build(random, log)) {}

// The groups are const members, so they can only be filled here. The order of built.groups has to
// match the order of the tables and of GroupIndex, or texts and picks would land under another
// side or tier.
Bank::Bank(Built&& built) noexcept
    : easyHaveTo(std::move(built.groups[0])),
      mediumHaveTo(std::move(built.groups[1])),
      hardHaveTo(std::move(built.groups[2])),
      insaneHaveTo(std::move(built.groups[3])),
      easyMustNot(std::move(built.groups[4])),
      mediumMustNot(std::move(built.groups[5])),
      hardMustNot(std::move(built.groups[6])),
      insaneMustNot(std::move(built.groups[7])),
      picks(built.picks) {}

Bank::Built Bank::Build(platform::RandomSource& random, platform::LogSink& log) {
  // The groups in building order, the rows in game-code order, the entries in row order: a
  // fill-in entry draws its pick, and writes its log line, when it is built.
  Built built;
  std::size_t pick = 0;
  for (std::size_t group = 0; group < built.groups.size(); ++group) {
    for (std::size_t code = 0; code < GameCount; ++code) {
      const std::span<const Entry> entries = catalogue::tables::Groups[group][code];
      Row& row = built.groups[group][code];
      row.reserve(entries.size());
      for (const Entry& entry : entries) {
        if (entry.HasFillIn()) {
          const std::int32_t option = GetOption(entry.set, random, log);
          // Stays within the array because catalogue_data.cpp asserts at compile time that the
          // tables hold exactly FillInCount fill-ins.
          built.picks[pick++] = option;
          row.push_back(catalogue::Compose(entry, option));
        } else {
          row.emplace_back(entry.text);
        }
      }
    }
  }
  return built;
}

const Bank& Bank::Get(platform::RandomSource& random, platform::LogSink& log) {
  // Initialised on the first call only, and the language makes concurrent first calls wait for it.
  // The arguments of later calls are ignored.
  static const Bank run(random, log);
  return run;
}

const Bank::Group& Bank::Of(Side side, std::int32_t tier) const noexcept {
  static constexpr std::array<const Group Bank::*, TierCount> haveTo{
      &Bank::easyHaveTo, &Bank::mediumHaveTo, &Bank::hardHaveTo, &Bank::insaneHaveTo};
  static constexpr std::array<const Group Bank::*, TierCount> mustNot{
      &Bank::easyMustNot, &Bank::mediumMustNot, &Bank::hardMustNot, &Bank::insaneMustNot};
  assert(tier >= EasyTier && tier <= InsaneTier);
  const auto index = static_cast<std::size_t>(tier - EasyTier);
  // The index applies to the chosen array before the member pointer is followed; tier 3 of the
  // must-not side gives index 2, hardMustNot.
  return this->*(side == Side::HaveTo ? haveTo : mustNot)[index];
}

std::int32_t Bank::PickOf(Side side, std::int32_t tier, Game game,
                          std::size_t index) const noexcept {
  const std::span<const Entry> entries = catalogue::Row(game, side, tier);
  if (index >= entries.size() || !entries[index].HasFillIn()) {
    return -1;
  }
  const auto group = static_cast<std::size_t>(catalogue::GroupIndex(side, tier));
  // Counts the fill-ins ahead of the entry in its row. With fill-ins at 1 and 3, index 3 gives 1,
  // so its pick is the second one of the row.
  const auto before =
      std::count_if(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(index),
                    [](const Entry& entry) { return entry.HasFillIn(); });
  const auto position = FillInsBefore[group][static_cast<std::size_t>(game)] + before;
  return picks[static_cast<std::size_t>(position)];
}

std::optional<Bank::Game> Bank::GameNamed(std::string_view name) noexcept {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (std::int32_t code = 0; code < GameCount; ++code) {
    const std::string_view candidate = GameNames[static_cast<std::size_t>(code)];
    // Equal lengths are checked first because std::equal reads as many characters from `name` as
    // the candidate has. "spore" gives code 1, while a title with spaces such as "The Sims 3"
    // matches nothing.
    if (candidate.size() == name.size() &&
        std::equal(candidate.begin(), candidate.end(), name.begin(),
                   [&](char a, char b) { return lower(a) == lower(b); })) {
      return static_cast<Game>(code);
    }
  }
  return std::nullopt;
}

std::int32_t Bank::GetOption(catalogue::OptionSetId set, platform::RandomSource& random,
                             platform::LogSink& log) {
  const auto count = static_cast<std::int32_t>(catalogue::Options(set).size());
  // The index must be below `count`, since Compose uses it to index the options; an option set is
  // never empty, so there is at least one to draw.
  const std::int32_t index = random.Uniform(0, count);
  std::string line{PickDescription};
  line += ' ';
  line += std::to_string(count);
  line += ' ';
  line += std::to_string(index);
  log.Info(line);
  return index;
}

}  // namespace challenges
