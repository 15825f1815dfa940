#include "picture/picture_content.hpp"

#include "generation/manager.hpp"
#include "platform/date.hpp"

namespace challenges::picture {

namespace {

/// One side of the current set: its lines with their marks, or its message when it has none (a
/// game that draws nothing has the message for its whole text).
PictureSide SideOf(const runs::Runs& runs, Side side) {
  PictureSide shown;
  shown.heading = side == Side::HaveTo ? Manager::HaveToHeading : Manager::MustNotHeading;
  const Mark marked = side == Side::HaveTo ? Mark::Done : Mark::Broken;
  for (const runs::LineView& line : runs.Lines(side)) {
    shown.lines.push_back({line.text, line.marked ? marked : Mark::NotYet});
  }
  if (shown.lines.empty()) {
    shown.message = runs.SideText(side);
  }
  return shown;
}

}  // namespace

PictureContent ContentOf(const runs::Runs& runs) {
  PictureContent content;
  const runs::Run* run = runs.Current();
  if (run == nullptr) {
    return content;
  }
  for (const runs::GameChoice& game : runs.Games()) {
    if (game.selected) {
      content.game = game.title;
    }
  }
  content.level = run->set.level;
  content.haveTo = SideOf(runs, Side::HaveTo);
  content.mustNot = SideOf(runs, Side::MustNot);
  content.score = runs.ScoreLine();
  content.code = runs.ShareCode();
  content.date = platform::FormatDate(run->dealt.date);
  return content;
}

}  // namespace challenges::picture
