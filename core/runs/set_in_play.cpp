/*
 * Applies the changes a player makes to one set and words the results for the screen and for a
 * screen reader. Lines are addressed by side and index, so pins and avoid lists only make sense
 * beside the set they belong to; a new deal therefore replaces or updates all three together. The
 * pins stay sorted and unique, which the binary search in TogglePin relies on. Rerolls, keeps and
 * marks check their line with Has before anything is indexed or changed.
 */
#include "runs/set_in_play.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "display/labels.hpp"
#include "sets/deal.hpp"
#include "sets/reroll.hpp"

namespace challenges::runs {

namespace {

// Have-to comes first, as in the order of the pins, so DealRest can collect the lines that stay by
// walking this array and needs no sort.
constexpr std::array<Side, 2> BothSides{Side::HaveTo, Side::MustNot};

/// What dealing the rest again tells the user: by how much a side ended short, or what happened.
std::string DealNotice(bool changed, std::int32_t haveToShort, std::int32_t mustNotShort) {
  std::string shortOf;
  if (haveToShort > 0) {
    shortOf = "have to " + display::Points(haveToShort) + " short";
  }
  // Both sides can be short at once: 2 and 3 points give "have to 2 points short, must not 3
  // points short".
  if (mustNotShort > 0) {
    shortOf +=
        (shortOf.empty() ? "" : ", ") + ("must not " + display::Points(mustNotShort)) + " short";
  }
  // A shortfall is told before anything else, whatever `changed` says.
  if (!shortOf.empty()) {
    return "Dealt again; nothing else fitted: " + shortOf + ".";
  }
  return changed ? "Dealt the lines that are not kept again."
                 : "Every line is kept: nothing to deal.";
}

}  // namespace

std::string Sentence(std::string text) {
  // The ends are strings, not characters, because the ellipsis takes more than one byte in UTF-8.
  // Empty text stays empty and gets no full stop.
  static constexpr std::array<std::string_view, 4> Ends{".", "?", "!", "\u2026"};
  if (!text.empty() && std::none_of(Ends.begin(), Ends.end(), [&text](std::string_view end) {
        return text.ends_with(end);
      })) {
    text += '.';
  }
  return text;
}

std::string SideAnnouncement(Side side, const std::vector<std::string>& texts) {
  std::string told = side == Side::HaveTo ? "Have to: " : "Must not: ";
  if (texts.empty()) {
    return told + "none.";
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    told += (i > 0 ? "; " : "") + texts[i];
  }
  return Sentence(std::move(told));
}

SetInPlay::SetInPlay(sets::ChallengeSet played, std::vector<LineRef> kept, sets::RerolledAway away)
    : set(std::move(played)), pins(std::move(kept)), avoid(std::move(away)) {
  // The sort has to come first: std::unique only drops equal neighbours.
  std::sort(pins.begin(), pins.end());
  pins.erase(std::unique(pins.begin(), pins.end()), pins.end());
}

bool SetInPlay::Has(LineRef line) const noexcept {
  return line.index >= 0 && static_cast<std::size_t>(line.index) < set.Of(line.side).size();
}

RerollResult SetInPlay::Reroll(LineRef line, platform::RandomSource& random,
                               const sets::GameCatalogue& running, const DrawOptions& options) {
  if (!Has(line)) {
    return {false, "There is no such line.", "There is no such line."};
  }
  const auto at = static_cast<std::size_t>(line.index);
  // The old text is read before the reroll, which replaces the line in `set` in place; the same
  // index gives the new text afterwards.
  const std::string away = sets::TextOf(running, line.side, set.Of(line.side)[at]);
  sets::RerollOutcome outcome = avoid.Reroll(set, line.side, at, random, running, options);
  if (!outcome.changed) {
    // The notice is copied before the reason is moved from, as both fields carry the same text.
    std::string notice = outcome.reason;
    return {false, std::move(outcome.reason), std::move(notice)};
  }
  return {
      true,
      {},
      "Rerolled: " + away + " \u2192 " + sets::TextOf(running, line.side, set.Of(line.side)[at])};
}

bool SetInPlay::TogglePin(LineRef line) {
  if (!Has(line)) {
    return false;
  }
  // The search gives either the pin itself or the place where inserting the line keeps the pins
  // sorted.
  const auto found = std::lower_bound(pins.begin(), pins.end(), line);
  if (found != pins.end() && *found == line) {
    pins.erase(found);
  } else {
    pins.insert(found, line);
  }
  return true;
}

void SetInPlay::PinOnly(const std::vector<LineRef>& lines) {
  pins.clear();
  // Lines the set does not have are skipped silently; the order and any repeats in the input are
  // evened out below.
  for (const LineRef& line : lines) {
    if (Has(line)) {
      pins.push_back(line);
    }
  }
  std::sort(pins.begin(), pins.end());
  pins.erase(std::unique(pins.begin(), pins.end()), pins.end());
}

DealResult SetInPlay::DealRest(platform::RandomSource& random, const sets::GameCatalogue& running,
                               const DrawOptions& options) {
  if (running.DrawsNothing()) {
    // A game that draws nothing has nothing to deal.
    std::string notice = DealNotice(false, 0, 0);
    return {false, 0, 0, notice, notice, {}};
  }
  std::vector<std::pair<Side, std::size_t>> kept;
  kept.reserve(pins.size());
  for (const LineRef& pin : pins) {
    kept.emplace_back(pin.side, static_cast<std::size_t>(pin.index));
  }
  // The result is a set of its own. `set` keeps its old lines until the end, so it can be compared
  // with the outcome and left alone when nothing changed.
  sets::DealOutcome outcome = sets::DealRest(set, kept, random, running, options);
  // A deal that found nothing for the lines let go still changed the set: they are gone, and the
  // sides are short by them.
  const bool changed = !outcome.changed.empty() || outcome.set != set;
  DealResult result{changed,
                    outcome.haveToShort,
                    outcome.mustNotShort,
                    DealNotice(changed, outcome.haveToShort, outcome.mustNotShort),
                    {},
                    {}};
  if (!changed) {
    result.announcement = result.notice;
    return result;
  }
  // The lines that did not change are the kept ones, in their order: they keep their pins and the
  // texts rerolled away from them; the new lines start afresh.
  avoid.Dealt(kept, outcome);
  std::vector<LineRef> stay;
  std::string told = Sentence(result.notice);
  for (const Side side : BothSides) {
    std::vector<std::string> texts;
    const std::vector<sets::Line>& lines = outcome.set.Of(side);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const LineRef ref{side, static_cast<std::int32_t>(i)};
      if (std::find(outcome.changed.begin(), outcome.changed.end(), std::pair{side, i}) ==
          outcome.changed.end()) {
        stay.push_back(ref);
      } else {
        result.dealt.push_back(ref);
        texts.push_back(sets::TextOf(running, side, lines[i]));
      }
    }
    // A side without new lines is left out, rather than announced as "none".
    if (!texts.empty()) {
      told += (told.empty() ? "" : " ") + SideAnnouncement(side, texts);
    }
  }
  // Moved only now, because the loop above still reads the lines of outcome.set.
  set = std::move(outcome.set);
  pins = std::move(stay);
  result.announcement = std::move(told);
  return result;
}

bool SetInPlay::ToggleMark(LineRef line) {
  if (!Has(line)) {
    return false;
  }
  // The qualified name is needed, as the member of the same name hides the free function. Its
  // result can be ignored, since Has has already checked the line.
  sets::ToggleMark(set, line.side, static_cast<std::size_t>(line.index));
  return true;
}

}  // namespace challenges::runs
