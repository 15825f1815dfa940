#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "browser_clock.hpp"
#include "catalogue/bank.hpp"
#include "console_log.hpp"
#include "generation/draw.hpp"
#include "generation/screen.hpp"
#include "history_keys.hpp"
#include "packs/pack_shelf.hpp"
#include "platform/held_controls.hpp"
#include "platform/portable_random.hpp"
#include "runs/runs.hpp"

namespace challenges::web {

/// The challenge screen behind the page: the core's screen composed with the page's two lists,
/// its two result areas, the console as log and a random source seeded by the browser, and the
/// core's run model, which every request's set goes into and which the page draws and stores.
class PageScreen {
 public:
  /// Composes the screen; the seed's two halves come from the browser's crypto.getRandomValues.
  PageScreen(std::uint32_t seedHigh, std::uint32_t seedLow);

  PageScreen(const PageScreen&) = delete;
  PageScreen& operator=(const PageScreen&) = delete;
  PageScreen(PageScreen&&) = delete;
  PageScreen& operator=(PageScreen&&) = delete;
  ~PageScreen() = default;

  /// The page is shown: runs the screen's start-up the first time.
  void Activate();

  /// Records the two selections of the page and shows the run of the game with `key` (a built-in
  /// game's name or a game of a loaded pack, as the model's Games list it); `level` is 0 to 7
  /// (the binding checks both).
  void Select(std::string_view key, std::int32_t level);

  /// The Generate button was pressed: one request with the recorded selections and the selected
  /// game's draw options (one of a kind, exclusions), whose set becomes the current set of its
  /// game, drawn by the model (a built-in game through the page's screen, as in the other front
  /// ends).
  void Generate();

  /// The shelf changed (the stored packs were read, one was added or removed): the model takes
  /// the packs loaded now.
  void PacksChanged();

  /// Deals today's daily set (by the browser's clock, in UTC) for the recorded selections; returns
  /// the notice naming its day.
  std::string Daily();

  /// The structured result of the last request.
  [[nodiscard]] const Draw& Result() const noexcept { return screen.Controller().Result(); }

  /// The run's catalogue, the one every request draws from; built here when no drawing built it
  /// yet.
  [[nodiscard]] const Bank& Catalogue();

  /// The packs the page keeps in the browser's storage, each loaded or listed with its problem.
  [[nodiscard]] packs::PackShelf& Shelf() noexcept { return shelf; }
  /// The packs the page keeps in the browser's storage, each loaded or listed with its problem.
  [[nodiscard]] const packs::PackShelf& Shelf() const noexcept { return shelf; }

  /// The runs of every game and the earlier sets.
  [[nodiscard]] runs::Runs& Runs() noexcept { return model; }
  /// The runs of every game and the earlier sets.
  [[nodiscard]] const runs::Runs& Runs() const noexcept { return model; }

  /// The keys of the model's game list (Runs::Games), in its order; they change only with the
  /// packs, so a Generate looks its game up without making the whole list.
  [[nodiscard]] const std::vector<std::string>& GameKeys();

  /// The place of the selected game in the model's game list.
  [[nodiscard]] std::int32_t SelectedIndex();

  /// The selected game's level warnings (Runs::LevelWarnings), worked out again only when the
  /// game, the level, the game's exclusions or the packs changed: a Generate changes none of them.
  [[nodiscard]] const std::vector<std::string>& LevelWarnings();

  /// Whether the selected game has entries to leave out, worked out again only when the game or
  /// the packs changed.
  [[nodiscard]] bool CanLeaveOut();

  /// The keys of the shown earlier sets, newest first, each kept while its entry stays listed.
  [[nodiscard]] const std::vector<std::uint32_t>& ShownHistoryKeys() {
    return historyKeys.Of(model.History());
  }

  /// A count that changes exactly when ShownHistoryKeys does, so that the page asks for the keys
  /// only then: a mark or a reroll leaves the earlier sets as they are.
  [[nodiscard]] std::uint64_t HistoryRevision() {
    (void)ShownHistoryKeys();
    return historyKeys.Changes();
  }

 private:
  platform::PortableRandom random;
  ConsoleLog log;
  BrowserClock clock;
  platform::HeldDropDown game;
  platform::HeldDropDown difficulty;
  platform::HeldLabel haveTo;
  platform::HeldLabel mustNot;
  Screen screen;
  packs::PackShelf shelf;
  runs::Runs model;
  HistoryKeys historyKeys;

  std::vector<std::string> gameKeys;

  /// What the view of the selected game shows of its options, and what it was worked out for.
  struct GameFacts {
    bool known = false;
    std::string game;
    std::int32_t level = 0;
    std::vector<std::string> excluded;
    std::vector<std::string> warnings;
    bool canLeaveOut = false;
  };
  /// Brings `facts` up to the selected game, level and exclusions.
  void UpdateFacts();
  GameFacts facts;
};

}  // namespace challenges::web
