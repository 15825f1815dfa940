#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sets/challenge_set.hpp"

namespace challenges::sets::detail {

/// The texts of one game that no veto rule matches, one bit per pick of each entry (bit 0 for a
/// fixed text). Such a text is always allowed and records nothing, so judging it needs no rules.
/// A text matches no rule exactly when it records no key on an empty register, as every rule
/// allows a text there and records at least one key.
class RuleFree {
 public:
  explicit RuleFree(Bank::Game game);

  /// The table of `game` (0 to 7), found on its first use.
  static const RuleFree& Of(Bank::Game game);

  /// True when the text of `line`, a line of `side` in the catalogue, matches no rule.
  [[nodiscard]] bool Holds(Side side, const Line& line) const noexcept;

 private:
  static constexpr std::size_t MostEntries = 64;
  static constexpr std::int32_t MostPicks = 64;

  static std::size_t Slot(Side side, std::int32_t tier) noexcept {
    return static_cast<std::size_t>((side == Side::HaveTo ? 0 : TierCount) + tier - EasyTier);
  }

  std::array<std::array<std::uint64_t, MostEntries>, static_cast<std::size_t>(2 * TierCount)>
      bits{};
};

}  // namespace challenges::sets::detail
