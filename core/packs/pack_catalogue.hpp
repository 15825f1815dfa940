#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "generation/draw_engine.hpp"
#include "packs/pack.hpp"

namespace challenges::packs {

/// The catalogue of a loaded pack for one run: the texts of every game by side and tier with
/// their fill-ins drawn, built once, on the first drawing attempt of any of its games, as the
/// built-in catalogue is: side by side and tier by tier (have-to easy to insane, then must-not),
/// within each the games in pack order, within each game the entries in order, one pick and one
/// log line for each fill-in entry.
class PackCatalogue {
 public:
  /// A catalogue of `loaded`, which must outlive it; nothing is built yet.
  explicit PackCatalogue(const Pack& loaded);

  /// Builds the catalogue on the first call; later calls use neither argument.
  void Build(platform::RandomSource& random, platform::LogSink& log);
  /// True once built.
  [[nodiscard]] bool Built() const noexcept { return built; }

  /// The pack.
  [[nodiscard]] const Pack& Of() const noexcept { return *pack; }
  /// The texts of game `game` (its index in the pack), side and tier; needs Build.
  [[nodiscard]] const std::vector<std::string>& Row(std::size_t game, Side side,
                                                    std::int32_t tier) const noexcept;
  /// The pick drawn for an entry, -1 for a fixed text; needs Build.
  [[nodiscard]] std::int32_t PickOf(std::size_t game, Side side, std::int32_t tier,
                                    std::size_t index) const noexcept;

 private:
  static constexpr std::size_t Groups = std::size_t{2} * TierCount;
  static std::size_t GroupOf(Side side, std::int32_t tier) noexcept;

  const Pack* pack;
  bool built = false;
  /// By game, then group: the texts and the picks.
  std::vector<std::array<std::vector<std::string>, Groups>> texts;
  std::vector<std::array<std::vector<std::int32_t>, Groups>> picks;
};

/// One request for game `game` (its index in the pack) of `catalogue`: drawn as a built-in game's
/// request is, or, for a game with messages, nothing drawn and its two messages as the label texts
/// (with `draw.spore` true, as for the built-in Spore).
[[nodiscard]] DrawnRequest DrawPackRequest(PackCatalogue& catalogue, std::size_t game,
                                           std::int32_t level, platform::RandomSource& random,
                                           platform::LogSink& log, const DrawOptions& options = {});

/// The entries of a game of a pack as written, for what exclusions leave of it.
[[nodiscard]] WrittenEntries WrittenEntriesOf(const PackGame& game);

/// One game of a pack as the draw loop sees it.
class PackSource final : public DrawSource {
 public:
  /// Game `index` (its place in the pack) of `built`, which must outlive the source.
  PackSource(PackCatalogue& built, std::size_t index) noexcept : catalogue(&built), game(index) {}

  void Prepare(platform::RandomSource& random, platform::LogSink& log) override;
  [[nodiscard]] const std::vector<std::string>& Row(Side side, std::int32_t tier) const override;
  [[nodiscard]] std::int32_t PickOf(Side side, std::int32_t tier, std::size_t index) const override;
  [[nodiscard]] std::string WrittenAs(Side side, std::int32_t tier,
                                      std::size_t index) const override;
  bool Allows(std::string_view candidate, std::vector<std::string>& vetos) const override;

 private:
  PackCatalogue* catalogue;
  std::size_t game;
};

}  // namespace challenges::packs
