#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace challenges::sets {

/// A non-negative integer of up to 768 bits, with just what mixed-radix packing needs:
/// multiplying by a small factor and adding a small value, dividing by a small divisor, and
/// reading and setting its bits, which are the base-32 symbols of a share code.
class BigNumber {
 public:
  /// The largest value is 2^(32 * LimbCount) - 1.
  static constexpr std::size_t LimbCount = 24;
  static constexpr unsigned LimbBits = 32;

  /// Sets the number to number * factor + addend; false, and the number unusable, on overflow.
  /// Here, so that the loops that pack a share code take it in.
  bool MultiplyAdd(std::uint32_t factor, std::uint32_t addend) noexcept {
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
    if (factor == 0) {
      Trim();  // a nonzero factor keeps the highest limb nonzero
    }
    return true;
  }

  /// Sets the number to number / divisor and returns the remainder; needs divisor >= 1.
  std::uint32_t DivideBy(std::uint32_t divisor) noexcept;

  /// Sets the number to the one whose digits of `bits` bits each (1 to 8), highest first, are
  /// `digits`; needs each digit below 2^bits and digits.size() * bits within the limbs.
  void SetDigits(std::span<const std::uint8_t> digits, unsigned bits) noexcept;

  /// The number of bits up to the highest one set; 0 for zero.
  [[nodiscard]] std::size_t BitLength() const noexcept;

  /// The 32 bits from bit `position` on, zeros past the highest limb; needs position below
  /// 32 * LimbCount.
  [[nodiscard]] std::uint32_t BitsAt(std::size_t position) const noexcept {
    const std::size_t limb = position / LimbBits;
    const std::uint64_t low = limbs[limb];
    const std::uint64_t high = limb + 1 < LimbCount ? limbs[limb + 1] : 0U;
    return static_cast<std::uint32_t>((low | high << LimbBits) >> (position % LimbBits));
  }

  /// True for zero.
  [[nodiscard]] bool IsZero() const noexcept { return used == 0; }

 private:
  /// Drops the zero limbs at the top.
  void Trim() noexcept {
    while (used > 0 && limbs[used - 1] == 0) {
      --used;
    }
  }

  /// Little-endian 32-bit limbs; those from `used` on are zero.
  std::array<std::uint32_t, LimbCount> limbs{};
  std::size_t used = 0;
};

}  // namespace challenges::sets
