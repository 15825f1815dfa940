#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace challenges {

namespace platform {
class LogSink;
class RandomSource;
}  // namespace platform

namespace catalogue {
enum class OptionSetId : std::int8_t;
}  // namespace catalogue

/// The side of a request a challenge belongs to.
enum class Side { HaveTo, MustNot };

/// Tiers run from 1 (easy) to 4 (insane); a challenge's tier is its cost in points.
inline constexpr std::int32_t EasyTier = 1;
inline constexpr std::int32_t InsaneTier = 4;
inline constexpr std::int32_t TierCount = InsaneTier - EasyTier + 1;

/// The fixed content: every challenge text of every game by side and tier, with the option sets
/// that the fill-in entries take one pick from. The run's catalogue is built once, on first use.
class Bank {
 public:
  /// A game code: the row index of every group and the option index of the game list.
  enum class Game : std::int32_t {
    TheSims3 = 0,
    Spore = 1,
    MnBWarband = 2,
    CrusaderKings2 = 3,
    Civilization6 = 4,
    ProjectZomboid = 5,
    MadGamesTycoon = 6,
    TheSims2 = 7,
  };
  static constexpr std::int32_t GameCount = 8;

  /// The enumerator names, indexed by game code.
  static constexpr std::array<std::string_view, GameCount> GameNames{
      "TheSims3",      "Spore",          "MnBWarband",     "CrusaderKings2",
      "Civilization6", "ProjectZomboid", "MadGamesTycoon", "TheSims2",
  };

  /// The title of each game as players know it, indexed by game code; every front end shows these.
  static constexpr std::array<std::string_view, GameCount> Titles{
      "The Sims 3",      "Spore",           "Mount & Blade: Warband", "Crusader Kings II",
      "Civilization VI", "Project Zomboid", "Mad Games Tycoon",       "The Sims 2",
  };

  /// The challenge texts of one game, side and tier, in catalogue order.
  using Row = std::vector<std::string>;
  /// One side and tier: a row per game, indexed by game code.
  using Group = std::array<Row, GameCount>;

  /// The run's catalogue. The first call builds it, drawing every fill-in from `random` and writing
  /// one line to `log` for each pick; later calls return the same catalogue and use neither.
  static const Bank& Get(platform::RandomSource& random, platform::LogSink& log);

  /// Builds a catalogue apart from the run's, with picks of its own.
  Bank(platform::RandomSource& random, platform::LogSink& log);

  /// The group of one side and tier; `tier` is 1 to 4.
  [[nodiscard]] const Group& Of(Side side, std::int32_t tier) const noexcept;

  /// The option index this catalogue drew for entry `index` of the row of `game`, `side` and
  /// `tier`, or -1 for an entry without fill-in and for an index past the end of the row.
  [[nodiscard]] std::int32_t PickOf(Side side, std::int32_t tier, Game game,
                                    std::size_t index) const noexcept;

  /// True for the codes 0 to 7.
  static constexpr bool IsGame(std::int32_t code) noexcept { return code >= 0 && code < GameCount; }

  /// The game whose enumerator name is `name`, compared without regard to ASCII case.
  static std::optional<Game> GameNamed(std::string_view name) noexcept;

  /// The number of fill-in entries, each drawing one pick when the catalogue is built.
  static constexpr std::int32_t FillInCount = 31;

  /// The text that starts every log line of a pick.
  static constexpr std::string_view PickDescription = "Option set";

  const Group easyHaveTo;
  const Group mediumHaveTo;
  const Group hardHaveTo;
  const Group insaneHaveTo;
  const Group easyMustNot;
  const Group mediumMustNot;
  const Group hardMustNot;
  const Group insaneMustNot;

 private:
  /// Every group's rows and the picks, as the construction draws them.
  struct Built;

  explicit Bank(Built&& built) noexcept;

  static Built Build(platform::RandomSource& random, platform::LogSink& log);
  static std::int32_t GetOption(catalogue::OptionSetId set, platform::RandomSource& random,
                                platform::LogSink& log);

  /// The picks of the fill-in entries, in the order in which they were drawn.
  std::array<std::int32_t, FillInCount> picks{};
};

}  // namespace challenges
