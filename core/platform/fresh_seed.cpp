#include "platform/fresh_seed.hpp"

#include <random>

namespace challenges::platform {

std::uint64_t FreshSeed() {
  std::random_device device;
  constexpr unsigned HalfBits = 32U;
  // random_device gives 32 bits a call; two calls make the 64 bits of a seed.
  const auto high = static_cast<std::uint64_t>(device()) << HalfBits;
  const auto low = static_cast<std::uint64_t>(device()) & 0xffff'ffffU;
  return high | low;
}

}  // namespace challenges::platform
