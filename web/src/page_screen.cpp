#include "page_screen.hpp"

#include <algorithm>

namespace challenges::web {

namespace {

/// Joins the two 32-bit halves that JavaScript can pass exactly into one 64-bit seed.
constexpr std::uint64_t JoinSeed(std::uint32_t high, std::uint32_t low) noexcept {
  constexpr unsigned HalfBits = 32;
  return (std::uint64_t{high} << HalfBits) | std::uint64_t{low};
}

}  // namespace

// The run model needs the run's catalogue from the start (a stored run is read before any request),
// so the page builds it here, from the page's random source, rather than in the first request.
// The page's seed is its own and never shown, so no one can hold its draws against another front
// end's; the drawing itself is the core's, unchanged.
PageScreen::PageScreen(std::uint32_t seedHigh, std::uint32_t seedLow)
    : random(JoinSeed(seedHigh, seedLow)),
      screen(platform::Controls{&game, &difficulty, &haveTo, &mustNot}, random, log),
      bank(Bank::Get(random, log)),
      model(random, bank, clock) {}

void PageScreen::Activate() {
  screen.Activate();
}

void PageScreen::Select(std::string_view key, std::int32_t level) {
  model.SelectGame(key);
  model.SelectLevel(level);
  const auto* name = std::find(Bank::GameNames.begin(), Bank::GameNames.end(), key);
  if (name != Bank::GameNames.end()) {
    game.Select(static_cast<std::int32_t>(name - Bank::GameNames.begin()));
    difficulty.Select(level);
  }
}

void PageScreen::Generate() {
  if (model.PackGameSelected()) {
    model.GeneratePack();
    return;
  }
  // The selected game's one of a kind and exclusions, as the model's own rerolls and deals use.
  screen.Controller().SetOptions(model.RequestOptions());
  screen.GenerateActivated();
  model.Generate(Result());
}

void PageScreen::PacksChanged() {
  model.SetPacks(shelf.Loaded());
}

std::string PageScreen::Daily() {
  return model.DailyToday();
}

}  // namespace challenges::web
