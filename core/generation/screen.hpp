#pragma once

#include "generation/manager.hpp"
#include "platform/component.hpp"

namespace challenges {

/// The challenge screen as a front end composes it: it creates the controller, hands it the four
/// controls of the layout, runs its start-up when the screen first becomes active, and runs a
/// request each time the generate control is activated.
class Screen {
 public:
  /// Composes the screen; every control in `controls` must be present and outlive the screen.
  Screen(const platform::Controls& controls, platform::RandomSource& random,
         platform::LogSink& log);

  /// The screen became active; the controller's start-up runs the first time only.
  void Activate();

  /// The generate control was activated: one complete request.
  void GenerateActivated();

  /// The controller, for reading the structured result of the last request.
  [[nodiscard]] const Manager& Controller() const noexcept { return manager; }
  /// The controller, for tools that drive one side on its own.
  [[nodiscard]] Manager& Controller() noexcept { return manager; }

 private:
  Manager manager;
  bool active = false;
};

}  // namespace challenges
