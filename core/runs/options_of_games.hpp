#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/bank.hpp"
#include "generation/draw_engine.hpp"
#include "generation/exclusions.hpp"
#include "runs/runs_state.hpp"

namespace challenges::runs {

/// What setting the entries a game leaves out did: `applied`, or the one-line reason why nothing
/// changed, with the figures it is about.
struct ExclusionsResult {
  bool applied = false;
  std::string reason;

  explicit operator bool() const noexcept { return applied; }
};

/// The options of every game, by game key (a built-in name or a PackGameKey): one of a kind and
/// the entries left out, as the settings store them (of games of packs not loaded too), with the
/// exclusions the draws take built from their texts.
class OptionsOfGames {
 public:
  /// Gives the bytes the stored text of the runs takes now.
  using StoredBytes = std::function<std::size_t()>;

  /// Over the stored options of `stored`, which outlives this.
  explicit OptionsOfGames(Settings& stored);
  OptionsOfGames(const OptionsOfGames&) = delete;
  OptionsOfGames& operator=(const OptionsOfGames&) = delete;
  OptionsOfGames(OptionsOfGames&&) = delete;
  OptionsOfGames& operator=(OptionsOfGames&&) = delete;
  ~OptionsOfGames() = default;

  /// Builds the exclusions again, after the settings were replaced as a whole.
  void Rebuild();
  /// Grows by one with every change of an option.
  [[nodiscard]] std::uint64_t Revision() const noexcept { return revision; }

  /// Whether one of a kind is on for the game `key`.
  [[nodiscard]] bool OneOfAKind(std::string_view key) const noexcept;
  /// Turns one of a kind on or off for the game `key`; nothing is stored for a game of a pack
  /// whose options are all as by default.
  void SetOneOfAKind(std::string_view key, bool on);

  /// Sets the entries `game` leaves out, as Runs::SetExclusions; `storedBytes` is asked only when
  /// the change would make the stored text longer.
  [[nodiscard]] ExclusionsResult SetExclusions(Bank::Game game,
                                               const std::vector<std::string>& texts,
                                               const StoredBytes& storedBytes);
  /// The same for a game by key.
  [[nodiscard]] ExclusionsResult SetExclusions(std::string_view key,
                                               const std::vector<std::string>& texts,
                                               const StoredBytes& storedBytes);
  /// The texts `game` leaves out, in the order given; empty for none or no such game.
  [[nodiscard]] const std::vector<std::string>& Exclusions(Bank::Game game) const noexcept;
  /// The same for a game by key.
  [[nodiscard]] const std::vector<std::string>& Exclusions(std::string_view key) const;
  /// The exclusions of the game `key`, built from its texts.
  [[nodiscard]] const challenges::Exclusions& Excluded(std::string_view key) const noexcept;

  /// What the game list shows beside the game `key`: "3 left out", or nothing.
  [[nodiscard]] std::string LeftOutText(std::string_view key) const;
  /// One line for each side that what the game `key` leaves out of `entries` cannot fill at
  /// `level`.
  [[nodiscard]] std::vector<std::string> LevelWarnings(const WrittenEntries& entries,
                                                       std::int32_t level,
                                                       std::string_view key) const;
  /// The draw options of the game `key`; valid until its exclusions change.
  [[nodiscard]] DrawOptions RequestOptions(std::string_view key) const noexcept;

 private:
  Settings* settings;
  /// The exclusions of each game, built from the settings' texts.
  std::array<challenges::Exclusions, Bank::GameCount> excluded;
  std::map<std::string, challenges::Exclusions, std::less<>> packExcluded;
  std::uint64_t revision = 0;
};

}  // namespace challenges::runs
