/*
 * Divides a number, fills it from digits and measures its length, ending each change with Trim so
 * that the highest limb in use is nonzero.
 */
#include "sets/big_number.hpp"

#include <bit>

namespace challenges::sets {

std::uint32_t BigNumber::DivideBy(std::uint32_t divisor) noexcept {
  std::uint64_t remainder = 0;
  // Long division from the highest limb down. The remainder is below the divisor, so each quotient
  // fits in 32 bits.
  for (std::size_t i = used; i-- > 0;) {
    const std::uint64_t part = (remainder << LimbBits) | limbs[i];
    limbs[i] = static_cast<std::uint32_t>(part / divisor);
    remainder = part % divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(remainder);
}

void BigNumber::SetDigits(std::span<const std::uint8_t> digits, unsigned bits) noexcept {
  // From the lowest digit on, a limb at a time.
  limbs.fill(0);
  used = 0;
  std::uint64_t window = 0;  // bits of digits not yet in a limb
  unsigned held = 0;
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    window |= std::uint64_t{*digit} << held;
    held += bits;
    // With 5-bit digits the seventh brings `held` to 35: one limb is stored and 3 bits carry over.
    if (held >= LimbBits) {
      limbs[used++] = static_cast<std::uint32_t>(window);
      window >>= LimbBits;
      held -= LimbBits;
    }
  }
  if (held > 0) {
    limbs[used++] = static_cast<std::uint32_t>(window);
  }
  Trim();
}

std::size_t BigNumber::BitLength() const noexcept {
  if (used == 0) {
    return 0;
  }
  return (used - 1) * LimbBits + static_cast<std::size_t>(std::bit_width(limbs[used - 1]));
}

}  // namespace challenges::sets
