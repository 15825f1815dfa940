// Speed of loading a pack: reading and checking the text of a pack of 8 games, each with 100
// entries in each of its 8 tiers (4 a side), a fill-in in every tenth entry and 12 rules, reading
// it as a pack that passed before, and drawing a level-7 request from a loaded one; then the packs
// within the limits that cost the most (worst_packs.hpp): checked, their catalogue built, and
// searched in the "Leave out…" list.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "display/catalogue_browser.hpp"
#include "generation/draw_engine.hpp"
#include "packs/pack_catalogue.hpp"
#include "packs/pack_checker.hpp"
#include "packs/pass_record.hpp"
#include "packs/passed_pack.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"
#include "support/large_pack.hpp"
#include "worst_packs.hpp"

namespace challenges {
namespace {

using testing::LargePack;

void BM_CheckLargePack(benchmark::State& state) {
  const std::string text = LargePack(8, 100);
  for (auto _ : state) {
    packs::PackCheck check = packs::CheckPack(text);
    benchmark::DoNotOptimize(check);
    if (!check.pack.has_value()) {
      state.SkipWithError("the large pack does not load");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CheckLargePack)->Unit(benchmark::kMillisecond);

// What a start costs for a pack that a record says passed: the digest of its bytes, then reading
// it without the checks.
void BM_ReadPassedLargePack(benchmark::State& state) {
  const std::string text = LargePack(8, 100);
  for (auto _ : state) {
    benchmark::DoNotOptimize(packs::FileDigest(text));
    std::optional<packs::Pack> pack = packs::ReadPassedPack(text);
    benchmark::DoNotOptimize(pack);
    if (!pack.has_value()) {
      state.SkipWithError("the large pack does not read");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadPassedLargePack)->Unit(benchmark::kMillisecond);

void BM_DrawFromLargePack(benchmark::State& state) {
  const packs::PackCheck check = packs::CheckPack(LargePack(8, 100));
  if (!check.pack.has_value()) {
    state.SkipWithError("the large pack does not load");
    return;
  }
  packs::PackCatalogue catalogue{*check.pack};
  packs::PackSource source{catalogue, 0};
  platform::PortableRandom random{1};
  platform::NullLog log;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DrawRequest(source, 7, random, log));
  }
}
BENCHMARK(BM_DrawFromLargePack)->Unit(benchmark::kMicrosecond);

/// Checks `text`, which must load, each iteration.
void CheckEachTime(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    packs::PackCheck check = packs::CheckPack(text);
    benchmark::DoNotOptimize(check);
    if (!check.pack.has_value()) {
      state.SkipWithError("the pack does not load");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

void BM_CheckFillInPack(benchmark::State& state) {
  CheckEachTime(state, bench::FillInPack(1000, 1000, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_CheckFillInPack)->ArgName("rules")->Arg(1)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_CheckManyRulesPack(benchmark::State& state) {
  CheckEachTime(state, bench::ManyRulesPack(2, 256));
}
BENCHMARK(BM_CheckManyRulesPack)->Unit(benchmark::kMillisecond);

void BM_CheckAlikePack(benchmark::State& state) {
  CheckEachTime(state, bench::AlikePack());
}
BENCHMARK(BM_CheckAlikePack)->Unit(benchmark::kMillisecond);

void BM_BuildFillInCatalogue(benchmark::State& state) {
  const packs::PackCheck check = packs::CheckPack(bench::FillInPack(1000, 1000, 1));
  if (!check.pack.has_value()) {
    state.SkipWithError("the pack does not load");
    return;
  }
  platform::PortableRandom random{1};
  platform::NullLog log;
  for (auto _ : state) {
    packs::PackCatalogue catalogue{*check.pack};
    catalogue.Build(random, log);
    benchmark::DoNotOptimize(catalogue.Row(0, Side::HaveTo, 1).data());
  }
}
BENCHMARK(BM_BuildFillInCatalogue)->Unit(benchmark::kMillisecond);

void BM_SearchFillInGame(benchmark::State& state) {
  const packs::PackCheck check = packs::CheckPack(bench::FillInPack(1000, 1000, 1));
  if (!check.pack.has_value()) {
    state.SkipWithError("the pack does not load");
    return;
  }
  const auto browser = display::CatalogueBrowser::OfPack(check.pack->games[0]);
  // Across the join of every entry of one tier, and of the last option: a thousand entries shown.
  for (auto _ : state) {
    benchmark::DoNotOptimize(browser.Groups({}, "of tier 3 option 0999"));
  }
}
BENCHMARK(BM_SearchFillInGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace challenges
