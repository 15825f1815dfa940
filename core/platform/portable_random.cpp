#include "platform/portable_random.hpp"

namespace challenges::platform {

namespace {

constexpr std::uint64_t SplitMix64(std::uint64_t& x) noexcept {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30U)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27U)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31U);
}

constexpr std::uint64_t RotateLeft(std::uint64_t x, unsigned k) noexcept {
  return (x << k) | (x >> (64U - k));
}

}  // namespace

PortableRandom::PortableRandom(std::uint64_t seed) noexcept {
  for (auto& word : state) {
    word = SplitMix64(seed);
  }
}

std::uint64_t PortableRandom::Next() noexcept {
  const std::uint64_t result = RotateLeft(state[1] * 5U, 7U) * 9U;
  const std::uint64_t t = state[1] << 17U;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = RotateLeft(state[3], 45U);
  return result;
}

std::uint32_t PortableRandom::Below(std::uint32_t bound) noexcept {
  // Multiply the top 32 bits into [0, bound) and reject the few low products that would make
  // some values likelier than others.
  std::uint64_t product = (Next() >> 32U) * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    const std::uint32_t threshold = (0U - bound) % bound;
    while (low < threshold) {
      product = (Next() >> 32U) * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32U);
}

std::int32_t PortableRandom::Uniform(std::int32_t low, std::int32_t high) {
  if (high <= low) {
    return low;  // an empty range has no value to draw; keep to its lower end
  }
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(low) + Below(span));
}

}  // namespace challenges::platform
