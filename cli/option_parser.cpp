#include "option_parser.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include <CLI/CLI.hpp>

#include "generation/manager.hpp"
#include "help_formatter.hpp"
#include "option_names.hpp"

namespace challenges::cli {

namespace {

/// An option that takes one value.
struct ValueOption {
  std::string_view names;
  std::string_view name;
  std::string_view valueName;
  std::string_view description;
  std::string_view accepted;
};

/// An option without a value.
struct Flag {
  std::string_view names;
  std::string_view name;
  std::string_view description;
};

enum ValueIndex : std::size_t { GameIndex, DifficultyIndex, SeedIndex, RepeatIndex };
enum FlagIndex : std::size_t { JsonIndex, VerboseIndex, CatalogueIndex, ListGamesIndex };

constexpr std::array<ValueOption, 4> ValueOptions{{
    {"-g,--game", option::Game, "GAME",
     "The game: a name from --list-games, any case, or its code 0 to 7", option::GameValues},
    {"-d,--difficulty", option::Difficulty, "LEVEL",
     "The difficulty level, 0 to 7 (default 0); higher gives more points", option::LevelValues},
    {"-s,--seed", option::Seed, "N",
     "The seed, 0 to 18446744073709551615, to replay a run (default: drawn)", option::SeedValues},
    {"-n,--repeat", option::Repeat, "N", "Run N requests in one run, 1 to 1000000 (default 1)",
     option::RepeatValues},
}};

constexpr std::array<Flag, 4> Flags{{
    {"--json", option::Json, "Write one JSON object a line per request"},
    {"--verbose", option::Verbose, "Write the seed and the fill-in picks to standard error"},
    {"--catalogue", option::Catalogue,
     "Write this run's catalogue as JSON (all games, or only --game)"},
    {"--list-games", option::ListGames, "List the games: code, name and title"},
}};

/// What --catalogue and --list-games accept besides themselves, as their messages say it.
constexpr std::string_view CatalogueTakes = "takes only --game, --seed and --verbose";
constexpr std::string_view ListGamesTakes = "takes no other options";

constexpr std::string_view Footer =
    "Examples:\n"
    "  challenges --game CrusaderKings2 --difficulty 3\n"
    "  challenges -g 3 -d 3 --seed 42 --repeat 2 --json\n"
    "  challenges --catalogue --game TheSims3 --seed 42\n"
    "\n"
    "Exit status: 0 done, 1 the output could not be written, 2 the command line was not "
    "understood.";

static_assert(ValueOptions.size() == 4 && Flags.size() == 4);

/// A whole decimal number: ASCII digits only, nothing before or after them, no overflow.
std::optional<std::uint64_t> ParseDecimal(std::string_view text) {
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, fault] = std::from_chars(text.data(), end, value);
  if (fault != std::errc{} || stop != end) {
    return std::nullopt;
  }
  return value;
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

/// The first argument CLI11 left over, as an unknown option or as a stray argument. After "--"
/// every argument is a stray one, even when it starts with a dash.
CommandError Leftover(const std::vector<std::string>& remaining) {
  bool separated = false;
  for (const std::string& argument : remaining) {
    if (argument == "--") {
      separated = true;
      continue;
    }
    if (!separated && argument.size() > 1 && argument.front() == '-') {
      return CommandError::UnknownOption(argument.substr(0, argument.find('=')));
    }
    return CommandError::StrayArgument(argument);
  }
  return CommandError::Unparsed("arguments left over");
}

}  // namespace

OptionParser::OptionParser() : app(std::make_unique<CLI::App>("", "challenges")) {
  app->formatter(std::make_shared<HelpFormatter>());
  for (std::size_t index = 0; index < ValueOptions.size(); ++index) {
    const ValueOption& entry = ValueOptions[index];
    // Every value is kept as given, and repeats too, so that the checks below word the messages.
    app->add_option(std::string{entry.names}, values[index], std::string{entry.description})
        ->type_name(std::string{entry.valueName})
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
  }
  for (std::size_t index = 0; index < Flags.size(); ++index) {
    const Flag& entry = Flags[index];
    flags[index] = app->add_flag(std::string{entry.names})
                       ->description(std::string{entry.description})
                       ->disable_flag_override();
  }
  app->set_help_flag("-h,--help", "Show this help and exit");
  app->set_version_flag("--version", std::string{"challenges " CHALLENGES_VERSION},
                        "Show the version and exit");
  app->footer(std::string{Footer});
}

OptionParser::~OptionParser() = default;

OptionParser::Result OptionParser::Parse(std::vector<std::string> arguments) {
  app->clear();
  for (std::vector<std::string>& given : values) {
    given.clear();
  }
  std::reverse(arguments.begin(), arguments.end());  // CLI11 takes the last argument first
  try {
    app->parse(arguments);
  } catch (const CLI::CallForHelp&) {
    return Request{.mode = Mode::Help};
  } catch (const CLI::CallForVersion&) {
    return Request{.mode = Mode::Version};
  } catch (const CLI::ParseError& error) {
    return Translate(error);
  }
  return Check();
}

std::string OptionParser::Help() const {
  return app->help();
}

CommandError OptionParser::Translate(const CLI::ParseError& error) const {
  // CLI11 tells its errors apart by their exit codes.
  const int kind = error.get_exit_code();
  if (kind == static_cast<int>(CLI::ExitCodes::ExtrasError)) {
    return Leftover(app->remaining());
  }
  const std::string_view what = error.what();
  if (kind == static_cast<int>(CLI::ExitCodes::ArgumentMismatch)) {
    for (const ValueOption& entry : ValueOptions) {
      if (what.starts_with(entry.name) && what.substr(entry.name.size()).starts_with(": ") &&
          what.ends_with(" missing")) {
        return CommandError::MissingValue(entry.name, entry.accepted);
      }
    }
    for (const Flag& entry : Flags) {
      // CLI11 names a flag without its dashes when it refuses a value for it.
      const std::string_view bare = entry.name.substr(2);
      if (what.starts_with(bare) && what.substr(bare.size()).starts_with(" was given")) {
        return CommandError::TakesNoValue(entry.name);
      }
    }
  }
  return CommandError::Unparsed(what);
}

OptionParser::Result OptionParser::Check() const {
  for (std::size_t index = 0; index < ValueOptions.size(); ++index) {
    if (values[index].size() > 1) {
      return CommandError::GivenTwice(ValueOptions[index].name, values[index][0], values[index][1]);
    }
  }
  const auto given = [this](FlagIndex flag) { return flags[flag]->count() > 0; };
  const auto value = [this](ValueIndex option) -> std::optional<std::string_view> {
    if (values[option].empty()) {
      return std::nullopt;
    }
    return values[option].front();
  };

  Request request;
  if (given(ListGamesIndex)) {
    request.mode = Mode::ListGames;
    for (std::size_t index = 0; index < ValueOptions.size(); ++index) {
      if (!values[index].empty()) {
        return CommandError::NotWith(ValueOptions[index].name, option::ListGames, ListGamesTakes);
      }
    }
    for (const FlagIndex other : {JsonIndex, VerboseIndex, CatalogueIndex}) {
      if (given(other)) {
        return CommandError::NotWith(Flags[other].name, option::ListGames, ListGamesTakes);
      }
    }
    return request;
  }
  if (given(CatalogueIndex)) {
    request.mode = Mode::Catalogue;
    for (const ValueIndex other : {DifficultyIndex, RepeatIndex}) {
      if (!values[other].empty()) {
        return CommandError::NotWith(ValueOptions[other].name, option::Catalogue, CatalogueTakes);
      }
    }
    if (given(JsonIndex)) {
      return CommandError::NotWith(option::Json, option::Catalogue, CatalogueTakes);
    }
  }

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

}  // namespace challenges::cli
