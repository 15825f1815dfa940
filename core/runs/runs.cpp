/*
 * Keeps a current run for each game and carries out the user's actions on the game shown. A new
 * set goes through Generate and Replace, which selects its game, moves the old run to the history
 * and records a step. A change to a line borrows the run through InPlay, which records copies from
 * before and after and hands the run back when it goes out of scope. Undo and Redo restore those
 * copies and put the history right. The shown game, the avoid lists and the shown history are
 * derived state, brought up to date when packs or stored text replace what they rest on.
 */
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
#include "runs/aside_records.hpp"
#include "runs/reveal.hpp"
#include "runs/set_export.hpp"
#include "sets/share_code.hpp"

namespace challenges::runs {

namespace {

constexpr std::array<Side, 2> BothSides{Side::HaveTo, Side::MustNot};

/// The figures of a set's score line.
ScoreFigures FiguresOf(const sets::ChallengeSet& set) {
  ScoreFigures figures;
  const sets::Score score = sets::ScoreOf(set);
  figures.earned = score.earned;
  figures.total = score.total;
  figures.haveToCount = static_cast<std::int32_t>(set.haveTo.size());
  figures.haveToDone = static_cast<std::int32_t>(
      std::count_if(set.haveTo.begin(), set.haveTo.end(), [](const auto& l) { return l.marked; }));
  // A mark on the must-not side means broken: five lines with one marked give 1 broken and 4
  // unbroken, which ScoreLineOf adds up to 5 again.
  figures.mustNotBroken = static_cast<std::int32_t>(std::count_if(
      set.mustNot.begin(), set.mustNot.end(), [](const auto& l) { return l.marked; }));
  figures.mustNotUnbroken = static_cast<std::int32_t>(set.mustNot.size()) - figures.mustNotBroken;
  return figures;
}

/// "9 of 24 points · have to 2 of 3 done · must not 0 of 5 broken".
std::string ScoreLineOf(const ScoreFigures& figures) {
  std::string line = std::to_string(figures.earned) + " of " + display::Points(figures.total);
  line += " · have to " + std::to_string(figures.haveToDone) + " of " +
          std::to_string(figures.haveToCount) + " done";
  // "Kept" is left to the pins of Keep: the must-not side counts what was broken.
  line += " · must not " + std::to_string(figures.mustNotBroken) + " of " +
          std::to_string(figures.mustNotUnbroken + figures.mustNotBroken) + " broken";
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
  // `shown` must name a game before other methods run, since they dereference its built-in game
  // when it has no pack.
  UpdateShown();
}

// The source keeps a pointer to `runningBank`, which must therefore outlive this.
Runs::Runs(platform::RandomSource& randomSource, const Bank& runningBank,
           platform::Clock& clockSource)
    : Runs(
          randomSource, [built = &runningBank]() -> const Bank& { return *built; }, clockSource) {}

const Bank& Runs::RunningBuiltIn() {
  // The source is asked at the first need, and its bank is kept from then on.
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
  // A key with no built-in name is split at its first slash: "abc/g1" asks pack abc for its game
  // g1.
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
      // The result points into loadedPacks, so it holds only until that list is replaced.
      return GameOf{std::string{key}, std::nullopt, loaded, i};
    }
  }
  return std::nullopt;
}

void Runs::UpdateShown() {
  // The stored selection is left as it is even when it does not resolve, so the pack's game can be
  // shown again later.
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
      // Compared before the key is moved into the choice.
      const bool isSelected = key == selected;
      std::string leftOut = LeftOutText(key);
      games.push_back({std::move(key), game.title, loaded.pack->title + " " + loaded.pack->version,
                       std::move(leftOut), isSelected});
    }
  }
  return games;
}

packs::PackCatalogue& Runs::Running(const LoadedPack& loaded) {
  // One running catalogue is kept for each pack id, so the games of a pack share its picks.
  auto found = running.find(loaded.pack->id);
  if (found == running.end()) {
    found = running.emplace(loaded.pack->id, packs::PackCatalogue{*loaded.pack}).first;
  }
  // Building draws from `random`, so it is done once for each catalogue and not again for later
  // requests.
  if (!found->second.Built()) {
    platform::NullLog log;
    found->second.Build(*random, log);
  }
  return found->second;
}

// Needs a set of a pack. The digest must match because the set's lines are read against that
// version; the game index is checked before it is used.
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
  // Unlike PackReading this does not compare digests, so a set of another version still gets its
  // game's title. When the pack or game is not found, the pack's name from the set stands in.
  return loaded != nullptr && set.pack->game < loaded->pack->games.size()
             ? loaded->pack->games[set.pack->game].title
             : set.pack->pack;
}

void Runs::SetPacks(const std::vector<std::shared_ptr<const packs::Pack>>& loaded) {
  LoadedPacks digested;
  for (const auto& pack : loaded) {
    // Null packs are passed over, and of two packs with one id the first is taken.
    if (pack == nullptr || FindPack(digested, pack->id) != nullptr) {
      continue;
    }
    const LoadedPack* same = FindPack(loadedPacks, pack->id);
    // The digest is worked out again unless the very same pack object was loaded before.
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
  // A built-in game's set stays. A pack's set stays only if its pack is in `next` with the digest
  // the set was made from, so a new version sends the old sets aside too.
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
    // The record's code is made with the packs loaded until now, so this has to come before
    // loadedPacks is replaced.
    state.asideRuns.push_back(
        RunsText::RunRecord(run->second, RunsText::CodeOf(run->second.set, loadedPacks)));
    // The avoid lists and undo steps of the game go with its run; ReadAside later starts a
    // returning run with empty lists.
    avoid.erase(run->first);
    undoSteps.Forget(run->first);
    // Erasing gives the next iterator, so this path must not step on as well.
    run = state.packRuns.erase(run);
  }
  for (HistoryEntry& entry : state.history) {
    if (entry.unread.empty() && !staying(entry.set)) {
      // The record is written from the set before the set is emptied; from here on the entry
      // counts as unread and is not shown.
      entry.unread = RunsText::HistoryRecord(entry, RunsText::CodeOf(entry.set, loadedPacks));
      entry.set = {};
    }
  }
  for (auto catalogue = running.begin(); catalogue != running.end();) {
    const LoadedPack* before = FindPack(loadedPacks, catalogue->first);
    const LoadedPack* after = FindPack(next, catalogue->first);
    // A running catalogue is made from one pack object, so it goes even when an equal pack arrives
    // as another object. Games then get fresh picks from the new one.
    if (after == nullptr || before == nullptr || before->pack != after->pack) {
      catalogue = running.erase(catalogue);
    } else {
      ++catalogue;
    }
  }
  // This ends the life of what shown.pack points at, so UpdateShown follows at once. ReadAside
  // needs the new packs, and Reshow has to come after it because entries may have got their sets
  // back.
  loadedPacks = std::move(next);
  // The selection did not change: a game of a pack that comes back is shown again, with its kept
  // lines, and one that goes leaves its run as it was.
  UpdateShown();
  ReadAside();
  earlierSets.Reshow();
  ++revision;
}

void Runs::ReadAside() {
  for (const std::string& key : ReadAsideRecords(state, loadedPacks)) {
    // A run that comes back starts with empty avoid lists, as one loaded from text does.
    avoid[key] = AvoidLists{};
  }
}

bool Runs::SelectGame(std::string_view key) {
  auto game = Resolve(key);
  // A game whose pack is not loaded cannot be selected, and the selection stays as it was.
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

bool Runs::CanBrowse() const noexcept {
  const GameOf& game = shown;
  return game.pack != nullptr
             ? display::CatalogueBrowser::HasEntries(game.pack->pack->games[game.index])
             : display::CatalogueBrowser::HasEntries(*game.builtIn);
}

// --- Reading ------------------------------------------------------------------------------------

const Run* Runs::RunOf(std::string_view key) const noexcept {
  // Goes by the key alone and asks no pack: built-in runs sit in slots by game code, the others in
  // a map.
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

// The shown game must have a run: callers check HasLine or Current first, as both lookups are
// dereferenced unchecked.
Run& Runs::ShownRun() {
  if (shown.builtIn) {
    return *state.runs[static_cast<std::size_t>(*shown.builtIn)];
  }
  return state.packRuns.find(shown.key)->second;
}

bool Runs::HasLine(LineRef line) const {
  const Run* run = Current();
  // The sign is tested before the cast, which would turn -1 into a huge index.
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
    // Pins are kept as a list of line references beside the set, so each line is looked up in it.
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
  // A set without lines has no score to tell, so it gives no line instead of "0 of 0".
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

SideView Runs::ViewOf(Side side) const {
  const Run* run = Current();
  const auto catalogue = run != nullptr ? CatalogueOf(run->set) : std::nullopt;
  if (!catalogue) {
    return {};
  }
  if (catalogue->DrawsNothing()) {
    // A game that draws nothing shows its message in the place of the heading, with the flag set.
    return {std::string{catalogue->Message(side)}, true, Lines(side)};
  }
  return {std::string{side == Side::HaveTo ? Manager::HaveToHeading : Manager::MustNotHeading},
          false, Lines(side)};
}

std::string Runs::PlainText() const {
  const Run* run = Current();
  const auto catalogue = run != nullptr ? CatalogueOf(run->set) : std::nullopt;
  return catalogue ? runs::PlainText(run->set, *catalogue) : std::string{};
}

std::string Runs::MarkdownText() const {
  const Run* run = Current();
  const auto catalogue = run != nullptr ? CatalogueOf(run->set) : std::nullopt;
  return catalogue ? runs::MarkdownText(run->set, *catalogue) : std::string{};
}

std::string Runs::ShareCode() const {
  const Run* run = Current();
  return run != nullptr ? RunsText::CodeOf(run->set, loadedPacks) : std::string{};
}

std::string Runs::ExportJson() const {
  const Run* run = Current();
  const auto catalogue = run != nullptr ? CatalogueOf(run->set) : std::nullopt;
  return catalogue ? runs::ExportJson(run->set, *catalogue, loadedPacks, run->dealt, run->pins)
                   : std::string{};
}

std::string Runs::ExportName() const {
  const Run* run = Current();
  return run != nullptr ? runs::ExportName(run->set, loadedPacks, run->dealt) : std::string{};
}

std::string Runs::ExportName(std::size_t i) const {
  // Here `i` counts the shown entries, which leave out the unread ones; it is not an index into
  // state.history.
  if (i >= History().size()) {
    return {};
  }
  return runs::ExportName(History()[i].set, loadedPacks, History()[i].dealt);
}

std::string Runs::LineName(LineRef line, LineAction action) const {
  // Past this check Current is not null and the index is in range, so both are used below without
  // another test.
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
  // With wholeSet true, a side without lines is still told. A set that cannot be read takes this
  // way too.
  if (!catalogue || !catalogue->DrawsNothing()) {
    return AnnouncementOf(notice, every, true);
  }
  std::string told = Sentence(std::string{notice});
  for (const Side side : BothSides) {
    // The space goes in only when something was told before, so an empty notice leaves no leading
    // space.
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
      // Indices beyond the side are passed over instead of being read.
      if (lineSide == side && index < run->set.Of(side).size()) {
        texts.push_back(TextOf(run->set, side, run->set.Of(side)[index]));
      }
    }
    // For a part of the set, a side with none of the lines is left out altogether.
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
  return HistoryLine(History()[i], TitleOf(History()[i].set));
}

std::string Runs::ExportJson(std::size_t i) const {
  if (i >= History().size()) {
    return {};
  }
  const auto catalogue = CatalogueOf(History()[i].set);
  return catalogue ? runs::ExportJson(History()[i].set, *catalogue, loadedPacks, History()[i].dealt)
                   : std::string{};
}

// --- Undo machinery ---------------------------------------------------------------------------

Runs::Snapshot Runs::SnapshotOf(const std::string& key) const {
  const Run* run = RunOf(key);
  const auto lists = avoid.find(key);
  // The snapshot holds copies, so later changes to the run do not reach it. A game without a run
  // is kept as "none", which Restore can bring back.
  return {run != nullptr ? std::optional<Run>{*run} : std::nullopt,
          lists != avoid.end() ? lists->second : AvoidLists{}};
}

// Makes the game's run exactly what the snapshot holds: a built-in slot is overwritten, possibly
// with none, while a pack's game without a run leaves the map.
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
  // A step is kept under its game's key, so Undo acts on the game shown and leaves the others
  // alone.
  undoSteps.Record(key, std::move(step));
  ++revision;
}

void Runs::Replace(sets::ChallengeSet set, platform::DateTime dealt, Step step) {
  const std::string key = RunsText::KeyOf(set, loadedPacks);
  const auto game = Resolve(key);
  if (!game) {
    return;
  }
  // Selecting comes before the snapshot because it may clear the pins; taken earlier, `before`
  // would bring back pins of another game or level on Undo.
  Select(*game, LevelToSelect(set, state.settings.level));
  step.before = SnapshotOf(key);
  // The old run goes to the front of the history. The step keeps both the entry and its number, so
  // that Undo can take out exactly this one and Redo can put it back under the same number.
  if (const Run* old = RunOf(key)) {
    step.pushed = HistoryEntry{old->set, old->dealt, {}};
    step.pushedNumber = earlierSets.Push(*step.pushed, 0);
  }
  // The avoid lists belong to the old set and must not steer rerolls of the new one.
  avoid[key] = AvoidLists{};
  Restore(key, {Run{std::move(set), RunsText::Clamped(dealt), {}}, avoid[key]});
  step.after = SnapshotOf(key);
  Record(key, std::move(step));
}

// --- Changing the current run -----------------------------------------------------------------

bool Runs::Generate(const Draw& draw) {
  sets::ChallengeSet set = sets::FromDraw(draw);
  // The draw itself does not say whether one of a kind was on, so the setting of its game is
  // recorded here.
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
  // A code that reads back as a different set is refused before anything has changed.
  if (same == nullptr || *same != set) {
    return false;
  }
  Replace(std::move(set), clock->Now(), {});
  return true;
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
  // Replaces whatever drew requests before. The screen is borrowed and must stay alive while this
  // draws with it.
  requests = std::make_unique<RequestDraw>(screen);
}

RequestDraw& Runs::Requests() {
  // Made at the first request, unless DrawWith has already given a front end's screen.
  if (requests == nullptr) {
    // A log of no object's own, so that the screen's stays good when the model moves.
    static platform::NullLog quiet;
    requests = std::make_unique<RequestDraw>(*random, quiet);
  }
  return *requests;
}

sets::GameCatalogue Runs::SelectedCatalogue() const {
  // Made without running picks; Generate hands the pack's running catalogue over separately.
  const GameOf& game = shown;
  return game.pack != nullptr ? sets::GameCatalogue{*game.pack->pack, game.index, game.pack->digest}
                              : sets::GameCatalogue{*game.builtIn};
}

std::string Runs::Daily(sets::Date date) {
  Generate(sets::Daily(SelectedCatalogue(), state.settings.level, date, RequestOptions()));
  return "Daily set of " + sets::FormatDate(date) + " (UTC), the same for everyone.";
}

std::string Runs::DailyToday() {
  // Clamped in the same way as the moment Replace stores for a run.
  const platform::DateTime now = RunsText::Clamped(clock->Now());
  return Daily(now.date);
}

OpenResult Runs::OpenCode(std::string_view code) {
  auto decoded = sets::DecodeShareCode(code, KnownOf(loadedPacks));
  // A code that does not read gives its reason and leaves the shown game as it was.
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
  // Through Generate the game's present run, if it has one, goes to the history, and opening the
  // code can be undone.
  Generate(std::move(set));
  return {true, {}};
}

bool Runs::Open(std::size_t i) {
  if (i >= History().size()) {
    return false;
  }
  // Taken out before Replace pushes the old run: in a full list this makes room first, so opening
  // an entry does not drop the oldest one.
  EarlierSets::Taken taken = earlierSets.Take(i);
  Step step;
  step.taken = std::move(taken.entry);
  step.takenAt = taken.at;
  step.takenNumber = taken.number;
  // Copied, because the step keeps the taken entry for Undo and is itself moved into Replace. The
  // moment is copied for the same reason.
  sets::ChallengeSet set = step.taken->set;
  const platform::DateTime dealt = step.taken->dealt;
  Replace(std::move(set), dealt, std::move(step));
  return true;
}

// Borrows the shown run: its set, pins and avoid lists are moved into `play`, so until the
// destructor runs they must be read there. The snapshot has to be taken before they are moved out.
Runs::InPlay::InPlay(Runs& owner, std::string gameKey)
    : runs(&owner), key(std::move(gameKey)), run(&runs->ShownRun()) {
  before = runs->SnapshotOf(key);
  play = SetInPlay{std::move(run->set), std::move(run->pins), std::move(runs->avoid[key])};
}

// Hands everything back whether or not a change was recorded, so leaving early with an unchanged
// result loses nothing.
Runs::InPlay::~InPlay() {
  run->set = play.TakeSet();
  run->pins = play.TakePins();
  runs->avoid[key] = play.TakeAvoid();
}

void Runs::InPlay::Record(const std::function<void(Run&)>& adjust) {
  // SnapshotOf reads the run, not `play`, so the present state is copied back before `after` is
  // taken.
  run->set = play.Set();
  run->pins = play.Pins();
  runs->avoid[key] = play.Avoid();
  if (adjust) {
    // Works on the run itself. The destructor later overwrites the set and pins from `play`, so
    // what this changes elsewhere in the run lasts.
    adjust(*run);
  }
  Step step;
  // `before` is moved away here, so one InPlay records a single step.
  step.before = std::move(before);
  step.after = runs->SnapshotOf(key);
  runs->Record(key, std::move(step));
}

RerollResult Runs::Reroll(LineRef line) {
  if (!HasLine(line)) {
    return {false, "There is no such line.", "There is no such line."};
  }
  // Found before InPlay is made, because making it moves the set out of the run.
  const auto catalogue = RunningCatalogueOf(ShownRun().set);
  if (!catalogue) {
    return {false, "There is no such line.", "There is no such line."};
  }
  InPlay shownSet{*this, SelectedGame()};
  RerollResult result = shownSet.play.Reroll(line, *random, *catalogue, RequestOptions());
  // When nothing changed no step is recorded, and Undo does not gain an empty one.
  if (result.changed) {
    // The new line is hidden on stream until it is revealed.
    shownSet.Record([line](Run& run) { Conceal(run, line); });
  }
  return result;
}

// Shared by pins and marks: `change` is the SetInPlay method to call. HasLine also makes sure of
// the run that InPlay needs.
bool Runs::ToggleLine(LineRef line, bool (SetInPlay::*change)(LineRef)) {
  if (!HasLine(line)) {
    return false;
  }
  InPlay shownSet{*this, SelectedGame()};
  (shownSet.play.*change)(line);
  shownSet.Record();
  return true;
}

bool Runs::TogglePin(LineRef line) {
  return ToggleLine(line, &SetInPlay::TogglePin);
}

DealResult Runs::DealRest() {
  // Checked first, since ShownRun needs a run to exist.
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
    // Kept lines stay revealed where the deal put them; the lines dealt anew are hidden.
    const std::vector<LineRef> keptBefore = shownSet.before.run->pins;
    // Record moves `before` away, so the old pins are copied out of it first.
    shownSet.Record([&keptBefore](Run& run) { KeepRevealed(run, keptBefore); });
  }
  return result;
}

bool Runs::ToggleMark(LineRef line) {
  return ToggleLine(line, &SetInPlay::ToggleMark);
}

bool Runs::Undo() {
  const std::string key = SelectedGame();
  const Step* step = undoSteps.Undo(key);
  if (step == nullptr) {
    return false;
  }
  Restore(key, step->before);
  // The pushed entry goes before the taken one returns, since takenAt was measured before the
  // push. Opening b of {a, b, c} over run o gives {o, a, c}; erasing o and inserting b at 1 gives
  // {a, b, c} again.
  if (step->pushed) {
    earlierSets.Erase(step->pushedNumber);
  }
  if (step->taken) {
    earlierSets.Insert(step->takenAt, *step->taken, step->takenNumber);
  }
  ++revision;
  return true;
}

bool Runs::Redo() {
  const std::string key = SelectedGame();
  const Step* step = undoSteps.Redo(key);
  if (step == nullptr) {
    return false;
  }
  Restore(key, step->after);
  // The same order as in Open: the taken entry leaves first, so that pushing does not run into the
  // limit.
  if (step->taken) {
    earlierSets.Erase(step->takenNumber);
  }
  if (step->pushed) {
    // Pushed under its old number, by which the next Undo finds it.
    earlierSets.Push(*step->pushed, step->pushedNumber);
  }
  ++revision;
  return true;
}

bool Runs::CanUndo() const noexcept {
  return undoSteps.CanUndo(shown.key);
}

bool Runs::CanRedo() const noexcept {
  return undoSteps.CanRedo(shown.key);
}

// --- History and settings -----------------------------------------------------------------------

bool Runs::Delete(std::size_t i) {
  if (i >= History().size()) {
    return false;
  }
  // No step is recorded, so Undo does not bring the entry back. Undoing the step that had pushed
  // it finds no such number and leaves the history alone.
  earlierSets.Take(i);
  ++revision;
  return true;
}

void Runs::ClearPins() {
  // The pins of every game go, not just those of the one shown.
  for (std::optional<Run>& run : state.runs) {
    if (run) {
      run->pins.clear();
    }
  }
  for (auto& [key, run] : state.packRuns) {
    run.pins.clear();
  }
  // The recorded steps lose theirs too, or an Undo would bring them back.
  undoSteps.ClearPins();
}

void Runs::Select(const GameOf& game, std::int32_t level, bool chosen) {
  // With `chosen` false, as when the level changes, a selected game of a pack that is away stays
  // remembered.
  const bool changed = game.key != shown.key || level != state.settings.level;
  // Choosing a game forgets a game of a pack that was kept selected while its pack was away.
  const std::string packGame = game.pack != nullptr ? game.key
                               : chosen             ? std::string{}
                                                    : state.settings.packGame;
  // Choosing the built-in game that already stands in for an absent pack's game gets past this:
  // nothing shown changes, but packGame must be emptied. The pins then stay, as `changed` is
  // false.
  if (!changed && packGame == state.settings.packGame) {
    return;
  }
  // Selecting a pack's game leaves this at the last built-in one, which is shown if the pack goes
  // away.
  if (game.builtIn) {
    state.settings.game = *game.builtIn;
  }
  state.settings.packGame = packGame;
  state.settings.level = level;
  // Must follow the new settings, since it works out the shown game from them.
  UpdateShown();
  if (changed) {
    // Kept lines belong to the game and level they were chosen for.
    ClearPins();
  }
  ++revision;
}

void Runs::SelectGame(Bank::Game game) {
  if (Bank::IsGame(static_cast<std::int32_t>(game))) {
    // A built-in name resolves with no pack loaded, so the result can be dereferenced.
    Select(*Resolve(Bank::GameNames[static_cast<std::size_t>(game)]), state.settings.level);
  }
}

void Runs::SelectLevel(std::int32_t level) {
  // The game is passed as a copy because Select assigns `shown` while still holding its argument.
  // A level of -3 becomes 0, and one too high becomes the last.
  Select(GameOf{shown}, std::clamp(level, 0, static_cast<std::int32_t>(Levels.size()) - 1), false);
}

void Runs::SetKeep(bool keep) {
  if (keep != state.settings.keep) {
    state.settings.keep = keep;
    ++revision;
  }
}

void Runs::SetOneOfAKind(bool on) {
  // Comparing the options' own count tells a real change from a call that set what was already
  // set, and the model's revision rises only for the first.
  const std::uint64_t seen = gameOptions.Revision();
  gameOptions.SetOneOfAKind(shown.key, on);
  if (gameOptions.Revision() != seen) {
    ++revision;
  }
}

bool Runs::OneOfAKind() const noexcept {
  return gameOptions.OneOfAKind(shown.key);
}

ExclusionsResult Runs::SetExclusions(Bank::Game game, const std::vector<std::string>& texts) {
  const std::uint64_t seen = gameOptions.Revision();
  // Writing the whole text is costly, so it is passed as a function that is called only when the
  // new texts take more bytes than the old.
  ExclusionsResult result =
      gameOptions.SetExclusions(game, texts, [this] { return Text().size(); });
  if (gameOptions.Revision() != seen) {
    ++revision;
  }
  return result;
}

ExclusionsResult Runs::SetExclusions(std::string_view key, const std::vector<std::string>& texts) {
  const std::uint64_t seen = gameOptions.Revision();
  ExclusionsResult result = gameOptions.SetExclusions(key, texts, [this] { return Text().size(); });
  if (gameOptions.Revision() != seen) {
    ++revision;
  }
  return result;
}

const std::vector<std::string>& Runs::Exclusions(Bank::Game game) const noexcept {
  return gameOptions.Exclusions(game);
}

const std::vector<std::string>& Runs::Exclusions(std::string_view key) const {
  return gameOptions.Exclusions(key);
}

std::vector<std::string> Runs::LevelWarnings() const {
  const GameOf& game = shown;
  // The entries come from the game's definition as written, so no running catalogue is built just
  // to show warnings.
  const WrittenEntries entries = game.pack != nullptr
                                     ? packs::WrittenEntriesOf(game.pack->pack->games[game.index])
                                     : BuiltInEntries(*game.builtIn);
  return gameOptions.LevelWarnings(entries, state.settings.level, game.key);
}

std::string Runs::LeftOutText() const {
  return gameOptions.LeftOutText(shown.key);
}

std::string Runs::LeftOutText(Bank::Game game) const {
  return display::LeftOutText(Exclusions(game).size());
}

std::string Runs::LeftOutText(std::string_view key) const {
  return gameOptions.LeftOutText(key);
}

DrawOptions Runs::RequestOptions() const noexcept {
  return gameOptions.RequestOptions(shown.key);
}

void Runs::Clear() {
  // Runs, aside records, history and steps all go, while the settings and loaded packs stay, so
  // the same game remains shown.
  state.runs = {};
  state.packRuns.clear();
  state.asideRuns.clear();
  earlierSets.Clear();
  avoid.clear();
  undoSteps.Clear();
  ++revision;
}

// --- Storing ------------------------------------------------------------------------------------

std::string Runs::Text() const {
  // With keeping off, the runs and history stay out of the text and live only as long as this
  // object; the settings are written either way.
  if (state.settings.keep) {
    return RunsText::Write(state, loadedPacks);
  }
  RunsState settingsOnly;
  settingsOnly.settings = state.settings;
  return RunsText::Write(settingsOnly, loadedPacks);
}

std::optional<ParseFailure> Runs::Load(std::string_view text, bool earlierSetsLater) {
  // Parsed into a separate outcome, so a text that fails leaves the present state untouched.
  ParseOutcome outcome = RunsText::Parse(text, loadedPacks, earlierSetsLater);
  if (auto* failure = std::get_if<ParseFailure>(&outcome)) {
    if (earlierSetsLater) {
      // Read whole, the text fails too, and at the first line that does not read, which may be
      // an earlier set: the failure is the one a load of it at once gives.
      ParseOutcome whole = RunsText::Parse(text, loadedPacks);
      if (auto* first = std::get_if<ParseFailure>(&whole)) {
        return std::move(*first);
      }
    }
    return std::move(*failure);
  }
  // This replaces the settings and history as a whole, so the exclusions and entry numbers derived
  // from them are made anew right after.
  state = std::get<RunsState>(std::move(outcome));
  gameOptions.Rebuild();
  earlierSets.Renumber();
  // Avoid lists do not come from the text, so each loaded run starts with empty ones.
  avoid.clear();
  for (std::size_t g = 0; g < state.runs.size(); ++g) {
    if (state.runs[g]) {
      avoid[std::string{Bank::GameNames[g]}] = AvoidLists{};
    }
  }
  for (const auto& [key, run] : state.packRuns) {
    avoid[key] = AvoidLists{};
  }
  // Recorded steps speak of runs and entry numbers that are gone.
  undoSteps.Clear();
  UpdateShown();
  ++revision;
  return std::nullopt;
}

// Completes a load that left earlier sets unread. It first reads what it can with the packs loaded
// now, then checks whether a record is left that these packs should have read. If so, the text is
// loaded whole to get the failure a load at once would give.
std::optional<ParseFailure> Runs::FinishLoad(std::string_view text) {
  const auto unread = [this] {
    return state.asideRuns.size() +
           static_cast<std::size_t>(
               std::count_if(state.history.begin(), state.history.end(),
                             [](const HistoryEntry& entry) { return !entry.unread.empty(); }));
  };
  if (const std::size_t before = unread(); before > 0) {
    ReadAside();
    // A lower count means some record was read; otherwise nothing shown changed and the revision
    // stays.
    if (unread() != before) {
      earlierSets.Reshow();
      ++revision;
    }
  }
  // Records of packs that are missing or loaded in another version may stay unread and are no
  // failure.
  if (!AnyUnreadOf(state, loadedPacks)) {
    return std::nullopt;
  }
  // If the whole text reads after all, this has already put its state in place and there is
  // nothing left to do.
  std::optional<ParseFailure> failure = Load(text);
  if (!failure) {
    return std::nullopt;
  }
  // A failed Load leaves the partly read state standing, so it is dropped here, settings included,
  // and everything derived from it is reset in the same order as in Load.
  state = RunsState{};
  gameOptions.Rebuild();
  earlierSets.Renumber();
  avoid.clear();
  undoSteps.Clear();
  UpdateShown();
  ++revision;
  return failure;
}

}  // namespace challenges::runs
