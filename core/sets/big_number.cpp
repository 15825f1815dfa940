#include "sets/big_number.hpp"

#include <algorithm>
#include <bit>

namespace challenges::sets {

std::uint32_t BigNumber::DivideBy(std::uint32_t divisor) noexcept {
  std::uint64_t remainder = 0;
  for (std::size_t i = used; i-- > 0;) {
    const std::uint64_t part = (remainder << LimbBits) | limbs[i];
    limbs[i] = static_cast<std::uint32_t>(part / divisor);
    remainder = part % divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(remainder);
}

void BigNumber::OrBits(std::size_t position, std::uint32_t value) noexcept {
  const std::size_t limb = position / LimbBits;
  const auto shift = static_cast<unsigned>(position % LimbBits);
  const std::uint64_t wide = std::uint64_t{value} << shift;
  limbs[limb] |= static_cast<std::uint32_t>(wide);
  if (limb + 1 < LimbCount) {
    limbs[limb + 1] |= static_cast<std::uint32_t>(wide >> LimbBits);
  }
  used = std::max(used, std::min(limb + 2, LimbCount));
  Trim();
}

std::uint32_t BigNumber::Bits(std::size_t position, unsigned count) const noexcept {
  const std::size_t limb = position / LimbBits;
  const auto shift = static_cast<unsigned>(position % LimbBits);
  std::uint64_t wide = limb < used ? limbs[limb] : 0U;
  if (limb + 1 < used) {
    wide |= std::uint64_t{limbs[limb + 1]} << LimbBits;
  }
  const std::uint64_t mask = count >= LimbBits ? 0xFFFFFFFFU : (std::uint64_t{1} << count) - 1U;
  return static_cast<std::uint32_t>((wide >> shift) & mask);
}

std::size_t BigNumber::BitLength() const noexcept {
  if (used == 0) {
    return 0;
  }
  return (used - 1) * LimbBits + static_cast<std::size_t>(std::bit_width(limbs[used - 1]));
}

}  // namespace challenges::sets
