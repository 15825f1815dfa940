#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "exit_code.hpp"
#include "output.hpp"
#include "request.hpp"

namespace challenges::cli {

/// Carries out a validated request: composes the core's screen with the command line's controls,
/// runs the requests and writes what they drew.
class Runner {
 public:
  /// `output` takes the results, `diagnostics` the log of --verbose and the error line;
  /// `help` is the usage text for --help.
  Runner(Output& output, std::FILE* diagnostics, std::string help);

  /// Runs `request` and writes its output completely; the exit status says whether it arrived.
  ExitCode Run(const Request& request);

  /// A seed drawn from the system's source of randomness, for a run without --seed.
  static std::uint64_t DrawSeed();

 private:
  void Generate(const Request& request, std::uint64_t seed);
  void Catalogue(const Request& request, std::uint64_t seed);

  Output* output;
  std::FILE* diagnostics;
  std::string help;
};

}  // namespace challenges::cli
