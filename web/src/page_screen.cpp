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

// The run's catalogue is built by the first drawing, as in the other front ends: a request's or,
// for a stored set, the first reroll's or deal's. A stored set is shown from its own picks, so a
// start builds nothing, and a seed deals what it deals on the command line.
PageScreen::PageScreen(std::uint32_t seedHigh, std::uint32_t seedLow)
    : random(JoinSeed(seedHigh, seedLow)),
      screen(platform::Controls{&game, &difficulty, &haveTo, &mustNot}, random, log),
      model(
          random, [this]() -> const Bank& { return Bank::Get(random, log); }, clock) {
  model.DrawWith(screen);
}

const Bank& PageScreen::Catalogue() {
  return Bank::Get(random, log);
}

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
  model.Generate();
}

void PageScreen::PacksChanged() {
  model.SetPacks(shelf.Loaded());
  facts.known = false;  // a pack's game may have other entries under the same key
  gameKeys.clear();
}

const std::vector<std::string>& PageScreen::GameKeys() {
  if (gameKeys.empty()) {
    for (const runs::GameChoice& choice : model.Games()) {
      gameKeys.push_back(choice.key);
    }
  }
  return gameKeys;
}

std::int32_t PageScreen::SelectedIndex() {
  const std::vector<std::string>& keys = GameKeys();
  const auto selected = std::find(keys.begin(), keys.end(), model.SelectedGame());
  return static_cast<std::int32_t>(selected != keys.end() ? selected - keys.begin() : 0);
}

void PageScreen::UpdateFacts() {
  const std::string key = model.SelectedGame();
  const std::int32_t level = model.CurrentSettings().level;
  const std::vector<std::string>& excluded = model.Exclusions(std::string_view{key});
  if (facts.known && facts.game == key && facts.level == level && facts.excluded == excluded) {
    return;
  }
  if (!facts.known || facts.game != key) {
    facts.canLeaveOut = model.CanBrowse();
  }
  facts = {.known = true,
           .game = key,
           .level = level,
           .excluded = excluded,
           .warnings = model.LevelWarnings(),
           .canLeaveOut = facts.canLeaveOut};
}

const std::vector<std::string>& PageScreen::LevelWarnings() {
  UpdateFacts();
  return facts.warnings;
}

bool PageScreen::CanLeaveOut() {
  UpdateFacts();
  return facts.canLeaveOut;
}

std::string PageScreen::Daily() {
  return model.DailyToday();
}

}  // namespace challenges::web
