#pragma once

#include <cstdint>

#include "generation/screen.hpp"
#include "platform/held_controls.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"

namespace challenges::bench {

/// A composed, started screen with a seeded random source, as the benchmarks and the probe drive
/// it. Constructing it runs one request, which builds the run's catalogue, so that what is
/// measured afterwards is drawing alone.
struct Rig {
  explicit Rig(std::int32_t gameCode, std::int32_t level)
      : random(static_cast<std::uint64_t>(gameCode) * 31U + 7U) {
    game.Select(gameCode);
    difficulty.Select(level);
    screen.Activate();
    screen.GenerateActivated();
  }

  /// Restarts the random source from `seed`, so that the next request is the one that seed gives.
  void Reseed(std::uint64_t seed) noexcept { random = platform::PortableRandom(seed); }

  /// The candidates both sides of the last request drew.
  [[nodiscard]] std::int64_t Attempts() const noexcept {
    const Draw& draw = screen.Controller().Result();
    return draw.haveTo.attempts + draw.mustNot.attempts;
  }

  platform::PortableRandom random;
  platform::NullLog log;
  platform::HeldDropDown game;
  platform::HeldDropDown difficulty;
  platform::HeldLabel haveTo;
  platform::HeldLabel mustnt;
  Screen screen{{&game, &difficulty, &haveTo, &mustnt}, random, log};
};

}  // namespace challenges::bench
