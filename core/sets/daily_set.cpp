#include "sets/daily_set.hpp"

#include <array>

#include "generation/levels.hpp"
#include "platform/clock.hpp"
#include "platform/portable_random.hpp"
#include "sets/dealer.hpp"
#include "sets/line_text.hpp"
#include "sets/share_code.hpp"

namespace challenges::sets {

namespace {

constexpr std::int32_t MonthCount = 12;
constexpr std::string_view MonthNames[MonthCount] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

/// The picks of the game's fill-in entries for the day, drawn in catalogue order: the have-to
/// side from easy to insane, then the must-not side, each row in entry order.
class DailyPicks final : public detail::PickSource {
 public:
  DailyPicks(const GameCatalogue& game, platform::RandomSource& random) {
    for (const Side side : {Side::HaveTo, Side::MustNot}) {
      for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
        const std::size_t size = game.RowSize(side, tier);
        std::vector<std::int32_t>& row_picks = picks[Slot(side, tier)];
        row_picks.assign(size, -1);
        for (std::size_t i = 0; i < size; ++i) {
          if (const std::int32_t count = game.PickCount(side, tier, i); count > 0) {
            row_picks[i] = random.Uniform(0, count);
          }
        }
      }
    }
  }

  [[nodiscard]] std::int32_t PickOf(Side side, std::int32_t tier,
                                    std::int32_t index) const override {
    return picks[Slot(side, tier)][static_cast<std::size_t>(index)];
  }

 private:
  static std::size_t Slot(Side side, std::int32_t tier) noexcept {
    return static_cast<std::size_t>((side == Side::HaveTo ? 0 : TierCount) + tier - EasyTier);
  }

  std::array<std::vector<std::int32_t>, static_cast<std::size_t>(2 * TierCount)> picks;
};

/// A number written with at least `digits` digits, zeros in front.
void AppendDigits(std::string& out, std::int32_t value, std::size_t digits) {
  const std::string text = std::to_string(value);
  if (text.size() < digits) {
    out.append(digits - text.size(), '0');
  }
  out += text;
}

}  // namespace

std::variant<Date, DateFailure> ParseDate(std::string_view text) {
  const std::string quoted = "\u201c" + std::string{text} + "\u201d";
  const auto digit = [&](std::size_t at) { return text[at] >= '0' && text[at] <= '9'; };
  constexpr std::size_t Length = 10;
  if (text.size() != Length || text[4] != '-' || text[7] != '-' || !digit(0) || !digit(1) ||
      !digit(2) || !digit(3) || !digit(5) || !digit(6) || !digit(8) || !digit(9)) {
    return DateFailure{quoted + " is not a date written YYYY-MM-DD"};
  }
  const auto number = [&](std::size_t at, std::size_t count) {
    std::int32_t value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const Date date{number(0, 4), number(5, 2), number(8, 2)};
  if (date.year < 1) {
    return DateFailure{quoted + ": the year must be 0001 to 9999"};
  }
  if (date.month < 1 || date.month > MonthCount) {
    return DateFailure{quoted + ": the month must be 01 to 12"};
  }
  const std::int32_t days = platform::DaysInMonth(date.year, date.month);
  if (date.day < 1 || date.day > days) {
    return DateFailure{quoted + ": " +
                       std::string{MonthNames[static_cast<std::size_t>(date.month - 1)]} + " " +
                       std::to_string(date.year) + " has days 01 to " + std::to_string(days)};
  }
  return date;
}

std::string FormatDate(const Date& date) {
  std::string text;
  AppendDigits(text, date.year, 4);
  text += '-';
  AppendDigits(text, date.month, 2);
  text += '-';
  AppendDigits(text, date.day, 2);
  return text;
}

Date DateOfUnixTime(std::int64_t seconds) noexcept {
  // Days since 1970-01-01 to a civil date, counted in 400-year eras that start on 1 March.
  constexpr std::int64_t SecondsPerDay = 86400;
  std::int64_t days = seconds / SecondsPerDay - (seconds % SecondsPerDay < 0 ? 1 : 0);
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<std::int32_t>(year), static_cast<std::int32_t>(month),
          static_cast<std::int32_t>(day)};
}

std::uint64_t DailySeed(Bank::Game game, std::int32_t level, Date date) noexcept {
  // The decimal digits YYYYMMDD, the game code, the level (8 for one outside 0 to 7) and the
  // share format version.
  const auto levelDigit = static_cast<std::uint64_t>(IsLevel(level) ? level : 8);
  std::uint64_t seed = static_cast<std::uint64_t>(date.year) * 10000U +
                       static_cast<std::uint64_t>(date.month) * 100U +
                       static_cast<std::uint64_t>(date.day);
  seed = seed * 10U + static_cast<std::uint64_t>(game);
  seed = seed * 10U + levelDigit;
  seed = seed * 10U + static_cast<std::uint64_t>(ShareFormatVersion);
  return seed;
}

ChallengeSet Daily(Bank::Game game, std::int32_t level, Date date, const DrawOptions& options) {
  if (!Bank::IsGame(static_cast<std::int32_t>(game))) {
    ChallengeSet set;
    set.game = game;
    set.level = IsLevel(level) ? level : OtherLevel;
    set.oneOfAKind = options.oneOfAKind;
    return set;
  }
  return detail::DailyFrom(GameCatalogue{game}, level, DailySeed(game, level, date), options);
}

std::uint64_t PackDailySeed(const PackGameRef& game, std::int32_t level, Date date) noexcept {
  constexpr std::uint64_t Offset = 14695981039346656037U;
  constexpr std::uint64_t Prime = 1099511628211U;
  constexpr std::string_view Hex = "0123456789abcdef";
  std::uint64_t hash = Offset;
  const auto add = [&hash](std::string_view text) {
    for (const char c : text) {
      hash ^= static_cast<unsigned char>(c);
      hash *= Prime;
    }
  };
  add(FormatDate(date));
  add(" ");
  add(game.pack);
  add(" ");
  for (unsigned shift = 64; shift > 0; shift -= 4) {
    add(Hex.substr(static_cast<std::size_t>(game.digest >> (shift - 4) & 0xFU), 1));
  }
  add(" " + std::to_string(game.game) + " " + std::to_string(IsLevel(level) ? level : 8) + " " +
      std::to_string(ShareFormatVersion));
  return hash;
}

ChallengeSet Daily(const GameCatalogue& catalogue, std::int32_t level, Date date,
                   const DrawOptions& options) {
  if (!catalogue.IsPack()) {
    return Daily(catalogue.BuiltIn(), level, date, options);
  }
  return detail::DailyFrom(catalogue, level, PackDailySeed(*catalogue.Ref(), level, date), options);
}

ChallengeSet detail::DailyFrom(const GameCatalogue& catalogue, std::int32_t level,
                               std::uint64_t seed, const DrawOptions& options) {
  const std::int32_t setLevel = IsLevel(level) ? level : OtherLevel;
  if (catalogue.DrawsNothing()) {
    ChallengeSet set = catalogue.EmptySet(setLevel);
    set.oneOfAKind = options.oneOfAKind;
    return set;
  }
  platform::PortableRandom random(seed);
  const DailyPicks picks(catalogue, random);
  std::int32_t total = 0;
  if (IsLevel(level)) {
    const LevelRange& range = Levels[static_cast<std::size_t>(level)];
    total = random.Uniform(range.lowest, range.highest + 1);
  }
  std::int32_t haveTo = 1;
  std::int32_t mustNot = 1;
  for (std::int32_t i = 2; i < total; ++i) {
    if (random.Uniform(0, 2) == 0) {
      ++haveTo;
    } else {
      ++mustNot;
    }
  }
  detail::Dealer dealer(catalogue, random, picks, options);
  return dealer.Deal(setLevel, {}, {}, haveTo, mustNot).set;
}

}  // namespace challenges::sets
