#pragma once

#include <cstdint>
#include <memory>

#include "generation/draw_engine.hpp"
#include "generation/exclusions.hpp"
#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"
#include "sets/share_code.hpp"

namespace challenges {
class Manager;
class Screen;
namespace packs {
class PackCatalogue;
}  // namespace packs
namespace platform {
class LogSink;
class RandomSource;
}  // namespace platform
}  // namespace challenges

namespace challenges::runs {

/// What one request drew: the set it deals, every line unmarked, and the request with its two
/// label texts.
struct DrawnSet {
  sets::ChallengeSet set;
  DrawnRequest request;
};

/// The catalogue of `game` with the run's picks for new lines: the running program's built-in
/// catalogue, or `running`, the run's catalogue of the game's pack (which must be given for a
/// game of a pack); either is built here, from `random` and `log`, when no drawing built it yet.
[[nodiscard]] sets::GameCatalogue RunningCatalogue(const sets::GameCatalogue& game,
                                                   packs::PackCatalogue* running,
                                                   platform::RandomSource& random,
                                                   platform::LogSink& log);

/// The catalogue that reads a set opened from a code, of any game, with what its lines drawn anew
/// need: for a game of a pack, the pack and a run's catalogue of it, built on first use.
struct SetCatalogue {
  /// Held apart, so that `catalogue` may point at it wherever this goes.
  std::unique_ptr<packs::PackCatalogue> running;
  /// The set's pack; null for a built-in game.
  const packs::Pack* pack = nullptr;
  sets::GameCatalogue catalogue;
};

/// The catalogue of `set`, whose pack, if it has one, `lookup` finds (as it found it to read the
/// set's code).
[[nodiscard]] SetCatalogue CatalogueOfSet(const sets::ChallengeSet& set,
                                          const sets::PackLookup& lookup);

/// Every entry of the game of `game` as written, by side and tier, for what exclusions leave of
/// it; none for a game that draws nothing.
[[nodiscard]] WrittenEntries WrittenEntriesOf(const sets::GameCatalogue& game);

/// Draws a request of any game from its catalogue, the one way every front end deals one. A
/// built-in game is drawn by the core's screen (Bank, Manager and Veto), exactly as a press of
/// Generate draws it; a game of a pack is drawn from its pack's running catalogue, which the first
/// attempt that needs it builds.
class RequestDraw {
 public:
  /// Draws built-in games through a screen of its own over held controls, which each request
  /// selects; the screen logs to `log`, which must outlive this, as `random` must.
  RequestDraw(platform::RandomSource& random, platform::LogSink& log);
  /// Draws built-in games through a front end's screen, `frontEnd`, whose game and difficulty
  /// controls the front end keeps on the game and level it asks for; its controller holds each
  /// result, as after a press of Generate.
  explicit RequestDraw(Screen& frontEnd) noexcept;

  RequestDraw(const RequestDraw&) = delete;
  RequestDraw& operator=(const RequestDraw&) = delete;
  RequestDraw(RequestDraw&&) = delete;
  RequestDraw& operator=(RequestDraw&&) = delete;
  ~RequestDraw();

  /// Draws one request of the game of `game` at `level` with `options`, the set recording
  /// whether one of a kind was on. A game of a pack draws from `running`, a catalogue of its pack
  /// (built or not), with `random` and `log`; a built-in game from the screen's own.
  [[nodiscard]] DrawnSet Draw(const sets::GameCatalogue& game, std::int32_t level,
                              const DrawOptions& options, platform::RandomSource& random,
                              platform::LogSink& log, packs::PackCatalogue* running = nullptr);
  /// The same into `drawn`, whose storage the texts and the built-in result reuse, for a run of
  /// many requests.
  void Draw(const sets::GameCatalogue& game, std::int32_t level, const DrawOptions& options,
            platform::RandomSource& random, platform::LogSink& log, packs::PackCatalogue* running,
            DrawnSet& drawn);

  /// The screen's controller: the structured result of the last request of a built-in game.
  [[nodiscard]] const Manager& Controller() const noexcept;

 private:
  /// A screen over held controls, for a draw without a front end's.
  struct HeldScreen;

  std::unique_ptr<HeldScreen> held;
  Screen* screen;
};

}  // namespace challenges::runs
