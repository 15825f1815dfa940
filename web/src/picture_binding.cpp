// The JavaScript face of the picture of a set: PictureOf(screen, "square" or "wide") gives the
// core's layout of the current set as plain values, which the page draws on a canvas with its own
// text measuring.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cstdint>
#include <string>

#include "page_screen.hpp"
#include "picture/picture_content.hpp"
#include "picture/picture_layout.hpp"

namespace {

using challenges::web::PageScreen;
using emscripten::val;
namespace picture = challenges::picture;

/// "#rrggbb".
std::string Css(picture::Colour colour) {
  constexpr std::array<char, 17> Digits{"0123456789abcdef"};
  std::string text = "#";
  for (const std::uint8_t part : {colour.red, colour.green, colour.blue}) {
    text += Digits.at(part / 16);
    text += Digits.at(part % 16);
  }
  return text;
}

val BoxToJs(const picture::Box& box) {
  val out = val::object();
  out.set("x", box.x);
  out.set("y", box.y);
  out.set("width", box.width);
  out.set("height", box.height);
  return out;
}

const char* AlignName(picture::Align align) {
  switch (align) {
    case picture::Align::Center:
      return "center";
    case picture::Align::Right:
      return "right";
    case picture::Align::Left:
      break;
  }
  return "left";
}

const char* RoleName(picture::Role role) {
  constexpr std::array<const char*, 8> Names{"game", "level", "heading", "message",
                                             "line", "score", "code",    "date"};
  return Names.at(static_cast<std::size_t>(role));
}

/// The layout of the current set in `shape` ("square" or "wide"), with the name its file takes;
/// null without a set.
val PictureOf(const PageScreen& screen, const std::string& shape) {
  if (screen.Runs().Current() == nullptr) {
    return val::null();
  }
  const picture::Shape chosen = shape == "wide" ? picture::Shape::Wide : picture::Shape::Square;
  const picture::PictureContent content = picture::ContentOf(screen.Runs());
  const picture::Layout layout = picture::LayOut(content, chosen);
  val out = val::object();
  out.set("width", layout.width);
  out.set("height", layout.height);
  out.set("background", Css(layout.background));
  out.set("panel", Css(layout.panel));
  out.set("fileName", picture::FileName(content, chosen));
  val panels = val::array();
  for (const picture::Box& panel : layout.panels) {
    panels.call<void>("push", BoxToJs(panel));
  }
  out.set("panels", panels);
  val blocks = val::array();
  for (const picture::Block& block : layout.blocks) {
    val shown = val::object();
    shown.set("role", RoleName(block.role));
    shown.set("text", block.text);
    shown.set("box", BoxToJs(block.box));
    shown.set("font", block.font);
    shown.set("bold", block.bold);
    shown.set("colour", Css(block.colour));
    shown.set("align", AlignName(block.align));
    shown.set("maxRows", block.maxRows);
    shown.set("leastFont", block.leastFont);
    shown.set("sign", block.sign);
    shown.set("signBox", BoxToJs(block.signBox));
    shown.set("signColour", Css(block.signColour));
    shown.set("struck", block.struck);
    blocks.call<void>("push", shown);
  }
  out.set("blocks", blocks);
  return out;
}

}  // namespace

EMSCRIPTEN_BINDINGS(challenges_picture) {
  emscripten::function("PictureOf", &PictureOf);
}
