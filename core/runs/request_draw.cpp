/*
 * Draws requests and makes the catalogues they are read with, treating built-in games and games of
 * packs apart. A pack's game is drawn straight from its running catalogue. A built-in one goes
 * through a screen: the controls are selected if they are held here, the options are set, Generate
 * is pressed, and the controller's result becomes the set. The screen is either owned with its
 * controls or borrowed from a front end.
 */
#include "runs/request_draw.hpp"

#include <memory>
#include <utility>

#include "generation/manager.hpp"
#include "generation/screen.hpp"
#include "packs/pack_catalogue.hpp"
#include "platform/held_controls.hpp"

namespace challenges::runs {

SetCatalogue CatalogueOfSet(const sets::ChallengeSet& set, const sets::PackLookup& lookup) {
  const packs::Pack* pack = set.pack.has_value() && lookup ? lookup(set.pack->pack) : nullptr;
  // A set without a pack, an empty lookup and a pack not found all end in the built-in catalogue
  // of set.game.
  if (pack == nullptr) {
    return {nullptr, nullptr, sets::GameCatalogue{set.game}};
  }
  auto running = std::make_unique<packs::PackCatalogue>(*pack);
  // The catalogue takes the plain pointer before `running` is moved out; moving the owner leaves
  // the object where it is, so the pointer stays good.
  sets::GameCatalogue catalogue{*pack, set.pack->game, set.pack->digest, running.get()};
  return {std::move(running), pack, std::move(catalogue)};
}

sets::GameCatalogue RunningCatalogue(const sets::GameCatalogue& game, packs::PackCatalogue* running,
                                     platform::RandomSource& random, platform::LogSink& log) {
  if (!game.IsPack()) {
    return sets::GameCatalogue{game.BuiltIn(), &Bank::Get(random, log)};
  }
  // A game of a pack needs `running` to be non-null here.
  running->Build(random, log);
  return {running->Of(), game.Ref()->game, game.Ref()->digest, running};
}

WrittenEntries WrittenEntriesOf(const sets::GameCatalogue& game) {
  WrittenEntries written;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      // Tiers are numbered one above their row: tier 1 fills row 0.
      auto& row = written.sides[side == Side::HaveTo ? 0 : 1][static_cast<std::size_t>(tier - 1)];
      for (std::size_t i = 0; i < game.RowSize(side, tier); ++i) {
        row.push_back(game.Written(side, tier, i));
      }
    }
  }
  return written;
}

// The controls stand before the screen, which is given pointers to them: they are constructed
// first and destroyed last.
struct RequestDraw::HeldScreen {
  HeldScreen(platform::RandomSource& random, platform::LogSink& log)
      : screen({.game = &game, .difficulty = &difficulty, .haveTo = &haveTo, .mustnt = &mustNot},
               random, log) {}

  platform::HeldDropDown game;
  platform::HeldDropDown difficulty;
  platform::HeldLabel haveTo;
  platform::HeldLabel mustNot;
  Screen screen;
};

// `held` is declared before `screen` and so is ready when its screen's address is taken.
RequestDraw::RequestDraw(platform::RandomSource& random, platform::LogSink& log)
    : held(std::make_unique<HeldScreen>(random, log)), screen(&held->screen) {}

RequestDraw::RequestDraw(Screen& frontEnd) noexcept : screen(&frontEnd) {}

// Defined here, where HeldScreen is complete, as the unique_ptr needs to delete it.
RequestDraw::~RequestDraw() = default;

const Manager& RequestDraw::Controller() const noexcept {
  return screen->Controller();
}

DrawnSet RequestDraw::Draw(const sets::GameCatalogue& game, std::int32_t level,
                           const DrawOptions& options, platform::RandomSource& random,
                           platform::LogSink& log, packs::PackCatalogue* running) {
  DrawnSet drawn;
  Draw(game, level, options, random, log, running, drawn);
  return drawn;
}

void RequestDraw::Draw(const sets::GameCatalogue& game, std::int32_t level,
                       const DrawOptions& options, platform::RandomSource& random,
                       platform::LogSink& log, packs::PackCatalogue* running, DrawnSet& drawn) {
  // A pack's game returns from this branch without touching the screen, so Controller keeps the
  // last built-in result.
  if (game.IsPack()) {
    drawn.request = packs::DrawPackRequest(*running, game.Ref()->game, level, random, log, options);
    drawn.set = sets::FromDraw(drawn.request.draw, game);
    drawn.set.oneOfAKind = options.oneOfAKind;
    return;
  }
  if (held) {
    held->game.Select(static_cast<std::int32_t>(game.BuiltIn()));
    held->difficulty.Select(level);
  }
  // The options must reach the controller before the press that draws with them.
  screen->Controller().SetOptions(options);
  screen->GenerateActivated();
  drawn.request.draw = screen->Controller().Result();
  // The set of the game the screen drew, which a front end's screen shows: its controls are the
  // front end's to keep on the selection.
  drawn.set = sets::FromDraw(drawn.request.draw);
  drawn.set.oneOfAKind = options.oneOfAKind;
  if (held) {
    drawn.request.haveToText.assign(held->haveTo.Text());
    drawn.request.mustNotText.assign(held->mustNot.Text());
  } else {
    // The texts are read with the game that was drawn, which on a front end's screen is the one
    // its control selects, not necessarily `game`.
    const sets::GameCatalogue drawnGame{drawn.set.game};
    drawn.request.haveToText = sets::HaveToText(drawn.set, drawnGame);
    drawn.request.mustNotText = sets::MustNotText(drawn.set, drawnGame);
  }
}

}  // namespace challenges::runs
