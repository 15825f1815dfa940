// The window's start with a full data folder: the stored runs are read first and the window shows
// them, while the packs and the earlier sets wait until it has been painted, so that a large pack
// and a long history do not hold back the first look. The packs are read with the runs only when
// the run shown at once is of a pack's game. Either way the runs end as they would with
// everything read first.
#include <QByteArray>

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "challenge_window.hpp"
#include "runs/runs_text.hpp"

namespace challenges::gui {

namespace {

std::string_view ViewOf(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

std::optional<runs::ParseFailure> ChallengeWindow::LoadRuns(const QByteArray& text) {
  const std::string_view runsText = ViewOf(text);
  if (!runs::RunsText::SelectedPack(runsText).empty()) {
    packKeeper.Load();
  }
  std::optional<runs::ParseFailure> failure = model.Load(runsText, true);
  // A text that does not read is refused with what reading all of it with the packs finds, which
  // may be a line of an earlier set or of a run of a pack's game.
  if (failure) {
    packKeeper.Load();
    return model.Load(runsText);
  }
  textReadFirst = text;
  return std::nullopt;
}

void ChallengeWindow::ReadTheRest() {
  if (!StartPending()) {
    return;
  }
  TakeLock();
  // Taking up the packs and the earlier sets moves the model without changing what it stores:
  // they come back as they were read.
  const bool stored = storedRevision == model.Revision();
  packKeeper.Load();
  if (const std::optional<QByteArray> text = std::exchange(textReadFirst, std::nullopt)) {
    if (const std::optional<runs::ParseFailure> failure = model.FinishLoad(ViewOf(*text))) {
      Refuse(*failure);
    }
  }
  packKeeper.KeepPassRecord();
  if (stored) {
    storedRevision = model.Revision();
  }
  Redraw();
}

}  // namespace challenges::gui
