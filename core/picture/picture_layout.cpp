#include "picture/picture_layout.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "display/labels.hpp"

namespace challenges::picture {

namespace {

/// The colours of the picture: light text on a dark ground, a green tick and a red cross that
/// also read by their shape.
constexpr Colour Ground{20, 24, 30};
constexpr Colour Panel{34, 40, 50};
constexpr Colour Text{242, 242, 242};
constexpr Colour Heading{255, 214, 102};
constexpr Colour Muted{170, 178, 190};
constexpr Colour DoneColour{125, 230, 150};
constexpr Colour BrokenColour{255, 128, 128};

/// The measures of one shape, in pixels.
struct Measures {
  std::int32_t width;
  std::int32_t height;
  std::int32_t margin;
  std::int32_t gap;
  std::int32_t gameFont;
  std::int32_t levelFont;
  std::int32_t footFont;
  std::int32_t largestLineFont;
  bool columns;
};

constexpr Measures SquareMeasures{1080, 1080, 64, 24, 60, 34, 30, 40, false};
constexpr Measures WideMeasures{1920, 1080, 80, 32, 68, 38, 32, 44, true};

/// The smallest text a line is made: below it a picture is no longer read at a glance.
constexpr std::int32_t SmallestLineFont = 16;
/// Lines of two rows are kept while their text is at least this large.
constexpr std::int32_t ComfortableLineFont = 28;
/// The rows a line may wrap to, and the score line too; a set too long for two rows a line at the
/// smallest text gets one row a line, shortened where it needs more.
constexpr std::int32_t LineRows = 2;

/// The height of one row of text in `font` pixels.
constexpr std::int32_t Row(std::int32_t font) {
  return font * 5 / 4;
}

/// The padding inside a side's panel.
constexpr std::int32_t Padding(std::int32_t font) {
  return font / 2;
}

/// The height a side needs at line font `font`.
std::int32_t SideHeight(const PictureSide& side, std::int32_t font, std::int32_t lineRows) {
  const std::int32_t rows =
      side.lines.empty() ? LineRows : static_cast<std::int32_t>(side.lines.size()) * lineRows;
  return (2 * Padding(font)) + Row(font * 9 / 10) + (font / 3) + (rows * Row(font));
}

Block TextBlock(Role role, std::string text, Box box, std::int32_t font, bool bold, Colour colour,
                Align align, std::int32_t maxRows) {
  Block block;
  block.role = role;
  block.text = std::move(text);
  block.box = box;
  block.font = font;
  block.bold = bold;
  block.colour = colour;
  block.align = align;
  block.maxRows = maxRows;
  block.leastFont = font;
  return block;
}

/// Lays out one side in `panel`, appending its blocks.
void LayOutSide(const PictureSide& side, Box panel, std::int32_t font, std::int32_t lineRows,
                std::vector<Block>& blocks) {
  const std::int32_t padding = Padding(font);
  const std::int32_t inner = panel.width - (2 * padding);
  std::int32_t y = panel.y + padding;
  const std::int32_t headingFont = font * 9 / 10;
  blocks.push_back(TextBlock(Role::Heading, side.heading,
                             Box{panel.x + padding, y, inner, Row(headingFont)}, headingFont, true,
                             Heading, Align::Left, 1));
  y += Row(headingFont) + (font / 3);
  if (side.lines.empty()) {
    blocks.push_back(TextBlock(Role::Message, side.message,
                               Box{panel.x + padding, y, inner, LineRows * Row(font)}, font, false,
                               Muted, Align::Left, LineRows));
    return;
  }
  const std::int32_t signWidth = font * 3 / 2;
  for (const PictureLine& line : side.lines) {
    Block block =
        TextBlock(Role::Line, line.text,
                  Box{panel.x + padding + signWidth, y, inner - signWidth, lineRows * Row(font)},
                  font, false, Text, Align::Left, lineRows);
    block.leastFont = std::max(SmallestLineFont, font * 2 / 3);
    block.mark = line.mark;
    block.sign = SignOf(line.mark);
    block.signBox = Box{panel.x + padding, y, signWidth, Row(font)};
    block.signColour = line.mark == Mark::Broken ? BrokenColour : DoneColour;
    block.struck = line.mark == Mark::Broken;
    blocks.push_back(std::move(block));
    y += lineRows * Row(font);
  }
}

}  // namespace

std::string SignOf(Mark mark) {
  switch (mark) {
    case Mark::Done:
      return "\u2713";
    case Mark::Broken:
      return "\u2717";
    case Mark::NotYet:
      break;
  }
  return {};
}

std::string FileName(const PictureContent& content, Shape shape) {
  std::string name = "challenges";
  if (!content.code.empty()) {
    name += "-" + content.code;
  }
  return name + (shape == Shape::Square ? "-square.png" : "-wide.png");
}

Layout LayOut(const PictureContent& content, Shape shape) {
  const Measures& measures = shape == Shape::Square ? SquareMeasures : WideMeasures;
  Layout layout;
  layout.width = measures.width;
  layout.height = measures.height;
  layout.background = Ground;
  layout.panel = Panel;

  const std::int32_t left = measures.margin;
  const std::int32_t inner = measures.width - (2 * measures.margin);
  std::int32_t top = measures.margin;
  layout.blocks.push_back(TextBlock(Role::Game, content.game,
                                    Box{left, top, inner, Row(measures.gameFont)},
                                    measures.gameFont, true, Text, Align::Left, 1));
  top += Row(measures.gameFont);
  layout.blocks.push_back(TextBlock(Role::Level, display::LevelLabel(content.level),
                                    Box{left, top, inner, Row(measures.levelFont)},
                                    measures.levelFont, false, Heading, Align::Left, 1));
  top += Row(measures.levelFont) + measures.gap;

  // The foot, from the bottom up: the code and the date on one row, the score above them.
  const std::int32_t footRow = Row(measures.footFont);
  const std::int32_t codeTop = measures.height - measures.margin - footRow;
  const std::int32_t scoreHeight = LineRows * footRow;
  const std::int32_t scoreTop = codeTop - scoreHeight;
  const std::int32_t bodyBottom = scoreTop - measures.gap;

  // The body: the largest line font at which both sides fit.
  const std::int32_t body = bodyBottom - top;
  // Two rows a line while the text stays large; otherwise one row a line when that lets it be
  // larger (a renderer makes a line that needs more room smaller, down to the block's least font).
  std::int32_t lineRows = LineRows;
  const auto needed = [&](std::int32_t font) {
    const std::int32_t haveTo = SideHeight(content.haveTo, font, lineRows);
    const std::int32_t mustNot = SideHeight(content.mustNot, font, lineRows);
    return measures.columns ? std::max(haveTo, mustNot) : haveTo + measures.gap + mustNot;
  };
  const auto largest = [&] {
    std::int32_t font = measures.largestLineFont;
    while (font > SmallestLineFont && needed(font) > body) {
      --font;
    }
    return font;
  };
  std::int32_t font = largest();
  if (font < ComfortableLineFont || needed(font) > body) {
    lineRows = 1;
    const std::int32_t oneRow = largest();
    if (oneRow > font || needed(font) > body) {
      font = oneRow;
    } else {
      lineRows = LineRows;
    }
  }

  if (measures.columns) {
    const std::int32_t column = (inner - measures.gap) / 2;
    const std::int32_t height = needed(font);
    layout.panels = {Box{left, top, column, height},
                     Box{left + column + measures.gap, top, column, height}};
  } else {
    const std::int32_t haveTo = SideHeight(content.haveTo, font, lineRows);
    const std::int32_t mustNot = SideHeight(content.mustNot, font, lineRows);
    layout.panels = {Box{left, top, inner, haveTo},
                     Box{left, top + haveTo + measures.gap, inner, mustNot}};
  }
  LayOutSide(content.haveTo, layout.panels[0], font, lineRows, layout.blocks);
  LayOutSide(content.mustNot, layout.panels[1], font, lineRows, layout.blocks);

  layout.blocks.push_back(TextBlock(Role::Score, content.score,
                                    Box{left, scoreTop, inner, scoreHeight}, measures.footFont,
                                    true, Text, Align::Left, LineRows));
  const std::int32_t half = inner / 2;
  layout.blocks.push_back(TextBlock(Role::Code, content.code, Box{left, codeTop, half, footRow},
                                    measures.footFont, false, Muted, Align::Left, 1));
  layout.blocks.push_back(TextBlock(Role::Date, content.date,
                                    Box{left + half, codeTop, inner - half, footRow},
                                    measures.footFont, false, Muted, Align::Right, 1));
  return layout;
}

}  // namespace challenges::picture
