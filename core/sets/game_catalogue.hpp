#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/bank.hpp"
#include "catalogue/fill_in_search.hpp"
#include "sets/challenge_set.hpp"

namespace challenges::packs {
struct Pack;
struct PackGame;
class PackCatalogue;
}  // namespace challenges::packs

namespace challenges::catalogue {
struct Entry;
}  // namespace challenges::catalogue

namespace challenges::sets {

namespace detail {
class RuleFree;
}  // namespace detail

/// One game's catalogue as sets read it: its entries by side and tier, each with its text around
/// the fill-in and its number of picks, its veto rules, the two messages of a game that draws
/// nothing, and the running catalogue's picks for new lines. A built-in game reads the constant
/// tables; a game of a pack reads the loaded pack. A small value that points into what it reads,
/// which must outlive it.
class GameCatalogue {
 public:
  /// A built-in game; new lines take the picks of `runningBank` when given.
  explicit GameCatalogue(Bank::Game builtIn, const Bank* runningBank = nullptr) noexcept;
  /// Game `index` of `pack`, whose PackDigest is `digest`; new lines take the picks of
  /// `runningPack` (a catalogue of `pack`, built) when given.
  GameCatalogue(const packs::Pack& pack, std::size_t index, std::uint64_t digest,
                const packs::PackCatalogue* runningPack = nullptr) noexcept;
  /// Game `index` of `pack`, its digest worked out here.
  [[nodiscard]] static GameCatalogue OfPack(const packs::Pack& pack, std::size_t index,
                                            const packs::PackCatalogue* running = nullptr);

  /// True for a game of a pack.
  [[nodiscard]] bool IsPack() const noexcept { return packGame != nullptr; }
  /// The built-in game; TheSims3 for a game of a pack.
  [[nodiscard]] Bank::Game BuiltIn() const noexcept { return game; }
  /// The pack and game a set of this game names; empty for a built-in game.
  [[nodiscard]] const std::optional<PackGameRef>& Ref() const noexcept { return ref; }
  /// The number of games of the pack; 0 for a built-in game.
  [[nodiscard]] std::uint32_t PackGames() const noexcept { return packGames; }
  /// True when `set` is a set of this game.
  [[nodiscard]] bool Holds(const ChallengeSet& set) const noexcept;
  /// A new, empty set of this game.
  [[nodiscard]] ChallengeSet EmptySet(std::int32_t level) const;

  /// True for a game that shows two messages and draws nothing, as Spore does.
  [[nodiscard]] bool DrawsNothing() const noexcept;
  /// The message of one side of a game that draws nothing.
  [[nodiscard]] std::string_view Message(Side side) const noexcept;
  /// The game as messages name it: the built-in name, or the pack game's id.
  [[nodiscard]] std::string Name() const;
  /// What tells the game apart from every other game of the run, built in or of a pack: the same
  /// for every catalogue of one game, over the same loaded pack.
  [[nodiscard]] const void* Identity() const noexcept;

  /// The number of entries of one side and tier (1 to 4); 0 for another tier and for a game that
  /// draws nothing.
  [[nodiscard]] std::size_t RowSize(Side side, std::int32_t tier) const noexcept;
  /// The number of picks of an entry that is in its row: its option set's size, 0 for a fixed
  /// text.
  [[nodiscard]] std::int32_t PickCount(Side side, std::int32_t tier,
                                       std::size_t index) const noexcept;
  /// True when the line names an entry with a pick in range exactly when it has a fill-in.
  [[nodiscard]] bool Contains(Side side, const Line& line) const noexcept;
  /// Appends the text of a line that is in the catalogue.
  void AppendText(std::string& out, Side side, const Line& line) const;
  /// The text of a line that is in the catalogue: a view of the catalogue's own text for a fixed
  /// entry, or of `scratch`, which it overwrites, for a fill-in.
  [[nodiscard]] std::string_view TextView(Side side, const Line& line, std::string& scratch) const;
  /// The entry as written, a fill-in with its placeholder, for exclusions.
  [[nodiscard]] std::string Written(Side side, std::int32_t tier, std::size_t index) const;
  /// An entry that is in its row as its parts: the text before the fill-in, the fill-in's option
  /// set and the text after it; the whole text and set -1 for a fixed text.
  [[nodiscard]] FillInText Parts(Side side, std::int32_t tier, std::size_t index) const noexcept;
  /// The options of a set that Parts names, in their order.
  [[nodiscard]] std::vector<std::string_view> Options(std::int32_t set) const;
  /// The veto rules: true allows `candidate` and records its keys in `vetos`.
  bool Allows(std::string_view candidate, std::vector<std::string>& vetos) const;
  /// The texts of a built-in game that no rule matches; null for a game of a pack.
  [[nodiscard]] const detail::RuleFree* RuleFreeTexts() const;

  /// True when new lines have running picks to take.
  [[nodiscard]] bool HasRunningPicks() const noexcept {
    return running != nullptr || packRunning != nullptr;
  }
  /// The running catalogue's pick of an entry, -1 for a fixed text; needs HasRunningPicks.
  [[nodiscard]] std::int32_t RunningPick(Side side, std::int32_t tier, std::size_t index) const;

 private:
  /// The entry of a built-in game's row; needs the index in it.
  [[nodiscard]] const catalogue::Entry& BuiltInEntry(Side side, std::int32_t tier,
                                                     std::size_t index) const noexcept;

  static constexpr std::size_t RowCount = std::size_t{2} * TierCount;
  static std::size_t Slot(Side side, std::int32_t tier) noexcept {
    return (side == Side::HaveTo ? 0 : TierCount) + static_cast<std::size_t>(tier - EasyTier);
  }

  Bank::Game game = Bank::Game::TheSims3;
  /// A built-in game's rows, looked up once: the first entry and the size of each.
  std::array<const catalogue::Entry*, RowCount> rowData{};
  std::array<std::size_t, RowCount> rowSizes{};
  const Bank* running = nullptr;
  const packs::PackGame* packGame = nullptr;
  const packs::PackCatalogue* packRunning = nullptr;
  std::optional<PackGameRef> ref;
  std::uint32_t packGames = 0;
};

/// The texts of `texts` that name no entry of `catalogue`: neither an entry as written, a fill-in
/// with its placeholder, nor any text it is drawn as. Each such text once, in the order of
/// `texts`; empty texts are skipped, as exclusions skip them. Every text of a game that draws
/// nothing names no entry.
[[nodiscard]] std::vector<std::string> NamingNoEntry(const GameCatalogue& catalogue,
                                                     const std::vector<std::string>& texts);

}  // namespace challenges::sets
