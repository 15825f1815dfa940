// The lock on the runs: the window reads its stored runs at once and shows them, and takes the
// lock after its first paint, since QLockFile syncs the lock file to the disk. Until then nothing
// is written: every write takes the lock first. What the lock finds is said as before; a text that
// another window wrote between the read and the lock is read again, unless this window has changed
// something since, in which case it writes nothing over it.
#include <QString>

#include <optional>
#include <utility>

#include "challenge_window.hpp"
#include "runs/runs_text.hpp"

namespace challenges::gui {

std::optional<runs::ParseFailure> ChallengeWindow::LoadStored(const RunStore::Opened& opened) {
  if (opened.unreadable) {
    return runs::ParseFailure{runs::ParseFailure::Kind::Corrupt, "the file cannot be read"};
  }
  if (opened.text) {
    return LoadRuns(*opened.text);
  }
  return std::nullopt;
}

void ChallengeWindow::TakeLock() {
  if (!lockPending || !store) {
    return;
  }
  lockPending = false;
  const RunStore::Opened opened = store->Lock();
  bool redraw = store->ReadOnly();
  if (store->ReadOnly()) {
    Notice(opened.otherComputer.isEmpty()
               ? QStringLiteral("Your runs are open in another window; changes here won’t be kept.")
               : QStringLiteral("Your runs are open in a window on “%1”; changes here won’t be "
                                "kept.")
                     .arg(opened.otherComputer));
  }
  switch (opened.takenOver) {
    case RunStore::TakenOver::None:
      break;
    case RunStore::TakenOver::Ended:
      Notice(
          QStringLiteral("The window that last had your runs open ended without closing them; "
                         "this one takes them over."));
      break;
    case RunStore::TakenOver::Unreadable:
      Notice(
          QStringLiteral("The lock on your runs could not be read (a crash or a full disk can "
                         "leave it so) and no window holds it; this window takes it over."));
      break;
    case RunStore::TakenOver::OtherComputer:
      Notice(QStringLiteral("Your runs were left open by a window on “%1” that holds them no "
                            "more; this window takes them over.")
                 .arg(opened.otherComputer));
      break;
  }
  if (opened.changed) {
    redraw = true;
    if (model.Revision() == storedRevision) {
      // Nothing changed here since the read: the window shows what is stored now. A text that
      // is gone or does not read leaves no runs behind.
      textReadFirst.reset();
      model.Clear();
      failureRead = LoadStored(opened);
      storedRevision = model.Revision();
    } else {
      // This window changed the runs it read before another wrote them: neither is kept over
      // the other's.
      mayWrite = false;
      Notice(
          QStringLiteral("Your runs were changed in another window as this one opened; "
                         "changes here won’t be kept."));
    }
  }
  if (const std::optional<runs::ParseFailure> failure = std::exchange(failureRead, std::nullopt)) {
    redraw = true;
    Refuse(*failure);
  }
  if (redraw) {
    Redraw();
  }
}

}  // namespace challenges::gui
