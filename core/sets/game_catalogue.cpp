/*
 * Reads one game's entries, texts, picks and rules from the constant tables or from a loaded pack,
 * with IsPack choosing the source. RowSize and Contains check ranges; the methods that return an
 * entry's picks or text index straight into the rows and rely on that check having been made. At
 * the end, NamingNoEntry walks a whole catalogue through those methods and uses FillInIndex to
 * recognise texts that an entry with a fill-in can be drawn as.
 */
#include "sets/game_catalogue.hpp"

#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "generation/manager.hpp"
#include "generation/rule_check.hpp"
#include "generation/veto.hpp"
#include "packs/pack.hpp"
#include "packs/pack_catalogue.hpp"
#include "packs/pack_writer.hpp"
#include "sets/line_text.hpp"
#include "sets/rule_free.hpp"

namespace challenges::sets {

namespace {

bool IsTier(std::int32_t tier) noexcept {
  return tier >= EasyTier && tier <= InsaneTier;
}

}  // namespace

// Leaves packGame null, which is what makes every later call take the built-in branch.
GameCatalogue::GameCatalogue(Bank::Game builtIn, const Bank* runningBank) noexcept
    : game(builtIn), running(runningBank) {
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
      const std::span<const catalogue::Entry> row = detail::RowOf(game, side, tier);
      // The have-to rows take slots 0 to 3 and the must-not rows 4 to 7, so must-not tier 2 is at
      // 4 + (2 - 1) = 5.
      rowData[Slot(side, tier)] = row.data();
      rowSizes[Slot(side, tier)] = row.size();
    }
  }
}

const catalogue::Entry& GameCatalogue::BuiltInEntry(Side side, std::int32_t tier,
                                                    std::size_t index) const noexcept {
  // No range check here: the index must be below RowSize of the same side and tier.
  return rowData[Slot(side, tier)]
                [index];  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
}

// Keeps a pointer to an element of `pack.games`, so the pack must stay in place and that vector
// must not grow while the catalogue is in use. `index` must be in range. The built-in rows stay
// null and are not read for a pack game.
GameCatalogue::GameCatalogue(const packs::Pack& pack, std::size_t index, std::uint64_t digest,
                             const packs::PackCatalogue* runningPack) noexcept
    : packGame(&pack.games[index]),
      packRunning(runningPack),
      ref(PackGameRef{pack.id, digest, static_cast<std::uint32_t>(index)}),
      packGames(static_cast<std::uint32_t>(pack.games.size())) {}

GameCatalogue GameCatalogue::OfPack(const packs::Pack& pack, std::size_t index,
                                    const packs::PackCatalogue* running) {
  return {pack, index, packs::PackDigest(pack), running};
}

bool GameCatalogue::Holds(const ChallengeSet& set) const noexcept {
  // An empty reference equals only another empty one, so a built-in catalogue refuses every set of
  // a pack. For a pack game the reference alone decides, and the set's built-in game is not
  // compared.
  return set.pack == ref && (IsPack() || set.game == game);
}

// Fills in both the game and the pack reference, so that Holds is true of the result.
ChallengeSet GameCatalogue::EmptySet(std::int32_t level) const {
  ChallengeSet set;
  set.game = game;
  set.pack = ref;
  set.level = level;
  return set;
}

bool GameCatalogue::DrawsNothing() const noexcept {
  return IsPack() ? packGame->messages.has_value() : game == Bank::Game::Spore;
}

std::string_view GameCatalogue::Message(Side side) const noexcept {
  if (IsPack()) {
    // Reads the messages without testing for them, so a pack game must have DrawsNothing true
    // before this is called.
    return side == Side::HaveTo ? packGame->messages->haveTo : packGame->messages->mustNot;
  }
  return side == Side::HaveTo ? Manager::SporeHaveTo : Manager::SporeMustNot;
}

std::string GameCatalogue::Name() const {
  return IsPack() ? packGame->id : detail::GameName(game);
}

// Only the address counts: it points to a different type for a built-in game than for a pack game,
// so compare it and never read through it. The same pack loaded twice gives two identities.
const void* GameCatalogue::Identity() const noexcept {
  if (IsPack()) {
    return packGame;
  }
  return &Bank::GameNames[static_cast<std::size_t>(game)];
}

std::size_t GameCatalogue::RowSize(Side side, std::int32_t tier) const noexcept {
  // Must come before Slot, which would turn a bad tier into another row: must-not tier 0 would
  // give 4 - 1 = 3, the have-to row of tier 4.
  if (!IsTier(tier)) {
    return 0;
  }
  if (!IsPack()) {
    return rowSizes[Slot(side, tier)];
  }
  // A pack game with messages counts as having no entries, whatever its rows hold, so Contains
  // refuses every line of it.
  return packGame->messages ? 0 : packGame->Row(side, tier).size();
}

std::int32_t GameCatalogue::PickCount(Side side, std::int32_t tier,
                                      std::size_t index) const noexcept {
  if (!IsPack()) {
    return detail::PickCount(BuiltInEntry(side, tier, index));
  }
  const packs::PackEntry& entry = packGame->Row(side, tier)[index];
  // The option set number is used as an index only once the entry is known to have a fill-in.
  return entry.HasFillIn()
             ? static_cast<std::int32_t>(
                   packGame->optionSets[static_cast<std::size_t>(entry.optionSet)].options.size())
             : 0;
}

bool GameCatalogue::Contains(Side side, const Line& line) const noexcept {
  // A tier out of range has a row size of 0 and is refused here too, before PickCount reads the
  // row.
  if (line.index < 0 || static_cast<std::size_t>(line.index) >= RowSize(side, line.tier)) {
    return false;
  }
  const std::int32_t picks = PickCount(side, line.tier, static_cast<std::size_t>(line.index));
  // A fixed text must carry exactly -1; with 5 picks, 0 to 4 pass and both -1 and 5 fail.
  return picks == 0 ? line.pick == -1 : line.pick >= 0 && line.pick < picks;
}

void GameCatalogue::AppendText(std::string& out, Side side, const Line& line) const {
  const auto index = static_cast<std::size_t>(line.index);
  if (!IsPack()) {
    detail::AppendText(out, BuiltInEntry(side, line.tier, index), line.pick);
    return;
  }
  const packs::PackEntry& entry = packGame->Row(side, line.tier)[index];
  // For a fixed text this part is the whole text, so nothing follows it.
  out += entry.before;
  if (entry.HasFillIn()) {
    out += packGame->optionSets[static_cast<std::size_t>(entry.optionSet)]
               .options[static_cast<std::size_t>(line.pick)];
    out += entry.after;
  }
}

// A view of `scratch` lasts only until the buffer is next changed. A caller that needs several
// texts at once must copy them, as the dealer does with the kept must-not lines.
std::string_view GameCatalogue::TextView(Side side, const Line& line, std::string& scratch) const {
  if (!IsPack()) {
    const catalogue::Entry& entry =
        BuiltInEntry(side, line.tier, static_cast<std::size_t>(line.index));
    if (!entry.HasFillIn()) {
      return entry.text;
    }
    scratch.clear();
    detail::AppendText(scratch, entry, line.pick);
    return scratch;
  }
  const packs::PackEntry& entry =
      packGame->Row(side, line.tier)[static_cast<std::size_t>(line.index)];
  if (!entry.HasFillIn()) {
    return entry.before;
  }
  // The append below adds to what is there, so a text left from an earlier call has to go first.
  scratch.clear();
  AppendText(scratch, side, line);
  return scratch;
}

std::string GameCatalogue::Written(Side side, std::int32_t tier, std::size_t index) const {
  if (!IsPack()) {
    return catalogue::Written(BuiltInEntry(side, tier, index));
  }
  return packGame->Row(side, tier)[index].text;
}

// The views point into the catalogue's own text and copy nothing. NamingNoEntry tells a fixed text
// by its negative set number.
FillInText GameCatalogue::Parts(Side side, std::int32_t tier, std::size_t index) const noexcept {
  if (!IsPack()) {
    const catalogue::Entry& entry = BuiltInEntry(side, tier, index);
    return entry.HasFillIn()
               ? FillInText{entry.text, static_cast<std::int32_t>(entry.set), entry.suffix}
               : FillInText{entry.text, -1, {}};
  }
  const packs::PackEntry& entry = packGame->Row(side, tier)[index];
  return entry.HasFillIn() ? FillInText{entry.before, entry.optionSet, entry.after}
                           : FillInText{entry.text, -1, {}};
}

// A set number means something only to the catalogue whose Parts gave it: an id of the constant
// tables for a built-in game, a position in the pack game's option sets otherwise. The views last
// as long as those options.
std::vector<std::string_view> GameCatalogue::Options(std::int32_t set) const {
  if (!IsPack()) {
    const auto options = catalogue::Options(static_cast<catalogue::OptionSetId>(set));
    return {options.begin(), options.end()};
  }
  const std::vector<std::string>& options =
      packGame->optionSets[static_cast<std::size_t>(set)].options;
  return {options.begin(), options.end()};
}

// `vetos` carries the keys of the texts allowed before, so the answer depends on the order in
// which texts are put to it.
bool GameCatalogue::Allows(std::string_view candidate, std::vector<std::string>& vetos) const {
  if (!IsPack()) {
    return Veto::Check(game, candidate, vetos);
  }
  return CheckRules(std::span<const packs::PackRule>{packGame->rules}, candidate, vetos);
}

// Null also for a built-in value that IsGame refuses, so callers must be ready for null in either
// case.
const detail::RuleFree* GameCatalogue::RuleFreeTexts() const {
  return !IsPack() && Bank::IsGame(static_cast<std::int32_t>(game)) ? &detail::RuleFree::Of(game)
                                                                    : nullptr;
}

std::int32_t GameCatalogue::RunningPick(Side side, std::int32_t tier, std::size_t index) const {
  if (!IsPack()) {
    return running->PickOf(side, tier, game, index);
  }
  // The reference is set whenever the game is of a pack, and its game is the index given to the
  // constructor.
  return packRunning->PickOf(ref->game, side, tier, index);
}

namespace {

/// The entries of a game with a fill-in, found by the texts around it: by the text before it, then
/// by the text after it, with the option sets of the entries that have both. A text as drawn is
/// looked up by its beginnings and ends of those lengths, so that finding the entry it was drawn
/// from costs a few look-ups, not one for each entry and option.
class FillInIndex {
 public:
  explicit FillInIndex(const GameCatalogue& game) : catalogue(&game) {}

  void Add(const FillInText& entry) {
    Around& around = byBefore[entry.before];
    auto& sets = around.byAfter[entry.after];
    // An empty list means this ending is new after this beginning, as every list gets its first
    // set just below.
    if (sets.empty()) {
      around.afterLengths.insert(entry.after.size());
    }
    sets.push_back(entry.set);
    beforeLengths.insert(entry.before.size());
  }

  /// True when `text` is an entry's text with one of its fill-ins.
  bool Drawn(std::string_view text) {
    for (const std::size_t before : beforeLengths) {
      // Lengths come in ascending order, so once one leaves no room for a fill-in, no later one
      // can. At least one character must remain for the middle.
      if (before >= text.size()) {
        break;
      }
      const auto around = byBefore.find(text.substr(0, before));
      if (around == byBefore.end()) {
        continue;
      }
      // Only endings seen with this same beginning are tried, so parts of two different entries
      // are never joined.
      for (const std::size_t after : around->second.afterLengths) {
        if (before + after >= text.size()) {
          break;
        }
        const auto sets = around->second.byAfter.find(text.substr(text.size() - after));
        if (sets == around->second.byAfter.end()) {
          continue;
        }
        // With "Have " before and " children" after, "Have two children" has 17 characters, and 17
        // - 5 - 9 = 3 leaves "two" to look up among the options.
        const std::string_view middle = text.substr(before, text.size() - before - after);
        for (const std::int32_t set : sets->second) {
          if (OptionsOf(set).contains(middle)) {
            return true;
          }
        }
      }
    }
    return false;
  }

 private:
  struct Around {
    std::unordered_map<std::string_view, std::vector<std::int32_t>> byAfter;
    std::set<std::size_t> afterLengths;
  };

  const std::unordered_set<std::string_view>& OptionsOf(std::int32_t set) {
    // Each option set is turned into a hash set on first use and kept, so later texts pay for one
    // look-up only. The returned reference stays valid as more sets are added.
    auto [options, fresh] = optionSets.try_emplace(set);
    if (fresh) {
      for (const std::string_view option : catalogue->Options(set)) {
        options->second.insert(option);
      }
    }
    return options->second;
  }

  const GameCatalogue* catalogue;
  // The keys are views of the catalogue's texts, so the index must not outlive what the catalogue
  // reads.
  std::unordered_map<std::string_view, Around> byBefore;
  // Has to be an ordered set, as Drawn stops at the first length that is too long.
  std::set<std::size_t> beforeLengths;
  std::unordered_map<std::int32_t, std::unordered_set<std::string_view>> optionSets;
};

}  // namespace

std::vector<std::string> NamingNoEntry(const GameCatalogue& catalogue,
                                       const std::vector<std::string>& texts) {
  std::unordered_set<std::string_view> unnamed;
  for (const std::string& text : texts) {
    if (!text.empty()) {
      unnamed.insert(text);
    }
  }
  // An entry names the texts it is written as and, with a fill-in, drawn as; the drawn texts are
  // not written out, as a game may have thousands of entries that each take one of a thousand
  // options.
  FillInIndex drawn{catalogue};
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    // Stopping early leaves the index incomplete, which does no harm: with no unnamed text left,
    // the last loop never consults it.
    for (std::int32_t tier = EasyTier; tier <= InsaneTier && !unnamed.empty(); ++tier) {
      const std::size_t size = catalogue.RowSize(side, tier);
      for (std::size_t index = 0; index < size && !unnamed.empty(); ++index) {
        unnamed.erase(catalogue.Written(side, tier, index));
        if (const FillInText parts = catalogue.Parts(side, tier, index); parts.set >= 0) {
          drawn.Add(parts);
        }
      }
    }
  }
  std::vector<std::string> naming;
  // Goes through `texts` and not the hash set, whose order is unspecified, to give the result in
  // the caller's order.
  for (const std::string& text : texts) {
    // Erasing keeps a text given twice to one place, its first.
    if (unnamed.contains(text) && !drawn.Drawn(text)) {
      unnamed.erase(text);
      naming.push_back(text);
    }
  }
  return naming;
}

}  // namespace challenges::sets
