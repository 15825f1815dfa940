#include "runs/runs.hpp"

#include <algorithm>
#include <iterator>
#include <utility>
#include <variant>

#include "display/catalogue_browser.hpp"
#include "display/labels.hpp"
#include "generation/levels.hpp"
#include "generation/manager.hpp"
#include "packs/pack_writer.hpp"
#include "platform/date.hpp"
#include "platform/log_sink.hpp"
#include "sets/share_code.hpp"

namespace challenges::runs {

namespace {

constexpr std::array<Side, 2> BothSides{Side::HaveTo, Side::MustNot};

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

Runs::Runs(platform::RandomSource& randomSource, RunningBank runningBank,
           platform::Clock& clockSource)
    : random(&randomSource), bankSource(std::move(runningBank)), clock(&clockSource) {
  UpdateShown();
}

Runs::Runs(platform::RandomSource& randomSource, const Bank& runningBank,
           platform::Clock& clockSource)
    : Runs(
          randomSource, [built = &runningBank]() -> const Bank& { return *built; }, clockSource) {}

const Bank& Runs::RunningBuiltIn() {
  if (bank == nullptr) {
    bank = &bankSource();
  }
  return *bank;
}

// --- Games
// ----------------------------------------------------------------------------------------

std::optional<Runs::GameOf> Runs::Resolve(std::string_view key) const {
  const auto* name = std::find(Bank::GameNames.begin(), Bank::GameNames.end(), key);
  if (name != Bank::GameNames.end()) {
    return GameOf{std::string{key}, static_cast<Bank::Game>(name - Bank::GameNames.begin()),
                  nullptr, 0};
  }
  const std::size_t separator = key.find('/');
  if (separator == std::string_view::npos) {
    return std::nullopt;
  }
  const LoadedPack* loaded = FindPack(loadedPacks, key.substr(0, separator));
  if (loaded == nullptr) {
    return std::nullopt;
  }
  const std::string_view gameId = key.substr(separator + 1);
  const auto& games = loaded->pack->games;
  for (std::size_t i = 0; i < games.size(); ++i) {
    if (games[i].id == gameId) {
      return GameOf{std::string{key}, std::nullopt, loaded, i};
    }
  }
  return std::nullopt;
}

void Runs::UpdateShown() {
  if (!state.settings.packGame.empty()) {
    if (auto game = Resolve(state.settings.packGame)) {
      shown = std::move(*game);
      return;
    }
  }
  // A selected game of a pack that is not loaded now leaves the built-in game shown.
  const Bank::Game game = state.settings.game;
  shown = {std::string{Bank::GameNames[static_cast<std::size_t>(game)]}, game, nullptr, 0};
}

std::string Runs::SelectedGame() const {
  return shown.key;
}

bool Runs::PackGameSelected() const noexcept {
  return shown.pack != nullptr;
}

std::vector<GameChoice> Runs::Games() const {
  const std::string& selected = shown.key;
  std::vector<GameChoice> games;
  for (std::size_t g = 0; g < Bank::GameNames.size(); ++g) {
    const std::string key{Bank::GameNames[g]};
    games.push_back({key, std::string{Bank::Titles[g]}, {}, LeftOutText(key), key == selected});
  }
  for (const LoadedPack& loaded : loadedPacks) {
    for (const packs::PackGame& game : loaded.pack->games) {
      std::string key = PackGameKey(loaded.pack->id, game.id);
      const bool isSelected = key == selected;
      std::string leftOut = LeftOutText(key);
      games.push_back({std::move(key), game.title, loaded.pack->title + " " + loaded.pack->version,
                       std::move(leftOut), isSelected});
    }
  }
  return games;
}

packs::PackCatalogue& Runs::Running(const LoadedPack& loaded) {
  auto found = running.find(loaded.pack->id);
  if (found == running.end()) {
    found = running.emplace(loaded.pack->id, packs::PackCatalogue{*loaded.pack}).first;
  }
  if (!found->second.Built()) {
    platform::NullLog log;
    found->second.Build(*random, log);
  }
  return found->second;
}

const LoadedPack* Runs::PackReading(const sets::ChallengeSet& set) const {
  const LoadedPack* loaded = FindPack(loadedPacks, set.pack->pack);
  return loaded != nullptr && loaded->digest == set.pack->digest &&
                 set.pack->game < loaded->pack->games.size()
             ? loaded
             : nullptr;
}

std::optional<sets::GameCatalogue> Runs::CatalogueOf(const sets::ChallengeSet& set) const {
  if (!set.pack) {
    // A set is read with its own picks: showing one needs no running catalogue.
    return sets::GameCatalogue{set.game};
  }
  const LoadedPack* loaded = PackReading(set);
  if (loaded == nullptr) {
    return std::nullopt;
  }
  return sets::GameCatalogue{*loaded->pack, set.pack->game, loaded->digest};
}

std::optional<sets::GameCatalogue> Runs::RunningCatalogueOf(const sets::ChallengeSet& set) {
  if (!set.pack) {
    return sets::GameCatalogue{set.game, &RunningBuiltIn()};
  }
  const LoadedPack* loaded = PackReading(set);
  if (loaded == nullptr) {
    return std::nullopt;
  }
  return sets::GameCatalogue{*loaded->pack, set.pack->game, loaded->digest, &Running(*loaded)};
}

std::string Runs::TextOf(const sets::ChallengeSet& set, Side side, const sets::Line& line) const {
  const auto catalogue = CatalogueOf(set);
  return catalogue ? sets::TextOf(*catalogue, side, line) : std::string{};
}

std::string Runs::TitleOf(const sets::ChallengeSet& set) const {
  if (!set.pack) {
    return std::string{display::GameTitle(set.game)};
  }
  const LoadedPack* loaded = FindPack(loadedPacks, set.pack->pack);
  return loaded != nullptr && set.pack->game < loaded->pack->games.size()
             ? loaded->pack->games[set.pack->game].title
             : set.pack->pack;
}

void Runs::SetPacks(const std::vector<std::shared_ptr<const packs::Pack>>& loaded) {
  LoadedPacks digested;
  for (const auto& pack : loaded) {
    if (pack == nullptr || FindPack(digested, pack->id) != nullptr) {
      continue;
    }
    const LoadedPack* same = FindPack(loadedPacks, pack->id);
    digested.push_back(
        {pack, same != nullptr && same->pack == pack ? same->digest : packs::PackDigest(*pack)});
  }
  SetPacksWithDigests(digested);
}

void Runs::SetPacksWithDigests(const LoadedPacks& loaded) {
  LoadedPacks next;
  for (const LoadedPack& pack : loaded) {
    if (pack.pack != nullptr && FindPack(next, pack.pack->id) == nullptr) {
      next.push_back(pack);
    }
  }
  const auto staying = [&next](const sets::ChallengeSet& set) {
    const LoadedPack* kept = set.pack ? FindPack(next, set.pack->pack) : nullptr;
    return !set.pack || (kept != nullptr && kept->digest == set.pack->digest);
  };
  // What a leaving pack's games hold is written as it is stored, and read again when it comes back.
  for (auto run = state.packRuns.begin(); run != state.packRuns.end();) {
    if (staying(run->second.set)) {
      ++run;
      continue;
    }
    state.asideRuns.push_back(
        RunsText::RunRecord(run->second, RunsText::CodeOf(run->second.set, loadedPacks)));
    avoid.erase(run->first);
    undo.erase(run->first);
    redo.erase(run->first);
    run = state.packRuns.erase(run);
  }
  for (HistoryEntry& entry : state.history) {
    if (entry.unread.empty() && !staying(entry.set)) {
      entry.unread = RunsText::HistoryRecord(entry, RunsText::CodeOf(entry.set, loadedPacks));
      entry.set = {};
    }
  }
  for (auto catalogue = running.begin(); catalogue != running.end();) {
    const LoadedPack* before = FindPack(loadedPacks, catalogue->first);
    const LoadedPack* after = FindPack(next, catalogue->first);
    if (after == nullptr || before == nullptr || before->pack != after->pack) {
      catalogue = running.erase(catalogue);
    } else {
      ++catalogue;
    }
  }
  loadedPacks = std::move(next);
  // The selection did not change: a game of a pack that comes back is shown again, with its kept
  // lines, and one that goes leaves its run as it was.
  UpdateShown();
  ReadAside();
  Reshow();
  ++revision;
}

void Runs::ReadAside() {
  // Each record is read as a stored text of its own, so that it passes exactly the checks of Load.
  const std::string header = std::string{RunsText::Magic} + " " +
                             std::to_string(RunsText::Version) + "\nsettings TheSims3 0 on\n";
  std::vector<std::string> still;
  for (std::string& record : state.asideRuns) {
    ParseOutcome outcome = RunsText::Parse(header + record + "\n", loadedPacks);
    auto* read = std::get_if<RunsState>(&outcome);
    if (read == nullptr || read->packRuns.size() != 1 ||
        state.packRuns.contains(read->packRuns.begin()->first)) {
      still.push_back(std::move(record));
      continue;
    }
    auto& [key, run] = *read->packRuns.begin();
    avoid[key] = AvoidLists{};
    state.packRuns.emplace(key, std::move(run));
  }
  state.asideRuns = std::move(still);
  for (HistoryEntry& entry : state.history) {
    if (entry.unread.empty()) {
      continue;
    }
    ParseOutcome outcome = RunsText::Parse(header + entry.unread + "\n", loadedPacks);
    auto* read = std::get_if<RunsState>(&outcome);
    if (read != nullptr && read->history.size() == 1 && read->history[0].unread.empty()) {
      entry.set = std::move(read->history[0].set);
      entry.unread.clear();
    }
  }
}

bool Runs::SelectGame(std::string_view key) {
  auto game = Resolve(key);
  if (!game) {
    return false;
  }
  Select(*game, state.settings.level);
  return true;
}

display::CatalogueBrowser Runs::Browser() const {
  const GameOf& game = shown;
  return game.pack != nullptr
             ? display::CatalogueBrowser::OfPack(game.pack->pack->games[game.index])
             : display::CatalogueBrowser::OfBuiltIn(*game.builtIn);
}

// --- Reading ------------------------------------------------------------------------------------

const Run* Runs::RunOf(std::string_view key) const noexcept {
  if (const auto* name = std::find(Bank::GameNames.begin(), Bank::GameNames.end(), key);
      name != Bank::GameNames.end()) {
    const std::optional<Run>& run =
        state.runs[static_cast<std::size_t>(name - Bank::GameNames.begin())];
    return run ? &*run : nullptr;
  }
  const auto found = state.packRuns.find(key);
  return found != state.packRuns.end() ? &found->second : nullptr;
}

const Run* Runs::Current() const noexcept {
  return RunOf(shown.key);
}

Run& Runs::ShownRun() {
  if (shown.builtIn) {
    return *state.runs[static_cast<std::size_t>(*shown.builtIn)];
  }
  return state.packRuns.find(shown.key)->second;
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
    views.push_back({TextOf(run->set, side, lines[i]), lines[i].tier, lines[i].marked,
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

std::string Runs::SideText(Side side) const {
  const Run* run = Current();
  const auto catalogue = run != nullptr ? CatalogueOf(run->set) : std::nullopt;
  if (!catalogue) {
    return {};
  }
  return side == Side::HaveTo ? sets::HaveToText(run->set, *catalogue)
                              : sets::MustNotText(run->set, *catalogue);
}

std::string Runs::PlainText() const {
  if (Current() == nullptr) {
    return {};
  }
  return SideText(Side::HaveTo) + "\n\n" + SideText(Side::MustNot);
}

std::string Runs::MarkdownText() const {
  const Run* run = Current();
  const auto catalogue = run != nullptr ? CatalogueOf(run->set) : std::nullopt;
  if (!catalogue) {
    return {};
  }
  const sets::ChallengeSet& set = run->set;
  if (catalogue->DrawsNothing()) {
    return PlainText();
  }
  std::string text;
  for (const Side side : BothSides) {
    if (side == Side::MustNot) {
      text += "\n\n";
    }
    text += side == Side::HaveTo ? Manager::HaveToHeading : Manager::MustNotHeading;
    for (const sets::Line& line : set.Of(side)) {
      const std::string escaped = MarkdownEscaped(sets::TextOf(*catalogue, side, line));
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
  return run != nullptr ? RunsText::CodeOf(run->set, loadedPacks) : std::string{};
}

std::string Runs::SideJson(const sets::ChallengeSet& set, Side side) const {
  const std::vector<sets::Line>& lines = set.Of(side);
  std::string json = "{\"points\":" + std::to_string(sets::PointsOf(lines)) + ",\"challenges\":[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      json += ',';
    }
    json += "{\"text\":" + JsonString(TextOf(set, side, lines[i]));
    json += ",\"tier\":" + std::to_string(lines[i].tier);
    json += ",\"mark\":";
    json += lines[i].marked ? "true" : "false";
    json += '}';
  }
  json += "]}";
  return json;
}

std::string Runs::SetJson(const sets::ChallengeSet& set, const platform::DateTime& dealt) const {
  const auto catalogue = CatalogueOf(set);
  if (!catalogue) {
    return {};
  }
  const sets::Score score = sets::ScoreOf(set);
  std::string json;
  if (set.pack) {
    const packs::Pack& pack = *FindPack(loadedPacks, set.pack->pack)->pack;
    json = "{\"pack\":" + JsonString(pack.id);
    json += ",\"packVersion\":" + JsonString(pack.version);
    json += ",\"game\":" + JsonString(pack.games[set.pack->game].id);
    json += ",\"title\":" + JsonString(pack.games[set.pack->game].title);
  } else {
    const auto code = static_cast<std::int32_t>(set.game);
    json = "{\"game\":";
    json += JsonString(Bank::GameNames[static_cast<std::size_t>(code)]);
    json += ",\"code\":" + std::to_string(code);
  }
  json += ",\"difficulty\":" + std::to_string(set.level);
  json += ",\"dealt\":" + JsonString(RunsText::FormatDateTime(dealt));
  json += ",\"share\":" + JsonString(RunsText::CodeOf(set, loadedPacks));
  json += ",\"score\":{\"earned\":" + std::to_string(score.earned);
  json += ",\"total\":" + std::to_string(score.total) + '}';
  if (catalogue->DrawsNothing()) {
    json += ",\"haveTo\":{\"message\":" + JsonString(sets::HaveToText(set, *catalogue));
    json += "},\"mustNot\":{\"message\":" + JsonString(sets::MustNotText(set, *catalogue)) + "}}";
    return json;
  }
  json += ",\"haveTo\":" + SideJson(set, Side::HaveTo);
  json += ",\"mustNot\":" + SideJson(set, Side::MustNot) + '}';
  return json;
}

std::string Runs::ExportJson() const {
  const Run* run = Current();
  return run != nullptr ? SetJson(run->set, run->dealt) : std::string{};
}

std::string Runs::ExportNameOf(const sets::ChallengeSet& set,
                               const platform::DateTime& dealt) const {
  std::string name = "challenges-";
  if (set.pack) {
    const LoadedPack* loaded = FindPack(loadedPacks, set.pack->pack);
    name += loaded != nullptr && set.pack->game < loaded->pack->games.size()
                ? loaded->pack->games[set.pack->game].id
                : set.pack->pack;
  } else {
    name += Bank::GameNames[static_cast<std::size_t>(set.game)];
  }
  name += '-';
  name += platform::FormatDate(RunsText::Clamped(dealt).date);
  name += ".json";
  return name;
}

std::string Runs::ExportName() const {
  const Run* run = Current();
  return run != nullptr ? ExportNameOf(run->set, run->dealt) : std::string{};
}

std::string Runs::ExportName(std::size_t i) const {
  if (i >= History().size()) {
    return {};
  }
  return ExportNameOf(History()[i].set, History()[i].dealt);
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
  return name + TextOf(run.set, line.side, entry);
}

std::string Runs::Announcement(std::string_view notice) const {
  const Run* run = Current();
  if (run == nullptr) {
    return {};
  }
  std::vector<std::pair<Side, std::size_t>> every;
  for (const Side side : BothSides) {
    for (std::size_t i = 0; i < run->set.Of(side).size(); ++i) {
      every.emplace_back(side, i);
    }
  }
  const auto catalogue = CatalogueOf(run->set);
  if (!catalogue || !catalogue->DrawsNothing()) {
    return AnnouncementOf(notice, every, true);
  }
  std::string told = Sentence(std::string{notice});
  for (const Side side : BothSides) {
    told += (told.empty() ? "" : " ") + Sentence(std::string{catalogue->Message(side)});
  }
  return told;
}

std::string Runs::AnnouncementOf(std::string_view notice,
                                 const std::vector<std::pair<Side, std::size_t>>& lines,
                                 bool wholeSet) const {
  std::string told = Sentence(std::string{notice});
  const Run* run = Current();
  if (run == nullptr) {
    return told;
  }
  for (const Side side : BothSides) {
    std::vector<std::string> texts;
    for (const auto& [lineSide, index] : lines) {
      if (lineSide == side && index < run->set.Of(side).size()) {
        texts.push_back(TextOf(run->set, side, run->set.Of(side)[index]));
      }
    }
    if (!texts.empty() || wholeSet) {
      told += (told.empty() ? "" : " ") + SideAnnouncement(side, texts);
    }
  }
  return told;
}

std::string Runs::HistoryText(std::size_t i) const {
  if (i >= History().size()) {
    return {};
  }
  const HistoryEntry& entry = History()[i];
  const std::string moment = RunsText::FormatDateTime(entry.dealt);
  const sets::Score score = sets::ScoreOf(entry.set);
  // "2026-12-23T04:05:06Z" read as "2026-12-23 04:05".
  std::string text = moment.substr(0, 10) + ' ' + moment.substr(11, 5);
  text += " · ";
  text += TitleOf(entry.set);
  text += " · Level " + std::to_string(entry.set.level);
  text += " · " + std::to_string(score.earned) + " of " + display::Points(score.total);
  return text;
}

std::string Runs::ExportJson(std::size_t i) const {
  if (i >= History().size()) {
    return {};
  }
  return SetJson(History()[i].set, History()[i].dealt);
}

// --- Undo machinery ---------------------------------------------------------------------------

Runs::Snapshot Runs::SnapshotOf(const std::string& key) const {
  const Run* run = RunOf(key);
  const auto lists = avoid.find(key);
  return {run != nullptr ? std::optional<Run>{*run} : std::nullopt,
          lists != avoid.end() ? lists->second : AvoidLists{}};
}

void Runs::Restore(const std::string& key, const Snapshot& snapshot) {
  if (const auto* name = std::find(Bank::GameNames.begin(), Bank::GameNames.end(), key);
      name != Bank::GameNames.end()) {
    state.runs[static_cast<std::size_t>(name - Bank::GameNames.begin())] = snapshot.run;
  } else if (snapshot.run) {
    state.packRuns.insert_or_assign(key, *snapshot.run);
  } else {
    state.packRuns.erase(key);
  }
  avoid[key] = snapshot.avoid;
}

void Runs::Record(const std::string& key, Step step) {
  std::deque<Step>& steps = undo[key];
  steps.push_back(std::move(step));
  if (steps.size() > UndoLimit) {
    steps.pop_front();
  }
  redo[key].clear();
  ++revision;
}

void Runs::Reshow() {
  anyUnread = std::any_of(state.history.begin(), state.history.end(),
                          [](const HistoryEntry& entry) { return !entry.unread.empty(); });
  shownHistory.clear();
  shownAt.clear();
  if (!anyUnread) {
    return;
  }
  for (std::size_t i = 0; i < state.history.size(); ++i) {
    if (state.history[i].unread.empty()) {
      shownHistory.push_back(state.history[i]);
      shownAt.push_back(i);
    }
  }
}

std::size_t Runs::StoredIndex(std::size_t i) const noexcept {
  return anyUnread ? shownAt[i] : i;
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
  Reshow();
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
  Reshow();
}

void Runs::Replace(sets::ChallengeSet set, platform::DateTime dealt, Step step) {
  const std::string key = RunsText::KeyOf(set, loadedPacks);
  const auto game = Resolve(key);
  if (!game) {
    return;
  }
  Select(*game, LevelToSelect(set, state.settings.level));
  step.before = SnapshotOf(key);
  if (const Run* old = RunOf(key)) {
    step.pushed = HistoryEntry{old->set, old->dealt, {}};
    step.pushedNumber = PushHistory(*step.pushed, 0);
  }
  avoid[key] = AvoidLists{};
  Restore(key, {Run{std::move(set), RunsText::Clamped(dealt), {}}, avoid[key]});
  step.after = SnapshotOf(key);
  Record(key, std::move(step));
}

// --- Changing the current run -----------------------------------------------------------------

bool Runs::Generate(const Draw& draw) {
  sets::ChallengeSet set = sets::FromDraw(draw);
  set.oneOfAKind = state.settings.oneOfAKind[static_cast<std::size_t>(set.game)];
  return Generate(std::move(set));
}

bool Runs::Generate(sets::ChallengeSet set) {
  // Only a set that its share code gives back can be stored and read again.
  const std::string code = RunsText::CodeOf(set, loadedPacks);
  if (code.empty()) {
    return false;
  }
  const auto decoded = sets::DecodeShareCode(code, KnownOf(loadedPacks));
  const auto* same = std::get_if<sets::ChallengeSet>(&decoded);
  if (same == nullptr || *same != set) {
    return false;
  }
  Replace(std::move(set), clock->Now(), {});
  return true;
}

bool Runs::GeneratePack() {
  return PackGameSelected() && Generate();
}

bool Runs::Generate() {
  const GameOf game = shown;
  // A pack's catalogue for the run is built before its first request is drawn.
  packs::PackCatalogue* runningPack = game.pack != nullptr ? &Running(*game.pack) : nullptr;
  DrawnSet drawn = Requests().Draw(SelectedCatalogue(), state.settings.level, RequestOptions(),
                                   *random, drawLog, runningPack);
  return Generate(std::move(drawn.set));
}

void Runs::DrawWith(Screen& screen) {
  requests = std::make_unique<RequestDraw>(screen);
}

RequestDraw& Runs::Requests() {
  if (requests == nullptr) {
    // A log of no object's own, so that the screen's stays good when the model moves.
    static platform::NullLog quiet;
    requests = std::make_unique<RequestDraw>(*random, quiet);
  }
  return *requests;
}

sets::GameCatalogue Runs::SelectedCatalogue() const {
  const GameOf& game = shown;
  return game.pack != nullptr ? sets::GameCatalogue{*game.pack->pack, game.index, game.pack->digest}
                              : sets::GameCatalogue{*game.builtIn};
}

std::string Runs::Daily(sets::Date date) {
  Generate(sets::Daily(SelectedCatalogue(), state.settings.level, date, RequestOptions()));
  return "Daily set of " + sets::FormatDate(date) + " (UTC), the same for everyone.";
}

std::string Runs::DailyToday() {
  const platform::DateTime now = RunsText::Clamped(clock->Now());
  return Daily(now.date);
}

OpenResult Runs::OpenCode(std::string_view code) {
  auto decoded = sets::DecodeShareCode(code, KnownOf(loadedPacks));
  if (auto* failure = std::get_if<sets::DecodeFailure>(&decoded)) {
    return {false, std::move(failure->message)};
  }
  sets::ChallengeSet& set = std::get<sets::ChallengeSet>(decoded);
  const std::string key = RunsText::KeyOf(set, loadedPacks);
  const Run* current = RunOf(key);
  if (current != nullptr && current->set == set) {
    // The code of a set that is already its game's current set (a page reloaded from the link it
    // wrote itself): show that run as it is, with no copy in the history.
    if (const auto game = Resolve(key)) {
      Select(*game, LevelToSelect(set, state.settings.level));
    }
    return {true, {}};
  }
  Generate(std::move(set));
  return {true, {}};
}

bool Runs::Open(std::size_t i) {
  if (i >= History().size()) {
    return false;
  }
  const std::size_t at = StoredIndex(i);
  Step step;
  step.taken = state.history[at];
  step.takenAt = at;
  step.takenNumber = numbers[at];
  state.history.erase(state.history.begin() + static_cast<std::ptrdiff_t>(at));
  numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(at));
  Reshow();
  sets::ChallengeSet set = step.taken->set;
  const platform::DateTime dealt = step.taken->dealt;
  Replace(std::move(set), dealt, std::move(step));
  return true;
}

Runs::InPlay::InPlay(Runs& owner, std::string gameKey)
    : runs(&owner), key(std::move(gameKey)), run(&runs->ShownRun()) {
  before = runs->SnapshotOf(key);
  play = SetInPlay{std::move(run->set), std::move(run->pins), std::move(runs->avoid[key])};
}

Runs::InPlay::~InPlay() {
  run->set = play.TakeSet();
  run->pins = play.TakePins();
  runs->avoid[key] = play.TakeAvoid();
}

void Runs::InPlay::Record() {
  run->set = play.Set();
  run->pins = play.Pins();
  runs->avoid[key] = play.Avoid();
  Step step;
  step.before = std::move(before);
  step.after = runs->SnapshotOf(key);
  runs->Record(key, std::move(step));
}

RerollResult Runs::Reroll(LineRef line) {
  if (!HasLine(line)) {
    return {false, "There is no such line.", "There is no such line."};
  }
  const auto catalogue = RunningCatalogueOf(ShownRun().set);
  if (!catalogue) {
    return {false, "There is no such line.", "There is no such line."};
  }
  InPlay shownSet{*this, SelectedGame()};
  RerollResult result = shownSet.play.Reroll(line, *random, *catalogue, RequestOptions());
  if (result.changed) {
    shownSet.Record();
  }
  return result;
}

bool Runs::TogglePin(LineRef line) {
  if (!HasLine(line)) {
    return false;
  }
  InPlay shownSet{*this, SelectedGame()};
  shownSet.play.TogglePin(line);
  shownSet.Record();
  return true;
}

DealResult Runs::DealRest() {
  if (Current() == nullptr) {
    return {};
  }
  if (const auto read = CatalogueOf(ShownRun().set); read && read->DrawsNothing()) {
    // A game that draws nothing has nothing to deal, and no running catalogue is built for it.
    return SetInPlay{}.DealRest(*random, *read, RequestOptions());
  }
  const auto catalogue = RunningCatalogueOf(ShownRun().set);
  if (!catalogue) {
    return {};
  }
  InPlay shownSet{*this, SelectedGame()};
  DealResult result = shownSet.play.DealRest(*random, *catalogue, RequestOptions());
  if (result.changed) {
    shownSet.Record();
  }
  return result;
}

bool Runs::ToggleMark(LineRef line) {
  if (!HasLine(line)) {
    return false;
  }
  InPlay shownSet{*this, SelectedGame()};
  shownSet.play.ToggleMark(line);
  shownSet.Record();
  return true;
}

bool Runs::Undo() {
  const std::string key = SelectedGame();
  const auto steps = undo.find(key);
  if (steps == undo.end() || steps->second.empty()) {
    return false;
  }
  Step step = std::move(steps->second.back());
  steps->second.pop_back();
  Restore(key, step.before);
  if (step.pushed) {
    EraseHistory(step.pushedNumber);
  }
  if (step.taken) {
    const std::size_t at = std::min(step.takenAt, state.history.size());
    state.history.insert(state.history.begin() + static_cast<std::ptrdiff_t>(at), *step.taken);
    numbers.insert(numbers.begin() + static_cast<std::ptrdiff_t>(at), step.takenNumber);
    Reshow();
  }
  redo[key].push_back(std::move(step));
  ++revision;
  return true;
}

bool Runs::Redo() {
  const std::string key = SelectedGame();
  const auto steps = redo.find(key);
  if (steps == redo.end() || steps->second.empty()) {
    return false;
  }
  Step step = std::move(steps->second.back());
  steps->second.pop_back();
  Restore(key, step.after);
  if (step.taken) {
    EraseHistory(step.takenNumber);
  }
  if (step.pushed) {
    PushHistory(*step.pushed, step.pushedNumber);
  }
  undo[key].push_back(std::move(step));
  ++revision;
  return true;
}

bool Runs::CanUndo() const noexcept {
  const auto steps = undo.find(shown.key);
  return steps != undo.end() && !steps->second.empty();
}

bool Runs::CanRedo() const noexcept {
  const auto steps = redo.find(shown.key);
  return steps != redo.end() && !steps->second.empty();
}

// --- History and settings -----------------------------------------------------------------------

bool Runs::Delete(std::size_t i) {
  if (i >= History().size()) {
    return false;
  }
  const std::size_t at = StoredIndex(i);
  state.history.erase(state.history.begin() + static_cast<std::ptrdiff_t>(at));
  numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(at));
  Reshow();
  ++revision;
  return true;
}

void Runs::ClearPins() {
  for (std::optional<Run>& run : state.runs) {
    if (run) {
      run->pins.clear();
    }
  }
  for (auto& [key, run] : state.packRuns) {
    run.pins.clear();
  }
  for (auto* lists : {&undo, &redo}) {
    for (auto& [key, steps] : *lists) {
      for (Step& step : steps) {
        for (Snapshot* snapshot : {&step.before, &step.after}) {
          if (snapshot->run) {
            snapshot->run->pins.clear();
          }
        }
      }
    }
  }
}

void Runs::Select(const GameOf& game, std::int32_t level, bool chosen) {
  const bool changed = game.key != shown.key || level != state.settings.level;
  // Choosing a game forgets a game of a pack that was kept selected while its pack was away.
  const std::string packGame = game.pack != nullptr ? game.key
                               : chosen             ? std::string{}
                                                    : state.settings.packGame;
  if (!changed && packGame == state.settings.packGame) {
    return;
  }
  if (game.builtIn) {
    state.settings.game = *game.builtIn;
  }
  state.settings.packGame = packGame;
  state.settings.level = level;
  UpdateShown();
  if (changed) {
    // Kept lines belong to the game and level they were chosen for.
    ClearPins();
  }
  ++revision;
}

void Runs::SelectGame(Bank::Game game) {
  if (Bank::IsGame(static_cast<std::int32_t>(game))) {
    Select(*Resolve(Bank::GameNames[static_cast<std::size_t>(game)]), state.settings.level);
  }
}

void Runs::SelectLevel(std::int32_t level) {
  Select(GameOf{shown}, std::clamp(level, 0, static_cast<std::int32_t>(Levels.size()) - 1), false);
}

void Runs::SetKeep(bool keep) {
  if (keep != state.settings.keep) {
    state.settings.keep = keep;
    ++revision;
  }
}

bool Runs::OneOfAKindOf(std::string_view key) const noexcept {
  if (const auto* name = std::find(Bank::GameNames.begin(), Bank::GameNames.end(), key);
      name != Bank::GameNames.end()) {
    return state.settings.oneOfAKind[static_cast<std::size_t>(name - Bank::GameNames.begin())];
  }
  const auto found = state.settings.packOptions.find(key);
  return found != state.settings.packOptions.end() && found->second.oneOfAKind;
}

const challenges::Exclusions& Runs::ExcludedOf(std::string_view key) const noexcept {
  static const challenges::Exclusions None;
  if (const auto* name = std::find(Bank::GameNames.begin(), Bank::GameNames.end(), key);
      name != Bank::GameNames.end()) {
    return excluded[static_cast<std::size_t>(name - Bank::GameNames.begin())];
  }
  const auto found = packExcluded.find(key);
  return found != packExcluded.end() ? found->second : None;
}

void Runs::SetOneOfAKind(bool on) {
  const GameOf& game = shown;
  if (game.builtIn) {
    bool& current = state.settings.oneOfAKind[static_cast<std::size_t>(*game.builtIn)];
    if (current != on) {
      current = on;
      ++revision;
    }
    return;
  }
  GameOptions& options = state.settings.packOptions[game.key];
  const bool change = options.oneOfAKind != on;
  options.oneOfAKind = on;
  if (options.Default()) {
    state.settings.packOptions.erase(game.key);
  }
  if (change) {
    ++revision;
  }
}

bool Runs::OneOfAKind() const noexcept {
  return OneOfAKindOf(shown.key);
}

ExclusionsResult Runs::SetExclusions(Bank::Game game, const std::vector<std::string>& texts) {
  const auto code = static_cast<std::int32_t>(game);
  if (!Bank::IsGame(code)) {
    return {false, "No game has the code " + std::to_string(code) + "."};
  }
  return SetExclusions(Bank::GameNames[static_cast<std::size_t>(code)], texts);
}

ExclusionsResult Runs::SetExclusions(std::string_view key, const std::vector<std::string>& texts) {
  const auto* name = std::find(Bank::GameNames.begin(), Bank::GameNames.end(), key);
  if (name == Bank::GameNames.end() && !IsPackGameKey(key)) {
    return {false, "No game has the key \u201c" + std::string{key} + "\u201d."};
  }
  std::vector<std::string> kept;
  for (const std::string& text : texts) {
    // A line break could not be stored in the text form, nor typed on one line of a list.
    if (!text.empty() && text.find_first_of("\r\n") == std::string::npos) {
      kept.push_back(text);
    }
  }
  // Every entry a game can have fits; more texts than that name entries of no version of it.
  if (kept.size() > RunsText::MaxExclusions) {
    return {false, "Not left out: a game can leave out at most " +
                       std::to_string(RunsText::MaxExclusions) + " entries, and these are " +
                       std::to_string(kept.size()) + "."};
  }
  const std::vector<std::string>& current = Exclusions(key);
  if (kept == current) {
    return {true, {}};
  }
  // The records of the texts change by what they take; a text the next start would refuse unread
  // would lose everything stored, so a change that grows it beyond that is refused here.
  const std::size_t now = RunsText::ExclusionBytes(key, current);
  const std::size_t then = RunsText::ExclusionBytes(key, kept);
  if (then > now) {
    const std::size_t stored = Text().size() - now + then;
    if (stored > RunsText::MaxBytes) {
      return {false, "Not left out: the stored runs would take " + std::to_string(stored) +
                         " bytes, more than the " + std::to_string(RunsText::MaxBytes) +
                         " they can."};
    }
  }
  if (name != Bank::GameNames.end()) {
    const auto g = static_cast<std::size_t>(name - Bank::GameNames.begin());
    excluded[g] = challenges::Exclusions{kept};
    state.settings.exclusions[g] = std::move(kept);
    ++revision;
    return {true, {}};
  }
  const std::string packKey{key};
  GameOptions& options = state.settings.packOptions[packKey];
  packExcluded[packKey] = challenges::Exclusions{kept};
  options.exclusions = std::move(kept);
  ++revision;
  if (options.Default()) {
    state.settings.packOptions.erase(packKey);
    packExcluded.erase(packKey);
  }
  return {true, {}};
}

const std::vector<std::string>& Runs::Exclusions(Bank::Game game) const noexcept {
  static const std::vector<std::string> None;
  const auto code = static_cast<std::int32_t>(game);
  return Bank::IsGame(code) ? state.settings.exclusions[static_cast<std::size_t>(code)] : None;
}

const std::vector<std::string>& Runs::Exclusions(std::string_view key) const {
  static const std::vector<std::string> None;
  if (const auto* name = std::find(Bank::GameNames.begin(), Bank::GameNames.end(), key);
      name != Bank::GameNames.end()) {
    return state.settings.exclusions[static_cast<std::size_t>(name - Bank::GameNames.begin())];
  }
  const auto found = state.settings.packOptions.find(std::string{key});
  return found != state.settings.packOptions.end() ? found->second.exclusions : None;
}

std::vector<std::string> Runs::LevelWarnings() const {
  const GameOf& game = shown;
  const WrittenEntries entries = game.pack != nullptr
                                     ? packs::WrittenEntriesOf(game.pack->pack->games[game.index])
                                     : BuiltInEntries(*game.builtIn);
  return FillWarnings(entries, state.settings.level, ExcludedOf(game.key));
}

std::string Runs::LeftOutText() const {
  return LeftOutText(std::string_view{shown.key});
}

std::string Runs::LeftOutText(Bank::Game game) const {
  return display::LeftOutText(Exclusions(game).size());
}

std::string Runs::LeftOutText(std::string_view key) const {
  return display::LeftOutText(Exclusions(key).size());
}

DrawOptions Runs::RequestOptions() const noexcept {
  return {.oneOfAKind = OneOfAKindOf(shown.key), .excluded = &ExcludedOf(shown.key)};
}

void Runs::Clear() {
  state.runs = {};
  state.packRuns.clear();
  state.asideRuns.clear();
  state.history.clear();
  numbers.clear();
  avoid.clear();
  undo.clear();
  redo.clear();
  Reshow();
  ++revision;
}

// --- Storing ------------------------------------------------------------------------------------

std::string Runs::Text() const {
  if (state.settings.keep) {
    return RunsText::Write(state, loadedPacks);
  }
  RunsState settingsOnly;
  settingsOnly.settings = state.settings;
  return RunsText::Write(settingsOnly, loadedPacks);
}

std::optional<ParseFailure> Runs::Load(std::string_view text) {
  ParseOutcome outcome = RunsText::Parse(text, loadedPacks);
  if (auto* failure = std::get_if<ParseFailure>(&outcome)) {
    return std::move(*failure);
  }
  state = std::get<RunsState>(std::move(outcome));
  for (std::size_t g = 0; g < excluded.size(); ++g) {
    excluded[g] = challenges::Exclusions{state.settings.exclusions[g]};
  }
  packExcluded.clear();
  for (const auto& [key, options] : state.settings.packOptions) {
    packExcluded.emplace(key, challenges::Exclusions{options.exclusions});
  }
  numbers.clear();
  for (std::size_t i = 0; i < state.history.size(); ++i) {
    numbers.push_back(nextNumber++);
  }
  avoid.clear();
  for (std::size_t g = 0; g < state.runs.size(); ++g) {
    if (state.runs[g]) {
      avoid[std::string{Bank::GameNames[g]}] = AvoidLists{};
    }
  }
  for (const auto& [key, run] : state.packRuns) {
    avoid[key] = AvoidLists{};
  }
  undo.clear();
  redo.clear();
  UpdateShown();
  Reshow();
  ++revision;
  return std::nullopt;
}

}  // namespace challenges::runs
