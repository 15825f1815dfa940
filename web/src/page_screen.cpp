#include "page_screen.hpp"

#include "generation/manager.hpp"

namespace challenges::web {

namespace {

/// Joins the two 32-bit halves that JavaScript can pass exactly into one 64-bit seed.
constexpr std::uint64_t JoinSeed(std::uint32_t high, std::uint32_t low) noexcept {
  constexpr unsigned HalfBits = 32;
  return (std::uint64_t{high} << HalfBits) | std::uint64_t{low};
}

}  // namespace

PageScreen::PageScreen(std::uint32_t seedHigh, std::uint32_t seedLow)
    : random(JoinSeed(seedHigh, seedLow)),
      screen(platform::Controls{&game, &difficulty, &haveTo, &mustNot}, random, log) {}

void PageScreen::Activate() {
  screen.Activate();
}

void PageScreen::Select(Bank::Game gameCode, std::int32_t level) {
  game.Select(static_cast<std::int32_t>(gameCode));
  difficulty.Select(level);
}

void PageScreen::Generate() {
  screen.GenerateActivated();
}

const Bank& PageScreen::Catalogue() {
  return Bank::Get(random, log);
}

}  // namespace challenges::web
