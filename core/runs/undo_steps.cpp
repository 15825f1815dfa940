/*
 * Keeps two stacks of steps for each game key, one to undo and one to redo, with the newest step
 * at the back. Undo and Redo move a step across instead of copying it, so it can travel back and
 * forth, and applying its snapshots is left to the caller.
 */
#include "runs/undo_steps.hpp"

#include <utility>

namespace challenges::runs {

namespace {

bool AnyStep(const std::map<std::string, std::deque<UndoStep>, std::less<>>& steps,
             std::string_view key) noexcept {
  // A key can be present with no steps left, once its last one has moved to the other stack.
  const auto found = steps.find(key);
  return found != steps.end() && !found->second.empty();
}

}  // namespace

void UndoSteps::Record(const std::string& key, UndoStep step) {
  std::deque<UndoStep>& steps = undo[key];
  steps.push_back(std::move(step));
  // Each call adds one step, so dropping one is enough: the 101st pushes out the first.
  if (steps.size() > Limit) {
    steps.pop_front();
  }
  redo[key].clear();
}

const UndoStep* UndoSteps::Move(Steps& from, Steps& to, const std::string& key) {
  const auto steps = from.find(key);
  if (steps == from.end() || steps->second.empty()) {
    return nullptr;
  }
  // Looked up only when there is a step to move, so a failed move adds no entry.
  std::deque<UndoStep>& target = to[key];
  target.push_back(std::move(steps->second.back()));
  steps->second.pop_back();
  return &target.back();
}

const UndoStep* UndoSteps::Undo(const std::string& key) {
  return Move(undo, redo, key);
}

const UndoStep* UndoSteps::Redo(const std::string& key) {
  return Move(redo, undo, key);
}

bool UndoSteps::CanUndo(std::string_view key) const noexcept {
  return AnyStep(undo, key);
}

bool UndoSteps::CanRedo(std::string_view key) const noexcept {
  return AnyStep(redo, key);
}

void UndoSteps::Forget(std::string_view key) {
  if (const auto found = undo.find(key); found != undo.end()) {
    undo.erase(found);
  }
  if (const auto found = redo.find(key); found != redo.end()) {
    redo.erase(found);
  }
}

void UndoSteps::Clear() {
  undo.clear();
  redo.clear();
}

void UndoSteps::ClearPins() {
  for (Steps* lists : {&undo, &redo}) {
    for (auto& [key, steps] : *lists) {
      for (UndoStep& step : steps) {
        for (UndoSnapshot* snapshot : {&step.before, &step.after}) {
          if (snapshot->run) {
            snapshot->run->pins.clear();
          }
        }
      }
    }
  }
}

}  // namespace challenges::runs
