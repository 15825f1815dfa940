// The shipping window for start-up measurements: challenges-gui's own program, from the screen
// library, that quits after its first paint when CHALLENGES_QUIT_WHEN_SHOWN is set, the same way
// as minimal_window. The shipping program has no such hook.
//
// With CHALLENGES_QUIT_WHEN_STARTED set instead, it quits once the window has done what it puts
// off until after the first paint (the lock on the runs, the packs, the earlier sets), so that
// one start writes the record of the packs that passed before the measured starts read it.

#include <QTimer>

#include "challenge_window.hpp"
#include "quit_on_first_paint.hpp"
#include "window_program.hpp"

namespace {

constexpr const char* QuitWhenStarted = "CHALLENGES_QUIT_WHEN_STARTED";

/// Quits the application once `window` has nothing of its start left to do.
void QuitOnceStarted(const challenges::gui::ChallengeWindow& window) {
  auto* poll = new QTimer(QCoreApplication::instance());
  QObject::connect(poll, &QTimer::timeout, poll, [&window] {
    if (!window.StartPending()) {
      QCoreApplication::quit();
    }
  });
  poll->start(10);
}

}  // namespace

int main(int argc, char* argv[]) {
  challenges::bench::QuitOnFirstPaint quitOnFirstPaint;
  return challenges::gui::RunWindowProgram(
      argc, argv, [&quitOnFirstPaint](challenges::gui::ChallengeWindow& window) {
        if (qEnvironmentVariableIsSet(challenges::bench::QuitOnFirstPaint::Variable)) {
          window.installEventFilter(&quitOnFirstPaint);
        } else if (qEnvironmentVariableIsSet(QuitWhenStarted)) {
          QuitOnceStarted(window);
        }
      });
}
