#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "command_error.hpp"
#include "request.hpp"

namespace challenges::cli {

/// Turns the command line into a validated request, or into the error it makes. One pass splits
/// the arguments into options and their values by one table of options, strictly; a second checks
/// the values and which options go together, so that nothing unchecked reaches the core.
class OptionParser {
 public:
  /// A request, or why there is none.
  using Result = std::variant<Request, CommandError>;

  /// Parses the arguments that follow the program name.
  [[nodiscard]] static Result Parse(std::span<const std::string_view> arguments);

  /// The usage text that --help shows, built from the table of options when it is asked for.
  [[nodiscard]] static std::string Help();
};

}  // namespace challenges::cli
