#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/bank.hpp"
#include "platform/clock.hpp"
#include "sets/challenge_set.hpp"

namespace challenges::runs {

/// One line of a set: its side and its place on that side, counted from 0.
struct LineRef {
  Side side = Side::HaveTo;
  std::int32_t index = 0;

  friend bool operator==(const LineRef&, const LineRef&) = default;
  /// Have-to lines first, then by place.
  friend bool operator<(const LineRef& a, const LineRef& b) noexcept {
    return a.side != b.side ? a.side < b.side : a.index < b.index;
  }
};

/// The current run of one game: its set with the marks, when it was dealt, and the kept lines.
struct Run {
  sets::ChallengeSet set;
  /// When the set was dealt (Generate, the daily set, or opened from a code).
  platform::DateTime dealt;
  /// The kept (pinned) lines, in order, have-to lines first, each once.
  std::vector<LineRef> pins;
  /// The lines revealed on stream while lines are hidden until revealed, in order, each once; a
  /// line dealt anew (a reroll, dealing the rest, a new set) is hidden again.
  std::vector<LineRef> revealed{};

  friend bool operator==(const Run&, const Run&) = default;
};

/// An earlier set: the set with its marks as it was when it was replaced, and when it was dealt.
struct HistoryEntry {
  sets::ChallengeSet set;
  platform::DateTime dealt;
  /// For an earlier set of a pack that is not loaded now: its record as stored, kept word for word
  /// (`set` is then empty and the entry is not shown), so that it comes back with the pack.
  std::string unread;

  friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

/// The options of one game of a pack.
struct GameOptions {
  bool oneOfAKind = false;
  /// As Settings::exclusions.
  std::vector<std::string> exclusions;

  /// True when both are as by default, so that nothing is stored.
  [[nodiscard]] bool Default() const noexcept { return !oneOfAKind && exclusions.empty(); }

  friend bool operator==(const GameOptions&, const GameOptions&) = default;
};

/// What the front ends let the user choose.
struct Settings {
  /// The game whose run is shown, and that the next request is for.
  Bank::Game game = Bank::Game::TheSims3;
  /// The level of the next request, 0 to 7.
  std::int32_t level = 0;
  /// "Keep runs on this device": when off, nothing but the settings is stored.
  bool keep = true;
  /// One of a kind, by game code: off by default, so that the draws are as always.
  std::array<bool, Bank::GameCount> oneOfAKind{};
  /// The entries each game leaves out, by game code, in the order given: texts as drawn or as
  /// written with a placeholder, none empty, none holding a line break.
  std::array<std::vector<std::string>, Bank::GameCount> exclusions{};
  /// The game of a pack that is selected, by its key ("farm-life/stardew", PackGameKey); empty
  /// when the built-in `game` is. Kept while that pack is not loaded (`game` is shown then), so
  /// that the game is selected again when the pack comes back.
  std::string packGame;
  /// The options of the games of packs by key, those of packs not loaded now too; none default.
  std::map<std::string, GameOptions, std::less<>> packOptions;
  /// "Hide lines on stream until revealed": the overlay and the text files show a placeholder for
  /// each line not revealed yet.
  bool hideOnStream = false;

  friend bool operator==(const Settings&, const Settings&) = default;
};

/// Everything that is stored: the settings, each game's run, and the earlier sets, newest first.
struct RunsState {
  Settings settings;
  /// Indexed by game code; empty until a set is dealt for the game.
  std::array<std::optional<Run>, Bank::GameCount> runs;
  /// Newest first; the entries of packs not loaded now are kept in their places, unread.
  std::vector<HistoryEntry> history;
  /// The current runs of the games of loaded packs, by key.
  std::map<std::string, Run, std::less<>> packRuns;
  /// The run records of packs not loaded now, word for word, in the order read.
  std::vector<std::string> asideRuns;

  friend bool operator==(const RunsState&, const RunsState&) = default;
};

/// The key of a game of a pack, as the runs name it: the pack id, '/' and the game id
/// ("farm-life/stardew"). Neither id holds a '/' or a space, and no built-in name holds a '/'.
[[nodiscard]] std::string PackGameKey(std::string_view packId, std::string_view gameId);
/// True for a text of the form of a PackGameKey.
[[nodiscard]] bool IsPackGameKey(std::string_view key) noexcept;

}  // namespace challenges::runs
