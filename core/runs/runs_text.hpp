#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "runs/runs_state.hpp"

namespace challenges::runs {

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

  /// The version this program writes; it reads this one and version 1, which has no options.
  static constexpr std::int32_t Version = 2;
  /// The first word of the first line.
  static constexpr std::string_view Magic = "challenges-runs";
  /// Longer texts are refused unread, so that a huge file cannot exhaust memory.
  static constexpr std::size_t MaxBytes = std::size_t{1} << 20U;
  /// More earlier sets than this are refused.
  static constexpr std::size_t MaxHistory = 200;
  /// More texts to leave out of one game than this are refused.
  static constexpr std::size_t MaxExclusions = 1000;

  /// The text of `state`; Parse gives `state` back, and writing that gives the same text.
  static std::string Write(const RunsState& state);
  /// Reads a text; any input gives a state or a failure, never a crash.
  static ParseOutcome Parse(std::string_view text);
  /// A moment as the text form writes it: "2026-12-23T04:05:06Z" (after Clamped).
  static std::string FormatDateTime(const platform::DateTime& moment);
  /// A moment with every field pulled into its range (years 1 to 9999), so that whatever a clock
  /// says can be written and read back.
  static platform::DateTime Clamped(platform::DateTime moment) noexcept;
};

}  // namespace challenges::runs
