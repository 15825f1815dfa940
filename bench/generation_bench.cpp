// Speed of the core: one request per game and level, the worst case of a side that runs out of
// acceptable entries, building the catalogue, and one veto check.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "bench_rig.hpp"
#include "catalogue/bank.hpp"
#include "generation/veto.hpp"

namespace challenges {
namespace {

using bench::Rig;

void Request(benchmark::State& state) {
  Rig rig(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
  std::int64_t challenges = 0;
  for (auto _ : state) {
    rig.screen.GenerateActivated();
    const Draw& draw = rig.screen.Controller().Result();
    challenges +=
        static_cast<std::int64_t>(draw.haveTo.challenges.size() + draw.mustNot.challenges.size());
    benchmark::DoNotOptimize(rig.mustnt.text.data());
  }
  state.SetLabel(std::string{Bank::GameNames[static_cast<std::size_t>(state.range(0))]});
  state.counters["challenges"] =
      benchmark::Counter(static_cast<double>(challenges), benchmark::Counter::kAvgIterations);
}
BENCHMARK(Request)
    ->ArgNames({"game", "level"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 7}})
    ->Unit(benchmark::kMicrosecond);

// CrusaderKings2's must-not rows hold few distinct texts (13 in all, four of them easy), so a large
// budget runs out of acceptable entries and the rest is spent by deductions, about a thousand
// attempts a point. 23 points is the most a side gets in a request; 60 is beyond any request and
// shows the cost of a side that deductions alone end.
void ExhaustedSide(benchmark::State& state) {
  Rig rig(static_cast<std::int32_t>(Bank::Game::CrusaderKings2), 7);
  Manager& manager = rig.screen.Controller();
  const auto budget = static_cast<std::int32_t>(state.range(0));
  std::int64_t attempts = 0;
  for (auto _ : state) {
    manager.Vetos.clear();
    benchmark::DoNotOptimize(manager.GenerateMustNots(budget));
    attempts += manager.Result().mustNot.attempts;
  }
  state.counters["attempts"] =
      benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ExhaustedSide)->ArgName("points")->Arg(23)->Arg(60)->Unit(benchmark::kMicrosecond);

// The slowest whole request found: of the first million seeds for CrusaderKings2 at level 7, this
// one draws the most candidates, 11502 against about 60 for a typical seed. Its must-not side has
// spent all four easy texts with one point left, which only a deduction can spend, and the
// deduction takes 11497 draws instead of the thousand it takes on average.
// `challenges_probe scan 3 7 1000000` finds the seed again.
constexpr std::uint64_t HardestSeed = 826275;

void HardestRequest(benchmark::State& state) {
  Rig rig(static_cast<std::int32_t>(Bank::Game::CrusaderKings2), 7);
  std::int64_t attempts = 0;
  for (auto _ : state) {
    rig.Reseed(HardestSeed);
    rig.screen.GenerateActivated();
    attempts += rig.Attempts();
    benchmark::DoNotOptimize(rig.mustnt.text.data());
  }
  state.counters["attempts"] =
      benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(HardestRequest)->Unit(benchmark::kMicrosecond);

void CatalogueConstruction(benchmark::State& state) {
  platform::PortableRandom random(5);
  platform::NullLog log;
  for (auto _ : state) {
    const Bank bank(random, log);
    benchmark::DoNotOptimize(&bank);
  }
}
BENCHMARK(CatalogueConstruction)->Unit(benchmark::kMicrosecond);

void VetoCheck(benchmark::State& state) {
  Rig rig(static_cast<std::int32_t>(Bank::Game::Civilization6), 0);
  Manager& manager = rig.screen.Controller();
  const bool filled = state.range(0) != 0;
  for (auto _ : state) {
    manager.Vetos.clear();
    if (filled) {
      manager.AddVeto("gold");
      manager.AddVeto("city-states");
      manager.AddVeto("Found ");
    }
    benchmark::DoNotOptimize(Veto::Check(Bank::Game::Civilization6, "Win before year 1000 AD"));
  }
  state.SetLabel(filled ? "three keys recorded" : "empty register");
}
BENCHMARK(VetoCheck)->Arg(0)->Arg(1);

}  // namespace
}  // namespace challenges
