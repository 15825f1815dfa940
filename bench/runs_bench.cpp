// Speed of the stored runs: writing and reading the text of a full history (every game with a
// run, the most earlier sets the text holds, all level 7), the same of a game of a large pack, and
// one step of a run with its undo.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "bench_rig.hpp"
#include "catalogue/bank.hpp"
#include "packs/pack_writer.hpp"
#include "runs/runs.hpp"
#include "runs/runs_text.hpp"

namespace challenges {
namespace {

/// A clock that stands still.
class StillClock final : public platform::Clock {
 public:
  platform::DateTime Now() override { return {2026, 12, 23, 4, 5, 6}; }
};

/// A model holding a full history: a level-7 run of every game and as many earlier sets as kept.
struct FullRuns {
  FullRuns() {
    for (std::size_t i = 0; i < runs::Runs::HistoryLimit + Bank::GameCount; ++i) {
      rig.game.Select(static_cast<std::int32_t>(i % Bank::GameCount));
      rig.screen.GenerateActivated();
      model.Generate(rig.screen.Controller().Result());
      model.ToggleMark({Side::HaveTo, 0});
      model.TogglePin({Side::MustNot, 0});
    }
  }

  bench::Rig rig{static_cast<std::int32_t>(Bank::Game::TheSims2), 7};
  StillClock clock;
  runs::Runs model{rig.random, Bank::Get(rig.random, rig.log), clock};
};

void WriteFullHistory(benchmark::State& state) {
  const FullRuns full;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = runs::RunsText::Write(full.model.State());
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(WriteFullHistory)->Unit(benchmark::kMicrosecond);

void ParseFullHistory(benchmark::State& state) {
  const FullRuns full;
  const std::string text = full.model.Text();
  for (auto _ : state) {
    runs::ParseOutcome parsed = runs::RunsText::Parse(text);
    if (!std::holds_alternative<runs::RunsState>(parsed)) {
      state.SkipWithError("the text did not read back");
      return;
    }
    benchmark::DoNotOptimize(&parsed);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ParseFullHistory)->Unit(benchmark::kMicrosecond);

/// A model holding a full history of one game of the built-in games written as a pack (some 2,000
/// entries), at level 7, with the pack loaded.
struct FullPackRuns {
  FullPackRuns() {
    model.SetPacks({pack});
    model.SelectGame("builtin/builtin.CrusaderKings2");
    model.SelectLevel(7);
    for (std::size_t i = 0; i <= runs::Runs::HistoryLimit; ++i) {
      model.GeneratePack();
      model.ToggleMark({Side::HaveTo, 0});
    }
  }

  bench::Rig rig{static_cast<std::int32_t>(Bank::Game::TheSims2), 7};
  StillClock clock;
  std::shared_ptr<const packs::Pack> pack =
      std::make_shared<const packs::Pack>(packs::BuiltInPack());
  runs::Runs model{rig.random, Bank::Get(rig.random, rig.log), clock};
};

void LoadFullPackHistory(benchmark::State& state) {
  FullPackRuns full;
  const std::string text = full.model.Text();
  StillClock clock;
  runs::Runs model{full.rig.random, Bank::Get(full.rig.random, full.rig.log), clock};
  model.SetPacks({full.pack});
  for (auto _ : state) {
    if (model.Load(text).has_value()) {
      state.SkipWithError("the text did not read back");
      return;
    }
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(LoadFullPackHistory)->Unit(benchmark::kMicrosecond);

// What a front end does after every change: the model's text, written out.
void MarkUndoAndStore(benchmark::State& state) {
  FullRuns full;
  for (auto _ : state) {
    full.model.ToggleMark({Side::HaveTo, 1});
    full.model.Undo();
    benchmark::DoNotOptimize(full.model.Text().data());
  }
}
BENCHMARK(MarkUndoAndStore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace challenges
