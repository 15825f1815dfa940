// The window's packs at start-up: read with the stored runs when the run shown at once is of a
// pack's game, and otherwise once the window has been painted, so that a large pack does not hold
// back the first look. Either way the runs end as they would with the packs read first.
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
  std::optional<runs::ParseFailure> failure = model.Load(runsText);
  // A text that does not read is refused with what reading it with the packs finds, which may
  // be a line of a run of one of their games.
  if (failure && packKeeper.Load()) {
    failure = model.Load(runsText);
  }
  if (!failure && packKeeper.Waiting()) {
    textBeforePacks = text;
  }
  return failure;
}

void ChallengeWindow::ReadPacks() {
  if (!packKeeper.Waiting()) {
    return;
  }
  // Taking up the packs moves the model without changing what it stores: the runs of their games
  // come back as they were read.
  const bool stored = storedRevision == model.Revision();
  packKeeper.Load();
  if (const std::optional<QByteArray> text = std::exchange(textBeforePacks, std::nullopt)) {
    if (const std::optional<runs::ParseFailure> failure = model.LoadAgainWithPacks(ViewOf(*text))) {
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
