// Feeds the command line's argument handling arbitrary arguments, then runs what it accepts: a
// bad command line must come back as one line and the usage status, never as a crash or an
// exception, and the line must say what it refuses: it names an option, or quotes the argument
// (or the option word of one) that it refuses. An accepted command line must run to completion,
// or, for an operation on a set that names a line beyond its side, end with the usage status.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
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

/// The option names a message may start with.
constexpr std::array<std::string_view, 22> OptionNames{
    "--game",       "--difficulty", "--seed",    "--repeat",       "--json", "--verbose",
    "--from",       "--daily",      "--reroll",  "--keep",         "--mark", "--share",
    "--catalogue",  "--list-games", "--help",    "--version",      "--",     "--pack",
    "--check-pack", "--as-pack",    "--exclude", "--one-of-a-kind"};

/// True when `message` names an option (it starts with the option's name and a colon) or quotes
/// an argument, whole or up to its `=`, at its start.
bool SaysWhatItRefuses(std::string_view message, const std::vector<std::string>& arguments) {
  const std::string_view prefix = "challenges: ";
  if (!message.starts_with(prefix)) {
    return false;
  }
  message.remove_prefix(prefix.size());
  for (const std::string_view name : OptionNames) {
    if (message.starts_with(name) && message.substr(name.size()).starts_with(": ")) {
      return true;
    }
  }
  for (const std::string& argument : arguments) {
    const std::string_view word = std::string_view{argument}.substr(0, argument.find('='));
    for (const std::string_view quoted : {std::string_view{argument}, word}) {
      const std::string text = CommandError::Quote(quoted) + ' ';
      if (message.starts_with(text)) {
        return true;
      }
    }
  }
  return false;
}

std::FILE* Discard() {
  static std::FILE* const sink = std::fopen("/dev/null", "w");
  return sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments = Arguments(data, size);
  const std::vector<std::string_view> words(arguments.begin(), arguments.end());
  const OptionParser::Result parsed = OptionParser::Parse(words);
  if (const auto* error = std::get_if<CommandError>(&parsed)) {
    if (error->Code() != ExitCode::Usage) {
      Fail("a bad command line did not give the usage status", error->Message());
    }
    if (error->Message().empty() || error->Message().find('\n') != std::string::npos) {
      Fail("an error message is not one line", error->Message());
    }
    if (!SaysWhatItRefuses(error->Message(), arguments)) {
      Fail("an error message names no option and quotes no argument", error->Message());
    }
    return 0;
  }
  Request request = std::get<Request>(parsed);
  if (!request.packs.empty() || request.mode == Mode::CheckPack || !request.excludeFile.empty()) {
    return 0;  // these read files, which an input of the fuzzer must not depend on
  }
  constexpr std::uint32_t MostRequests = 16;  // keeps one input fast; the count is checked above
  if (request.repeat > MostRequests) {
    request.repeat = MostRequests;
  }
  request.verbose = false;
  Output output{Discard()};
  Runner runner{output, Discard()};
  const ExitCode status = runner.Run(request);
  // Only an operation can still be refused once the set is known: a line beyond its side.
  const bool mayRefuse = !request.operations.empty();
  if (status != ExitCode::Ok && !(mayRefuse && status == ExitCode::Usage)) {
    Fail("an accepted command line failed to run", "");
  }
  if (status != ExitCode::Ok) {
    return 0;
  }
  const bool draws = request.mode == Mode::Generate;
  if (runner.RequestsDrawn() != (draws ? request.repeat : 0)) {
    Fail("an accepted command line drew another number of requests", "");
  }
  return 0;
}
