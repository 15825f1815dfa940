#pragma once

#include <cstdint>

#include "generation/draw.hpp"
#include "platform/portable_random.hpp"
#include "support/screen_rig.hpp"

namespace challenges::bench {

/// The shared screen rig with a seeded random source, as the benchmarks and the probe drive it.
/// Constructing it runs one request, which builds the run's catalogue, so that what is measured
/// afterwards is drawing alone.
struct Rig : testing::OwningScreenRig<platform::PortableRandom> {
  explicit Rig(std::int32_t gameCode, std::int32_t level)
      : OwningScreenRig(static_cast<std::uint64_t>(gameCode) * 31U + 7U) {
    Request(gameCode, level);
  }

  /// Restarts the random source from `seed`, so that the next request is the one that seed gives.
  void Reseed(std::uint64_t seed) noexcept { random = platform::PortableRandom(seed); }

  /// The candidates both sides of the last request drew.
  [[nodiscard]] std::int64_t Attempts() const noexcept {
    const Draw& draw = Result();
    return draw.haveTo.attempts + draw.mustNot.attempts;
  }
};

}  // namespace challenges::bench
