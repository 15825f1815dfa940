#include "generation/screen.hpp"

namespace challenges {

Screen::Screen(const platform::Controls& controls, platform::RandomSource& random,
               platform::LogSink& log)
    : manager(random, log) {
  manager._game = controls.game;
  manager._difficulty = controls.difficulty;
  manager._haveTo = controls.haveTo;
  manager._mustnt = controls.mustnt;
}

void Screen::Activate() {
  if (!active) {
    active = true;
    manager.Start();
  }
}

void Screen::GenerateActivated() {
  Activate();  // a request needs the start-up; a screen that was never shown gets it here
  manager.Generate();
}

}  // namespace challenges
