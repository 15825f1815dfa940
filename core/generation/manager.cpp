#include "generation/manager.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <utility>

#include "catalogue/catalogue_data.hpp"
#include "generation/levels.hpp"
#include "generation/veto.hpp"

namespace challenges {

Manager* Manager::Instance = nullptr;

namespace {

/// The refusals of a side are remembered in one bit an entry, 64 entries a tier.
constexpr std::size_t LongestRow = [] {
  std::size_t longest = 0;
  for (const auto group : catalogue::tables::Groups) {
    for (const auto entries : group) {
      longest = std::max(longest, entries.size());
    }
  }
  return longest;
}();
static_assert(LongestRow <= 64, "a row has more entries than the refusal memory holds");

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

  const std::int32_t total = DrawTotal(level);
  result.total = total;
  havetos = 1;
  mustNots = 1;
  for (std::int32_t i = 2; i < total; ++i) {
    if (Random().Uniform(0, 2) == 0) {
      ++havetos;
    } else {
      ++mustNots;
    }
  }

  _haveTo->SetText(HaveTo(havetos));
  _mustnt->SetText(Mustnt(mustNots));
}

std::int32_t Manager::DrawTotal(std::int32_t level) {
  if (!IsLevel(level)) {
    return 0;
  }
  const LevelRange& range = Levels[static_cast<std::size_t>(level)];
  return Random().Uniform(range.lowest, range.highest + 1);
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
  ClearSide(draw);
  draw.budget = p;
  // The duplicate test looks at this side's challenges only, not at what stands before them.
  const std::size_t start = text.size();
  const auto code = static_cast<std::int32_t>(game);
  if (!Bank::IsGame(code)) {
    return;  // no catalogue row to draw from
  }
  const auto row = static_cast<std::size_t>(code);

  // A candidate once refused stays refused for the rest of the side, as the text and the veto
  // register only grow and a rule refuses on keys being recorded. Remembering refusals by tier and
  // index spares the search on every repeat, which is nearly all the work of a side whose
  // acceptable entries have run out; the draws stay exactly the same.
  std::array<std::uint64_t, TierCount> refused{};

  while (p >= 1 && draw.attempts < MostAttempts) {
    std::int32_t tier = Random().Uniform(EasyTier, InsaneTier + 1);
    for (std::int32_t tierDraws = 1; tier > p && tierDraws < MostTierDraws; ++tierDraws) {
      tier = Random().Uniform(EasyTier, InsaneTier + 1);
    }
    if (tier > p) {
      break;  // the source draws no tier that fits
    }
    if (Random().Uniform(0, DeductionOdds) == DeductionValue) {
      --p;
    }
    ++draw.attempts;

    const Bank& bank = Bank::Get(Random(), Log());
    const Bank::Row& entries = bank.Of(side, tier)[row];
    assert(!entries.empty());
    const auto index =
        static_cast<std::size_t>(Random().Uniform(0, static_cast<std::int32_t>(entries.size())));
    const std::string& candidate = entries[index];

    std::uint64_t& refusedOfTier = refused[static_cast<std::size_t>(tier - EasyTier)];
    const std::uint64_t bit = std::uint64_t{1} << index;
    if ((refusedOfTier & bit) != 0U) {
      continue;
    }
    if (text.find(candidate, start) != std::string::npos || !Veto::Check(game, candidate)) {
      refusedOfTier |= bit;
      continue;
    }
    text += '\n';
    text += candidate;
    draw.challenges.push_back(
        {candidate, tier, static_cast<std::int32_t>(index), bank.PickOf(side, tier, game, index)});
    p -= tier;
  }
  draw.left = p;
}

bool Manager::CheckVeto(std::string_view check) const {
  return std::find(Vetos.begin(), Vetos.end(), check) == Vetos.end();
}

void Manager::AddVeto(std::string_view add) {
  Vetos.emplace_back(add);
}

}  // namespace challenges
