// The JavaScript face of the stream overlay: StreamState(screen) is the core's state of the page's
// run, which the page posts to an overlay in another tab, StreamStateOfCode(code) the state of the
// set a share code opens, for an overlay opened with "#s=CODE", and the switch and the reveal
// controls of "Hide lines on stream until revealed".
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/bank.hpp"
#include "page_screen.hpp"
#include "platform/clock.hpp"
#include "platform/portable_random.hpp"
#include "runs/runs.hpp"
#include "runs/runs_state.hpp"
#include "stream/stream_notices.hpp"
#include "stream/stream_state.hpp"

namespace {

using challenges::web::PageScreen;
using emscripten::val;
namespace runs = challenges::runs;

std::string StreamState(const PageScreen& screen) {
  return challenges::stream::StateJson(screen.Runs());
}

/// A clock for a model that is only read: a set opened from a code is dealt "now", which the
/// overlay does not show.
class StillClock final : public challenges::platform::Clock {
 public:
  challenges::platform::DateTime Now() override { return {}; }
};

/// {opened: true, state} for a code that opens a set of a built-in game, or {opened: false,
/// reason} with the core's one-line reason.
val StreamStateOfCode(const std::string& code) {
  challenges::platform::PortableRandom random{0};
  StillClock clock;
  // Showing a set reads its own picks: the running catalogue is never asked for here.
  runs::Runs model(random, runs::RunningBank{[]() -> const challenges::Bank& {
                     throw std::logic_error("a set opened from a code needs no catalogue");
                   }},
                   clock);
  const runs::OpenResult result = model.OpenCode(code);
  val out = val::object();
  out.set("opened", result.opened);
  out.set("reason", result.reason);
  out.set("state", result.opened ? challenges::stream::StateJson(model) : std::string{});
  return out;
}

/// Line `index` of side `side` (0 have to, 1 must not), or nothing for numbers that name no line.
std::optional<runs::LineRef> LineArgument(const PageScreen& screen, const val& side,
                                          const val& index) {
  const val isInteger = val::global("Number")["isInteger"];
  if (!isInteger(side).as<bool>() || !isInteger(index).as<bool>()) {
    return std::nullopt;
  }
  const auto sideNumber = side.as<double>();
  const auto indexNumber = index.as<double>();
  if (sideNumber != 0 && sideNumber != 1) {
    return std::nullopt;
  }
  const challenges::Side chosen =
      sideNumber == 0 ? challenges::Side::HaveTo : challenges::Side::MustNot;
  if (indexNumber < 0 || indexNumber >= static_cast<double>(screen.Runs().Lines(chosen).size())) {
    return std::nullopt;
  }
  return runs::LineRef{chosen, static_cast<std::int32_t>(indexNumber)};
}

bool HideOnStream(const PageScreen& screen) {
  return screen.Runs().HideOnStream();
}

void SetHideOnStream(PageScreen& screen, bool hide) {
  screen.Runs().SetHideOnStream(hide);
}

/// The lines of the current set hidden on stream, each {side, index, text}: the page shows the
/// streamer their text beside a Reveal control.
val HiddenLines(const PageScreen& screen) {
  val out = val::array();
  for (const challenges::Side side : {challenges::Side::HaveTo, challenges::Side::MustNot}) {
    const std::vector<runs::LineView> lines = screen.Runs().Lines(side);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const runs::LineRef line{side, static_cast<std::int32_t>(i)};
      if (screen.Runs().Hidden(line)) {
        val item = val::object();
        item.set("side", side == challenges::Side::HaveTo ? 0 : 1);
        item.set("index", line.index);
        item.set("text", lines[i].text);
        out.call<void>("push", item);
      }
    }
  }
  return out;
}

/// Reveals line `index` of `side` on stream; false for no such hidden line.
bool RevealLine(PageScreen& screen, const val& side, const val& index) {
  const std::optional<runs::LineRef> line = LineArgument(screen, side, index);
  return line.has_value() && screen.Runs().Reveal(*line);
}

bool RevealAll(PageScreen& screen) {
  return screen.Runs().RevealAll();
}

/// What the page tells after a reveal of the line `text`, after Reveal all, and after the switch.
std::string RevealedNotice(const std::string& text) {
  return challenges::stream::RevealedNotice(text);
}

std::string AllRevealedNotice() {
  return std::string(challenges::stream::AllRevealedNotice);
}

std::string HidingNotice(bool hide) {
  return std::string(challenges::stream::HidingNotice(hide));
}

}  // namespace

EMSCRIPTEN_BINDINGS(challenges_stream) {
  emscripten::function("StreamState", &StreamState);
  emscripten::function("StreamStateOfCode", &StreamStateOfCode);
  emscripten::function("HideOnStream", &HideOnStream);
  emscripten::function("SetHideOnStream", &SetHideOnStream);
  emscripten::function("HiddenLines", &HiddenLines);
  emscripten::function("RevealLine", &RevealLine);
  emscripten::function("RevealAll", &RevealAll);
  emscripten::function("RevealedNotice", &RevealedNotice);
  emscripten::function("AllRevealedNotice", &AllRevealedNotice);
  emscripten::function("HidingNotice", &HidingNotice);
}
