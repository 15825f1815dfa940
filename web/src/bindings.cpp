// The JavaScript face of the page's screen: the class ChallengeScreen with the selections, the
// request, the two texts, the structured result and the catalogue as plain JavaScript values.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>

#include "catalogue/bank.hpp"
#include "generation/draw.hpp"
#include "page_screen.hpp"

namespace {

using challenges::Bank;
using challenges::Side;
using challenges::SideDraw;
using challenges::web::PageScreen;
using emscripten::val;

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
/// texts, easy first; null for a code that is no game.
val CatalogueToJs(PageScreen& screen, std::int32_t game) {
  if (!Bank::IsGame(game)) {
    return val::null();
  }
  const Bank& bank = screen.Catalogue();
  const auto row = static_cast<std::size_t>(game);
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
      .function("Select", &PageScreen::Select)
      .function("Generate", &PageScreen::Generate)
      .function("HaveToText", &HaveToText)
      .function("MustNotText", &MustNotText)
      .function("Result", &ResultToJs)
      .function("Catalogue", &CatalogueToJs);
  emscripten::function("GameNames", &GameNamesToJs);
}
