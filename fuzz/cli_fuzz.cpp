// Feeds the command line's argument handling arbitrary arguments, then runs what it accepts: a
// bad command line must come back as one line and the usage status, never as a crash or an
// exception, and an accepted one must run to completion.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "command_error.hpp"
#include "option_parser.hpp"
#include "output.hpp"
#include "runner.hpp"

namespace {

using namespace challenges::cli;

/// Arguments are the input's NUL-separated pieces, at most a dozen of them.
std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t MostArguments = 12;
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      if (arguments.size() == MostArguments) {
        break;
      }
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  return arguments;
}

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

std::FILE* Discard() {
  static std::FILE* const sink = std::fopen("/dev/null", "w");
  return sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  OptionParser parser;
  const OptionParser::Result parsed = parser.Parse(Arguments(data, size));
  if (const auto* error = std::get_if<CommandError>(&parsed)) {
    if (error->Code() != ExitCode::Usage) {
      Fail("a bad command line did not give the usage status", error->Message());
    }
    if (error->Message().empty() || error->Message().find('\n') != std::string::npos) {
      Fail("an error message is not one line", error->Message());
    }
    return 0;
  }
  Request request = std::get<Request>(parsed);
  constexpr std::uint32_t MostRequests = 16;  // keeps one input fast; the count is checked above
  if (request.repeat > MostRequests) {
    request.repeat = MostRequests;
  }
  request.verbose = false;
  Output output{Discard()};
  Runner runner{output, Discard(), parser.Help()};
  if (runner.Run(request) != ExitCode::Ok) {
    Fail("an accepted command line failed to run", "");
  }
  return 0;
}
