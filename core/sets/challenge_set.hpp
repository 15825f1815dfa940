#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/bank.hpp"
#include "generation/draw.hpp"

namespace challenges::sets {

/// The level a set records for a request whose level lies outside 0 to 7 (one point per side).
inline constexpr std::int32_t OtherLevel = -1;

/// One line of a set: where its challenge stands in the catalogue, and its mark.
struct Line {
  /// 1 to 4, also the line's points.
  std::int32_t tier = EasyTier;
  /// The index in the catalogue row of the set's game, the line's side and its tier.
  std::int32_t index = 0;
  /// The option index for a fill-in entry, -1 otherwise.
  std::int32_t pick = -1;
  /// A have-to line: done; a must-not line: broken.
  bool marked = false;

  friend bool operator==(const Line&, const Line&) = default;
};

/// The game of a pack that a set is of: the pack's id and PackDigest, which pin the version of the
/// pack, and the game's place in it.
struct PackGameRef {
  std::string pack;
  std::uint64_t digest = 0;
  /// The game's index in the pack's games, from 0.
  std::uint32_t game = 0;

  friend bool operator==(const PackGameRef&, const PackGameRef&) = default;
};

class GameCatalogue;

/// A set: one game, one level, each side's lines in order. Its texts follow from these alone, not
/// from the fill-ins the running program's catalogue drew.
struct ChallengeSet {
  /// The built-in game; TheSims3, and not read, for a set of a pack game.
  Bank::Game game = Bank::Game::TheSims3;
  /// 0 to 7, or OtherLevel.
  std::int32_t level = 0;
  std::vector<Line> haveTo;
  std::vector<Line> mustNot;
  /// True when one of a kind was on for the last operation that drew lines into the set (the
  /// request, a reroll, a deal or the daily set); a share code records it.
  bool oneOfAKind = false;
  /// The game of a pack the set is of; empty for a built-in game.
  std::optional<PackGameRef> pack = std::nullopt;

  /// The lines of one side.
  [[nodiscard]] std::vector<Line>& Of(Side side) noexcept;
  /// The lines of one side.
  [[nodiscard]] const std::vector<Line>& Of(Side side) const noexcept;

  friend bool operator==(const ChallengeSet&, const ChallengeSet&) = default;
};

/// True when the line names an entry of the catalogue row of `game` and `side`, with a pick in
/// range exactly when the entry has a fill-in. Spore's placeholder rows hold no lines.
[[nodiscard]] bool InCatalogue(Bank::Game game, Side side, const Line& line) noexcept;

/// The challenge text of a line; needs InCatalogue.
[[nodiscard]] std::string TextOf(Bank::Game game, Side side, const Line& line);
/// The challenge text of a line of the game of `catalogue`; needs the line in it.
[[nodiscard]] std::string TextOf(const GameCatalogue& catalogue, Side side, const Line& line);

/// The have-to label's text as a request shows it: the heading and one line per challenge, or
/// Spore's message.
[[nodiscard]] std::string HaveToText(const ChallengeSet& set);
/// The must-not label's text as a request shows it: the heading and one line per challenge, or
/// Spore's message.
[[nodiscard]] std::string MustNotText(const ChallengeSet& set);

/// The have-to label's text of a set of the game of `catalogue`.
[[nodiscard]] std::string HaveToText(const ChallengeSet& set, const GameCatalogue& catalogue);
/// The must-not label's text of a set of the game of `catalogue`.
[[nodiscard]] std::string MustNotText(const ChallengeSet& set, const GameCatalogue& catalogue);

/// The set a finished request drew, every line unmarked.
[[nodiscard]] ChallengeSet FromDraw(const Draw& draw);
/// The set a finished request of a pack game drew, every line unmarked.
[[nodiscard]] ChallengeSet FromDraw(const Draw& draw, const GameCatalogue& catalogue);

/// The points of some lines: the sum of their tiers.
[[nodiscard]] std::int32_t PointsOf(const std::vector<Line>& lines) noexcept;

/// A set's score: the points of the done have-to lines and the must-not lines not broken.
struct Score {
  std::int32_t earned = 0;
  /// The points of every line of the set.
  std::int32_t total = 0;

  friend bool operator==(const Score&, const Score&) = default;
};

/// The score of a set: done have-to points plus unbroken must-not points, of all points.
[[nodiscard]] Score ScoreOf(const ChallengeSet& set) noexcept;

/// Toggles the mark of one line (counted from 0); false, and nothing changed, when there is no
/// such line.
bool ToggleMark(ChallengeSet& set, Side side, std::size_t line) noexcept;

}  // namespace challenges::sets
