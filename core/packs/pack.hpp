#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/bank.hpp"

namespace challenges::packs {

/// The pack format this release reads and writes.
inline constexpr std::int32_t PackFormatVersion = 1;

/// One entry of a pack: a fixed text, or a text with one fill-in from an option set of its game.
struct PackEntry {
  /// The text as the pack writes it, the placeholder included ("Master {skills} skill").
  std::string text;
  /// The index of the fill-in's option set in its game, -1 for a fixed text.
  std::int32_t optionSet = -1;
  /// The text before the placeholder; the whole text of a fixed entry.
  std::string before;
  /// The text after the placeholder.
  std::string after;

  /// True for an entry that takes one pick from an option set.
  [[nodiscard]] bool HasFillIn() const noexcept { return optionSet >= 0; }

  friend bool operator==(const PackEntry&, const PackEntry&) = default;
};

/// A named list of texts that fill-in entries take one pick from.
struct PackOptionSet {
  std::string name;
  std::vector<std::string> options;

  friend bool operator==(const PackOptionSet&, const PackOptionSet&) = default;
};

/// A veto rule, in the form and with the meaning of the built-in rules: a candidate containing the
/// trigger is refused when every test key is recorded, and otherwise records its record keys.
struct PackRule {
  std::string trigger;
  /// The keys that refuse when all are recorded ("refuseWhenAll" in the file), one to three.
  std::vector<std::string> tests;
  /// The keys recorded when the candidate is allowed ("record" in the file), one to three.
  std::vector<std::string> records;

  friend bool operator==(const PackRule&, const PackRule&) = default;
};

/// The two texts a game shows in place of drawing.
struct PackMessages {
  std::string haveTo;
  std::string mustNot;

  friend bool operator==(const PackMessages&, const PackMessages&) = default;
};

/// The entries of one side: four tiers, easy to insane.
using PackSide = std::array<std::vector<PackEntry>, TierCount>;

/// One game of a pack: entries by side and tier with their option sets and rules, or two messages.
struct PackGame {
  std::string id;
  std::string title;
  std::vector<PackOptionSet> optionSets;
  PackSide haveTo;
  PackSide mustNot;
  std::vector<PackRule> rules;
  /// Present for a game that shows two messages and draws nothing.
  std::optional<PackMessages> messages;

  /// The entries of one side and tier (1 to 4).
  [[nodiscard]] const std::vector<PackEntry>& Row(Side side, std::int32_t tier) const noexcept;
  /// The text of entry `entry` with option `pick` of its set as the fill-in.
  [[nodiscard]] std::string Compose(const PackEntry& entry, std::int32_t pick) const;

  friend bool operator==(const PackGame&, const PackGame&) = default;
};

/// A loaded pack: always one that passed every check.
struct Pack {
  std::string id;
  std::string title;
  std::string version;
  std::vector<PackGame> games;

  /// The game with the id `id`, or null.
  [[nodiscard]] const PackGame* Game(std::string_view gameId) const noexcept;

  friend bool operator==(const Pack&, const Pack&) = default;
};

/// The bounds of a pack; each is checked before the work it would cost.
struct PackLimits {
  /// The largest file.
  std::size_t mostBytes = std::size_t{4} << 20U;
  /// The most games in a pack.
  std::size_t mostGames = 64;
  /// The most entries in one tier of a side.
  std::size_t mostEntriesPerTier = 1000;
  /// The most entries in the whole pack.
  std::size_t mostEntries = 20'000;
  /// The most rules of one game.
  std::size_t mostRules = 256;
  /// The most option sets of one game.
  std::size_t mostOptionSets = 64;
  /// The most options in one set.
  std::size_t mostOptions = 1000;
  /// The longest text of an entry, an option, a key, a trigger or a message, in bytes of UTF-8.
  std::size_t longestText = 200;
  /// The longest id, title or version.
  std::size_t longestName = 64;
  /// The most keys of one rule, to test or to record.
  std::size_t mostKeys = 3;
};

}  // namespace challenges::packs
