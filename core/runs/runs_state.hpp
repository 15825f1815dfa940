#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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

  friend bool operator==(const Run&, const Run&) = default;
};

/// An earlier set: the set with its marks as it was when it was replaced, and when it was dealt.
struct HistoryEntry {
  sets::ChallengeSet set;
  platform::DateTime dealt;

  friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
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

  friend bool operator==(const Settings&, const Settings&) = default;
};

/// Everything that is stored: the settings, each game's run, and the earlier sets, newest first.
struct RunsState {
  Settings settings;
  /// Indexed by game code; empty until a set is dealt for the game.
  std::array<std::optional<Run>, Bank::GameCount> runs;
  /// Newest first.
  std::vector<HistoryEntry> history;

  friend bool operator==(const RunsState&, const RunsState&) = default;
};

}  // namespace challenges::runs
