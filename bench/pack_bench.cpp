// Speed of loading a pack: reading and checking the text of a pack of 8 games, each with 100
// entries in each of its 8 tiers (4 a side), a fill-in in every tenth entry and 12 rules, and
// drawing a level-7 request from a loaded one; then the packs within the limits that cost the most
// (worst_packs.hpp): checked, their catalogue built, and searched in the "Leave out…" list.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "display/catalogue_browser.hpp"
#include "generation/draw_engine.hpp"
#include "packs/pack_catalogue.hpp"
#include "packs/pack_checker.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"
#include "worst_packs.hpp"

namespace challenges {
namespace {

constexpr std::array<std::string_view, 16> Verbs{
    "Win",   "Build", "Reach", "Collect", "Defeat", "Visit", "Craft", "Tame",
    "Trade", "Find",  "Sail",  "Cook",    "Paint",  "Grow",  "Sell",  "Recruit"};
constexpr std::array<std::string_view, 12> Things{"castles", "ships",   "dragons", "coins",
                                                  "friends", "towers",  "islands", "swords",
                                                  "horses",  "potions", "maps",    "gardens"};

/// A pack of `games` games with `perTier` entries in every tier, as a user would write it.
std::string LargePack(int games, int perTier) {
  std::string text = R"({"format": 1, "id": "large", "title": "Large", "version": "1", "games": [)";
  for (int g = 0; g < games; ++g) {
    text += g == 0 ? "\n" : ",\n";
    text += R"({"id": "game)" + std::to_string(g) + R"(", "title": "Game )" + std::to_string(g) +
            R"(", "optionSets": {"region": ["north", "south", "east", "west"]},)";
    for (const std::string_view side : {"haveTo", "mustNot"}) {
      text += "\n\"" + std::string{side} + "\": [";
      for (int t = 0; t < 4; ++t) {
        text += t == 0 ? "[" : ", [";
        for (int e = 0; e < perTier; ++e) {
          const int n = ((g * 8 + t) * perTier + e);
          text += e == 0 ? "\"" : ", \"";
          text += std::string{Verbs[static_cast<std::size_t>(e % 16)]} + " " +
                  std::to_string(n % 97 + t * 100) + " " +
                  std::string{Things[static_cast<std::size_t>((e / 16 + t) % 12)]};
          text += e % 10 == 0 ? " in the {region}\"" : " in stage " + std::to_string(n) + "\"";
        }
        text += "]";
      }
      text += "],";
    }
    text += "\n\"rules\": [";
    for (std::size_t r = 0; r < Things.size(); ++r) {
      text += r == 0 ? "" : ", ";
      text += R"({"trigger": ")" + std::string{Things[r]} + R"(", "refuseWhenAll": [")" +
              std::string{Things[r]} + R"("], "record": [")" + std::string{Things[r]} + "\"]}";
    }
    text += "]}";
  }
  text += "\n]}\n";
  return text;
}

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
