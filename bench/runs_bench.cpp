// Speed of the stored runs: writing and reading the text of a full history (every game with a
// run, the most earlier sets the text holds, all level 7), the same of a game of a large pack, one
// step of a run with its undo, a pack going and coming back, and the "Leave out…" lists of a game
// with every entry left out.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bench_rig.hpp"
#include "catalogue/bank.hpp"
#include "display/catalogue_browser.hpp"
#include "packs/pack_checker.hpp"
#include "packs/pack_writer.hpp"
#include "runs/runs.hpp"
#include "runs/runs_text.hpp"
#include "support/crowded_pack.hpp"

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
      model.Generate();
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

// A pack that goes and comes back, as removing and adding it again on the shelf does: its run
// and full history set aside as stored, then read again record by record.
void PackGoesAndComesBack(benchmark::State& state) {
  FullPackRuns full;
  const runs::LoadedPacks loaded{{full.pack, packs::PackDigest(*full.pack)}};
  for (auto _ : state) {
    full.model.SetPacksWithDigests({});
    full.model.SetPacksWithDigests(loaded);
  }
  if (full.model.History().size() != runs::Runs::HistoryLimit) {
    state.SkipWithError("the earlier sets did not come back");
  }
}
BENCHMARK(PackGoesAndComesBack)->Unit(benchmark::kMicrosecond);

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

/// A model with a game of a pack holding every entry a pack may give one game, 8,000
/// ("Task 3.517"), each left out, as a player who unticked them all in "Leave out…" has it.
struct CrowdedRuns {
  CrowdedRuns() {
    pack = testing::CrowdedPack();
    model.SetPacks({pack});
    model.SelectGame(Key);
    for (const display::BrowserGroup& group : model.Browser().Groups({}, "")) {
      for (const display::BrowserEntry& entry : group.entries) {
        every.push_back(entry.text);
      }
    }
    allButOne.assign(every.begin(), every.end() - 1);
    if (!model.SetExclusions(Key, every)) {
      every.clear();
    }
  }

  static constexpr std::string_view Key = "crowded/many";
  bench::Rig rig{static_cast<std::int32_t>(Bank::Game::TheSims2), 7};
  StillClock clock;
  std::shared_ptr<const packs::Pack> pack;
  runs::Runs model{rig.random, Bank::Get(rig.random, rig.log), clock};
  std::vector<std::string> every;
  std::vector<std::string> allButOne;
};

// What the "Leave out…" lists draw after every tick: every entry with its box, all left out.
void LeaveOutListsOfACrowdedGame(benchmark::State& state) {
  CrowdedRuns crowded;
  const display::CatalogueBrowser browser = crowded.model.Browser();
  for (auto _ : state) {
    const std::vector<display::BrowserGroup> groups =
        browser.Groups(crowded.model.Exclusions(CrowdedRuns::Key), "");
    benchmark::DoNotOptimize(groups.data());
  }
}
BENCHMARK(LeaveOutListsOfACrowdedGame)->Unit(benchmark::kMicrosecond);

// One tick of the page's lists on that game, back and forth: the texts after the tick, the model
// taking them (which weighs the stored text), and the text a front end stores after a change.
void LeaveOutOneMoreOfACrowdedGame(benchmark::State& state) {
  CrowdedRuns crowded;
  if (crowded.every.empty()) {
    state.SkipWithError("every entry was not taken");
    return;
  }
  const display::CatalogueBrowser browser = crowded.model.Browser();
  for (auto _ : state) {
    for (std::size_t i = 0; i < 2; ++i) {
      const std::vector<std::string> after =
          browser.Toggled(crowded.model.Exclusions(CrowdedRuns::Key), Side::MustNot, InsaneTier,
                          packs::PackLimits{}.mostEntriesPerTier - 1);
      if (!crowded.model.SetExclusions(CrowdedRuns::Key, after)) {
        state.SkipWithError("the tick was refused");
        return;
      }
      benchmark::DoNotOptimize(crowded.model.Text().data());
    }
  }
}
BENCHMARK(LeaveOutOneMoreOfACrowdedGame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace challenges
