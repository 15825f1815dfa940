// Speed of sets: writing and reading a share code, checking validity, rerolling one line, keeping
// half the lines and dealing the rest, and the daily set, each on level-7 sets of every game; and
// the share code and reroll of sets of the same games loaded as a pack.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench_rig.hpp"
#include "packs/pack.hpp"
#include "packs/pack_catalogue.hpp"
#include "packs/pack_writer.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"
#include "sets/game_catalogue.hpp"
#include "sets/sets.hpp"

namespace challenges {
namespace {

using bench::Rig;

/// Level-7 sets that requests dealt for one game, with every other line marked, to cycle through.
struct Sets {
  explicit Sets(std::int32_t gameCode) : rig(gameCode, 7) {
    for (std::uint64_t seed = 0; seed < Count; ++seed) {
      rig.Reseed(seed);
      rig.screen.GenerateActivated();
      sets::ChallengeSet set = sets::FromDraw(rig.screen.Controller().Result());
      for (std::size_t i = 0; i < set.haveTo.size(); i += 2) {
        set.haveTo[i].marked = true;
      }
      all.push_back(std::move(set));
      codes.push_back(sets::EncodeShareCode(all.back()));
    }
  }
  static constexpr std::size_t Count = 64;
  Rig rig;
  std::vector<sets::ChallengeSet> all;
  std::vector<std::string> codes;
};

void Label(benchmark::State& state) {
  state.SetLabel(std::string{Bank::GameNames[static_cast<std::size_t>(state.range(0))]});
}

void EncodeShareCode(benchmark::State& state) {
  const Sets sets(static_cast<std::int32_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sets::EncodeShareCode(sets.all[i++ % Sets::Count]));
  }
  Label(state);
}
BENCHMARK(EncodeShareCode)->ArgName("game")->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

void DecodeShareCode(benchmark::State& state) {
  const Sets sets(static_cast<std::int32_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sets::DecodeShareCode(sets.codes[i++ % Sets::Count]));
  }
  Label(state);
}
BENCHMARK(DecodeShareCode)->ArgName("game")->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

void FindClash(benchmark::State& state) {
  const Sets sets(static_cast<std::int32_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sets::FindClash(sets.all[i++ % Sets::Count]));
  }
  Label(state);
}
BENCHMARK(FindClash)->ArgName("game")->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// One line of the set rerolled each iteration, in turn over both sides; the set changes as it
// goes, as a player's would.
void Reroll(benchmark::State& state) {
  Sets sets(static_cast<std::int32_t>(state.range(0)));
  platform::PortableRandom unused(0);
  platform::NullLog log;
  const Bank& running = Bank::Get(unused, log);
  platform::PortableRandom random(1);
  std::size_t i = 0;
  for (auto _ : state) {
    sets::ChallengeSet& set = sets.all[i % Sets::Count];
    const std::size_t lines = set.haveTo.size() + set.mustNot.size();
    const std::size_t line = i / Sets::Count % lines;
    const Side side = line < set.haveTo.size() ? Side::HaveTo : Side::MustNot;
    benchmark::DoNotOptimize(sets::Reroll(
        set, side, side == Side::HaveTo ? line : line - set.haveTo.size(), random, running));
    ++i;
  }
  Label(state);
}
// Spore has no lines to reroll or deal.
BENCHMARK(Reroll)->ArgName("game")->Arg(0)->DenseRange(2, 7)->Unit(benchmark::kMicrosecond);

// Every other line kept on both sides, the rest dealt again.
void DealRest(benchmark::State& state) {
  const Sets sets(static_cast<std::int32_t>(state.range(0)));
  const Bank& running =
      Bank::Get(const_cast<Rig&>(sets.rig).random, const_cast<Rig&>(sets.rig).log);
  std::vector<std::vector<std::pair<Side, std::size_t>>> kept(Sets::Count);
  for (std::size_t s = 0; s < Sets::Count; ++s) {
    for (const Side side : {Side::HaveTo, Side::MustNot}) {
      for (std::size_t line = 0; line < sets.all[s].Of(side).size(); line += 2) {
        kept[s].emplace_back(side, line);
      }
    }
  }
  platform::PortableRandom random(1);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t s = i++ % Sets::Count;
    benchmark::DoNotOptimize(sets::DealRest(sets.all[s], kept[s], random, running));
  }
  Label(state);
}
BENCHMARK(DealRest)->ArgName("game")->Arg(0)->DenseRange(2, 7)->Unit(benchmark::kMicrosecond);

void Daily(benchmark::State& state) {
  const auto game = static_cast<Bank::Game>(state.range(0));
  std::int32_t day = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sets::Daily(game, 7, {2026, 1 + day / 28, 1 + day % 28}));
    day = (day + 1) % (12 * 28);
  }
  Label(state);
}
BENCHMARK(Daily)->ArgName("game")->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

/// The built-in games written as a pack, loaded, with a running catalogue built from seed 1.
struct BuiltInAsPack {
  BuiltInAsPack() : pack(packs::BuiltInPack()), running(pack) {
    platform::PortableRandom random(1);
    platform::NullLog log;
    running.Build(random, log);
  }
  packs::Pack pack;
  packs::PackCatalogue running;
};

const BuiltInAsPack& AsPack() {
  static const BuiltInAsPack loaded;
  return loaded;
}

/// Level-7 daily sets of one game of the built-in pack, every other have-to line marked, with
/// their codes, to cycle through.
struct PackSets {
  explicit PackSets(std::size_t game)
      : catalogue(sets::GameCatalogue::OfPack(AsPack().pack, game, &AsPack().running)) {
    for (std::size_t s = 0; s < Count; ++s) {
      const auto day = static_cast<std::int32_t>(s);
      sets::ChallengeSet set = sets::Daily(catalogue, 7, {2026, 1 + day / 28, 1 + day % 28});
      for (std::size_t i = 0; i < set.haveTo.size(); i += 2) {
        set.haveTo[i].marked = true;
      }
      all.push_back(std::move(set));
      codes.push_back(sets::EncodeShareCode(all.back(), catalogue));
    }
    const packs::Pack* loaded = &AsPack().pack;
    lookup = [loaded](std::string_view id) { return id == loaded->id ? loaded : nullptr; };
    const sets::KnownPack known{loaded, packs::PackDigest(*loaded)};
    knownLookup = [known](std::string_view id) {
      return id == known.pack->id ? known : sets::KnownPack{};
    };
  }
  static constexpr std::size_t Count = 64;
  sets::GameCatalogue catalogue;
  std::vector<sets::ChallengeSet> all;
  std::vector<std::string> codes;
  sets::PackLookup lookup;
  sets::KnownPackLookup knownLookup;
};

void EncodePackShareCode(benchmark::State& state) {
  const PackSets sets(static_cast<std::size_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        sets::EncodeShareCode(sets.all[i++ % PackSets::Count], sets.catalogue));
  }
  Label(state);
}
BENCHMARK(EncodePackShareCode)->ArgName("game")->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// Reading a code with the pack's digest known, as a front end that keeps its packs does.
void DecodePackShareCode(benchmark::State& state) {
  const PackSets sets(static_cast<std::size_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        sets::DecodeShareCode(sets.codes[i++ % PackSets::Count], sets.knownLookup));
  }
  Label(state);
}
BENCHMARK(DecodePackShareCode)->ArgName("game")->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// The same with a lookup that gives the pack alone, whose digest is then worked out for each code.
void DecodePackShareCodeWithDigest(benchmark::State& state) {
  const PackSets sets(static_cast<std::size_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sets::DecodeShareCode(sets.codes[i++ % PackSets::Count], sets.lookup));
  }
  Label(state);
}
BENCHMARK(DecodePackShareCodeWithDigest)->ArgName("game")->Arg(0)->Unit(benchmark::kMicrosecond);

// As Reroll above, on the sets of a pack game.
void RerollPack(benchmark::State& state) {
  PackSets sets(static_cast<std::size_t>(state.range(0)));
  platform::PortableRandom random(1);
  std::size_t i = 0;
  for (auto _ : state) {
    sets::ChallengeSet& set = sets.all[i % PackSets::Count];
    const std::size_t lines = set.haveTo.size() + set.mustNot.size();
    const std::size_t line = i / PackSets::Count % lines;
    const Side side = line < set.haveTo.size() ? Side::HaveTo : Side::MustNot;
    benchmark::DoNotOptimize(sets::Reroll(
        set, side, side == Side::HaveTo ? line : line - set.haveTo.size(), random, sets.catalogue));
    ++i;
  }
  Label(state);
}
BENCHMARK(RerollPack)->ArgName("game")->Arg(0)->DenseRange(2, 7)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace challenges
