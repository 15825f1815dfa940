// The command line, challenges: parses the arguments, runs the request, and turns every outcome
// into an exit status.

#include <cstdio>
#include <exception>
#include <string>
#include <variant>
#include <vector>

#include "command_error.hpp"
#include "option_parser.hpp"
#include "output.hpp"
#include "runner.hpp"

namespace {

int Fail(const challenges::cli::CommandError& error) {
  std::fprintf(stderr, "%s\n", error.Message().c_str());
  return static_cast<int>(error.Code());
}

}  // namespace

int main(int argc, char* argv[]) {
  using challenges::cli::CommandError;
  try {
    challenges::cli::OptionParser parser;
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = parser.Parse(arguments);
    if (const auto* error = std::get_if<CommandError>(&parsed)) {
      return Fail(*error);
    }
    challenges::cli::Output output{stdout};
    challenges::cli::Runner runner{output, stderr, parser.Help()};
    return static_cast<int>(runner.Run(std::get<challenges::cli::Request>(parsed)));
  } catch (const std::exception& failure) {
    return Fail(CommandError::Failed(failure.what()));
  }
}
