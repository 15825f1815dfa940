#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/bank.hpp"
#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"

namespace challenges::sets::detail {

class RuleFree;

/// Judges lines one after another as a request draws them: each against the text of its side so
/// far (the duplicate test) and then the veto rules on one register shared by both sides. Validity,
/// rerolling and dealing all judge through it, so that they agree with each other and with the
/// generator.
class Replay {
 public:
  /// How a line fared.
  enum class Verdict { Passed, Duplicate, Vetoed };

  /// A point to come back to: the lengths of both texts and of the register.
  struct Position {
    std::size_t haveToText = 0;
    std::size_t mustNotText = 0;
    std::size_t vetos = 0;
  };

  /// Judges lines of the game of `replayed`, which must outlive the replay.
  explicit Replay(const GameCatalogue& replayed);

  /// Starts again from empty texts and an empty register.
  void Clear() noexcept;

  /// Judges `line`, whose text is `text`, as the next line of `side`. A line that passes joins its
  /// side's text and records its keys; one that fails changes nothing.
  Verdict Next(Side side, const Line& line, std::string_view text);

  /// Where the replay stands.
  [[nodiscard]] Position Here() const noexcept;
  /// Goes back to an earlier position, forgetting the lines judged since.
  void Rewind(const Position& position);

  /// The text of a side so far: a line feed before each line that passed.
  [[nodiscard]] std::string_view TextOf(Side side) const noexcept {
    return side == Side::HaveTo ? haveToText : mustNotText;
  }
  /// The register, oldest key first.
  [[nodiscard]] const std::vector<std::string>& Vetos() const noexcept { return vetos; }
  /// True when `key` is recorded at a place before `end`.
  [[nodiscard]] bool Records(std::string_view key, std::size_t end) const noexcept;

 private:
  const GameCatalogue* catalogue;
  /// The texts of a built-in game that no rule matches.
  const RuleFree* ruleFree;
  std::string haveToText;
  std::string mustNotText;
  std::vector<std::string> vetos;
};

}  // namespace challenges::sets::detail
