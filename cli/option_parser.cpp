#include "option_parser.hpp"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "display/seed_text.hpp"
#include "generation/manager.hpp"
#include "option_names.hpp"
#include "sets/daily_set.hpp"
#include "sets/share_code.hpp"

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
  FromIndex,
  DailyIndex,
  RerollIndex,
  KeepIndex,
  MarkIndex,
  ShareIndex,
  OneOfAKindIndex,
  ExcludeIndex,
  PackIndex,
  CheckPackIndex,
  CatalogueIndex,
  AsPackIndex,
  ListGamesIndex,
  HelpIndex,
  VersionIndex,
  OptionCount,
};

/// Whether an option takes a value.
enum class Takes {
  /// A flag: no value.
  Nothing,
  /// Always a value.
  Value,
  /// A value when the next argument is not an option: `--daily` alone or `--daily 2026-12-23`.
  OptionalValue,
};

/// A set of options, one bit an option by its index.
class OptionSet {
 public:
  constexpr OptionSet() noexcept = default;
  constexpr OptionSet(std::initializer_list<OptionIndex> options) noexcept {
    for (const OptionIndex option : options) {
      bits |= Bit(option);
    }
  }

  /// Every option that is not in this set.
  [[nodiscard]] constexpr OptionSet Others() const noexcept {
    OptionSet others;
    others.bits = ~bits & (Bit(OptionCount) - 1U);
    return others;
  }

  [[nodiscard]] constexpr bool Has(OptionIndex option) const noexcept {
    return (bits & Bit(option)) != 0U;
  }

 private:
  static constexpr std::uint32_t Bit(std::size_t option) noexcept { return 1U << option; }

  std::uint32_t bits = 0;
};
static_assert(OptionCount < 32, "an OptionSet holds one bit an option");

/// The set of `options`.
template <std::same_as<OptionIndex>... Index>
constexpr OptionSet Of(Index... options) noexcept {
  return OptionSet{options...};
}

/// Every option but `options`.
template <std::same_as<OptionIndex>... Index>
constexpr OptionSet AllBut(Index... options) noexcept {
  return OptionSet{options...}.Others();
}

/// How an option refuses the options of its `notWith` column that are given with it.
enum class Refusal {
  /// "OTHER: does not go with THIS; THIS takes only …", the list made from the table.
  TakesOnly,
  /// "OTHER: does not go with THIS; THIS applies to one set".
  OneSet,
  /// "THIS: works only with a request or a set, not OTHER", once the values are checked.
  RequestOrSet,
};

/// One option of the command line, as the splitting, the messages and the usage text know it.
struct OptionEntry {
  /// The long name, with its two dashes.
  std::string_view name;
  /// The one-letter name, or '\0' for none.
  char letter;
  Takes takes;
  /// True for an option that may be given more than once; a flag always may.
  bool repeats;
  /// The name of the value in the usage text.
  std::string_view valueName;
  /// What the value may be, in the words of the messages.
  std::string_view accepted;
  /// The line of the usage text.
  std::string_view description;
  /// The options that do not go with this one: the first of them in table order that is given
  /// with it is refused, and what this one takes is the rest.
  OptionSet notWith{};
  /// How the refusal reads.
  Refusal refusal = Refusal::TakesOnly;
};

constexpr std::array<OptionEntry, OptionCount> Options{{
    {option::Game, 'g', Takes::Value, false, "GAME", option::GameValues,
     "The game: a name from --list-games, any case, or its code 0 to 7"},
    {option::Difficulty, 'd', Takes::Value, false, "LEVEL", option::LevelValues,
     "The difficulty level, 0 to 7 (default 0); higher gives more points"},
    {option::Seed, 's', Takes::Value, false, "N", option::SeedValues,
     "The seed, 0 to 18446744073709551615, to replay a run (default: drawn)"},
    {option::Repeat, 'n', Takes::Value, false, "N", option::RepeatValues,
     "Run N requests in one run, 1 to 1000000 (default 1)"},
    {option::Json, '\0', Takes::Nothing, true, "", "", "Write one JSON object a line per request"},
    {option::Verbose, '\0', Takes::Nothing, true, "", "",
     "Write the seed and the fill-in picks to standard error"},
    {option::From, '\0', Takes::Value, false, "CODE", option::CodeValues,
     "Open the set of a share code instead of drawing one",
     Of(GameIndex, DifficultyIndex, RepeatIndex, DailyIndex)},
    {option::Daily, '\0', Takes::OptionalValue, false, "[DATE]", option::DateValues,
     "The daily set of --game and --difficulty (DATE: default today, UTC)", Of(RepeatIndex)},
    {option::Reroll, '\0', Takes::Value, true, "SIDE:N", option::LineValues,
     "Replace line N of side have or must by another of its tier; repeatable", Of(RepeatIndex),
     Refusal::OneSet},
    {option::Keep, '\0', Takes::Value, true, "SIDE:N[,SIDE:N...]", option::LinesValues,
     "Keep these lines and deal the rest of the set again", Of(RepeatIndex), Refusal::OneSet},
    {option::Mark, '\0', Takes::Value, true, "SIDE:N", option::LineValues,
     "Toggle a mark: a have-to line done, a must-not line broken; repeatable", Of(RepeatIndex),
     Refusal::OneSet},
    {option::Share, '\0', Takes::Nothing, true, "", "",
     "Write the share code of each set after its text"},
    {option::OneOfAKind, '\0', Takes::Nothing, true, "", "",
     "No two lines of a side that differ only in a number", Of(CatalogueIndex),
     Refusal::RequestOrSet},
    {option::Exclude, '\0', Takes::Value, false, "FILE", option::ExcludeValues,
     "Leave out the entries listed in FILE, one a line", Of(CatalogueIndex), Refusal::RequestOrSet},
    {option::Pack, '\0', Takes::Value, true, "FILE", option::FileValues,
     "Add the games of a challenge pack, for --game to name; repeatable"},
    {option::CheckPack, '\0', Takes::Value, false, "FILE", option::FileValues,
     "Check a challenge pack and list every problem in it", AllBut()},
    {option::Catalogue, '\0', Takes::Nothing, true, "", "",
     "Write this run's catalogue as JSON (all games, or only --game)",
     Of(DifficultyIndex, RepeatIndex, JsonIndex, FromIndex, DailyIndex, RerollIndex, KeepIndex,
        MarkIndex, ShareIndex)},
    {option::AsPack, '\0', Takes::Nothing, true, "", "",
     "With --catalogue: write the built-in games as a challenge pack", AllBut(CatalogueIndex)},
    {option::ListGames, '\0', Takes::Nothing, true, "", "", "List the games: code, name and title",
     AllBut(PackIndex)},
    {option::Help, 'h', Takes::Nothing, true, "", "", "Show this help and exit"},
    {option::Version, '\0', Takes::Nothing, true, "", "", "Show the version and exit"},
}};

/// The options that decide what a run does, in the order their refusals are checked, before the
/// values: an option of one of them that is given first refuses the options of its `notWith`.
constexpr std::array<OptionIndex, 9> Modes{CheckPackIndex, AsPackIndex, ListGamesIndex,
                                           CatalogueIndex, FromIndex,   DailyIndex,
                                           RerollIndex,    KeepIndex,   MarkIndex};

/// Options that no message names among what an option takes: --help and --version answer any
/// command line that splits, and --pack adds its games to every run that reads them.
constexpr OptionSet Unnamed{PackIndex, HelpIndex, VersionIndex};

/// What a game of a pack does not take.
constexpr std::string_view PackGameTakes = "the built-in games, not with a game of a pack";

constexpr std::string_view Usage =
    "Usage:\n"
    "  challenges --game GAME [--difficulty LEVEL] [--seed N] [--repeat N] [--json] [--share] "
    "[--verbose]\n"
    "  challenges SET [--reroll SIDE:N]... [--keep SIDE:N[,SIDE:N...]]... [--mark SIDE:N]...\n"
    "             [--seed N] [--json] [--share] [--verbose]\n"
    "    where SET is --game GAME [--difficulty LEVEL], --from CODE,\n"
    "    or --daily [DATE] --game GAME [--difficulty LEVEL]\n"
    "  challenges --catalogue [--game GAME] [--seed N] [--verbose] | --catalogue --as-pack\n"
    "  challenges --check-pack FILE\n"
    "    and --pack FILE (repeatable) before any of these adds the games of a pack\n"
    "  challenges --list-games | --help | --version\n"
    "\n"
    "Deals out random challenges for a play-through of a computer game: what the player has\n"
    "to do and what they must not do, worth more points the higher the difficulty level.\n";

constexpr std::string_view Footer =
    "Examples:\n"
    "  challenges --game CrusaderKings2 --difficulty 3\n"
    "  challenges -g 3 -d 3 --seed 42 --repeat 2 --json\n"
    "  challenges --catalogue --game TheSims3 --seed 42\n"
    "  challenges -g 3 -d 3 --seed 42 --reroll have:1 --share\n"
    "  challenges --daily --game TheSims3 --difficulty 5\n"
    "\n"
    "Exit status: 0 done, 1 the output could not be written, 2 the command line was not "
    "understood\n"
    "or a pack does not load.\n";

/// The width of the column of names in the usage text.
constexpr std::size_t NameColumn = 30;

/// True for an option that takes a value, always or when one follows.
constexpr bool TakesValue(OptionIndex index) {
  return Options[index].takes != Takes::Nothing;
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

/// What the splitting found.
struct Split {
  /// The values given to each option, in order; a flag holds one empty value a time it is given.
  std::array<std::vector<std::string_view>, OptionCount> given;
  /// Every option with a value, in the order given, for the operations on a set.
  std::vector<std::pair<OptionIndex, std::string_view>> order;
  /// How often an option with an optional value was given without one.
  std::array<std::size_t, OptionCount> withoutValue{};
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

    const OptionEntry& entry = Options[*found];
    if (entry.takes == Takes::Nothing) {
      if (value.has_value()) {
        return CommandError::TakesNoValue(entry.name);
      }
      split.given[*found].emplace_back();
      continue;
    }
    if (entry.takes == Takes::OptionalValue) {
      // Only a following argument that is no option, nor looks like one, is its value.
      if (!value.has_value() && at + 1 < arguments.size() && !arguments[at + 1].starts_with('-')) {
        value = arguments[++at];
      }
      if (!value.has_value()) {
        ++split.withoutValue[*found];
      }
      split.given[*found].push_back(value.value_or(std::string_view{}));
      continue;
    }
    if (!value.has_value() && at + 1 < arguments.size() && !IsOptionWord(arguments[at + 1])) {
      value = arguments[++at];
    }
    // An empty value after `=` is a value left out; an empty argument is a value, and is checked.
    if (!value.has_value() || (afterEquals && value->empty())) {
      return CommandError::MissingValue(entry.name, entry.accepted);
    }
    split.given[*found].push_back(*value);
    split.order.emplace_back(*found, *value);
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

/// A line of a set, "have:N" or "must:N" with N from 1.
std::optional<LineName> ParseLine(std::string_view text) {
  LineName line;
  if (text.starts_with("have:")) {
    line.side = Side::HaveTo;
  } else if (text.starts_with("must:")) {
    line.side = Side::MustNot;
  } else {
    return std::nullopt;
  }
  const auto number = ParseDecimal(text.substr(text.find(':') + 1));
  if (!number.has_value() || *number < 1) {
    return std::nullopt;
  }
  line.number = *number;
  return line;
}

/// One operation on the set from its option and value.
std::variant<SetOperation, CommandError> ParseOperation(OptionIndex index, std::string_view value) {
  SetOperation operation;
  operation.kind = index == RerollIndex ? Operation::Reroll
                   : index == KeepIndex ? Operation::Keep
                                        : Operation::Mark;
  operation.given = std::string{value};
  std::size_t start = 0;
  while (true) {
    const std::size_t comma =
        operation.kind == Operation::Keep ? value.find(',', start) : std::string_view::npos;
    const std::string_view piece = value.substr(start, comma - start);
    const auto line = ParseLine(piece);
    if (!line.has_value()) {
      return CommandError::NotALine(Options[index].name, piece, Options[index].accepted);
    }
    operation.lines.push_back(*line);
    if (comma == std::string_view::npos) {
      break;
    }
    start = comma + 1;
  }
  return operation;
}

/// The names of the options, as "--a", "--a and --b" or "--a, --b and --c".
std::string NameList(const std::vector<OptionIndex>& options) {
  std::string text;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (i > 0) {
      text += i + 1 == options.size() ? " and " : ", ";
    }
    text += Options[options[i]].name;
  }
  return text;
}

/// What `mode` takes, as its refusals say it after its name: the options, in table order, that
/// go with it, neither refusing the other, leaving out the modes checked before it (given, they
/// decide the run themselves) and the options no message names.
std::string TakesText(OptionIndex mode) {
  if (Options[mode].refusal == Refusal::OneSet) {
    return "applies to one set";
  }
  const auto* const position = std::find(Modes.begin(), Modes.end(), mode);
  std::vector<OptionIndex> takes;
  for (std::size_t index = 0; index < OptionCount; ++index) {
    const auto other = static_cast<OptionIndex>(index);
    const bool earlierMode = std::find(Modes.begin(), position, other) != position;
    if (other != mode && !earlierMode && !Unnamed.Has(other) && !Options[mode].notWith.Has(other) &&
        !Options[other].notWith.Has(mode)) {
      takes.push_back(other);
    }
  }
  if (takes.empty()) {
    return "takes no other options";
  }
  return "takes only " + NameList(takes);
}

/// Checks what the splitting collected: repeats, options that do not go together, and every value.
OptionParser::Result Check(const Split& split) {
  const auto given = [&split](OptionIndex index) { return !split.given[index].empty(); };
  for (std::size_t index = 0; index < OptionCount; ++index) {
    const std::vector<std::string_view>& values = split.given[index];
    if (TakesValue(static_cast<OptionIndex>(index)) && !Options[index].repeats &&
        values.size() > 1) {
      return CommandError::GivenTwice(Options[index].name, values[0], values[1]);
    }
  }
  // The first option in table order that is given and that `index` does not go with, if any.
  const auto refused = [&given](OptionIndex index) -> std::optional<OptionIndex> {
    for (std::size_t other = 0; other < OptionCount; ++other) {
      const auto option = static_cast<OptionIndex>(other);
      if (option != index && Options[index].notWith.Has(option) && given(option)) {
        return option;
      }
    }
    return std::nullopt;
  };

  Request request;
  // A file's path is never empty: an empty value reads as one left out.
  for (const OptionIndex file : {PackIndex, CheckPackIndex, ExcludeIndex}) {
    for (const std::string_view path : split.given[file]) {
      if (path.empty()) {
        return CommandError::MissingValue(Options[file].name, Options[file].accepted);
      }
    }
  }
  for (const std::string_view file : split.given[PackIndex]) {
    request.packs.emplace_back(file);
  }
  for (const OptionIndex mode : Modes) {
    if (!given(mode)) {
      continue;
    }
    if (mode == AsPackIndex && !given(CatalogueIndex)) {
      return CommandError::Needs(option::AsPack, option::Catalogue);
    }
    if (const auto other = refused(mode)) {
      return CommandError::NotWith(Options[*other].name, Options[mode].name, TakesText(mode));
    }
  }
  if (given(CheckPackIndex)) {
    request.mode = Mode::CheckPack;
    request.checkPack = std::string{split.given[CheckPackIndex].front()};
    return request;
  }
  if (given(AsPackIndex)) {
    request.mode = Mode::Catalogue;
    request.asPack = true;
    return request;
  }
  if (given(ListGamesIndex)) {
    request.mode = Mode::ListGames;
    return request;
  }
  if (given(CatalogueIndex)) {
    request.mode = Mode::Catalogue;
  } else if (given(FromIndex)) {
    request.mode = Mode::FromCode;
  } else if (given(DailyIndex)) {
    request.mode = Mode::Daily;
  }

  const auto value = [&split](OptionIndex index) -> std::optional<std::string_view> {
    if (split.given[index].empty()) {
      return std::nullopt;
    }
    return split.given[index].front();
  };
  if (const auto text = value(GameIndex)) {
    request.game = ParseGame(*text);
    if (!request.game.has_value() && request.packs.empty()) {
      return CommandError::NotAGame(*text);
    }
    if (!request.game.has_value()) {
      // A game of a pack: the run finds it once the packs are loaded.
      request.packGame = std::string{*text};
      if (given(CatalogueIndex)) {
        return CommandError::Needs(option::Catalogue, PackGameTakes);
      }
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
  if (const auto text = value(FromIndex)) {
    // A code that needs no pack, or that none of the packs given could read, is checked now; the
    // run opens every code with the packs loaded.
    if (!sets::PackOfCode(*text).has_value() || request.packs.empty()) {
      const auto opened = sets::DecodeShareCode(*text);
      if (const auto* failure = std::get_if<sets::DecodeFailure>(&opened)) {
        return CommandError::NotACode(*text, failure->message);
      }
    }
    request.code = std::string{*text};
  }
  if (const auto text = value(DailyIndex);
      text.has_value() && split.withoutValue[DailyIndex] == 0) {
    const auto date = sets::ParseDate(*text);
    if (const auto* failure = std::get_if<sets::DateFailure>(&date)) {
      return CommandError::NotADate(*text, failure->message);
    }
    request.date = std::get<sets::Date>(date);
  }
  for (const auto& [index, text] : split.order) {
    if (index != RerollIndex && index != KeepIndex && index != MarkIndex) {
      continue;
    }
    auto operation = ParseOperation(index, text);
    if (auto* error = std::get_if<CommandError>(&operation)) {
      return std::move(*error);
    }
    request.operations.push_back(std::move(std::get<SetOperation>(operation)));
  }
  if (request.mode == Mode::Generate && !request.game.has_value() && !request.packGame) {
    return CommandError::MissingGame();
  }
  if (request.mode == Mode::Daily && !request.game.has_value() && !request.packGame) {
    return CommandError::MissingGame(option::Daily);
  }
  for (std::size_t index = 0; index < OptionCount; ++index) {
    const auto option = static_cast<OptionIndex>(index);
    if (Options[option].refusal != Refusal::RequestOrSet || !given(option)) {
      continue;
    }
    if (const auto other = refused(option)) {
      return CommandError::Needs(Options[option].name,
                                 "a request or a set, not " + std::string{Options[*other].name});
    }
  }
  if (given(ExcludeIndex)) {
    request.excludeFile = std::string{split.given[ExcludeIndex].front()};
  }
  request.oneOfAKind = given(OneOfAKindIndex);
  request.json = given(JsonIndex);
  request.verbose = given(VerboseIndex);
  request.share = given(ShareIndex);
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
  for (const OptionEntry& entry : Options) {
    const std::size_t start = text.size();
    text += "  ";
    if (entry.letter != '\0') {
      text += '-';
      text += entry.letter;
      text += ',';
    }
    text += entry.name;
    if (!entry.valueName.empty()) {
      text += ' ';
      text += entry.valueName;
    }
    text.append(NameColumn - std::min(NameColumn, text.size() - start), ' ');
    text += entry.description;
    text += '\n';
  }
  text += '\n';
  text += Footer;
  return text;
}

}  // namespace challenges::cli
