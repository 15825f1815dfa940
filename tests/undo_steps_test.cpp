#include "runs/undo_steps.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace challenges::runs {
namespace {

/// A step told apart by the level of the set it leaves, with a kept line before and after.
UndoStep StepTo(std::int32_t level) {
  UndoStep step;
  step.before.run = Run{{}, {}, {{Side::HaveTo, 0}}};
  step.after.run = Run{{}, {}, {{Side::MustNot, 1}}};
  step.after.run->set.level = level;
  return step;
}

TEST(UndoStepsTest, EachGameUndoesAndRedoesItsOwnStepsWithinTheLimit) {
  UndoSteps steps;
  for (std::int32_t level = 0; level <= static_cast<std::int32_t>(UndoSteps::Limit); ++level) {
    steps.Record("TheSims3", StepTo(level));
  }
  steps.Record("farm-life/stardew", StepTo(7));
  EXPECT_FALSE(steps.CanUndo("Spore"));
  EXPECT_EQ(steps.Undo("Spore"), nullptr);

  // The newest step comes back first; the oldest beyond the limit is gone.
  std::size_t undone = 0;
  std::int32_t last = -1;
  while (const UndoStep* step = steps.Undo("TheSims3")) {
    last = step->after.run->set.level;
    ++undone;
  }
  EXPECT_EQ(undone, UndoSteps::Limit);
  EXPECT_EQ(last, 1);
  EXPECT_TRUE(steps.CanRedo("TheSims3"));
  ASSERT_NE(steps.Redo("TheSims3"), nullptr);
  EXPECT_EQ(steps.Redo("TheSims3")->after.run->set.level, 2);

  // A new step drops what could be redone, of its own game only.
  steps.Undo("farm-life/stardew");
  steps.Record("TheSims3", StepTo(3));
  EXPECT_FALSE(steps.CanRedo("TheSims3"));
  EXPECT_TRUE(steps.CanRedo("farm-life/stardew"));

  // Letting go of the kept lines reaches every snapshot, undo and redo; forgetting a game takes
  // its steps only.
  steps.ClearPins();
  const UndoStep* redone = steps.Redo("farm-life/stardew");
  ASSERT_NE(redone, nullptr);
  EXPECT_TRUE(redone->before.run->pins.empty());
  EXPECT_TRUE(redone->after.run->pins.empty());
  EXPECT_TRUE(steps.Undo("TheSims3")->after.run->pins.empty());
  steps.Forget("farm-life/stardew");
  EXPECT_FALSE(steps.CanUndo("farm-life/stardew"));
  EXPECT_TRUE(steps.CanUndo("TheSims3"));
  steps.Clear();
  EXPECT_FALSE(steps.CanUndo("TheSims3"));
  EXPECT_FALSE(steps.CanRedo("TheSims3"));
}

}  // namespace
}  // namespace challenges::runs
