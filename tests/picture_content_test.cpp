/*
 * Checks what ContentOf takes from a run for the picture: names, headings, lines, marks, messages,
 * score, code and date. A test deals a set through Deal, may mark lines on the run, and then reads
 * the content. Lines, score and code are compared with what the same run reports, while names,
 * headings, messages and the date are written out.
 */
#include "picture/picture_content.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "catalogue/bank.hpp"
#include "platform/clock.hpp"
#include "platform/portable_random.hpp"
#include "runs/runs.hpp"
#include "support/fakes.hpp"
#include "support/screen_rig.hpp"

namespace challenges::picture {
namespace {

/// A clock that always says the same moment.
class StillClock final : public platform::Clock {
 public:
  // The date in the picture comes from this moment as "2026-12-23"; the time of day does not
  // appear in it.
  platform::DateTime Now() override { return {2026, 12, 23, 4, 5, 6}; }
};

class PictureContentTest : public ::testing::Test {
 public:
  PictureContentTest() : runs(random, Bank::Get(random, log), clock) {}

  // A failed ASSERT leaves only this helper, and the calling test carries on.
  void Deal(Bank::Game game, std::int32_t level) {
    ASSERT_TRUE(runs.Generate(screen.Request(game, level)));
  }

  // Members are built in the order declared, so runs must stay last: its constructor uses random,
  // log and clock.
  platform::PortableRandom random{20261223};
  platform::NullLog log;
  StillClock clock;
  testing::ScreenRig screen{random, log};
  runs::Runs runs;
};

// The picture reads the run as the window shows it: the lines in order with their marks, the score
// line, the code and the day dealt; nothing without a set.
TEST_F(PictureContentTest, ReadsTheCurrentSetWithItsMarks) {
  // Before a deal the content equals a default one.
  EXPECT_EQ(ContentOf(runs), PictureContent{});
  Deal(Bank::Game::CrusaderKings2, 7);
  // Lines count from 0, so this marks the second have-to line and leaves the first as a control.
  ASSERT_TRUE(runs.ToggleMark({Side::HaveTo, 1}));
  ASSERT_TRUE(runs.ToggleMark({Side::MustNot, 0}));
  const PictureContent content = ContentOf(runs);
  EXPECT_EQ(content.game, "Crusader Kings II");
  EXPECT_EQ(content.level, 7);
  EXPECT_EQ(content.haveTo.heading, "HAVE TO:");
  EXPECT_EQ(content.mustNot.heading, "MUST NOT:");
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const std::vector<runs::LineView> lines = runs.Lines(side);
    const PictureSide& shown = side == Side::HaveTo ? content.haveTo : content.mustNot;
    // Stops before the loop below could index past the shorter list.
    ASSERT_EQ(shown.lines.size(), lines.size());
    EXPECT_EQ(shown.message, "");
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(shown.lines[i].text, lines[i].text);
    }
  }
  EXPECT_EQ(content.haveTo.lines[0].mark, Mark::NotYet);
  EXPECT_EQ(content.haveTo.lines[1].mark, Mark::Done);
  EXPECT_EQ(content.mustNot.lines[0].mark, Mark::Broken);
  EXPECT_EQ(content.score, runs.ScoreLine());
  EXPECT_EQ(content.code, runs.ShareCode());
  EXPECT_EQ(content.date, "2026-12-23");
}

TEST_F(PictureContentTest, AGameThatDrawsNothingShowsTheMessageOfEachSide) {
  // Generate must return true here too, though no lines are drawn, or Deal fails.
  Deal(Bank::Game::Spore, 3);
  const PictureContent content = ContentOf(runs);
  EXPECT_EQ(content.game, "Spore");
  EXPECT_TRUE(content.haveTo.lines.empty());
  EXPECT_TRUE(content.mustNot.lines.empty());
  EXPECT_EQ(content.haveTo.message, "Please, choose another game");
  EXPECT_EQ(content.mustNot.message, "Challenges in this one aren't ready yet");
}

}  // namespace
}  // namespace challenges::picture
