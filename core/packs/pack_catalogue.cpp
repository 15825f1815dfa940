/*
 * Draws the fill-ins of a whole pack once and serves the finished texts to the draw loop. Build
 * fills two parallel tables, texts and picks, by game, group and entry, which Row and PickOf then
 * read. PackSource ties one game to the shared catalogue, so sources on the same catalogue see the
 * same picks. Its Prepare must come before its Row or PickOf.
 */
#include "packs/pack_catalogue.hpp"

#include <cassert>
#include <span>
#include <string_view>

#include "generation/rule_check.hpp"
#include "platform/log_sink.hpp"
#include "platform/random_source.hpp"

namespace challenges::packs {

PackCatalogue::PackCatalogue(const Pack& loaded) : pack(&loaded) {}

std::size_t PackCatalogue::GroupOf(Side side, std::int32_t tier) noexcept {
  assert(tier >= EasyTier && tier <= InsaneTier);
  // Have-to tiers take groups 0 to 3 and must-not tiers 4 to 7: must-not tier 3 is 4 + 2 = 6.
  return (side == Side::HaveTo ? 0 : TierCount) + static_cast<std::size_t>(tier - EasyTier);
}

void PackCatalogue::Build(platform::RandomSource& random, platform::LogSink& log) {
  if (built) {
    return;
  }
  built = true;
  texts.resize(pack->games.size());
  picks.resize(pack->games.size());
  // The nesting fixes the order in which random numbers are used and log lines written. Putting
  // games outermost would give other picks from the same random sequence. Every game is built, not
  // just the one being drawn.
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      const std::size_t group = GroupOf(side, tier);
      for (std::size_t g = 0; g < pack->games.size(); ++g) {
        const PackGame& game = pack->games[g];
        const std::vector<PackEntry>& entries = game.Row(side, tier);
        std::vector<std::string>& rowTexts = texts[g][group];
        std::vector<std::int32_t>& rowPicks = picks[g][group];
        rowTexts.reserve(entries.size());
        rowPicks.reserve(entries.size());
        for (const PackEntry& entry : entries) {
          // Stays -1 for a fixed text, which uses no random number and logs nothing.
          std::int32_t pick = -1;
          if (entry.HasFillIn()) {
            const auto count = static_cast<std::int32_t>(
                game.optionSets[static_cast<std::size_t>(entry.optionSet)].options.size());
            // Compose needs a pick below count, as it indexes the options with it.
            pick = random.Uniform(0, count);
            log.Info(std::string{Bank::PickDescription} + ' ' + std::to_string(count) + ' ' +
                     std::to_string(pick));
          }
          // Both rows grow together, one element per entry, so an index means the same entry here
          // and in the pack's own row.
          rowTexts.push_back(game.Compose(entry, pick));
          rowPicks.push_back(pick);
        }
      }
    }
  }
}

const std::vector<std::string>& PackCatalogue::Row(std::size_t game, Side side,
                                                   std::int32_t tier) const noexcept {
  assert(built && game < texts.size());
  return texts[game][GroupOf(side, tier)];
}

std::int32_t PackCatalogue::PickOf(std::size_t game, Side side, std::int32_t tier,
                                   std::size_t index) const noexcept {
  assert(built && game < picks.size());
  return picks[game][GroupOf(side, tier)][index];
}

DrawnRequest DrawPackRequest(PackCatalogue& catalogue, std::size_t game, std::int32_t level,
                             platform::RandomSource& random, platform::LogSink& log,
                             const DrawOptions& options) {
  const PackGame& drawn = catalogue.Of().games[game];
  // Answered before a source exists, so this path neither builds the catalogue nor uses the random
  // source or the log.
  if (drawn.messages.has_value()) {
    DrawnRequest request;
    request.draw.difficulty = level;
    request.draw.spore = true;
    request.haveToText = drawn.messages->haveTo;
    request.mustNotText = drawn.messages->mustNot;
    return request;
  }
  PackSource source{catalogue, game};
  return DrawRequest(source, level, random, log, options);
}

// Copies each entry with its placeholder still in it, so this needs no built catalogue and uses no
// picks.
WrittenEntries WrittenEntriesOf(const PackGame& game) {
  WrittenEntries written;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      auto& row = written.sides[side == Side::HaveTo ? 0 : 1][static_cast<std::size_t>(tier - 1)];
      for (const PackEntry& entry : game.Row(side, tier)) {
        row.push_back(entry.text);
      }
    }
  }
  return written;
}

void PackSource::Prepare(platform::RandomSource& random, platform::LogSink& log) {
  // Can be called for every attempt, since Build returns at once after the first.
  catalogue->Build(random, log);
}

const std::vector<std::string>& PackSource::Row(Side side, std::int32_t tier) const {
  return catalogue->Row(game, side, tier);
}

std::int32_t PackSource::PickOf(Side side, std::int32_t tier, std::size_t index) const {
  return catalogue->PickOf(game, side, tier, index);
}

std::string PackSource::WrittenAs(Side side, std::int32_t tier, std::size_t index) const {
  // Reads the pack rather than the built texts. The index fits both because Build keeps the entry
  // order.
  return catalogue->Of().games[game].Row(side, tier)[index].text;
}

bool PackSource::Allows(std::string_view candidate, std::vector<std::string>& vetos) const {
  const std::vector<PackRule>& rules = catalogue->Of().games[game].rules;
  // The rules are this game's alone; `vetos` is the caller's and is handed on to the check.
  return CheckRules(std::span<const PackRule>{rules}, candidate, vetos);
}

}  // namespace challenges::packs
