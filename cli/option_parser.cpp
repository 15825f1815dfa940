#include "option_parser.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "display/seed_text.hpp"
#include "generation/manager.hpp"
#include "option_names.hpp"

namespace challenges::cli {

namespace {

/// Every option, in the order of the usage text; the index of an entry in Options.
enum OptionIndex : std::size_t {
  GameIndex,
  DifficultyIndex,
  SeedIndex,
  RepeatIndex,
  JsonIndex,
  VerboseIndex,
  CatalogueIndex,
  ListGamesIndex,
  HelpIndex,
  VersionIndex,
  OptionCount,
};

/// One option of the command line, as the splitting, the messages and the usage text know it.
struct OptionSpec {
  /// The long name, with its two dashes.
  std::string_view name;
  /// The one-letter name, or '\0' for none.
  char letter;
  /// The name of the value in the usage text; empty for a flag, which takes no value.
  std::string_view valueName;
  /// What the value may be, in the words of the messages.
  std::string_view accepted;
  /// The line of the usage text.
  std::string_view description;
};

constexpr std::array<OptionSpec, OptionCount> Options{{
    {option::Game, 'g', "GAME", option::GameValues,
     "The game: a name from --list-games, any case, or its code 0 to 7"},
    {option::Difficulty, 'd', "LEVEL", option::LevelValues,
     "The difficulty level, 0 to 7 (default 0); higher gives more points"},
    {option::Seed, 's', "N", option::SeedValues,
     "The seed, 0 to 18446744073709551615, to replay a run (default: drawn)"},
    {option::Repeat, 'n', "N", option::RepeatValues,
     "Run N requests in one run, 1 to 1000000 (default 1)"},
    {option::Json, '\0', "", "", "Write one JSON object a line per request"},
    {option::Verbose, '\0', "", "", "Write the seed and the fill-in picks to standard error"},
    {option::Catalogue, '\0', "", "",
     "Write this run's catalogue as JSON (all games, or only --game)"},
    {option::ListGames, '\0', "", "", "List the games: code, name and title"},
    {option::Help, 'h', "", "", "Show this help and exit"},
    {option::Version, '\0', "", "", "Show the version and exit"},
}};

/// What --catalogue and --list-games accept besides themselves, as their messages say it.
constexpr std::string_view CatalogueTakes = "takes only --game, --seed and --verbose";
constexpr std::string_view ListGamesTakes = "takes no other options";

constexpr std::string_view Usage =
    "Usage:\n"
    "  challenges --game GAME [--difficulty LEVEL] [--seed N] [--repeat N] [--json] [--verbose]\n"
    "  challenges --catalogue [--game GAME] [--seed N] [--verbose]\n"
    "  challenges --list-games | --help | --version\n"
    "\n"
    "Deals out random challenges for a play-through of a computer game: what the player has\n"
    "to do and what they must not do, worth more points the higher the difficulty level.\n";

constexpr std::string_view Footer =
    "Examples:\n"
    "  challenges --game CrusaderKings2 --difficulty 3\n"
    "  challenges -g 3 -d 3 --seed 42 --repeat 2 --json\n"
    "  challenges --catalogue --game TheSims3 --seed 42\n"
    "\n"
    "Exit status: 0 done, 1 the output could not be written, 2 the command line was not "
    "understood.\n";

/// The width of the column of names in the usage text.
constexpr std::size_t NameColumn = 30;

/// True for an option that takes a value.
constexpr bool TakesValue(OptionIndex index) {
  return !Options[index].valueName.empty();
}

/// The option whose long name, without its dashes, is `name`.
std::optional<OptionIndex> ByName(std::string_view name) {
  for (std::size_t index = 0; index < OptionCount; ++index) {
    if (Options[index].name.substr(2) == name) {
      return static_cast<OptionIndex>(index);
    }
  }
  return std::nullopt;
}

/// The option whose one-letter name is `letter`.
std::optional<OptionIndex> ByLetter(char letter) {
  for (std::size_t index = 0; index < OptionCount; ++index) {
    if (Options[index].letter != '\0' && Options[index].letter == letter) {
      return static_cast<OptionIndex>(index);
    }
  }
  return std::nullopt;
}

/// True when `argument` names one of the options, or is "--": then it is not taken as the value
/// of the option before it, so that `--seed --json` says that the seed is missing. Anything else
/// that starts with a dash, such as "-1", is taken as a value and checked as one.
bool IsOptionWord(std::string_view argument) {
  if (argument == "--") {
    return true;
  }
  if (argument.starts_with("--")) {
    return ByName(argument.substr(2, argument.find('=') - 2)).has_value();
  }
  return argument.size() > 1 && argument.front() == '-' && ByLetter(argument[1]).has_value();
}

/// The first fault of the splitting, or the option words and their values in order.
struct Split {
  /// The values given to each option, in order; a flag holds one empty value a time it is given.
  std::array<std::vector<std::string_view>, OptionCount> given;
};

/// Splits the arguments into options and values. Every argument must be an option of the table
/// (`--name`, `--name=VALUE`, `-x`, `-x VALUE`, `-xVALUE`) or the value of the one before it; "--"
/// ends the options, and nothing may follow it.
std::variant<Split, CommandError> SplitArguments(std::span<const std::string_view> arguments) {
  Split split;
  bool ended = false;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    if (ended) {
      if (argument == "--") {
        return CommandError::SeparatorTwice();
      }
      return CommandError::StrayArgument(argument);
    }
    if (argument == "--") {
      ended = true;
      continue;
    }
    std::optional<OptionIndex> found;
    std::optional<std::string_view> value;
    bool afterEquals = false;
    if (argument.starts_with("--")) {
      const std::size_t equals = argument.find('=');
      found = ByName(argument.substr(2, equals - 2));
      if (!found.has_value()) {
        return CommandError::UnknownOption(argument.substr(0, equals));
      }
      if (equals != std::string_view::npos) {
        value = argument.substr(equals + 1);
        afterEquals = true;
      }
    } else if (argument.size() > 1 && argument.front() == '-') {
      found = ByLetter(argument[1]);
      if (!found.has_value()) {
        return CommandError::UnknownOption(argument.substr(0, argument.find('=')));
      }
      if (argument.size() > 2) {
        value = argument.substr(2);
      }
    } else {
      return CommandError::StrayArgument(argument);
    }

    const OptionSpec& spec = Options[*found];
    if (!TakesValue(*found)) {
      if (value.has_value()) {
        return CommandError::TakesNoValue(spec.name);
      }
      split.given[*found].emplace_back();
      continue;
    }
    if (!value.has_value() && at + 1 < arguments.size() && !IsOptionWord(arguments[at + 1])) {
      value = arguments[++at];
    }
    // An empty value after `=` is a value left out; an empty argument is a value, and is checked.
    if (!value.has_value() || (afterEquals && value->empty())) {
      return CommandError::MissingValue(spec.name, spec.accepted);
    }
    split.given[*found].push_back(*value);
  }
  return split;
}

/// A whole decimal number: ASCII digits only, nothing before or after them, no overflow.
std::optional<std::uint64_t> ParseDecimal(std::string_view text) {
  return display::ParseSeed(text);
}

/// A game by its enumerator name in any case, or by its code.
std::optional<Bank::Game> ParseGame(std::string_view text) {
  if (const auto named = Bank::GameNamed(text)) {
    return named;
  }
  const auto code = ParseDecimal(text);
  if (!code.has_value() || *code >= static_cast<std::uint64_t>(Bank::GameCount)) {
    return std::nullopt;
  }
  return static_cast<Bank::Game>(*code);
}

/// A difficulty level 0 to 7.
std::optional<std::int32_t> ParseLevel(std::string_view text) {
  const auto level = ParseDecimal(text);
  if (!level.has_value() || *level >= static_cast<std::uint64_t>(Manager::LevelCount)) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*level);
}

/// A request count 1 to Request::MaxRepeat.
std::optional<std::uint32_t> ParseRepeat(std::string_view text) {
  const auto count = ParseDecimal(text);
  if (!count.has_value() || *count < 1 || *count > Request::MaxRepeat) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(*count);
}

/// Checks what the splitting collected: repeats, options that do not go together, and every value.
OptionParser::Result Check(const Split& split) {
  const auto given = [&split](OptionIndex index) { return !split.given[index].empty(); };
  for (std::size_t index = 0; index < OptionCount; ++index) {
    const std::vector<std::string_view>& values = split.given[index];
    if (TakesValue(static_cast<OptionIndex>(index)) && values.size() > 1) {
      return CommandError::GivenTwice(Options[index].name, values[0], values[1]);
    }
  }

  Request request;
  if (given(ListGamesIndex)) {
    request.mode = Mode::ListGames;
    for (const OptionIndex other : {GameIndex, DifficultyIndex, SeedIndex, RepeatIndex, JsonIndex,
                                    VerboseIndex, CatalogueIndex}) {
      if (given(other)) {
        return CommandError::NotWith(Options[other].name, option::ListGames, ListGamesTakes);
      }
    }
    return request;
  }
  if (given(CatalogueIndex)) {
    request.mode = Mode::Catalogue;
    for (const OptionIndex other : {DifficultyIndex, RepeatIndex, JsonIndex}) {
      if (given(other)) {
        return CommandError::NotWith(Options[other].name, option::Catalogue, CatalogueTakes);
      }
    }
  }

  const auto value = [&split](OptionIndex index) -> std::optional<std::string_view> {
    if (split.given[index].empty()) {
      return std::nullopt;
    }
    return split.given[index].front();
  };
  if (const auto text = value(GameIndex)) {
    request.game = ParseGame(*text);
    if (!request.game.has_value()) {
      return CommandError::NotAGame(*text);
    }
  }
  if (const auto text = value(DifficultyIndex)) {
    const auto level = ParseLevel(*text);
    if (!level.has_value()) {
      return CommandError::NotALevel(*text);
    }
    request.difficulty = *level;
  }
  if (const auto text = value(SeedIndex)) {
    request.seed = ParseDecimal(*text);
    if (!request.seed.has_value()) {
      return CommandError::NotASeed(*text);
    }
  }
  if (const auto text = value(RepeatIndex)) {
    const auto count = ParseRepeat(*text);
    if (!count.has_value()) {
      return CommandError::NotACount(*text);
    }
    request.repeat = *count;
  }
  if (request.mode == Mode::Generate && !request.game.has_value()) {
    return CommandError::MissingGame();
  }
  request.json = given(JsonIndex);
  request.verbose = given(VerboseIndex);
  return request;
}

}  // namespace

OptionParser::Result OptionParser::Parse(std::span<const std::string_view> arguments) {
  auto split = SplitArguments(arguments);
  if (auto* error = std::get_if<CommandError>(&split)) {
    return std::move(*error);
  }
  const Split& options = std::get<Split>(split);
  // A command line that splits into options is answered by --version or --help, whatever else it
  // holds; --version comes first when both are given.
  if (!options.given[VersionIndex].empty()) {
    return Request{.mode = Mode::Version};
  }
  if (!options.given[HelpIndex].empty()) {
    return Request{.mode = Mode::Help};
  }
  return Check(options);
}

std::string OptionParser::Help() {
  std::string text{Usage};
  text += "\nOptions:\n";
  for (const OptionSpec& spec : Options) {
    const std::size_t start = text.size();
    text += "  ";
    if (spec.letter != '\0') {
      text += '-';
      text += spec.letter;
      text += ',';
    }
    text += spec.name;
    if (!spec.valueName.empty()) {
      text += ' ';
      text += spec.valueName;
    }
    text.append(NameColumn - std::min(NameColumn, text.size() - start), ' ');
    text += spec.description;
    text += '\n';
  }
  text += '\n';
  text += Footer;
  return text;
}

}  // namespace challenges::cli
