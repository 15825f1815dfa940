#pragma once

#include <string>
#include <string_view>

#include "exit_code.hpp"

namespace challenges::cli {

/// Why a run stopped: the one line it writes to standard error and the exit status it ends with.
/// Every message comes from a named factory, so that one kind of fault always reads the same.
class CommandError {
 public:
  /// The program name that starts every message.
  static constexpr std::string_view ProgramName = "challenges";
  /// The line for a run that ran out of memory, whole, so that writing it needs none; its exit
  /// status is ExitCode::Failure.
  static constexpr std::string_view OutOfMemoryLine =
      "challenges: not enough memory to finish the run\n";

  /// --game got a value that is neither a game name nor a code.
  static CommandError NotAGame(std::string_view value);
  /// --difficulty got a value that is not a level 0 to 7.
  static CommandError NotALevel(std::string_view value);
  /// --seed got a value that is not an unsigned 64-bit decimal.
  static CommandError NotASeed(std::string_view value);
  /// --repeat got a value that is not a count in range.
  static CommandError NotACount(std::string_view value);
  /// A value option came last, or with an empty `=`, and got no value.
  static CommandError MissingValue(std::string_view flag, std::string_view accepted);
  /// A value option was given more than once.
  static CommandError GivenTwice(std::string_view flag, std::string_view first,
                                 std::string_view second);
  /// A flag was given a value with `=`.
  static CommandError TakesNoValue(std::string_view flag);
  /// An argument that starts with a dash names no option.
  static CommandError UnknownOption(std::string_view argument);
  /// An argument that belongs to no option.
  static CommandError StrayArgument(std::string_view argument);
  /// A second "--": the first one ended the options.
  static CommandError SeparatorTwice();
  /// A request was asked for without --game.
  static CommandError MissingGame();
  /// `flag` was given with `mode`, which does not take it; `accepted` lists what `mode` takes.
  static CommandError NotWith(std::string_view flag, std::string_view mode,
                              std::string_view accepted);
  /// Standard output refused the output; `reason` is the system's description.
  static CommandError WriteFailed(std::string_view reason);
  /// The run failed on its own; `reason` says how.
  static CommandError Failed(std::string_view reason);

  /// The line for standard error, without its line feed.
  [[nodiscard]] const std::string& Message() const noexcept { return message; }
  /// The exit status the run ends with.
  [[nodiscard]] ExitCode Code() const noexcept { return code; }

  /// `value` in double quotes, with quotes, backslashes and control characters escaped so that
  /// the message stays on one line.
  static std::string Quote(std::string_view value);

 private:
  CommandError(ExitCode exitCode, std::string_view text);

  ExitCode code;
  std::string message;
};

}  // namespace challenges::cli
