/*
 * Runs the texts of a built-in game through the veto rules ahead of time and keeps one bit for
 * each, which Replay::Next reads to skip the rules. Of hands out one table per game, filled by the
 * constructor on first request. A clear bit is no verdict: it sends the caller to the rules, so
 * entries or picks past the table's 64 cost time, not correctness.
 */
#include "sets/rule_free.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "generation/veto.hpp"
#include "sets/line_text.hpp"

namespace challenges::sets::detail {

namespace {

/// The table of one game, built on first use.
template <std::int32_t Code>
const RuleFree& TableOf() {
  static const RuleFree table(static_cast<Bank::Game>(Code));
  return table;
}

}  // namespace

RuleFree::RuleFree(Bank::Game game) {
  std::vector<std::string> vetos;
  std::string text;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      const std::span<const catalogue::Entry> row = RowOf(game, side, tier);
      for (std::size_t index = 0; index < row.size() && index < MostEntries; ++index) {
        // A fixed text offers 0 picks but is still tested once, as pick 0; Holds maps a pick of -1
        // to the same bit.
        const std::int32_t picks = std::max(PickCount(row[index]), 1);
        for (std::int32_t pick = 0; pick < picks && pick < MostPicks; ++pick) {
          text.clear();
          AppendText(text, row[index], pick);
          // Each text needs an empty register, or keys of the text before would be taken for its
          // own.
          vetos.clear();
          if (Veto::Check(game, text, vetos) && vetos.empty()) {
            bits[Slot(side, tier)][index] |= std::uint64_t{1} << static_cast<unsigned>(pick);
          }
        }
      }
    }
  }
}

const RuleFree& RuleFree::Of(Bank::Game game) {
  using Getter = const RuleFree& (*)();
  static constexpr std::array<Getter, Bank::GameCount> Getters{
      TableOf<0>, TableOf<1>, TableOf<2>, TableOf<3>,
      TableOf<4>, TableOf<5>, TableOf<6>, TableOf<7>,
  };
  return Getters[static_cast<std::size_t>(game)]();
}

bool RuleFree::Holds(Side side, const Line& line) const noexcept {
  if (line.tier < EasyTier || line.tier > InsaneTier || line.index < 0) {
    return false;
  }
  const auto index = static_cast<std::size_t>(line.index);
  const auto pick = static_cast<unsigned>(std::max(line.pick, 0));
  return index < MostEntries && pick < static_cast<unsigned>(MostPicks) &&
         (bits[Slot(side, line.tier)][index] >> pick & 1U) != 0U;
}

}  // namespace challenges::sets::detail
