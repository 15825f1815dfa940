#include "runs/runs.hpp"

#include <algorithm>
#include <iterator>
#include <utility>
#include <variant>

#include "display/catalogue_browser.hpp"
#include "display/labels.hpp"
#include "generation/levels.hpp"
#include "generation/manager.hpp"
#include "sets/deal.hpp"
#include "sets/reroll.hpp"
#include "sets/share_code.hpp"

namespace challenges::runs {

namespace {

constexpr std::size_t SideIndex(Side side) noexcept {
  return side == Side::HaveTo ? 0 : 1;
}

constexpr std::array<Side, 2> BothSides{Side::HaveTo, Side::MustNot};

/// Empty avoid lists, one for each line of `set`.
std::array<std::vector<std::vector<std::string>>, 2> EmptyAvoid(const sets::ChallengeSet& set) {
  std::array<std::vector<std::vector<std::string>>, 2> lists;
  for (const Side side : BothSides) {
    lists[SideIndex(side)].resize(set.Of(side).size());
  }
  return lists;
}

/// Markdown marks a challenge text could contain, escaped so that a text reads as itself.
std::string MarkdownEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (std::string_view{"\\`*_~[]<>#|"}.find(c) != std::string_view::npos) {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped;
}

/// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20U) {
      constexpr std::string_view Hex = "0123456789abcdef";
      json += "\\u00";
      json += Hex[byte >> 4U];
      json += Hex[byte & 0xFU];
    } else {
      json += c;
    }
  }
  json += '"';
  return json;
}

/// One side of a set as a JSON object.
std::string SideJson(const sets::ChallengeSet& set, Side side) {
  const std::vector<sets::Line>& lines = set.Of(side);
  std::string json = "{\"points\":" + std::to_string(sets::PointsOf(lines)) + ",\"challenges\":[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      json += ',';
    }
    json += "{\"text\":" + JsonString(sets::TextOf(set.game, side, lines[i]));
    json += ",\"tier\":" + std::to_string(lines[i].tier);
    json += ",\"mark\":";
    json += lines[i].marked ? "true" : "false";
    json += '}';
  }
  json += "]}";
  return json;
}

/// A set as one JSON object, with the moment it was dealt.
std::string SetJson(const sets::ChallengeSet& set, const platform::DateTime& dealt) {
  const sets::Score score = sets::ScoreOf(set);
  const auto code = static_cast<std::int32_t>(set.game);
  std::string json = "{\"game\":";
  json += JsonString(Bank::GameNames[static_cast<std::size_t>(code)]);
  json += ",\"code\":" + std::to_string(code);
  json += ",\"difficulty\":" + std::to_string(set.level);
  json += ",\"dealt\":" + JsonString(RunsText::FormatDateTime(dealt));
  json += ",\"share\":" + JsonString(sets::EncodeShareCode(set));
  json += ",\"score\":{\"earned\":" + std::to_string(score.earned);
  json += ",\"total\":" + std::to_string(score.total) + '}';
  if (set.game == Bank::Game::Spore) {
    json += ",\"haveTo\":{\"message\":" + JsonString(sets::HaveToText(set));
    json += "},\"mustNot\":{\"message\":" + JsonString(sets::MustNotText(set)) + "}}";
    return json;
  }
  json += ",\"haveTo\":" + SideJson(set, Side::HaveTo);
  json += ",\"mustNot\":" + SideJson(set, Side::MustNot) + '}';
  return json;
}

/// The figures of a set's score line.
ScoreFigures FiguresOf(const sets::ChallengeSet& set) {
  ScoreFigures figures;
  const sets::Score score = sets::ScoreOf(set);
  figures.earned = score.earned;
  figures.total = score.total;
  figures.haveToCount = static_cast<std::int32_t>(set.haveTo.size());
  figures.haveToDone = static_cast<std::int32_t>(
      std::count_if(set.haveTo.begin(), set.haveTo.end(), [](const auto& l) { return l.marked; }));
  figures.mustNotBroken = static_cast<std::int32_t>(std::count_if(
      set.mustNot.begin(), set.mustNot.end(), [](const auto& l) { return l.marked; }));
  figures.mustNotKept = static_cast<std::int32_t>(set.mustNot.size()) - figures.mustNotBroken;
  return figures;
}

/// "9 of 24 points · have to 2 of 3 done · must not 5 kept, 0 broken".
std::string ScoreLineOf(const ScoreFigures& figures) {
  std::string line = std::to_string(figures.earned) + " of " + display::Points(figures.total);
  line += " · have to " + std::to_string(figures.haveToDone) + " of " +
          std::to_string(figures.haveToCount) + " done";
  // "Kept" is left to the pins of Keep: the must-not side counts what was broken.
  line += " · must not " + std::to_string(figures.mustNotBroken) + " of " +
          std::to_string(figures.mustNotKept + figures.mustNotBroken) + " broken";
  return line;
}

/// The level a set selects: its own, or the selected one for a set of another level.
std::int32_t LevelToSelect(const sets::ChallengeSet& set, std::int32_t selected) noexcept {
  return IsLevel(set.level) ? set.level : selected;
}

}  // namespace

Runs::Runs(platform::RandomSource& randomSource, const Bank& runningBank,
           platform::Clock& clockSource)
    : random(&randomSource), bank(&runningBank), clock(&clockSource) {}

// --- Reading ------------------------------------------------------------------------------------

std::size_t Runs::GameIndex() const noexcept {
  return static_cast<std::size_t>(static_cast<std::int32_t>(state.settings.game));
}

const Run* Runs::Current() const noexcept {
  const std::optional<Run>& run = state.runs[GameIndex()];
  return run ? &*run : nullptr;
}

Run& Runs::Shown() noexcept {
  return *state.runs[GameIndex()];
}

bool Runs::HasLine(LineRef line) const {
  const Run* run = Current();
  return run != nullptr && line.index >= 0 &&
         static_cast<std::size_t>(line.index) < run->set.Of(line.side).size();
}

std::vector<LineView> Runs::Lines(Side side) const {
  std::vector<LineView> views;
  const Run* run = Current();
  if (run == nullptr) {
    return views;
  }
  const std::vector<sets::Line>& lines = run->set.Of(side);
  views.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineRef ref{side, static_cast<std::int32_t>(i)};
    views.push_back({sets::TextOf(run->set.game, side, lines[i]), lines[i].tier, lines[i].marked,
                     std::find(run->pins.begin(), run->pins.end(), ref) != run->pins.end()});
  }
  return views;
}

ScoreFigures Runs::Score() const {
  const Run* run = Current();
  return run != nullptr ? FiguresOf(run->set) : ScoreFigures{};
}

std::string Runs::ScoreLine() const {
  const Run* run = Current();
  if (run == nullptr || (run->set.haveTo.empty() && run->set.mustNot.empty())) {
    return {};
  }
  return ScoreLineOf(FiguresOf(run->set));
}

std::string Runs::PlainText() const {
  const Run* run = Current();
  if (run == nullptr) {
    return {};
  }
  return sets::HaveToText(run->set) + "\n\n" + sets::MustNotText(run->set);
}

std::string Runs::MarkdownText() const {
  const Run* run = Current();
  if (run == nullptr) {
    return {};
  }
  const sets::ChallengeSet& set = run->set;
  if (set.game == Bank::Game::Spore) {
    return PlainText();
  }
  std::string text;
  for (const Side side : BothSides) {
    if (side == Side::MustNot) {
      text += "\n\n";
    }
    text += side == Side::HaveTo ? Manager::HaveToHeading : Manager::MustNotHeading;
    for (const sets::Line& line : set.Of(side)) {
      const std::string escaped = MarkdownEscaped(sets::TextOf(set.game, side, line));
      if (side == Side::HaveTo) {
        text += line.marked ? "\n- [x] " : "\n- [ ] ";
        text += escaped;
      } else {
        text += "\n- [ ] ";
        text += line.marked ? "~~" + escaped + "~~" : escaped;
      }
    }
  }
  return text;
}

std::string Runs::ShareCode() const {
  const Run* run = Current();
  return run != nullptr ? sets::EncodeShareCode(run->set) : std::string{};
}

std::string Runs::ExportJson() const {
  const Run* run = Current();
  return run != nullptr ? SetJson(run->set, run->dealt) : std::string{};
}

std::string Runs::LineName(LineRef line, LineAction action) const {
  if (!HasLine(line)) {
    return {};
  }
  const Run& run = *Current();
  const sets::Line& entry = run.set.Of(line.side)[static_cast<std::size_t>(line.index)];
  std::string name;
  switch (action) {
    case LineAction::Mark:
      name = line.side == Side::HaveTo ? "Done: " : "Broken: ";
      break;
    case LineAction::Reroll:
      name = "Reroll: ";
      break;
    case LineAction::Keep:
      name = "Keep: ";
      break;
  }
  return name + sets::TextOf(run.set.game, line.side, entry);
}

std::string Runs::HistoryText(std::size_t i) const {
  if (i >= state.history.size()) {
    return {};
  }
  const HistoryEntry& entry = state.history[i];
  const std::string moment = RunsText::FormatDateTime(entry.dealt);
  const sets::Score score = sets::ScoreOf(entry.set);
  // "2026-12-23T04:05:06Z" read as "2026-12-23 04:05".
  std::string text = moment.substr(0, 10) + ' ' + moment.substr(11, 5);
  text += " · ";
  text += display::GameTitle(entry.set.game);
  text += " · Level " + std::to_string(entry.set.level);
  text += " · " + std::to_string(score.earned) + " of " + display::Points(score.total);
  return text;
}

std::string Runs::ExportJson(std::size_t i) const {
  if (i >= state.history.size()) {
    return {};
  }
  return SetJson(state.history[i].set, state.history[i].dealt);
}

// --- Undo machinery ---------------------------------------------------------------------------

Runs::Snapshot Runs::SnapshotOf(Bank::Game game) const {
  const auto g = static_cast<std::size_t>(static_cast<std::int32_t>(game));
  return {state.runs[g], avoid[g]};
}

void Runs::Restore(Bank::Game game, const Snapshot& snapshot) {
  const auto g = static_cast<std::size_t>(static_cast<std::int32_t>(game));
  state.runs[g] = snapshot.run;
  avoid[g] = snapshot.avoid;
}

void Runs::Record(Bank::Game game, Step step) {
  const auto g = static_cast<std::size_t>(static_cast<std::int32_t>(game));
  undo[g].push_back(std::move(step));
  if (undo[g].size() > UndoLimit) {
    undo[g].pop_front();
  }
  redo[g].clear();
  ++revision;
}

std::uint64_t Runs::PushHistory(HistoryEntry entry, std::uint64_t number) {
  if (number == 0) {
    number = nextNumber++;
  }
  // Appended and turned to the front, which reads plainer to the compiler than an insert.
  state.history.push_back(std::move(entry));
  std::rotate(state.history.rbegin(), state.history.rbegin() + 1, state.history.rend());
  numbers.push_back(number);
  std::rotate(numbers.rbegin(), numbers.rbegin() + 1, numbers.rend());
  if (state.history.size() > HistoryLimit) {
    state.history.pop_back();
    numbers.pop_back();
  }
  return number;
}

void Runs::EraseHistory(std::uint64_t number) {
  const auto found = std::find(numbers.begin(), numbers.end(), number);
  if (found == numbers.end()) {
    return;
  }
  const auto at = std::distance(numbers.begin(), found);
  state.history.erase(state.history.begin() + at);
  numbers.erase(found);
}

void Runs::Replace(sets::ChallengeSet set, platform::DateTime dealt, Step step) {
  const Bank::Game game = set.game;
  const auto g = static_cast<std::size_t>(static_cast<std::int32_t>(game));
  Select(game, LevelToSelect(set, state.settings.level));
  step.before = SnapshotOf(game);
  if (const std::optional<Run>& old = state.runs[g]) {
    step.pushed = HistoryEntry{old->set, old->dealt};
    step.pushedNumber = PushHistory(*step.pushed, 0);
  }
  avoid[g] = EmptyAvoid(set);
  state.runs[g] = Run{std::move(set), RunsText::Clamped(dealt), {}};
  step.after = SnapshotOf(game);
  Record(game, std::move(step));
}

// --- Changing the current run -----------------------------------------------------------------

bool Runs::Generate(const Draw& draw) {
  sets::ChallengeSet set = sets::FromDraw(draw);
  set.oneOfAKind = state.settings.oneOfAKind[static_cast<std::size_t>(set.game)];
  return Generate(std::move(set));
}

bool Runs::Generate(sets::ChallengeSet set) {
  // Only a set that its share code gives back can be stored and read again.
  const auto decoded = sets::DecodeShareCode(sets::EncodeShareCode(set));
  const auto* same = std::get_if<sets::ChallengeSet>(&decoded);
  if (same == nullptr || *same != set) {
    return false;
  }
  Replace(std::move(set), clock->Now(), {});
  return true;
}

void Runs::Daily(sets::Date date) {
  Generate(sets::Daily(state.settings.game, state.settings.level, date, RequestOptions()));
}

void Runs::DailyToday() {
  const platform::DateTime now = RunsText::Clamped(clock->Now());
  Daily({now.year, now.month, now.day});
}

OpenResult Runs::OpenCode(std::string_view code) {
  auto decoded = sets::DecodeShareCode(code);
  if (auto* failure = std::get_if<sets::DecodeFailure>(&decoded)) {
    return {false, std::move(failure->message)};
  }
  sets::ChallengeSet& set = std::get<sets::ChallengeSet>(decoded);
  const std::optional<Run>& current = state.runs[static_cast<std::size_t>(set.game)];
  if (current && current->set == set) {
    // The code of a set that is already its game's current set (a page reloaded from the link it
    // wrote itself): show that run as it is, with no copy in the history.
    Select(set.game, LevelToSelect(set, state.settings.level));
    return {true, {}};
  }
  Generate(std::move(set));
  return {true, {}};
}

bool Runs::Open(std::size_t i) {
  if (i >= state.history.size()) {
    return false;
  }
  Step step;
  step.taken = state.history[i];
  step.takenAt = i;
  step.takenNumber = numbers[i];
  state.history.erase(state.history.begin() + static_cast<std::ptrdiff_t>(i));
  numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(i));
  sets::ChallengeSet set = step.taken->set;
  const platform::DateTime dealt = step.taken->dealt;
  Replace(std::move(set), dealt, std::move(step));
  return true;
}

RerollResult Runs::Reroll(LineRef line) {
  if (!HasLine(line)) {
    return {false, "There is no such line."};
  }
  const Bank::Game game = state.settings.game;
  Step step;
  step.before = SnapshotOf(game);
  Run& run = Shown();
  const auto at = static_cast<std::size_t>(line.index);
  std::vector<std::string>& avoided = avoid[GameIndex()][SideIndex(line.side)][at];
  std::string away = sets::TextOf(run.set.game, line.side, run.set.Of(line.side)[at]);
  sets::RerollOutcome outcome =
      sets::Reroll(run.set, line.side, at, *random, *bank, std::span<const std::string>(avoided),
                   RequestOptions());
  if (!outcome.changed && !avoided.empty()) {
    // Every other fitting entry was rerolled away from already: start the round again.
    outcome = sets::Reroll(run.set, line.side, at, *random, *bank, {}, RequestOptions());
    if (outcome.changed) {
      avoided.clear();
    }
  }
  if (!outcome.changed) {
    return {false, std::move(outcome.reason)};
  }
  avoided.push_back(std::move(away));
  step.after = SnapshotOf(game);
  Record(game, std::move(step));
  return {true, {}};
}

bool Runs::TogglePin(LineRef line) {
  if (!HasLine(line)) {
    return false;
  }
  const Bank::Game game = state.settings.game;
  Step step;
  step.before = SnapshotOf(game);
  std::vector<LineRef>& pins = Shown().pins;
  const auto found = std::lower_bound(pins.begin(), pins.end(), line);
  if (found != pins.end() && *found == line) {
    pins.erase(found);
  } else {
    pins.insert(found, line);
  }
  step.after = SnapshotOf(game);
  Record(game, std::move(step));
  return true;
}

DealResult Runs::DealRest() {
  if (Current() == nullptr) {
    return {};
  }
  Run* run = &Shown();
  const Bank::Game game = state.settings.game;
  Step step;
  step.before = SnapshotOf(game);
  std::vector<std::pair<Side, std::size_t>> kept;
  kept.reserve(run->pins.size());
  for (const LineRef& pin : run->pins) {
    kept.emplace_back(pin.side, static_cast<std::size_t>(pin.index));
  }
  sets::DealOutcome outcome = sets::DealRest(run->set, kept, *random, *bank, RequestOptions());
  DealResult result{!outcome.changed.empty(), outcome.haveToShort, outcome.mustNotShort};
  if (!result.changed) {
    return result;
  }
  // The lines that did not change are the kept ones, in their order: they keep their pins and the
  // texts rerolled away from them; the new lines start afresh.
  AvoidLists& lists = avoid[GameIndex()];
  AvoidLists next = EmptyAvoid(outcome.set);
  std::vector<LineRef> pins;
  for (const Side side : BothSides) {
    std::vector<std::size_t> keptBefore;
    for (const LineRef& pin : run->pins) {
      if (pin.side == side) {
        keptBefore.push_back(static_cast<std::size_t>(pin.index));
      }
    }
    std::size_t seen = 0;
    for (std::size_t i = 0; i < outcome.set.Of(side).size(); ++i) {
      if (std::find(outcome.changed.begin(), outcome.changed.end(), std::pair{side, i}) !=
          outcome.changed.end()) {
        continue;
      }
      if (seen < keptBefore.size() && keptBefore[seen] < lists[SideIndex(side)].size()) {
        next[SideIndex(side)][i] = std::move(lists[SideIndex(side)][keptBefore[seen]]);
      }
      ++seen;
      pins.push_back({side, static_cast<std::int32_t>(i)});
    }
  }
  run->set = std::move(outcome.set);
  run->pins = std::move(pins);
  lists = std::move(next);
  step.after = SnapshotOf(game);
  Record(game, std::move(step));
  return result;
}

bool Runs::ToggleMark(LineRef line) {
  if (!HasLine(line)) {
    return false;
  }
  const Bank::Game game = state.settings.game;
  Step step;
  step.before = SnapshotOf(game);
  sets::ToggleMark(Shown().set, line.side, static_cast<std::size_t>(line.index));
  step.after = SnapshotOf(game);
  Record(game, std::move(step));
  return true;
}

bool Runs::Undo() {
  const std::size_t g = GameIndex();
  if (undo[g].empty()) {
    return false;
  }
  Step step = std::move(undo[g].back());
  undo[g].pop_back();
  Restore(state.settings.game, step.before);
  if (step.pushed) {
    EraseHistory(step.pushedNumber);
  }
  if (step.taken) {
    const std::size_t at = std::min(step.takenAt, state.history.size());
    state.history.insert(state.history.begin() + static_cast<std::ptrdiff_t>(at), *step.taken);
    numbers.insert(numbers.begin() + static_cast<std::ptrdiff_t>(at), step.takenNumber);
  }
  redo[g].push_back(std::move(step));
  ++revision;
  return true;
}

bool Runs::Redo() {
  const std::size_t g = GameIndex();
  if (redo[g].empty()) {
    return false;
  }
  Step step = std::move(redo[g].back());
  redo[g].pop_back();
  Restore(state.settings.game, step.after);
  if (step.taken) {
    EraseHistory(step.takenNumber);
  }
  if (step.pushed) {
    PushHistory(*step.pushed, step.pushedNumber);
  }
  undo[g].push_back(std::move(step));
  ++revision;
  return true;
}

bool Runs::CanUndo() const noexcept {
  return !undo[GameIndex()].empty();
}

bool Runs::CanRedo() const noexcept {
  return !redo[GameIndex()].empty();
}

// --- History and settings -----------------------------------------------------------------------

bool Runs::Delete(std::size_t i) {
  if (i >= state.history.size()) {
    return false;
  }
  state.history.erase(state.history.begin() + static_cast<std::ptrdiff_t>(i));
  numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(i));
  ++revision;
  return true;
}

void Runs::Select(Bank::Game game, std::int32_t level) {
  if (game == state.settings.game && level == state.settings.level) {
    return;
  }
  state.settings.game = game;
  state.settings.level = level;
  // Kept lines belong to the game and level they were chosen for: let every one go, in the runs
  // and in the steps that could bring them back.
  for (std::size_t g = 0; g < state.runs.size(); ++g) {
    if (state.runs[g]) {
      state.runs[g]->pins.clear();
    }
    for (auto* steps : {&undo[g], &redo[g]}) {
      for (Step& step : *steps) {
        for (Snapshot* snapshot : {&step.before, &step.after}) {
          if (snapshot->run) {
            snapshot->run->pins.clear();
          }
        }
      }
    }
  }
  ++revision;
}

void Runs::SelectGame(Bank::Game game) {
  if (Bank::IsGame(static_cast<std::int32_t>(game))) {
    Select(game, state.settings.level);
  }
}

void Runs::SelectLevel(std::int32_t level) {
  Select(state.settings.game, std::clamp(level, 0, static_cast<std::int32_t>(Levels.size()) - 1));
}

void Runs::SetKeep(bool keep) {
  if (keep != state.settings.keep) {
    state.settings.keep = keep;
    ++revision;
  }
}

void Runs::SetOneOfAKind(bool on) {
  bool& current = state.settings.oneOfAKind[GameIndex()];
  if (current != on) {
    current = on;
    ++revision;
  }
}

bool Runs::OneOfAKind() const noexcept {
  return state.settings.oneOfAKind[GameIndex()];
}

bool Runs::SetExclusions(Bank::Game game, const std::vector<std::string>& texts) {
  const auto code = static_cast<std::int32_t>(game);
  if (!Bank::IsGame(code)) {
    return false;
  }
  std::vector<std::string> kept;
  for (const std::string& text : texts) {
    // A line break could not be stored in the text form, nor typed on one line of a list.
    if (!text.empty() && text.find_first_of("\r\n") == std::string::npos) {
      kept.push_back(text);
    }
  }
  if (kept.size() > RunsText::MaxExclusions) {
    return false;
  }
  const auto g = static_cast<std::size_t>(code);
  if (kept != state.settings.exclusions[g]) {
    excluded[g] = challenges::Exclusions{kept};
    state.settings.exclusions[g] = std::move(kept);
    ++revision;
  }
  return true;
}

const std::vector<std::string>& Runs::Exclusions(Bank::Game game) const noexcept {
  static const std::vector<std::string> None;
  const auto code = static_cast<std::int32_t>(game);
  return Bank::IsGame(code) ? state.settings.exclusions[static_cast<std::size_t>(code)] : None;
}

std::vector<std::string> Runs::LevelWarnings() const {
  return FillWarnings(BuiltInEntries(state.settings.game), state.settings.level,
                      excluded[GameIndex()]);
}

std::string Runs::LeftOutText() const {
  return LeftOutText(state.settings.game);
}

std::string Runs::LeftOutText(Bank::Game game) const {
  return display::LeftOutText(Exclusions(game).size());
}

DrawOptions Runs::RequestOptions() const noexcept {
  return {.oneOfAKind = state.settings.oneOfAKind[GameIndex()], .excluded = &excluded[GameIndex()]};
}

void Runs::Clear() {
  state.runs = {};
  state.history.clear();
  numbers.clear();
  avoid = {};
  undo = {};
  redo = {};
  ++revision;
}

// --- Storing ------------------------------------------------------------------------------------

std::string Runs::Text() const {
  if (state.settings.keep) {
    return RunsText::Write(state);
  }
  RunsState settingsOnly;
  settingsOnly.settings = state.settings;
  return RunsText::Write(settingsOnly);
}

std::optional<ParseFailure> Runs::Load(std::string_view text) {
  ParseOutcome outcome = RunsText::Parse(text);
  if (auto* failure = std::get_if<ParseFailure>(&outcome)) {
    return std::move(*failure);
  }
  state = std::get<RunsState>(std::move(outcome));
  for (std::size_t g = 0; g < excluded.size(); ++g) {
    excluded[g] = challenges::Exclusions{state.settings.exclusions[g]};
  }
  numbers.clear();
  for (std::size_t i = 0; i < state.history.size(); ++i) {
    numbers.push_back(nextNumber++);
  }
  for (std::size_t g = 0; g < state.runs.size(); ++g) {
    avoid[g] = state.runs[g] ? EmptyAvoid(state.runs[g]->set) : AvoidLists{};
  }
  undo = {};
  redo = {};
  ++revision;
  return std::nullopt;
}

}  // namespace challenges::runs
