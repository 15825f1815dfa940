#pragma once

#include <cstdint>
#include <cstdio>

#include "exit_code.hpp"
#include "output.hpp"
#include "platform/log_sink.hpp"
#include "platform/random_source.hpp"
#include "request.hpp"

namespace challenges::cli {

/// Carries out a validated request: composes the core's screen with the command line's controls,
/// runs the requests and writes what they drew.
class Runner {
 public:
  /// `out` takes the results, `errors` the log of --verbose and the error line.
  Runner(Output& out, std::FILE* errors) noexcept : output(&out), diagnostics(errors) {}

  /// Runs `request` and writes its output completely; the exit status says whether it arrived.
  /// Once a write has failed, the requests still to come are not drawn.
  ExitCode Run(const Request& request);

  /// How many requests the last Run drew.
  [[nodiscard]] std::uint32_t RequestsDrawn() const noexcept { return drawn; }

  /// A seed drawn from the system's source of randomness, for a run without --seed.
  static std::uint64_t DrawSeed();

 private:
  /// Seeds the run's random source and log, then builds the catalogue or runs the requests.
  void Draw(const Request& request);
  /// Runs the requests on one screen, so that they share the run's catalogue.
  void Generate(const Request& request, std::uint64_t seed, platform::RandomSource& random,
                platform::LogSink& log);

  Output* output;
  std::FILE* diagnostics;
  std::uint32_t drawn = 0;
};

}  // namespace challenges::cli
