#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "generation/draw_engine.hpp"
#include "platform/random_source.hpp"
#include "sets/challenge_set.hpp"
#include "sets/deal.hpp"
#include "sets/game_catalogue.hpp"
#include "sets/reroll.hpp"

namespace challenges::sets {

/// The texts rerolled away from each line of a set, so that rerolling a line again avoids them
/// while another entry fits, and starts the round again when none does. The run model (the window
/// and the page) and the command line reroll through it, so that a line goes round its entries
/// alike in each.
class RerolledAway {
 public:
  /// Rerolls line `line` (from 0) of `side` as sets::Reroll does, avoiding the texts rerolled away
  /// from it. When only those fit, the line's round starts again: its texts are forgotten and the
  /// reroll takes any of them. A line that changed adds the text it had to its texts.
  RerollOutcome Reroll(ChallengeSet& set, Side side, std::size_t line,
                       platform::RandomSource& random, const GameCatalogue& catalogue,
                       const DrawOptions& options = {});

  /// Follows DealRest with the lines `kept`, which gave `outcome`: each kept line keeps its texts
  /// in its new place, and every new line starts with none.
  void Dealt(std::span<const std::pair<Side, std::size_t>> kept, const DealOutcome& outcome);

  /// The texts rerolled away from a line since its round began, oldest first.
  [[nodiscard]] std::span<const std::string> Of(Side side, std::size_t line) const noexcept;

  friend bool operator==(const RerolledAway&, const RerolledAway&) = default;

 private:
  /// The texts of each line, by side (have-to first) and line; a line beyond the end has none.
  std::array<std::vector<std::vector<std::string>>, 2> sides;
};

}  // namespace challenges::sets
