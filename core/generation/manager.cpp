#include "generation/manager.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <utility>

#include "generation/builtin_source.hpp"
#include "generation/draw_engine.hpp"

namespace challenges {

Manager* Manager::Instance = nullptr;

namespace {

/// Makes a controller the active one while it draws, and the one active before it again after.
///
/// The rules reach the register through Manager::Instance, which the start-up sets to the screen
/// activated last. With two live screens, that need not be the screen whose request runs: its keys
/// would land in the other screen's register, and its own rules would judge against that one. A
/// request therefore holds its own controller active from its first draw to its last; between
/// requests Instance is, as before, the controller whose start-up ran last.
class ActiveWhileDrawing {
 public:
  explicit ActiveWhileDrawing(Manager& drawing) noexcept
      : previous(std::exchange(Manager::Instance, &drawing)) {}
  ~ActiveWhileDrawing() { Manager::Instance = previous; }

  ActiveWhileDrawing(const ActiveWhileDrawing&) = delete;
  ActiveWhileDrawing& operator=(const ActiveWhileDrawing&) = delete;
  ActiveWhileDrawing(ActiveWhileDrawing&&) = delete;
  ActiveWhileDrawing& operator=(ActiveWhileDrawing&&) = delete;

 private:
  Manager* previous;
};

}  // namespace

Manager::~Manager() {
  if (Instance == this) {
    Instance = nullptr;  // a destroyed controller must not stay reachable by the veto rules
  }
}

void Manager::Start() {
  Vetos.clear();
  Instance = this;
}

void Manager::Generate() {
  assert(_game != nullptr && _difficulty != nullptr && _haveTo != nullptr && _mustnt != nullptr);
  const ActiveWhileDrawing active(*this);
  // A new empty register and result, keeping the storage of the last request's: a request then
  // allocates nothing once earlier ones have grown the buffers.
  Vetos.clear();
  havetos = 0;
  mustNots = 0;
  game = static_cast<Bank::Game>(_game->SelectedIndex());
  const std::int32_t level = _difficulty->SelectedIndex();
  result.game = game;
  result.difficulty = level;
  result.total = 0;
  result.spore = false;
  ClearSide(result.haveTo);
  ClearSide(result.mustNot);

  if (game == Bank::Game::Spore) {
    result.spore = true;
    _haveTo->SetText(SporeHaveTo);
    _mustnt->SetText(SporeMustNot);
    return;
  }

  const RequestPoints points = DrawPoints(level, Random());
  result.total = points.total;
  havetos = points.haveTo;
  mustNots = points.mustNot;

  _haveTo->SetText(HaveTo(havetos));
  _mustnt->SetText(Mustnt(mustNots));
}

const std::string& Manager::HaveTo(std::int32_t points) {
  haveToText.assign(HaveToHeading);
  DrawSide(Side::HaveTo, points, result.haveTo, haveToText);
  return haveToText;
}

const std::string& Manager::Mustnt(std::int32_t points) {
  mustNotText.assign(MustNotHeading);
  DrawSide(Side::MustNot, points, result.mustNot, mustNotText);
  return mustNotText;
}

std::string Manager::GenerateHaveTos(std::int32_t p) {
  const ActiveWhileDrawing active(*this);
  std::string text;
  DrawSide(Side::HaveTo, p, result.haveTo, text);
  return text;
}

std::string Manager::GenerateMustNots(std::int32_t p) {
  const ActiveWhileDrawing active(*this);
  std::string text;
  DrawSide(Side::MustNot, p, result.mustNot, text);
  return text;
}

void Manager::ClearSide(SideDraw& draw) noexcept {
  draw.budget = 0;
  draw.left = 0;
  draw.attempts = 0;
  draw.challenges.clear();
}

void Manager::DrawSide(Side side, std::int32_t p, SideDraw& draw, std::string& text) {
  if (!Bank::IsGame(static_cast<std::int32_t>(game))) {
    ClearSide(draw);
    draw.budget = p;
    return;  // no catalogue row to draw from
  }
  // The rules judge against the register of the active controller, which this one is while it
  // draws: its own.
  BuiltInSource source{game};
  challenges::DrawSide(source, side, p, Random(), Log(), Vetos, draw, text, options);
}

bool Manager::CheckVeto(std::string_view check) const {
  return std::find(Vetos.begin(), Vetos.end(), check) == Vetos.end();
}

void Manager::AddVeto(std::string_view add) {
  Vetos.emplace_back(add);
}

}  // namespace challenges
