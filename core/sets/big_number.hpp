#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace challenges::sets {

/// A non-negative integer of up to 768 bits, with just what mixed-radix packing needs:
/// multiplying by a small factor and adding a small value, and dividing by a small divisor.
class BigNumber {
 public:
  /// The largest value is 2^(32 * LimbCount) - 1.
  static constexpr std::size_t LimbCount = 24;

  /// Sets the number to number * factor + addend; false, and the number unusable, on overflow.
  bool MultiplyAdd(std::uint32_t factor, std::uint32_t addend) noexcept;

  /// Sets the number to number / divisor and returns the remainder; needs divisor >= 1.
  std::uint32_t DivideBy(std::uint32_t divisor) noexcept;

  /// Sets the number to number | value * 2^position; needs position + 32 within the limbs.
  void OrBits(std::size_t position, std::uint32_t value) noexcept;

  /// The `count` bits (at most 32) from bit `position` on.
  [[nodiscard]] std::uint32_t Bits(std::size_t position, unsigned count) const noexcept;

  /// The number of bits up to the highest one set; 0 for zero.
  [[nodiscard]] std::size_t BitLength() const noexcept;

  /// True for zero.
  [[nodiscard]] bool IsZero() const noexcept { return used == 0; }

 private:
  /// Little-endian 32-bit limbs; those from `used` on are zero.
  std::array<std::uint32_t, LimbCount> limbs{};
  std::size_t used = 0;
};

}  // namespace challenges::sets
