#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "command_error.hpp"
#include "request.hpp"

namespace CLI {
class App;
class Option;
class ParseError;
}  // namespace CLI

namespace challenges::cli {

/// Turns the command line into a validated request, or into the error it makes. CLI11 splits the
/// arguments; every value is then checked here, strictly, so that nothing unchecked reaches the
/// core.
class OptionParser {
 public:
  /// A request, or why there is none.
  using Result = std::variant<Request, CommandError>;

  OptionParser();
  ~OptionParser();

  OptionParser(const OptionParser&) = delete;
  OptionParser& operator=(const OptionParser&) = delete;
  OptionParser(OptionParser&&) = delete;
  OptionParser& operator=(OptionParser&&) = delete;

  /// Parses the arguments that follow the program name.
  [[nodiscard]] Result Parse(std::vector<std::string> arguments);

  /// The usage text that --help shows.
  [[nodiscard]] std::string Help() const;

 private:
  /// The one place where CLI11's parse errors become our messages.
  [[nodiscard]] CommandError Translate(const CLI::ParseError& error) const;
  /// Checks what CLI11 collected: repeats, options that do not go together, and every value.
  [[nodiscard]] Result Check() const;

  /// The options that take a value, and the flags.
  static constexpr std::size_t ValueOptionCount = 4;
  static constexpr std::size_t FlagCount = 4;

  std::unique_ptr<CLI::App> app;
  /// What CLI11 collected for each value option, in the order of the option table.
  std::array<std::vector<std::string>, ValueOptionCount> values;
  /// Each flag as CLI11 holds it, in the order of the flag table.
  std::array<CLI::Option*, FlagCount> flags{};
};

}  // namespace challenges::cli
