#pragma once

#include <string>
#include <string_view>

#include "runs/runs.hpp"

namespace challenges::stream {

/// What the overlay and the text files show for a line hidden until revealed; its text never
/// leaves the core, so that a viewer cannot read it in what is served.
inline constexpr std::string_view Placeholder = "? ? ?";

/// The mark of a line as the overlay names it.
inline constexpr std::string_view NotYet = "not yet";
inline constexpr std::string_view Done = "done";
inline constexpr std::string_view Broken = "broken";

/// The current run as the overlay reads it, one JSON object:
/// {"set":true,"revision":12,"game":"Crusader Kings II","gameKey":"CrusaderKings2","level":7,
///  "hideUntilRevealed":false,"haveTo":{"heading":"HAVE TO:","message":"","lines":[{"text":…,
///  "tier":2,"mark":"done","hidden":false}]},"mustNot":{…},"score":"…","code":"7SRF-T8CC-Z0"}.
/// Without a set, "set" is false and the rest empty. A hidden line has the placeholder for its
/// text and tier 0.
[[nodiscard]] std::string StateJson(const runs::Runs& runs);

/// The five text files a streaming program shows, their contents in UTF-8, marks in plain
/// characters: "[x] Have 2 sons" for a done have-to line, "[broken] Start factions" for a broken
/// must-not line, "[ ] " before a line not marked yet. All empty without a set.
struct TextFiles {
  /// "HAVE TO:" and a line each (or the side's message for a game that draws nothing).
  std::string haveTo;
  /// "MUST NOT:" and a line each.
  std::string mustNot;
  /// Both, a blank line between.
  std::string set;
  /// The score line.
  std::string score;
  /// The share code.
  std::string code;

  friend bool operator==(const TextFiles&, const TextFiles&) = default;
};

/// The file names of TextFiles, in the order of its fields.
inline constexpr std::string_view HaveToFile = "have-to.txt";
inline constexpr std::string_view MustNotFile = "must-not.txt";
inline constexpr std::string_view SetFile = "set.txt";
inline constexpr std::string_view ScoreFile = "score.txt";
inline constexpr std::string_view CodeFile = "code.txt";

[[nodiscard]] TextFiles TextFilesOf(const runs::Runs& runs);

}  // namespace challenges::stream
