// The JavaScript face of the page's screen: the class ChallengeScreen with the selections, the
// request, the two texts, the structured result and the catalogue as plain JavaScript values, and
// the titles, level labels and summary line the page shows, all from the core.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/bank.hpp"
#include "display/labels.hpp"
#include "generation/draw.hpp"
#include "generation/levels.hpp"
#include "page_screen.hpp"

namespace {

using challenges::Bank;
using challenges::Side;
using challenges::SideDraw;
using challenges::web::PageScreen;
namespace display = challenges::display;
using emscripten::val;

/// Throws a JavaScript error of the type `type` ("TypeError", "RangeError") with `message`.
[[noreturn]] void ThrowJs(const char* type, const std::string& message) {
  val::global(type).new_(message).throw_();
}

/// A JavaScript argument that must be a whole number from 0 to `count` - 1. Embind would turn NaN
/// into 0 and 2**32 + 3 into 3; this refuses anything but an integer in range with an exception.
std::int32_t IndexArgument(const val& value, std::string_view name, std::int32_t count) {
  if (!val::global("Number").call<bool>("isInteger", value)) {
    ThrowJs("TypeError", std::string{name} + " must be an integer");
  }
  const auto number = value.as<double>();
  if (number < 0 || number >= count) {
    ThrowJs("RangeError", std::string{name} + " must be from 0 to " + std::to_string(count - 1));
  }
  return static_cast<std::int32_t>(number);
}

/// Records the two selections; throws for a game code or a level that is not an integer in range.
void Select(PageScreen& screen, const val& game, const val& level) {
  screen.Select(static_cast<Bank::Game>(IndexArgument(game, "game", Bank::GameCount)),
                IndexArgument(level, "level", challenges::Manager::LevelCount));
}

val SideToJs(const SideDraw& side) {
  val challenges = val::array();
  for (const auto& challenge : side.challenges) {
    val entry = val::object();
    entry.set("text", std::string{challenge.text});
    entry.set("tier", challenge.tier);
    challenges.call<void>("push", entry);
  }
  val out = val::object();
  out.set("budget", side.budget);
  out.set("left", side.left);
  out.set("attempts", static_cast<double>(side.attempts));
  out.set("challenges", challenges);
  return out;
}

/// { game, difficulty, total, spore, haveTo, mustNot }, each side { budget, left, attempts,
/// challenges: [{ text, tier }] }.
val ResultToJs(const PageScreen& screen) {
  const challenges::Draw& draw = screen.Result();
  val out = val::object();
  out.set("game", static_cast<std::int32_t>(draw.game));
  out.set("difficulty", draw.difficulty);
  out.set("total", draw.total);
  out.set("spore", draw.spore);
  out.set("haveTo", SideToJs(draw.haveTo));
  out.set("mustNot", SideToJs(draw.mustNot));
  return out;
}

val TiersToJs(const Bank& bank, Side side, std::size_t row) {
  val tiers = val::array();
  for (std::int32_t tier = challenges::EasyTier; tier <= challenges::InsaneTier; ++tier) {
    val texts = val::array();
    for (const std::string& text : bank.Of(side, tier)[row]) {
      texts.call<void>("push", text);
    }
    tiers.call<void>("push", texts);
  }
  return tiers;
}

/// One game's rows of the run's catalogue: { haveTo, mustNot }, each an array of the four tiers'
/// texts, easy first; throws for a code that is no game.
val CatalogueToJs(PageScreen& screen, const val& game) {
  const auto row = static_cast<std::size_t>(IndexArgument(game, "game", Bank::GameCount));
  const Bank& bank = screen.Catalogue();
  val out = val::object();
  out.set("haveTo", TiersToJs(bank, Side::HaveTo, row));
  out.set("mustNot", TiersToJs(bank, Side::MustNot, row));
  return out;
}

// Embind takes no noexcept member functions, so the two texts go through these.
std::string HaveToText(const PageScreen& screen) {
  return screen.HaveToText();
}

std::string MustNotText(const PageScreen& screen) {
  return screen.MustNotText();
}

/// The line under the results: the points of the last set and of each side, with its number of
/// challenges; empty for Spore, which deals nothing.
std::string SummaryLine(const PageScreen& screen) {
  const challenges::Draw& draw = screen.Result();
  return draw.spore ? std::string{} : display::SummaryLine(display::Summarise(draw));
}

/// The game list's entries in code order.
val TitlesToJs() {
  val titles = val::array();
  for (const auto title : Bank::Titles) {
    titles.call<void>("push", std::string{title});
  }
  return titles;
}

/// The difficulty list's entries in level order, each with its point range.
val LevelLabelsToJs() {
  val labels = val::array();
  for (std::int32_t level = 0; level < challenges::Manager::LevelCount; ++level) {
    labels.call<void>("push", display::LevelLabel(level));
  }
  return labels;
}

val GameNamesToJs() {
  val names = val::array();
  for (const auto name : Bank::GameNames) {
    names.call<void>("push", std::string{name});
  }
  return names;
}

}  // namespace

EMSCRIPTEN_BINDINGS(challenges) {
  emscripten::class_<PageScreen>("ChallengeScreen")
      .constructor<std::uint32_t, std::uint32_t>()
      .function("Activate", &PageScreen::Activate)
      .function("Select", &Select)
      .function("Generate", &PageScreen::Generate)
      .function("HaveToText", &HaveToText)
      .function("MustNotText", &MustNotText)
      .function("Result", &ResultToJs)
      .function("Catalogue", &CatalogueToJs)
      .function("SummaryLine", &SummaryLine);
  emscripten::function("GameNames", &GameNamesToJs);
  emscripten::function("Titles", &TitlesToJs);
  emscripten::function("LevelLabels", &LevelLabelsToJs);
}
