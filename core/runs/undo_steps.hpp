#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runs/runs_state.hpp"
#include "sets/rerolled_away.hpp"

namespace challenges::runs {

/// A run as one undo step finds it and leaves it, with the texts rerolled away from its lines.
struct UndoSnapshot {
  std::optional<Run> run;
  sets::RerolledAway avoid;
};

/// One undo step: the run before and after, and the history entries the step put in (at the
/// front) or took out (at `takenAt`), found again by their numbers.
struct UndoStep {
  UndoSnapshot before;
  UndoSnapshot after;
  std::optional<HistoryEntry> pushed;
  std::uint64_t pushedNumber = 0;
  std::optional<HistoryEntry> taken;
  std::size_t takenAt = 0;
  std::uint64_t takenNumber = 0;
};

/// The steps that can be undone and redone, each game's of its own, by game key.
class UndoSteps {
 public:
  /// The number of undo steps kept per game; recording one more drops the oldest.
  static constexpr std::size_t Limit = 100;

  /// Keeps `step` as the newest undo step of the game `key`, and drops its steps that could be
  /// redone.
  void Record(const std::string& key, UndoStep step);
  /// Moves the newest undo step of `key` to the steps that can be redone and gives it; null when
  /// there is none. The step stays valid until the next change of the steps.
  const UndoStep* Undo(const std::string& key);
  /// Moves the newest step of `key` that can be redone back to the undo steps and gives it; null
  /// when there is none.
  const UndoStep* Redo(const std::string& key);
  [[nodiscard]] bool CanUndo(std::string_view key) const noexcept;
  [[nodiscard]] bool CanRedo(std::string_view key) const noexcept;

  /// Forgets the steps of one game.
  void Forget(std::string_view key);
  /// Forgets the steps of every game.
  void Clear();
  /// Lets go of the kept lines in every run a step could bring back.
  void ClearPins();

 private:
  using Steps = std::map<std::string, std::deque<UndoStep>, std::less<>>;

  /// Moves the newest step of `key` from `from` to `to` and gives it, or null.
  static const UndoStep* Move(Steps& from, Steps& to, const std::string& key);

  Steps undo;
  Steps redo;
};

}  // namespace challenges::runs
