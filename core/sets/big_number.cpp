#include "sets/big_number.hpp"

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

}  // namespace challenges::sets
