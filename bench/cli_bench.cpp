// Speed of the command line's output: a run of many requests written as text or as JSON Lines,
// the whole of each request as the program does it (drawing, the set and its share code for JSON,
// the line), and the formatting of a request alone. The ratio of a JSON figure to the text figure
// beside it is what docs/performance.md gives.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_rig.hpp"
#include "formatter.hpp"
#include "output.hpp"
#include "repeated_json.hpp"
#include "request.hpp"
#include "runner.hpp"
#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"
#include "sets/share_code.hpp"

namespace challenges {
namespace {

/// The requests of one run; enough that the run's own set-up does not count.
constexpr std::uint32_t RunRequests = 1000;
/// The requests the formatter cycles through.
constexpr std::size_t DrawnRequests = 64;

struct Closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

/// One run of `challenges -g GAME -d LEVEL -s 1 -n 1000 [--json]` an iteration, written to
/// /dev/null; "request" is the time of one request.
void Requests(benchmark::State& state) {
  const std::unique_ptr<std::FILE, Closer> sink{std::fopen("/dev/null", "w")};
  if (!sink) {
    state.SkipWithError("no /dev/null");
    return;
  }
  const cli::Request request{.mode = cli::Mode::Generate,
                             .game = static_cast<Bank::Game>(state.range(0)),
                             .difficulty = static_cast<std::int32_t>(state.range(1)),
                             .seed = 1,
                             .repeat = RunRequests,
                             .json = state.range(2) != 0};
  for (auto _ : state) {
    cli::Output output{sink.get()};
    cli::Runner runner{output, sink.get()};
    benchmark::DoNotOptimize(runner.Run(request));
  }
  state.counters["request"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * RunRequests,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(Requests)
    ->ArgNames({"game", "level", "json"})
    ->ArgsProduct({{0, 2, 3, 4, 5, 6, 7}, {0, 7}, {0, 1}})  // every game that draws
    ->Unit(benchmark::kMillisecond);

/// A request drawn beforehand, with what each output needs.
struct Drawn {
  Draw draw;
  std::string haveTo;
  std::string mustNot;
  std::string share;
};

std::vector<Drawn> DrawMany(std::int32_t game, std::int32_t level) {
  bench::Rig rig(game, level);
  std::vector<Drawn> drawn;
  for (std::size_t at = 0; at < DrawnRequests; ++at) {
    const Draw& draw = rig.Request(game, level);
    drawn.push_back(
        {draw, rig.haveTo.text, rig.mustnt.text, sets::EncodeShareCode(sets::FromDraw(draw))});
  }
  return drawn;
}

/// The line of a request drawn beforehand, as text or as JSON, cycling through 64 requests.
void Format(benchmark::State& state) {
  const std::vector<Drawn> drawn = DrawMany(static_cast<std::int32_t>(state.range(0)),
                                            static_cast<std::int32_t>(state.range(1)));
  const bool json = state.range(2) != 0;
  cli::RepeatedJson made;
  std::size_t at = 0;
  for (auto _ : state) {
    const Drawn& one = drawn[at];
    at = (at + 1) % drawn.size();
    if (json) {
      benchmark::DoNotOptimize(cli::Formatter::Json(sets::GameCatalogue{one.draw.game}, nullptr,
                                                    one.draw.difficulty, &one.draw, 1, one.share,
                                                    made));
    } else {
      benchmark::DoNotOptimize(cli::Formatter::Text(one.haveTo, one.mustNot));
    }
  }
}
BENCHMARK(Format)
    ->ArgNames({"game", "level", "json"})
    ->ArgsProduct({{0, 3}, {0, 7}, {0, 1}})
    ->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace challenges
