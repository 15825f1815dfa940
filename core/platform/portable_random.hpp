#pragma once

#include <array>
#include <cstdint>

#include "platform/random_source.hpp"

namespace challenges::platform {

/// A seedable random source that gives the same values for the same seed with every compiler and
/// on every platform: xoshiro256** seeded through splitmix64, with Lemire's unbiased bounded draw.
class PortableRandom final : public RandomSource {
 public:
  explicit PortableRandom(std::uint64_t seed) noexcept;

  std::int32_t Uniform(std::int32_t low, std::int32_t high) override;

  /// The next raw 64-bit output of the generator.
  std::uint64_t Next() noexcept;

  /// A value from [0, bound), every value equally likely; needs bound >= 1.
  std::uint32_t Below(std::uint32_t bound) noexcept;

 private:
  std::array<std::uint64_t, 4> state{};
};

}  // namespace challenges::platform
