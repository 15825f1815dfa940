#include "runs/runs_text.hpp"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "platform/clock.hpp"
#include "sets/share_code.hpp"

namespace challenges::runs {

namespace {

constexpr std::string_view SettingsRecord = "settings";
constexpr std::string_view RunWord = "run";
constexpr std::string_view HistoryWord = "history";
constexpr std::string_view OptionRecord = "option";
constexpr std::string_view OneOfAKindOption = "one-of-a-kind";
constexpr std::string_view ExcludeRecord = "exclude";
/// "Hide lines on stream until revealed" is on.
constexpr std::string_view HideRecord = "hide-on-stream";
/// The first version, which has no option and exclude records.
constexpr std::int32_t FirstVersion = 1;
/// The first version with games of packs.
constexpr std::int32_t PackVersion = 3;
/// The first version that hides lines on stream: the hide record, and a run's revealed lines as a
/// fifth field of its record. A text without either is written in the version before, which
/// older programs read.
constexpr std::int32_t RevealVersion = RunsText::Version;
constexpr char KeySeparator = '/';
constexpr std::string_view KeepOn = "on";
constexpr std::string_view KeepOff = "off";
constexpr std::string_view NoPins = "-";
/// "2026-12-23T04:05:06Z", of which the date "2026-12-23".
constexpr std::size_t DateTimeLength = 20;
constexpr std::size_t DateLength = 10;

/// Reads a number of exactly `width` digits.
std::optional<std::int32_t> Digits(std::string_view text, std::size_t width) {
  if (text.size() != width ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

/// A moment written as FormatDateTime writes it, "2026-12-23T04:05:06Z", every number in range.
std::optional<platform::DateTime> ParseDateTime(std::string_view text) {
  if (text.size() != DateTimeLength || text[DateLength] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != 'Z') {
    return std::nullopt;
  }
  const auto date = platform::ParseDate(text.substr(0, DateLength));
  const auto* day = std::get_if<platform::Date>(&date);
  const auto hour = Digits(text.substr(11, 2), 2);
  const auto minute = Digits(text.substr(14, 2), 2);
  const auto second = Digits(text.substr(17, 2), 2);
  if (day == nullptr || !hour || !minute || !second) {
    return std::nullopt;
  }
  const platform::DateTime moment{*day, *hour, *minute, *second};
  if (RunsText::Clamped(moment) != moment) {
    return std::nullopt;
  }
  return moment;
}

/// The fields of a record, split at single spaces.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = line.find(' ', start);
    fields.push_back(line.substr(start, space - start));
    if (space == std::string_view::npos) {
      return fields;
    }
    start = space + 1;
  }
}

std::string PinsText(const std::vector<LineRef>& pins) {
  if (pins.empty()) {
    return std::string{NoPins};
  }
  std::string text;
  for (const LineRef& pin : pins) {
    if (!text.empty()) {
      text += ',';
    }
    text += pin.side == Side::HaveTo ? 'h' : 'm';
    text += std::to_string(pin.index + 1);
  }
  return text;
}

/// Reads kept lines of the form "-", or "h1,m3" (side and line number from 1), whatever set they
/// belong to; none when the form is wrong.
std::optional<std::vector<LineRef>> ReadPinList(std::string_view text) {
  std::vector<LineRef> pins;
  if (text == NoPins) {
    return pins;
  }
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    start = comma + 1;
    if (item.size() < 2 || item.size() > 4 || (item[0] != 'h' && item[0] != 'm') ||
        item[1] == '0') {
      return std::nullopt;
    }
    const auto number = Digits(item.substr(1), item.size() - 1);
    if (!number) {
      return std::nullopt;
    }
    pins.push_back({item[0] == 'h' ? Side::HaveTo : Side::MustNot, *number - 1});
  }
  return pins;
}

/// Reads the kept lines of a run of `set`: each a line of the set, none twice.
std::optional<std::vector<LineRef>> ParsePins(std::string_view text,
                                              const sets::ChallengeSet& set) {
  std::optional<std::vector<LineRef>> pins = ReadPinList(text);
  if (!pins || std::any_of(pins->begin(), pins->end(), [&](const LineRef& pin) {
        return static_cast<std::size_t>(pin.index) >= set.Of(pin.side).size();
      })) {
    return std::nullopt;
  }
  std::sort(pins->begin(), pins->end());
  if (std::adjacent_find(pins->begin(), pins->end()) != pins->end()) {
    return std::nullopt;
  }
  return pins;
}

/// True for kept lines of the form ParsePins reads, for a run whose set cannot be read now.
bool PinsWellFormed(std::string_view text) {
  return ReadPinList(text).has_value();
}

/// The game a settings, option or exclude record names: a built-in game, or the key of a game of a
/// pack from the version that has them on.
struct NamedGame {
  std::optional<std::size_t> builtIn;
  std::string packKey;
};

std::optional<NamedGame> GameNamed(std::string_view field, std::int32_t version) {
  const auto* game = std::find(Bank::GameNames.begin(), Bank::GameNames.end(), field);
  if (game != Bank::GameNames.end()) {
    return NamedGame{static_cast<std::size_t>(game - Bank::GameNames.begin()), {}};
  }
  if (version >= PackVersion && IsPackGameKey(field)) {
    return NamedGame{std::nullopt, std::string{field}};
  }
  return std::nullopt;
}

ParseFailure Corrupt(std::size_t lineNumber, std::string_view what) {
  std::string message = "line " + std::to_string(lineNumber) + ": ";
  message += what;
  return {ParseFailure::Kind::Corrupt, std::move(message)};
}

void AppendOptions(std::string& text, std::string_view game, const GameOptions& options) {
  // One record a line: its kind, the game, then what it keeps.
  const auto append = [&](std::string_view record, std::string_view value) {
    text += record;
    text += ' ';
    text += game;
    text += ' ';
    text += value;
    text += '\n';
  };
  if (options.oneOfAKind) {
    append(OptionRecord, OneOfAKindOption);
  }
  for (const std::string& excluded : options.exclusions) {
    append(ExcludeRecord, excluded);
  }
}

}  // namespace

std::string PackGameKey(std::string_view packId, std::string_view gameId) {
  std::string key{packId};
  key += KeySeparator;
  key += gameId;
  return key;
}

bool IsPackGameKey(std::string_view key) noexcept {
  const std::size_t separator = key.find(KeySeparator);
  return separator != std::string_view::npos && sets::IsPackId(key.substr(0, separator)) &&
         sets::IsPackId(key.substr(separator + 1));
}

const LoadedPack* FindPack(const LoadedPacks& packs, std::string_view id) noexcept {
  const auto found = std::find_if(packs.begin(), packs.end(), [&](const LoadedPack& loaded) {
    return loaded.pack != nullptr && loaded.pack->id == id;
  });
  return found != packs.end() ? &*found : nullptr;
}

sets::KnownPackLookup KnownOf(const LoadedPacks& packs) {
  return [&packs](std::string_view id) -> sets::KnownPack {
    const LoadedPack* loaded = FindPack(packs, id);
    return loaded != nullptr ? sets::KnownPack{loaded->pack.get(), loaded->digest}
                             : sets::KnownPack{};
  };
}

namespace {

/// The loaded pack of a set of a pack game in the version the set names, or null.
const LoadedPack* PackOfSet(const sets::ChallengeSet& set, const LoadedPacks& packs) noexcept {
  const LoadedPack* loaded = set.pack ? FindPack(packs, set.pack->pack) : nullptr;
  return loaded != nullptr && loaded->digest == set.pack->digest &&
                 set.pack->game < loaded->pack->games.size()
             ? loaded
             : nullptr;
}

/// True when a text of `state` holds what only the version that hides lines on stream reads.
bool NeedsReveal(const RunsState& state) {
  const auto revealing = [](const std::optional<Run>& run) {
    return run && !run->revealed.empty();
  };
  return state.settings.hideOnStream ||
         std::any_of(state.runs.begin(), state.runs.end(), revealing) ||
         std::any_of(state.packRuns.begin(), state.packRuns.end(),
                     [](const auto& run) { return !run.second.revealed.empty(); }) ||
         std::any_of(state.asideRuns.begin(), state.asideRuns.end(),
                     [](const std::string& record) { return Fields(record).size() == 5; });
}

/// The start of a run's or an earlier set's record: its word, when it was dealt and its code.
std::string RecordOf(std::string_view word, std::string_view dealt, std::string_view code) {
  std::string text{word};
  text += ' ';
  text += dealt;
  text += ' ';
  text += code;
  return text;
}

}  // namespace

std::string RunsText::CodeOf(const sets::ChallengeSet& set, const LoadedPacks& packs) {
  if (!set.pack) {
    return sets::EncodeShareCode(set);
  }
  const LoadedPack* loaded = PackOfSet(set, packs);
  if (loaded == nullptr) {
    return {};
  }
  return sets::EncodeShareCode(set,
                               sets::GameCatalogue{*loaded->pack, set.pack->game, loaded->digest});
}

std::string RunsText::KeyOf(const sets::ChallengeSet& set, const LoadedPacks& packs) {
  if (!set.pack) {
    return Bank::IsGame(static_cast<std::int32_t>(set.game))
               ? std::string{Bank::GameNames[static_cast<std::size_t>(set.game)]}
               : std::string{};
  }
  const LoadedPack* loaded = PackOfSet(set, packs);
  return loaded != nullptr ? PackGameKey(loaded->pack->id, loaded->pack->games[set.pack->game].id)
                           : std::string{};
}

std::string RunsText::RunRecord(const Run& run, std::string_view code) {
  std::string text = RecordOf(RunWord, FormatDateTime(run.dealt), code);
  text += ' ';
  text += PinsText(run.pins);
  if (!run.revealed.empty()) {
    text += ' ';
    text += PinsText(run.revealed);
  }
  return text;
}

std::size_t RunsText::ExclusionBytes(std::string_view key, const std::vector<std::string>& texts) {
  // As AppendOptions writes them: the record's kind, the key and the text, a space between each.
  std::size_t bytes = 0;
  for (const std::string& text : texts) {
    bytes += ExcludeRecord.size() + 1 + key.size() + 1 + text.size() + 1;
  }
  return bytes;
}

std::string RunsText::HistoryRecord(const HistoryEntry& entry, std::string_view code) {
  return RecordOf(HistoryWord, FormatDateTime(entry.dealt), code);
}

platform::DateTime RunsText::Clamped(platform::DateTime moment) noexcept {
  moment.date = moment.date.Clamped();
  moment.hour = std::clamp(moment.hour, 0, 23);
  moment.minute = std::clamp(moment.minute, 0, 59);
  moment.second = std::clamp(moment.second, 0, 59);
  return moment;
}

std::string RunsText::FormatDateTime(const platform::DateTime& moment) {
  const platform::DateTime m = Clamped(moment);
  std::string text = platform::FormatDate(m.date);
  text.reserve(DateTimeLength);
  text += 'T';
  platform::AppendPadded(text, m.hour, 2);
  text += ':';
  platform::AppendPadded(text, m.minute, 2);
  text += ':';
  platform::AppendPadded(text, m.second, 2);
  text += 'Z';
  return text;
}

std::string RunsText::Write(const RunsState& state, const LoadedPacks& packs) {
  std::string text;
  text += Magic;
  text += ' ';
  text += std::to_string(NeedsReveal(state) ? Version : PlainVersion);
  text += '\n';
  text += SettingsRecord;
  text += ' ';
  text += Bank::GameNames[static_cast<std::size_t>(state.settings.game)];
  text += ' ';
  text += std::to_string(state.settings.level);
  text += ' ';
  text += state.settings.keep ? KeepOn : KeepOff;
  if (!state.settings.packGame.empty()) {
    text += ' ';
    text += state.settings.packGame;
  }
  text += '\n';
  if (state.settings.hideOnStream) {
    text += HideRecord;
    text += '\n';
  }
  for (std::size_t g = 0; g < Bank::GameCount; ++g) {
    AppendOptions(text, Bank::GameNames[g],
                  {state.settings.oneOfAKind[g], state.settings.exclusions[g]});
  }
  for (const auto& [key, options] : state.settings.packOptions) {
    AppendOptions(text, key, options);
  }
  const auto appendLine = [&text](const std::string& line) {
    text += line;
    text += '\n';
  };
  for (const std::optional<Run>& run : state.runs) {
    if (run) {
      appendLine(RunRecord(*run, sets::EncodeShareCode(run->set)));
    }
  }
  for (const auto& [key, run] : state.packRuns) {
    // A run of a pack game is always of a loaded pack: the model sets its runs aside, as
    // records, before it lets a pack go.
    if (const std::string code = CodeOf(run.set, packs); !code.empty()) {
      appendLine(RunRecord(run, code));
    }
  }
  for (const std::string& record : state.asideRuns) {
    appendLine(record);
  }
  for (const HistoryEntry& entry : state.history) {
    if (!entry.unread.empty()) {
      appendLine(entry.unread);
    } else if (const std::string code = CodeOf(entry.set, packs); !code.empty()) {
      appendLine(HistoryRecord(entry, code));
    }
  }
  return text;
}

namespace {

using FieldList = std::vector<std::string_view>;

/// Reads the first line: the name of the form and the version the text was written in.
std::variant<std::int32_t, ParseFailure> ReadVersion(const FieldList& fields,
                                                     std::size_t lineNumber) {
  if (fields.size() != 2 || fields[0] != RunsText::Magic || fields[1].empty() ||
      !std::all_of(fields[1].begin(), fields[1].end(),
                   [](char c) { return c >= '0' && c <= '9'; })) {
    return Corrupt(lineNumber, "not a text of stored runs");
  }
  const std::string_view written = fields[1];
  if (written.size() > 1 && written[0] == '0') {
    return Corrupt(lineNumber, "not a text of stored runs");
  }
  if (written.size() > 9 || *Digits(written, written.size()) > RunsText::Version) {
    return ParseFailure{ParseFailure::Kind::Newer,
                        "written by a newer version of the program (stored runs version " +
                            std::string{written} + ")"};
  }
  const std::int32_t version = *Digits(written, written.size());
  if (version < FirstVersion) {
    return Corrupt(lineNumber, "an unknown version of stored runs");
  }
  return version;
}

/// Reads the second line, the settings.
std::optional<ParseFailure> ReadSettings(const FieldList& fields, std::size_t lineNumber,
                                         std::int32_t version, Settings& settings) {
  // From the version with games of packs on, a fifth field names a selected game of a pack.
  const std::size_t most = version >= PackVersion ? 5 : 4;
  if (fields.size() < 4 || fields.size() > most || fields[0] != SettingsRecord) {
    return Corrupt(lineNumber, "the settings are missing");
  }
  const auto* game = std::find(Bank::GameNames.begin(), Bank::GameNames.end(), fields[1]);
  const auto level = Digits(fields[2], 1);
  if (game == Bank::GameNames.end() || !level || *level > 7 ||
      (fields[3] != KeepOn && fields[3] != KeepOff) ||
      (fields.size() == 5 && !IsPackGameKey(fields[4]))) {
    return Corrupt(lineNumber, "the settings cannot be read");
  }
  settings.game = static_cast<Bank::Game>(game - Bank::GameNames.begin());
  if (fields.size() == 5) {
    settings.packGame = std::string{fields[4]};
  }
  settings.level = *level;
  settings.keep = fields[3] == KeepOn;
  return std::nullopt;
}

/// Reads an option of a game, or a text left out of it.
std::optional<ParseFailure> ReadOption(const FieldList& fields, std::string_view line,
                                       std::size_t lineNumber, std::int32_t version,
                                       Settings& settings) {
  const auto game = fields.size() >= 3 ? GameNamed(fields[1], version) : std::nullopt;
  if (!game) {
    return Corrupt(lineNumber, "the options of a game cannot be read");
  }
  GameOptions* packOptions = game->builtIn ? nullptr : &settings.packOptions[game->packKey];
  if (fields[0] == OptionRecord) {
    if (fields.size() != 3 || fields[2] != OneOfAKindOption) {
      return Corrupt(lineNumber, "an unknown option");
    }
    (packOptions != nullptr ? packOptions->oneOfAKind : settings.oneOfAKind[*game->builtIn]) = true;
    return std::nullopt;
  }
  // The text is the rest of the line, spaces included.
  const std::size_t textStart = fields[0].size() + fields[1].size() + 2;
  const std::string_view excluded = line.substr(textStart);
  if (excluded.empty() || excluded.find('\r') != std::string_view::npos) {
    return Corrupt(lineNumber, "an empty text to leave out");
  }
  std::vector<std::string>& list =
      packOptions != nullptr ? packOptions->exclusions : settings.exclusions[*game->builtIn];
  if (list.size() == RunsText::MaxExclusions) {
    return Corrupt(lineNumber, "more than " + std::to_string(RunsText::MaxExclusions) +
                                   " texts to leave out for one game");
  }
  list.emplace_back(excluded);
  return std::nullopt;
}

/// Reads the record of a run or of an earlier set; one of a pack that is not loaded now, or not
/// in this version, is kept as it stands.
std::optional<ParseFailure> ReadSetRecord(const FieldList& fields, std::string_view line,
                                          std::size_t lineNumber, std::int32_t version,
                                          const LoadedPacks& packs, RunsState& state,
                                          bool earlierSetsUnread = false) {
  const bool isRun = fields[0] == RunWord;
  // From the version that hides lines on stream on, a run's record may name its revealed lines.
  const bool withRevealed = isRun && version >= RevealVersion && fields.size() == 5;
  if (!(isRun && (fields.size() == 4 || withRevealed)) &&
      !(fields[0] == HistoryWord && fields.size() == 3)) {
    return Corrupt(lineNumber, "not a record of a run or of an earlier set");
  }
  const auto dealt = ParseDateTime(fields[1]);
  if (!dealt) {
    return Corrupt(lineNumber, "the date and time cannot be read");
  }
  if (!isRun && state.history.size() == RunsText::MaxHistory) {
    return Corrupt(lineNumber,
                   "more than " + std::to_string(RunsText::MaxHistory) + " earlier sets");
  }
  // Kept as it stands, an earlier set is read as a record of this version later (ReadRecord): one
  // of a version before the games of packs is read now, where no code of a pack opens.
  if (!isRun && earlierSetsUnread && version >= PackVersion) {
    state.history.push_back({{}, *dealt, std::string{line}});
    return std::nullopt;
  }
  const std::optional<sets::PackCodeName> needed =
      version >= PackVersion ? sets::PackOfCode(fields[2]) : std::nullopt;
  const LoadedPack* loaded = needed ? FindPack(packs, needed->pack) : nullptr;
  if (needed && (loaded == nullptr || loaded->digest != needed->digest)) {
    if (isRun && !PinsWellFormed(fields[3])) {
      return Corrupt(lineNumber, "the kept lines cannot be read");
    }
    if (withRevealed && !PinsWellFormed(fields[4])) {
      return Corrupt(lineNumber, "the revealed lines cannot be read");
    }
    if (isRun) {
      state.asideRuns.emplace_back(line);
    } else {
      state.history.push_back({{}, *dealt, std::string{line}});
    }
    return std::nullopt;
  }
  // A version before the games of packs names none, and no code of one opens in its text.
  auto decoded = version >= PackVersion ? sets::DecodeShareCode(fields[2], KnownOf(packs))
                                        : sets::DecodeShareCode(fields[2]);
  if (const auto* failure = std::get_if<sets::DecodeFailure>(&decoded)) {
    return Corrupt(lineNumber, failure->message);
  }
  sets::ChallengeSet& set = std::get<sets::ChallengeSet>(decoded);
  if (!isRun) {
    state.history.push_back({std::move(set), *dealt, {}});
    return std::nullopt;
  }
  std::optional<std::vector<LineRef>> pins = ParsePins(fields[3], set);
  if (!pins) {
    return Corrupt(lineNumber, "the kept lines cannot be read");
  }
  std::optional<std::vector<LineRef>> revealed =
      withRevealed ? ParsePins(fields[4], set) : std::vector<LineRef>{};
  if (!revealed || (withRevealed && revealed->empty())) {
    return Corrupt(lineNumber, "the revealed lines cannot be read");
  }
  if (set.pack) {
    const std::string key = RunsText::KeyOf(set, packs);
    if (key.empty() || state.packRuns.contains(key)) {
      return Corrupt(lineNumber, "a second run of one game");
    }
    state.packRuns.emplace(key,
                           Run{std::move(set), *dealt, std::move(*pins), std::move(*revealed)});
    return std::nullopt;
  }
  std::optional<Run>& slot = state.runs[static_cast<std::size_t>(set.game)];
  if (slot) {
    return Corrupt(lineNumber, "a second run of one game");
  }
  slot = Run{std::move(set), *dealt, std::move(*pins), std::move(*revealed)};
  return std::nullopt;
}

}  // namespace

ParseOutcome RunsText::Parse(std::string_view text, const LoadedPacks& packs,
                             bool earlierSetsUnread) {
  if (text.size() > MaxBytes) {
    return ParseFailure{ParseFailure::Kind::Corrupt,
                        "the text is longer than " + std::to_string(MaxBytes) + " bytes"};
  }
  RunsState state;
  bool settingsRead = false;
  std::int32_t version = FirstVersion;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    const FieldList fields = Fields(line);
    std::optional<ParseFailure> failure;
    if (lineNumber == 1) {
      auto read = ReadVersion(fields, lineNumber);
      if (auto* refused = std::get_if<ParseFailure>(&read)) {
        return std::move(*refused);
      }
      version = std::get<std::int32_t>(read);
    } else if (lineNumber == 2) {
      failure = ReadSettings(fields, lineNumber, version, state.settings);
      settingsRead = true;
    } else if (version >= RevealVersion && fields.size() == 1 && fields[0] == HideRecord) {
      state.settings.hideOnStream = true;
    } else if (version > FirstVersion &&
               (fields[0] == OptionRecord || fields[0] == ExcludeRecord)) {
      failure = ReadOption(fields, line, lineNumber, version, state.settings);
    } else {
      failure = ReadSetRecord(fields, line, lineNumber, version, packs, state, earlierSetsUnread);
    }
    if (failure) {
      return std::move(*failure);
    }
  }
  if (!settingsRead) {
    return ParseFailure{ParseFailure::Kind::Corrupt, "the text is cut short"};
  }
  return state;
}

std::string RunsText::SelectedPack(std::string_view text) {
  const std::size_t first = text.find('\n');
  if (first == std::string_view::npos) {
    return {};
  }
  std::string_view line = text.substr(first + 1);
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  // The settings record's fifth field names a selected game of a pack.
  const FieldList fields = Fields(line);
  if (fields.size() != 5 || fields[0] != SettingsRecord || !IsPackGameKey(fields[4])) {
    return {};
  }
  return std::string{fields[4].substr(0, fields[4].find('/'))};
}

std::optional<ParseFailure> RunsText::ReadRecord(std::string_view record, RunsState& state,
                                                 const LoadedPacks& packs) {
  constexpr std::size_t OnlyLine = 1;
  if (record.find('\n') != std::string_view::npos) {
    return Corrupt(OnlyLine, "not a record of a run or of an earlier set");
  }
  // As a line of a text, where a carriage return before the line feed is not part of the record.
  if (!record.empty() && record.back() == '\r') {
    record.remove_suffix(1);
  }
  return ReadSetRecord(Fields(record), record, OnlyLine, Version, packs, state);
}

}  // namespace challenges::runs
