#pragma once

#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "runs/runs_state.hpp"
#include "runs/runs_text.hpp"
#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"

namespace challenges::runs {

/// What Copy, Copy as Markdown and Export make of a set, as plain functions of the set: the
/// window and the page reach them through Runs.

/// Copy as plain text: the have-to label text, a blank line, the must-not label text.
[[nodiscard]] std::string PlainText(const sets::ChallengeSet& set,
                                    const sets::GameCatalogue& catalogue);

/// Copy as a Markdown checklist: "- [x] Have 2 sons" for a done have-to line, "- [ ] …" for a
/// must-not line, struck through ("- [ ] ~~…~~") when broken; the plain text for a game that
/// draws nothing.
[[nodiscard]] std::string MarkdownText(const sets::ChallengeSet& set,
                                       const sets::GameCatalogue& catalogue);

/// A set as the one JSON object of docs/command-line.md, with what the window and the page know
/// beside the command line: when it was dealt, the points earned, and the lines of `pins` kept.
/// `packs` holds the pack of a set of a pack game; `catalogue` reads the set.
[[nodiscard]] std::string ExportJson(const sets::ChallengeSet& set,
                                     const sets::GameCatalogue& catalogue, const LoadedPacks& packs,
                                     const platform::DateTime& dealt,
                                     const std::vector<LineRef>& pins = {});

/// The file name an export is offered under: "challenges-TheSims3-2026-12-23.json", a pack game
/// by its id (the pack id when the pack is not loaded), and the day it was dealt.
[[nodiscard]] std::string ExportName(const sets::ChallengeSet& set, const LoadedPacks& packs,
                                     const platform::DateTime& dealt);

}  // namespace challenges::runs
