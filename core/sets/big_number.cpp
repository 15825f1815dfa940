#include "sets/big_number.hpp"

#include <algorithm>

namespace challenges::sets {

namespace {

constexpr unsigned LimbBits = 32;

}  // namespace

bool BigNumber::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) noexcept {
  std::uint64_t carry = addend;
  for (std::size_t i = 0; i < used; ++i) {
    const std::uint64_t product = std::uint64_t{limbs[i]} * factor + carry;
    limbs[i] = static_cast<std::uint32_t>(product);
    carry = product >> LimbBits;
  }
  if (carry != 0) {
    if (used == LimbCount) {
      return false;
    }
    limbs[used++] = static_cast<std::uint32_t>(carry);
  }
  while (used > 0 && limbs[used - 1] == 0) {
    --used;  // multiplying by zero leaves leading zero limbs
  }
  return true;
}

std::uint32_t BigNumber::DivideBy(std::uint32_t divisor) noexcept {
  std::uint64_t remainder = 0;
  for (std::size_t i = used; i-- > 0;) {
    const std::uint64_t part = (remainder << LimbBits) | limbs[i];
    limbs[i] = static_cast<std::uint32_t>(part / divisor);
    remainder = part % divisor;
  }
  while (used > 0 && limbs[used - 1] == 0) {
    --used;
  }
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
  while (used > 0 && limbs[used - 1] == 0) {
    --used;
  }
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
  std::size_t bits = (used - 1) * LimbBits;
  for (std::uint32_t top = limbs[used - 1]; top != 0; top >>= 1U) {
    ++bits;
  }
  return bits;
}

}  // namespace challenges::sets
