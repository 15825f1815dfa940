#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace challenges::picture {

/// The mark of a line in the picture.
enum class Mark : std::uint8_t { NotYet, Done, Broken };

/// One line of a side as the picture shows it.
struct PictureLine {
  std::string text;
  Mark mark = Mark::NotYet;

  friend bool operator==(const PictureLine&, const PictureLine&) = default;
};

/// One side: its heading, and its lines or, for a game that draws nothing, its message.
struct PictureSide {
  std::string heading;
  std::string message;
  std::vector<PictureLine> lines;

  friend bool operator==(const PictureSide&, const PictureSide&) = default;
};

/// What the picture of a set shows, as the front ends read it from the run model.
struct PictureContent {
  /// "Crusader Kings II".
  std::string game;
  /// 0 to 7.
  std::int32_t level = 0;
  PictureSide haveTo;
  PictureSide mustNot;
  /// The score line, as the run model words it.
  std::string score;
  /// The share code.
  std::string code;
  /// The day the set was dealt, "2026-12-23".
  std::string date;

  friend bool operator==(const PictureContent&, const PictureContent&) = default;
};

/// The two sizes of the picture.
enum class Shape : std::uint8_t {
  /// 1080 x 1080, one column: for chats and posts.
  Square,
  /// 1920 x 1080, the two sides beside each other: for a stream or a video.
  Wide,
};

/// A colour of the picture, opaque.
struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Colour&, const Colour&) = default;
};

/// A rectangle in pixels of the picture, from its top left corner.
struct Box {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  [[nodiscard]] std::int32_t Right() const noexcept { return x + width; }
  [[nodiscard]] std::int32_t Bottom() const noexcept { return y + height; }

  friend bool operator==(const Box&, const Box&) = default;
};

/// What a block of text is, so that a renderer or a test can tell them apart.
enum class Role : std::uint8_t { Game, Level, Heading, Message, Line, Score, Code, Date };

/// Where a block's text sits across its box.
enum class Align : std::uint8_t { Left, Center, Right };

/// One block of text of the picture: the renderer draws `text` in `font` pixels (bold or not) and
/// `colour` inside `box`, wrapping it at word boundaries with its own measuring, at most
/// `maxRows` rows a row of `font` * 5 / 4 pixels; a text that needs more is drawn smaller, down to
/// `leastFont`, and then the last row shortened with "…". A line's mark is drawn
/// as `sign` in `signBox` (a tick for done, a cross for broken, readable without its colour), and
/// a broken line's text is struck through.
struct Block {
  Role role = Role::Line;
  std::string text;
  Box box;
  std::int32_t font = 0;
  bool bold = false;
  Colour colour;
  Align align = Align::Left;
  std::int32_t maxRows = 1;
  std::int32_t leastFont = 0;
  /// For a line: its mark, the sign drawn for it and where.
  Mark mark = Mark::NotYet;
  std::string sign;
  Box signBox;
  Colour signColour;
  bool struck = false;
};

/// The whole picture: its size, background, a panel behind each side, and the blocks in the
/// order they are read (game, level, each side's heading and lines, score, code, date).
struct Layout {
  std::int32_t width = 0;
  std::int32_t height = 0;
  Colour background;
  Colour panel;
  /// The panels behind the two sides, have-to first.
  std::vector<Box> panels;
  std::vector<Block> blocks;
};

/// The sign of a mark: "✓" for done, "✗" for broken, nothing for not yet.
[[nodiscard]] std::string SignOf(Mark mark);

/// The file name a picture is offered under: "challenges-7SRF-T8CC-Z0-square.png".
[[nodiscard]] std::string FileName(const PictureContent& content, Shape shape);

/// Lays out `content` in `shape`: every block inside the margins, none overlapping another, the
/// lines' text made smaller for a long set so that every line fits with room for two rows.
[[nodiscard]] Layout LayOut(const PictureContent& content, Shape shape);

}  // namespace challenges::picture
