#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "packs/pack.hpp"
#include "runs/runs_state.hpp"
#include "sets/share_code.hpp"

namespace challenges::runs {

/// A pack loaded now, with its PackDigest: what the runs of its games are read and written with.
struct LoadedPack {
  std::shared_ptr<const packs::Pack> pack;
  std::uint64_t digest = 0;
};

/// The packs loaded now, each id once.
using LoadedPacks = std::vector<LoadedPack>;

/// The loaded pack with the id `id`, or null.
[[nodiscard]] const LoadedPack* FindPack(const LoadedPacks& packs, std::string_view id) noexcept;

/// What opening a share code looks the loaded packs up with: each pack with the digest it was
/// loaded with. `packs` must outlive the lookup.
[[nodiscard]] sets::KnownPackLookup KnownOf(const LoadedPacks& packs);

/// Why a stored text was not read.
struct ParseFailure {
  enum class Kind {
    /// Not a text this program wrote: damaged, cut short, or something else entirely.
    Corrupt,
    /// Written by a newer version of the program, which this one cannot read.
    Newer,
  };
  Kind kind = Kind::Corrupt;
  /// One line that says what is wrong, naming the line of the text.
  std::string message;

  friend bool operator==(const ParseFailure&, const ParseFailure&) = default;
};

/// A stored text read back: the state, or why not.
using ParseOutcome = std::variant<RunsState, ParseFailure>;

/// The plain text form of the stored runs: a versioned first line, then one record a line (the
/// settings, each game's options, each game's run, the earlier sets), each set as its share code.
class RunsText {
 public:
  RunsText() = delete;

  /// The version this program writes when lines are hidden on stream or revealed (else version 3,
  /// which older programs read); it reads this one, version 3, which hides nothing, version 2,
  /// which has no games of packs, and version 1, which has no options either.
  static constexpr std::int32_t Version = 4;
  /// The version of a text that hides nothing on stream.
  static constexpr std::int32_t PlainVersion = 3;
  /// The first word of the first line.
  static constexpr std::string_view Magic = "challenges-runs";
  /// More texts to leave out of one game than this are refused: every entry a game can have, two
  /// sides of four tiers of the most entries a tier of a pack may hold (8,000).
  static constexpr std::size_t MaxExclusions =
      std::size_t{2} * TierCount * packs::PackLimits{}.mostEntriesPerTier;
  /// Longer texts are refused unread, so that a huge file cannot exhaust memory. Room for one game
  /// with every entry left out at the longest texts and names (MaxExclusions records of at most
  /// 339 bytes, 2.7 MB), beside the runs and earlier sets.
  static constexpr std::size_t MaxBytes = std::size_t{4} << 20U;
  /// More earlier sets than this are refused.
  static constexpr std::size_t MaxHistory = 200;

  /// The text of `state`, whose sets of pack games are of `packs`; Parse with the same packs
  /// gives `state` back, and writing that gives the same text.
  static std::string Write(const RunsState& state, const LoadedPacks& packs = {});
  /// Reads a text; any input gives a state or a failure, never a crash. The runs and earlier sets
  /// of a pack that is not among `packs` (or is there in another version) are kept unread; with
  /// `earlierSetsUnread`, every earlier set of a text of this version or the one before is kept
  /// unread as well (its date and the count are still checked), for a front end that reads them
  /// after its first look (Runs::FinishLoad).
  static ParseOutcome Parse(std::string_view text, const LoadedPacks& packs = {},
                            bool earlierSetsUnread = false);
  /// Reads one record of a run or of an earlier set, as a line of a text of this version (without
  /// its line feed), into `state`, with exactly the checks Parse makes of it: a run of a pack that
  /// is not among `packs` goes to asideRuns, an earlier set of one is kept unread. Nothing is read,
  /// and the failure names line 1, for any other record.
  static std::optional<ParseFailure> ReadRecord(std::string_view record, RunsState& state,
                                                const LoadedPacks& packs = {});
  /// The id of the pack whose game the settings of a stored text select ("farm-life" for
  /// "farm-life/stardew"), read from its first two lines alone; empty when they select a built-in
  /// game. A front end that reads its packs after it shows the runs reads them first for a text
  /// that names one, since that game is shown at once.
  static std::string SelectedPack(std::string_view text);
  /// The record of a run as stored: "run MOMENT CODE PINS", and " REVEALED" when lines are
  /// revealed, without a line feed.
  static std::string RunRecord(const Run& run, std::string_view code);
  /// The record of an earlier set as stored: "history MOMENT CODE", without a line feed.
  static std::string HistoryRecord(const HistoryEntry& entry, std::string_view code);
  /// The bytes that the records of `texts`, left out of the game `key` (a built-in name or a
  /// PackGameKey), take in the text: "exclude KEY TEXT" and a line feed each.
  static std::size_t ExclusionBytes(std::string_view key, const std::vector<std::string>& texts);
  /// The share code of a set: of a built-in game, or of a game of one of `packs`; empty when the
  /// set's pack is not among them.
  static std::string CodeOf(const sets::ChallengeSet& set, const LoadedPacks& packs);
  /// The key of the game of a set: its built-in name, or the PackGameKey of its game in `packs`;
  /// empty when the set's pack is not among them.
  static std::string KeyOf(const sets::ChallengeSet& set, const LoadedPacks& packs);
  /// A moment as the text form writes it: "2026-12-23T04:05:06Z" (after Clamped).
  static std::string FormatDateTime(const platform::DateTime& moment);
  /// A moment with every field pulled into its range (years 1 to 9999), so that whatever a clock
  /// says can be written and read back.
  static platform::DateTime Clamped(platform::DateTime moment) noexcept;
};

}  // namespace challenges::runs
