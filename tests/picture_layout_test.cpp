#include "picture/picture_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using challenges::picture::Block;
using challenges::picture::Box;
using challenges::picture::LayOut;
using challenges::picture::Layout;
using challenges::picture::Mark;
using challenges::picture::PictureContent;
using challenges::picture::Role;
using challenges::picture::Shape;

/// A set with `haveTo` and `mustNot` lines, the first of each marked.
PictureContent Content(std::size_t haveTo, std::size_t mustNot) {
  PictureContent content;
  content.game = "Crusader Kings II";
  content.level = 7;
  content.haveTo.heading = "HAVE TO:";
  content.mustNot.heading = "MUST NOT:";
  for (std::size_t i = 0; i < haveTo; ++i) {
    content.haveTo.lines.push_back(
        {"Have " + std::to_string(i + 2) + " sons", i == 0 ? Mark::Done : Mark::NotYet});
  }
  for (std::size_t i = 0; i < mustNot; ++i) {
    content.mustNot.lines.push_back(
        {"Start factions " + std::to_string(i), i == 0 ? Mark::Broken : Mark::NotYet});
  }
  content.score = "9 of 24 points · have to 1 of 3 done · must not 1 of 5 broken";
  content.code = "7SRF-T8CC-Z0";
  content.date = "2026-12-23";
  return content;
}

bool Inside(const Box& inner, const Box& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

bool Overlap(const Box& a, const Box& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

std::vector<Role> Roles(const Layout& layout) {
  std::vector<Role> roles;
  for (const Block& block : layout.blocks) {
    roles.push_back(block.role);
  }
  return roles;
}

struct SizeCase {
  Shape shape;
  std::size_t haveTo;
  std::size_t mustNot;
  /// The rows a line may take: two, or one for a set too long for two.
  std::int32_t rows;
};

class PictureLayoutSizes : public testing::TestWithParam<SizeCase> {};

// Every shape and set size, from a game that draws nothing to the longest sets: the picture has its
// size, every block stays inside the margins and inside its side's panel, none overlaps another,
// and a line keeps room for two rows of a readable size.
TEST_P(PictureLayoutSizes, EveryBlockFitsInsideTheMarginsWithoutOverlap) {
  const SizeCase& given = GetParam();
  const Layout layout = LayOut(Content(given.haveTo, given.mustNot), given.shape);
  EXPECT_EQ(layout.width, given.shape == Shape::Square ? 1080 : 1920);
  EXPECT_EQ(layout.height, 1080);
  const Box page{48, 48, layout.width - 96, layout.height - 96};
  ASSERT_EQ(layout.panels.size(), 2U);
  EXPECT_FALSE(Overlap(layout.panels[0], layout.panels[1]));
  for (std::size_t i = 0; i < layout.blocks.size(); ++i) {
    const Block& block = layout.blocks[i];
    SCOPED_TRACE(block.text);
    EXPECT_TRUE(Inside(block.box, page));
    EXPECT_GT(block.box.width, 0);
    EXPECT_GE(block.box.height, block.font * block.maxRows);
    EXPECT_GE(block.font, 16);
    EXPECT_GE(block.leastFont, 16);
    EXPECT_LE(block.leastFont, block.font);
    if (block.role == Role::Line || block.role == Role::Message) {
      EXPECT_EQ(block.maxRows, block.role == Role::Line ? given.rows : 2);
      EXPECT_TRUE(Inside(block.box, layout.panels[0]) || Inside(block.box, layout.panels[1]));
    }
    for (std::size_t j = i + 1; j < layout.blocks.size(); ++j) {
      EXPECT_FALSE(Overlap(block.box, layout.blocks[j].box)) << "and " << layout.blocks[j].text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, PictureLayoutSizes,
    testing::Values(SizeCase{Shape::Square, 0, 0, 2}, SizeCase{Shape::Square, 1, 1, 2},
                    SizeCase{Shape::Square, 3, 5, 1}, SizeCase{Shape::Square, 12, 12, 1},
                    SizeCase{Shape::Wide, 0, 0, 2}, SizeCase{Shape::Wide, 3, 5, 2},
                    SizeCase{Shape::Wide, 12, 12, 1}, SizeCase{Shape::Wide, 1, 16, 1}),
    [](const testing::TestParamInfo<SizeCase>& given) {
      return std::string{given.param.shape == Shape::Square ? "Square" : "Wide"} + "_" +
             std::to_string(given.param.haveTo) + "_" + std::to_string(given.param.mustNot);
    });

TEST(PictureLayout, ReadsGameLevelSidesScoreCodeAndDateInThatOrder) {
  const Layout layout = LayOut(Content(2, 1), Shape::Square);
  EXPECT_EQ(Roles(layout),
            (std::vector<Role>{Role::Game, Role::Level, Role::Heading, Role::Line, Role::Line,
                               Role::Heading, Role::Line, Role::Score, Role::Code, Role::Date}));
  EXPECT_EQ(layout.blocks[0].text, "Crusader Kings II");
  EXPECT_EQ(layout.blocks[1].text, "Level 7 · 23–24 points");
  EXPECT_EQ(layout.blocks[5].text, "MUST NOT:");
  EXPECT_EQ(layout.blocks[8].text, "7SRF-T8CC-Z0");
  EXPECT_EQ(layout.blocks[9].text, "2026-12-23");
  // Read from the top: the square stacks the sides, the wide picture sets them side by side.
  EXPECT_LT(layout.panels[0].Bottom(), layout.panels[1].y);
  const Layout wide = LayOut(Content(2, 1), Shape::Wide);
  EXPECT_EQ(wide.panels[0].y, wide.panels[1].y);
  EXPECT_LT(wide.panels[0].Right(), wide.panels[1].x);
}

// A mark reads without its colour: a tick for a done have-to line, a cross and a strike for a
// broken must-not line, nothing for a line not marked yet.
TEST(PictureLayout, MarksAreSignsAndABrokenLineIsStruck) {
  PictureContent content = Content(0, 0);
  content.haveTo.lines = {{"Have 2 sons", Mark::Done}, {"Kill a king", Mark::NotYet}};
  content.mustNot.lines = {{"Start factions", Mark::Broken}};
  const Layout layout = LayOut(content, Shape::Wide);
  std::vector<std::string> seen;
  for (const Block& block : layout.blocks) {
    if (block.role == Role::Line) {
      seen.push_back(block.sign + "|" + block.text + (block.struck ? "|struck" : ""));
      EXPECT_LE(block.signBox.Right(), block.box.x);
      EXPECT_EQ(block.signBox.y, block.box.y);
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"\u2713|Have 2 sons", "|Kill a king",
                                            "\u2717|Start factions|struck"}));
}

// A longer set gets smaller lines, so that it still fits; a short one keeps the largest size.
TEST(PictureLayout, ALongSetGetsSmallerLinesAndAGameThatDrawsNothingShowsItsMessages) {
  const auto lineFont = [](const Layout& layout) {
    return std::find_if(layout.blocks.begin(), layout.blocks.end(),
                        [](const Block& block) { return block.role == Role::Line; })
        ->font;
  };
  EXPECT_GT(lineFont(LayOut(Content(3, 3), Shape::Square)),
            lineFont(LayOut(Content(12, 12), Shape::Square)));
  EXPECT_EQ(lineFont(LayOut(Content(1, 1), Shape::Square)),
            lineFont(LayOut(Content(2, 2), Shape::Square)));

  PictureContent nothing = Content(0, 0);
  nothing.haveTo.message = "Spore deals no challenges";
  const Layout layout = LayOut(nothing, Shape::Square);
  const auto message = std::find_if(layout.blocks.begin(), layout.blocks.end(),
                                    [](const Block& block) { return block.role == Role::Message; });
  ASSERT_NE(message, layout.blocks.end());
  EXPECT_EQ(message->text, "Spore deals no challenges");
}

TEST(PictureLayout, FileNamesCarryTheCodeAndTheShape) {
  EXPECT_EQ(FileName(Content(1, 1), Shape::Square), "challenges-7SRF-T8CC-Z0-square.png");
  EXPECT_EQ(FileName(PictureContent{}, Shape::Wide), "challenges-wide.png");
}

}  // namespace
