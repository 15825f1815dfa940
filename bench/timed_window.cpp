// The shipping window for start-up measurements: challenges-gui's own program, from the screen
// library, that quits after its first paint when CHALLENGES_QUIT_WHEN_SHOWN is set, the same way
// as minimal_window. The shipping program has no such hook.

#include "challenge_window.hpp"
#include "quit_on_first_paint.hpp"
#include "window_program.hpp"

int main(int argc, char* argv[]) {
  challenges::bench::QuitOnFirstPaint quitOnFirstPaint;
  return challenges::gui::RunWindowProgram(
      argc, argv, [&quitOnFirstPaint](challenges::gui::ChallengeWindow& window) {
        if (qEnvironmentVariableIsSet(challenges::bench::QuitOnFirstPaint::Variable)) {
          window.installEventFilter(&quitOnFirstPaint);
        }
      });
}
