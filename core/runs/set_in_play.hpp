#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "generation/draw_engine.hpp"
#include "runs/runs_state.hpp"
#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"
#include "sets/rerolled_away.hpp"

namespace challenges {
namespace platform {
class RandomSource;
}  // namespace platform
}  // namespace challenges

namespace challenges::runs {

/// What a reroll did: `changed`, or the one-line reason why nothing else fits.
struct RerollResult {
  bool changed = false;
  std::string reason;
  /// What a front end tells the user: "Rerolled: Have 2 sons → Win 3 wars", or the reason.
  std::string notice;
};

/// What dealing the rest again did: whether any line changed, and by how many points a side
/// ended short because nothing acceptable was left for it.
struct DealResult {
  bool changed = false;
  std::int32_t haveToShort = 0;
  std::int32_t mustNotShort = 0;
  /// What a front end shows the user, for instance "Dealt again; nothing else fitted: must not 2
  /// points short."
  std::string notice;
  /// What a screen reader is told: the notice, then the lines that came ("… Have to: Win 1 war.
  /// Must not: Start factions.").
  std::string announcement;
  /// The new lines, in the new set.
  std::vector<LineRef> dealt;
};

/// `text` ended as a sentence: with a full stop unless it ends with one, a question or an
/// exclamation mark, or an ellipsis already.
[[nodiscard]] std::string Sentence(std::string text);
/// How a screen reader is told one side: "Have to: Have 2 sons; Plot-kill 1 person." The lines
/// are parted by semicolons, as a challenge text may hold a comma; "Have to: none." for none.
[[nodiscard]] std::string SideAnnouncement(Side side, const std::vector<std::string>& texts);

/// One set being played: the set with its marks, its kept (pinned) lines, and the texts rerolled
/// away from each line. Every change to one set goes through it, the run model's and the command
/// line's alike, so that a reroll, a keep and a mark do the same wherever they are asked for.
/// The catalogue and the random source come with each call: the set reads and draws from the
/// running catalogue of its game, which the caller owns.
class SetInPlay {
 public:
  SetInPlay() = default;
  /// A set as it stands; the pins are sorted and made unique, the avoid lists taken as they are.
  explicit SetInPlay(sets::ChallengeSet played, std::vector<LineRef> kept = {},
                     sets::RerolledAway away = {});

  [[nodiscard]] const sets::ChallengeSet& Set() const noexcept { return set; }
  /// The kept lines, in order, have-to lines first, each once.
  [[nodiscard]] const std::vector<LineRef>& Pins() const noexcept { return pins; }
  /// The texts rerolled away from each line.
  [[nodiscard]] const sets::RerolledAway& Avoid() const noexcept { return avoid; }
  /// True when the set has the line.
  [[nodiscard]] bool Has(LineRef line) const noexcept;

  /// Rerolls one line: same side and tier, a fresh entry, mark cleared. The entries rerolled away
  /// from the line are avoided there while others fit; a kept line stays kept.
  RerollResult Reroll(LineRef line, platform::RandomSource& random,
                      const sets::GameCatalogue& running, const DrawOptions& options);
  /// Keeps a line, or lets it go again. False for no such line.
  bool TogglePin(LineRef line);
  /// Keeps exactly the lines given that the set has, and lets every other line go.
  void PinOnly(const std::vector<LineRef>& lines);
  /// Lets go of every kept line.
  void ClearPins() noexcept { pins.clear(); }
  /// Deals every line that is not kept again; the lines that stay are kept afterwards, with the
  /// texts rerolled away from them, and the new lines start afresh. When the deal leaves the set
  /// as it was, nothing changes. `running` must have running picks unless its game draws nothing.
  DealResult DealRest(platform::RandomSource& random, const sets::GameCatalogue& running,
                      const DrawOptions& options);
  /// Marks a line done (have-to) or broken (must-not), or clears its mark. False for no such line.
  bool ToggleMark(LineRef line);

  /// Gives the parts back, leaving this empty.
  [[nodiscard]] sets::ChallengeSet TakeSet() noexcept { return std::move(set); }
  [[nodiscard]] std::vector<LineRef> TakePins() noexcept { return std::move(pins); }
  [[nodiscard]] sets::RerolledAway TakeAvoid() noexcept { return std::move(avoid); }

 private:
  sets::ChallengeSet set;
  std::vector<LineRef> pins;
  sets::RerolledAway avoid;
};

}  // namespace challenges::runs
