#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/bank.hpp"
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
  /// A request, or what `needs` names, was asked for without --game.
  static CommandError MissingGame(std::string_view needs = "a request");
  /// A line of a set named other than as have:N or must:N; `piece` is the part that is wrong.
  static CommandError NotALine(std::string_view flag, std::string_view piece,
                               std::string_view accepted);
  /// A line number beyond its side, which has `count` lines.
  static CommandError LineBeyond(std::string_view flag, std::string_view given, Side side,
                                 std::size_t count);
  /// --from got a text that does not open as a set, for `reason`.
  static CommandError NotACode(std::string_view value, std::string_view reason);
  /// --daily got `value`, which is not a date; `reason` says what is wrong, quoting it.
  static CommandError NotADate(std::string_view value, std::string_view reason);
  /// `flag` was given with `mode`, which does not take it; `accepted` lists what `mode` takes.
  static CommandError NotWith(std::string_view flag, std::string_view mode,
                              std::string_view accepted);
  /// Standard output refused the output; `reason` is the system's description.
  static CommandError WriteFailed(std::string_view reason);
  /// An option given without the one it works with.
  static CommandError Needs(std::string_view flag, std::string_view needed);
  /// A file of --pack or --check-pack that cannot be read, or a pack that does not load.
  static CommandError PackFailed(std::string_view flag, std::string_view file,
                                 std::string_view reason);
  /// A --game that names neither a built-in game nor a game of the packs given.
  static CommandError NotAPackGame(std::string_view value);
  /// The run failed on its own; `reason` says how.
  static CommandError Failed(std::string_view reason);

  /// The line for standard error, without its line feed.
  [[nodiscard]] const std::string& Message() const noexcept { return message; }
  /// The exit status the run ends with.
  [[nodiscard]] ExitCode Code() const noexcept { return code; }

  /// `value` in double quotes, with quotes, backslashes and control characters escaped so that
  /// the message stays on one line.
  static std::string Quote(std::string_view value);

  /// `text` with its control characters escaped, so that it stays on one line.
  static std::string OneLine(std::string_view text);

 private:
  CommandError(ExitCode exitCode, std::string_view text);

  /// `value` with control characters escaped, and quotes and backslashes too when `quotes`.
  static std::string Escaped(std::string_view value, bool quotes);

  ExitCode code;
  std::string message;
};

}  // namespace challenges::cli
