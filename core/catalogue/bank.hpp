#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace challenges {

namespace platform {
class LogSink;
class RandomSource;
}  // namespace platform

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

  /// True for the codes 0 to 7.
  static constexpr bool IsGame(std::int32_t code) noexcept { return code >= 0 && code < GameCount; }

  /// The game whose enumerator name is `name`, compared without regard to ASCII case.
  static std::optional<Game> GameNamed(std::string_view name) noexcept;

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
  using OptionSet = std::span<const std::string_view>;

  /// One entry as the data lists it: a fixed text, or a prefix, one pick from a set and a suffix.
  struct Entry {
    // Implicit, so that the data can list a fixed text as a plain string.
    // NOLINTNEXTLINE(google-explicit-constructor)
    constexpr Entry(const char* fixed) noexcept : text(fixed) {}
    constexpr Entry(std::string_view prefix, OptionSet options, std::string_view rest) noexcept
        : text(prefix), set(options), suffix(rest) {}

    std::string_view text;
    OptionSet set{};
    std::string_view suffix{};
  };

  /// A fill-in entry: `prefix`, one pick from `set`, then `suffix`.
  static constexpr Entry Fill(std::string_view prefix, OptionSet set,
                              std::string_view suffix = {}) {
    return {prefix, set, suffix};
  }

  static std::string GetOption(OptionSet set, platform::RandomSource& random,
                               platform::LogSink& log);
  static Group BuildGroup(std::initializer_list<std::initializer_list<Entry>> rows,
                          platform::RandomSource& random, platform::LogSink& log);

  static const std::array<std::string_view, 10> skillsTS3;
  static const std::array<std::string_view, 11> jobsTS3;
  static const std::array<std::string_view, 10> skillsTS2;
  static const std::array<std::string_view, 11> jobsTS2;
  static const std::array<std::string_view, 24> skillsMnBW;
  static const std::array<std::string_view, 4> attributesMnBW;
  static const std::array<std::string_view, 4> victoryTypeCVI;
  static const std::array<std::string_view, 9> ageCVI;
  static const std::array<std::string_view, 26> skillsPZ;
  static const std::array<std::string_view, 38> itemsPZ;
};

}  // namespace challenges
