// The command line, challenges: parses the arguments, runs the request, and turns every outcome
// into an exit status.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string_view>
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

/// Ends the run when memory runs out, with its line and status. It runs where the allocation
/// failed, so it needs no memory of its own: under a tight limit even an exception can fail to be
/// thrown, or be thrown again while the stack unwinds, and either ends in an abort.
[[noreturn]] void OutOfMemory() noexcept {
  using challenges::cli::CommandError;
  std::fwrite(CommandError::OutOfMemoryLine.data(), 1, CommandError::OutOfMemoryLine.size(),
              stderr);
  std::_Exit(static_cast<int>(challenges::cli::ExitCode::Failure));
}

}  // namespace

int main(int argc, char* argv[]) {
  using challenges::cli::CommandError;
  std::set_new_handler(OutOfMemory);
  try {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = challenges::cli::OptionParser::Parse(arguments);
    if (const auto* error = std::get_if<CommandError>(&parsed)) {
      return Fail(*error);
    }
    challenges::cli::Output output{stdout};
    challenges::cli::Runner runner{output, stderr};
    const auto status = static_cast<int>(runner.Run(std::get<challenges::cli::Request>(parsed)));
#if defined(__SANITIZE_ADDRESS__)
    return status;  // ends as usual, so that the leak check runs
#else
    // The catalogue is kept until the process ends and holds nothing to save; ending here skips
    // freeing its texts one by one, which costs a sixth of a request's instructions. Everything
    // written has been flushed: the run's output by Output::Finish, standard error is unbuffered.
    std::_Exit(status);
#endif
  } catch (const std::exception& failure) {
    return Fail(CommandError::Failed(failure.what()));
  }
}
