#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "catalogue/bank.hpp"

namespace challenges {

/// The entries a player leaves out of one game: the draw loop treats each as refused. An entry is
/// left out when its text as drawn, or as written with its placeholder ("Achieve level 6 in
/// {skillsTS3}", which leaves out every fill-in of it), is in the list.
class Exclusions {
 public:
  Exclusions() = default;
  /// Leaves out the texts of `leftOut`; empty ones are ignored.
  explicit Exclusions(const std::vector<std::string>& leftOut);

  /// True when nothing is left out: then drawing is exactly as without exclusions.
  [[nodiscard]] bool Empty() const noexcept { return texts.empty(); }
  /// How many texts are left out.
  [[nodiscard]] std::size_t Count() const noexcept { return texts.size(); }
  /// True when `text` is left out.
  [[nodiscard]] bool Excludes(std::string_view text) const;

 private:
  std::unordered_set<std::string> texts;
};

/// Every entry of one game as written, by side and tier (easy first), for what exclusions leave.
struct WrittenEntries {
  std::array<std::array<std::vector<std::string>, TierCount>, 2> sides;
};

/// The entries of a built-in game as written: fill-ins as "{optionSetName}".
[[nodiscard]] WrittenEntries BuiltInEntries(Bank::Game game);

/// The most points one side can reach with what is left: the tiers of its entries that are not
/// left out, each text counted once (a repeated text can stand on a side only once). The veto
/// rules are not counted in, so a side may reach fewer.
[[nodiscard]] std::int32_t ReachablePoints(const WrittenEntries& entries, Side side,
                                           const Exclusions& excluded);

/// One line for each side that what is left of the game cannot fill at `level`:
/// "level 7: must-not can reach 9 of 12 points", where 12 is half the level's largest total
/// (rounded up), the points a side is given on average there. A pack with few entries can say so
/// with nothing left out; a built-in game cannot, and a game that draws nothing has no line.
[[nodiscard]] std::vector<std::string> FillWarnings(const WrittenEntries& entries,
                                                    std::int32_t level, const Exclusions& excluded);

}  // namespace challenges
