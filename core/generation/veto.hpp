#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/bank.hpp"

namespace challenges {

/// The per-game veto rules that keep contradictory or repeated challenges out of one request.
class Veto {
 public:
  Veto() = delete;

  /// One rule: a candidate containing `trigger` is refused when every test key is recorded, and
  /// otherwise adds the record keys. The keys stand first in their arrays; unused slots are empty.
  struct Rule {
    std::string_view trigger;
    std::array<std::string_view, 3> tests;
    std::array<std::string_view, 3> records;
  };

  /// The rules of `game`, in the order they apply; none for Spore and for codes outside 0 to 7.
  static std::span<const Rule> RulesOf(Bank::Game game) noexcept;

  /// Applies the rules of `game` to the candidate `str`: true allows it, false refuses it. Reads
  /// and writes the register of the active controller, `Manager::Instance`; a game code outside 0
  /// to 7 has no rules and allows everything.
  ///
  /// Every rule that matches tests the register as it stood before this candidate was taken up, and
  /// a refused candidate records nothing: the record keys of the matching rules are appended, in
  /// rule order, only once the candidate is allowed.
  static bool Check(Bank::Game game, std::string_view str);

  /// Applies the rules of `game` to `str` as above, reading and writing the register `vetos`
  /// instead of the active controller's: the rules without a controller.
  static bool Check(Bank::Game game, std::string_view str, std::vector<std::string>& vetos);
};

}  // namespace challenges
