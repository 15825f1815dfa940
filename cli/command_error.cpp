/*
 * Turns each kind of refused command line or failed run into an exit status and a finished line of
 * text. The factories put fixed words around the caller's pieces with Join or NotAValue, and the
 * private constructor puts the program name and a colon in front, so no factory writes that prefix
 * itself. Values that a message shows in quotes go through Quote, and reasons that may hold
 * control characters go through OneLine. Both rest on Escaped, which differs between them only in
 * whether quotes and backslashes are escaped too.
 */
#include "command_error.hpp"

#include <array>

#include "option_names.hpp"

namespace challenges::cli {

namespace {

/// Joins the parts of a message.
std::string Join(std::initializer_list<std::string_view> parts) {
  // The parts are views, so the strings behind them must outlive the call. The result of a Quote
  // written inside the braces does, since a temporary lasts to the end of the full expression.
  std::string text;
  for (const std::string_view part : parts) {
    text += part;
  }
  return text;
}

/// The message of `flag` given a value (`quoted`) that is not `what`: it takes `accepted`.
std::string NotAValue(std::string_view flag, std::string_view quoted, std::string_view what,
                      std::string_view accepted) {
  // For the seed option given "x" this reads: the flag, a colon, "x" is not a seed; use, then the
  // accepted values. `quoted` must come in already quoted.
  return Join({flag, ": ", quoted, " is not ", what, "; use ", accepted});
}

}  // namespace

// The factories return braced pairs that call this constructor implicitly, so marking it explicit
// would stop them compiling.
CommandError::CommandError(ExitCode exitCode, std::string_view text)
    : code(exitCode), message(Join({ProgramName, ": ", text})) {}

CommandError CommandError::NotAGame(std::string_view value) {
  return {ExitCode::Usage, NotAValue(option::Game, Quote(value), "a game", option::GameValues)};
}

CommandError CommandError::NotALevel(std::string_view value) {
  return {ExitCode::Usage,
          NotAValue(option::Difficulty, Quote(value), "a level", option::LevelValues)};
}

CommandError CommandError::NotASeed(std::string_view value) {
  return {ExitCode::Usage, NotAValue(option::Seed, Quote(value), "a seed", option::SeedValues)};
}

CommandError CommandError::NotACount(std::string_view value) {
  return {ExitCode::Usage,
          NotAValue(option::Repeat, Quote(value), "a count", option::RepeatValues)};
}

CommandError CommandError::MissingValue(std::string_view flag, std::string_view accepted) {
  return {ExitCode::Usage, Join({flag, ": the value is missing; use ", accepted})};
}

CommandError CommandError::GivenTwice(std::string_view flag, std::string_view first,
                                      std::string_view second) {
  return {ExitCode::Usage, Join({flag, ": given more than once, ", Quote(first), " and ",
                                 Quote(second), "; give it once"})};
}

CommandError CommandError::TakesNoValue(std::string_view flag) {
  return {ExitCode::Usage, Join({flag, ": takes no value; write ", flag, " alone"})};
}

CommandError CommandError::UnknownOption(std::string_view argument) {
  return {ExitCode::Usage, Join({Quote(argument), " is not an option; see ", ProgramName, " ",
                                 option::Help, " for the options"})};
}

CommandError CommandError::StrayArgument(std::string_view argument) {
  return {ExitCode::Usage, Join({Quote(argument),
                                 " belongs to no option; write each value after its option, as "
                                 "in --game GAME"})};
}

CommandError CommandError::SeparatorTwice() {
  return {ExitCode::Usage,
          "--: given more than once; nothing may follow --, which ends the options"};
}

CommandError CommandError::MissingGame(std::string_view needs) {
  return {ExitCode::Usage,
          Join({option::Game, ": missing; ", needs, " needs a game, ", option::GameValues})};
}

CommandError CommandError::NotALine(std::string_view flag, std::string_view piece,
                                    std::string_view accepted) {
  return {ExitCode::Usage, Join({flag, ": ", Quote(piece), " is not a line; use ", accepted})};
}

CommandError CommandError::LineBeyond(std::string_view flag, std::string_view given, Side side,
                                      std::size_t count) {
  // The count picks the wording: 0 gives "no lines", 1 gives "1 line" and 12 gives "12 lines".
  const std::string_view name = side == Side::HaveTo ? "have-to" : "must-not";
  const std::string lines = count == 0   ? std::string{"no lines"}
                            : count == 1 ? std::string{"1 line"}
                                         : std::to_string(count) + " lines";
  return {ExitCode::Usage,
          Join({flag, ": ", Quote(given), " is beyond the ", name, " side, which has ", lines})};
}

CommandError CommandError::NotACode(std::string_view value, std::string_view reason) {
  return {ExitCode::Usage,
          Join({option::From, ": ", Quote(value), " does not open: ", OneLine(reason)})};
}

CommandError CommandError::NotADate(std::string_view value, std::string_view reason) {
  // The core's reason starts with the value in typographic quotes; the message quotes it as every
  // other message does, escaped so that it stays on one line.
  const std::string quoted = "\u201c" + std::string{value} + "\u201d";
  // What remains is joined straight after the quoted value, so it must bring its own leading
  // space. The size counts bytes, of which each typographic quote takes three in UTF-8.
  if (reason.starts_with(quoted)) {
    reason.remove_prefix(quoted.size());
  } else {
    // A reason in another form is dropped whole, and the empty view selects "is not a date" below.
    // A reason that held nothing but the quoted value ends the same way.
    reason = std::string_view{};
  }
  return {ExitCode::Usage, Join({option::Daily, ": ", Quote(value),
                                 reason.empty() ? " is not a date" : OneLine(reason)})};
}

CommandError CommandError::NotWith(std::string_view flag, std::string_view mode,
                                   std::string_view accepted) {
  return {ExitCode::Usage, Join({flag, ": does not go with ", mode, "; ", mode, " ", accepted})};
}

CommandError CommandError::WriteFailed(std::string_view reason) {
  // This is a Failure and not a Usage, as the command line itself was understood.
  return {ExitCode::Failure, Join({"cannot write to standard output: ", reason})};
}

CommandError CommandError::Needs(std::string_view flag, std::string_view needed) {
  return {ExitCode::Usage, Join({flag, ": works only with ", needed})};
}

CommandError CommandError::PackFailed(std::string_view flag, std::string_view file,
                                      std::string_view reason) {
  // No colon stands between the file and the reason, so the reason has to read on from the file's
  // name, as in "cannot be read".
  return {ExitCode::Usage, Join({flag, ": ", Quote(file), " ", OneLine(reason)})};
}

CommandError CommandError::NotAPackGame(std::string_view value) {
  return {ExitCode::Usage, Join({option::Game, ": ", Quote(value),
                                 " is neither a built-in game nor a game of the packs given; ",
                                 option::GameValues, ", or the id of a game of a pack"})};
}

CommandError CommandError::Failed(std::string_view reason) {
  return {ExitCode::Failure, reason};
}

std::string CommandError::Quote(std::string_view value) {
  return '"' + Escaped(value, true) + '"';
}

std::string CommandError::OneLine(std::string_view text) {
  return Escaped(text, false);
}

std::string CommandError::Escaped(std::string_view value, bool quotes) {
  static constexpr std::array<char, 16> Hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  std::string quoted;
  for (const char c : value) {
    // Where char is signed, the bytes of UTF-8 text from 0x80 up are negative and would pass for
    // control characters below. As unsigned bytes they reach the last branch and are copied
    // unchanged.
    const auto byte = static_cast<unsigned char>(c);
    // Escaping the backslash too keeps a typed backslash and n, shown with two backslashes, apart
    // from a real line feed, shown with one.
    if (quotes && (c == '"' || c == '\\')) {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      // The byte's high and low four bits each index one hex digit: 0x1b gives 1 and b, 0x7f gives
      // 7 and f.
      quoted += "\\x";
      quoted += Hex[byte >> 4U];
      quoted += Hex[byte & 0xfU];
    } else {
      quoted += c;
    }
  }
  return quoted;
}

}  // namespace challenges::cli
