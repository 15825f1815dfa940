#pragma once

#include <cstdint>

namespace challenges::platform {

/// A source of uniformly distributed integers, seeded by the platform.
class RandomSource {
 public:
  virtual ~RandomSource() = default;

  /// A value from the half-open range [low, high), every value equally likely; needs low < high.
  virtual std::int32_t Uniform(std::int32_t low, std::int32_t high) = 0;

 protected:
  RandomSource() = default;
  RandomSource(const RandomSource&) = default;
  RandomSource& operator=(const RandomSource&) = default;
};

}  // namespace challenges::platform
