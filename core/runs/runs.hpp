#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/bank.hpp"
#include "display/catalogue_browser.hpp"
#include "generation/draw.hpp"
#include "generation/draw_engine.hpp"
#include "generation/exclusions.hpp"
#include "packs/pack_catalogue.hpp"
#include "platform/clock.hpp"
#include "platform/log_sink.hpp"
#include "platform/random_source.hpp"
#include "runs/earlier_sets.hpp"
#include "runs/options_of_games.hpp"
#include "runs/request_draw.hpp"
#include "runs/runs_state.hpp"
#include "runs/runs_text.hpp"
#include "runs/set_in_play.hpp"
#include "runs/undo_steps.hpp"
#include "sets/challenge_set.hpp"
#include "sets/daily_set.hpp"
#include "sets/game_catalogue.hpp"
#include "sets/rerolled_away.hpp"

namespace challenges {
class Screen;
}  // namespace challenges

namespace challenges::runs {

/// One line as a front end shows it.
struct LineView {
  std::string text;
  std::int32_t tier = 0;
  /// Done for a have-to line, broken for a must-not line.
  bool marked = false;
  /// Kept: "Deal the rest again" leaves it as it is.
  bool pinned = false;
};

/// One side of a set as a front end shows it: the heading and the lines, so that no front end has
/// to take the label text apart.
struct SideView {
  /// "HAVE TO:" or "MUST NOT:"; for a game that draws nothing (Spore), the side's message in its
  /// place; empty without a set.
  std::string heading;
  /// True when `heading` is the message of a game that draws nothing.
  bool message = false;
  /// The lines, in the order drawn.
  std::vector<LineView> lines;
};

/// The figures of the score line, kept apart so that no front end has to work them out.
struct ScoreFigures {
  /// Points of the done have-to lines and of the must-not lines not broken.
  std::int32_t earned = 0;
  /// Points of every line of the set.
  std::int32_t total = 0;
  /// The have-to lines done, of haveToCount.
  std::int32_t haveToDone = 0;
  std::int32_t haveToCount = 0;
  /// The must-not lines not broken and those broken; the score line shows the broken ones of
  /// both together.
  std::int32_t mustNotUnbroken = 0;
  std::int32_t mustNotBroken = 0;

  friend bool operator==(const ScoreFigures&, const ScoreFigures&) = default;
};

/// What a front end tells the user after an undo, a redo, or opening a set.
inline constexpr std::string_view UndoneNotice = "Undone.";
inline constexpr std::string_view RedoneNotice = "Redone.";
inline constexpr std::string_view OpenedCodeNotice = "Opened from a share code.";
inline constexpr std::string_view OpenedEarlierNotice = "Opened from the earlier sets.";

/// What opening a code did: `opened`, or the decoder's one-line reason.
struct OpenResult {
  bool opened = false;
  std::string reason;
};

/// One game of the game list: the built-in games first, then each loaded pack's games.
struct GameChoice {
  /// What SelectGame takes: the built-in name ("TheSims3") or the PackGameKey
  /// ("farm-life/stardew").
  std::string key;
  /// The game's title as players know it.
  std::string title;
  /// For a game of a pack, the pack's title and version ("Farm life challenges 1.0"); empty for a
  /// built-in game.
  std::string pack;
  /// What stands beside the game: "3 left out", or nothing.
  std::string leftOut;
  bool selected = false;

  friend bool operator==(const GameChoice&, const GameChoice&) = default;
};

/// The control a line's accessible name is for.
enum class LineAction { Mark, Reroll, Keep };

/// Gives the running program's catalogue, built on its first call: a front end hands the model one
/// that calls Bank::Get with the random source and the log of its screen, so that the catalogue is
/// built no earlier than the first operation that takes its picks, as the first drawing builds it.
using RunningBank = std::function<const Bank&()>;

/// The runs of every game and the earlier sets: the one model behind the window and the web app.
/// Every operation is one call; each returns what a front end needs to show, and leaves the model
/// as it was when it cannot be done. The clock and the random source are the front end's.
class Runs {
 public:
  /// The number of earlier sets kept; pushing one more drops the oldest.
  static constexpr std::size_t HistoryLimit = EarlierSets::Limit;
  /// The number of undo steps kept per game.
  static constexpr std::size_t UndoLimit = UndoSteps::Limit;

  /// An empty model: no runs, no history, the default settings. `runningBank` gives the running
  /// program's catalogue, whose picks rerolled and newly dealt fill-in lines take; it is asked
  /// once, by the first reroll or deal of a built-in game, and never for showing a set, which
  /// reads its own picks.
  Runs(platform::RandomSource& randomSource, RunningBank runningBank, platform::Clock& clockSource);
  /// The same over a catalogue built already.
  Runs(platform::RandomSource& randomSource, const Bank& runningBank, platform::Clock& clockSource);

  // --- Reading --------------------------------------------------------------------------------

  /// Everything the model holds, as stored.
  [[nodiscard]] const RunsState& State() const noexcept { return state; }
  /// The settings.
  [[nodiscard]] const Settings& CurrentSettings() const noexcept { return state.settings; }
  /// Grows by one with every change, so that a front end stores and redraws only when it moved.
  [[nodiscard]] std::uint64_t Revision() const noexcept { return revision; }

  /// The run of the selected game, or nullptr when none was dealt for it yet.
  [[nodiscard]] const Run* Current() const noexcept;
  /// The lines of one side of the current set, in the order drawn; empty without a set.
  [[nodiscard]] std::vector<LineView> Lines(Side side) const;
  /// The score of the current set; all zeros without a set.
  [[nodiscard]] ScoreFigures Score() const;
  /// The score line both front ends show, for instance
  /// "9 of 24 points · have to 2 of 3 done · must not 0 of 5 broken"; empty without a set or
  /// for a set without lines.
  [[nodiscard]] std::string ScoreLine() const;
  /// The label text of one side of the current set: its heading and one line per challenge, or
  /// the side's message for a game that draws nothing; empty without a set.
  [[nodiscard]] std::string SideText(Side side) const;
  /// One side of the current set as its heading (or message) and lines; empty without a set.
  [[nodiscard]] SideView ViewOf(Side side) const;
  /// Copy as plain text: the have-to label text, a blank line, the must-not label text; empty
  /// without a set.
  [[nodiscard]] std::string PlainText() const;
  /// Copy as a Markdown checklist: "- [x] Have 2 sons" for a done have-to line, "- [ ] …" for a
  /// must-not line, struck through ("- [ ] ~~…~~") when broken; empty without a set.
  [[nodiscard]] std::string MarkdownText() const;
  /// The share code of the current set, marks included; empty without a set.
  [[nodiscard]] std::string ShareCode() const;
  /// The current set as one JSON object; empty without a set.
  [[nodiscard]] std::string ExportJson() const;
  /// The accessible name of a line's control, for instance "Reroll: Have 2 sons", "Keep: …",
  /// "Done: …" (a have-to mark) or "Broken: …" (a must-not mark); empty for no such line.
  [[nodiscard]] std::string LineName(LineRef line, LineAction action) const;
  /// What a screen reader is told after a change that shows a whole set (Generate, the daily set,
  /// a code or an earlier set opened): `notice` when there is one, then every line of the current
  /// set, "Have to: Have 2 sons; Plot-kill 1 person. Must not: Start factions.", or the two
  /// messages of a game that draws nothing; empty without a set.
  [[nodiscard]] std::string Announcement(std::string_view notice = {}) const;

  /// The earlier sets, newest first; those of packs not loaded now are kept but not shown.
  [[nodiscard]] const std::vector<HistoryEntry>& History() const noexcept {
    return earlierSets.Shown();
  }
  /// One earlier set as a line of the history list, for instance
  /// "2026-12-23 04:05 · The Sims 3 · Level 7 · 9 of 24 points" (HistoryLine); empty for no such
  /// entry.
  [[nodiscard]] std::string HistoryText(std::size_t i) const;
  /// One earlier set as one JSON object; empty for no such entry.
  [[nodiscard]] std::string ExportJson(std::size_t i) const;
  /// The file name an export of the current set is offered under:
  /// "challenges-TheSims3-2026-12-23.json" (a pack game by its id); empty without a set.
  [[nodiscard]] std::string ExportName() const;
  /// The same for earlier set `i`; empty for no such entry.
  [[nodiscard]] std::string ExportName(std::size_t i) const;

  // --- Games of packs ---------------------------------------------------------------------------

  /// Takes the packs loaded now (a PackShelf's Loaded), after a start or any change of the shelf.
  /// The runs, earlier sets and selection of a pack that goes are kept as stored, unread, and
  /// come back with it; a pack that stays keeps the picks its catalogue drew for the run.
  void SetPacks(const std::vector<std::shared_ptr<const packs::Pack>>& loaded);
  /// The same with each pack's PackDigest known already (PackShelf::LoadedWithDigests), so that
  /// none is worked out again.
  void SetPacksWithDigests(const LoadedPacks& loaded);
  /// The game list: the built-in games in game-code order, then the games of each loaded pack.
  [[nodiscard]] std::vector<GameChoice> Games() const;
  /// The key of the game shown (GameChoice::key).
  [[nodiscard]] std::string SelectedGame() const;
  /// True when the game shown is a game of a pack.
  [[nodiscard]] bool PackGameSelected() const noexcept;
  /// Shows the run of the game with `key`, as SelectGame(game) does; false, and nothing changed,
  /// for a key that names no game of the list.
  bool SelectGame(std::string_view key);
  /// The "Leave out…" list of the selected game.
  [[nodiscard]] display::CatalogueBrowser Browser() const;
  /// True when the selected game has entries to leave out (its Browser() is not Empty()), found
  /// without building the list. A game that shows two messages in place of drawing has none.
  [[nodiscard]] bool CanBrowse() const noexcept;

  // --- Changing the current run (each one undo step) ------------------------------------------

  /// Draws a request of the selected game, built-in or of a pack, at the selected level with its
  /// options and the model's random source, and makes it the current set as Generate(draw) does.
  /// A built-in game is drawn by the screen DrawWith gave (a screen of the model's own over held
  /// controls without one), exactly as a press of Generate draws it; a pack's game from the pack's
  /// catalogue for the run, built before its first request.
  bool Generate();
  /// Draws the requests of built-in games through a front end's `screen`, which must outlive the
  /// model and whose controls the front end keeps on the selected game and level, so that its
  /// controller holds each result.
  void DrawWith(Screen& screen);
  /// Makes the set of a request the current set of its game, dealt now, and selects that game
  /// and level. The set it replaces goes into the history.
  bool Generate(const Draw& draw);
  /// The same for a set made elsewhere; false, and nothing changed, for a set that no share code
  /// holds (not valid, or not of the catalogue).
  bool Generate(sets::ChallengeSet set);
  /// Deals the daily set of `date` for the selected game and level, as Generate does; returns what
  /// a front end tells the user: "Daily set of 2026-12-23 (UTC), the same for everyone."
  std::string Daily(sets::Date date);
  /// Deals the daily set of today, by the clock's UTC date, read once for the set and the notice.
  std::string DailyToday();
  /// Opens a share code as Generate does; a bad code changes nothing and gives the reason. The
  /// code of a set that is already its game's current set, marks and all, only selects that run.
  OpenResult OpenCode(std::string_view code);
  /// Makes earlier set `i` the current set of its game again (it leaves the history; the set it
  /// replaces goes in), and selects its game and level. False for no such entry.
  bool Open(std::size_t i);

  /// Rerolls one line of the current set: same side and tier, a fresh entry, mark cleared. The
  /// entries rerolled away from a line are avoided there while others fit.
  RerollResult Reroll(LineRef line);
  /// Keeps a line, or lets it go again. False for no such line.
  bool TogglePin(LineRef line);
  /// Deals every line that is not kept again.
  DealResult DealRest();
  /// Marks a line done (have-to) or broken (must-not), or clears its mark. False for no such line.
  bool ToggleMark(LineRef line);

  /// Takes back the last change of the shown run. False when there is none.
  bool Undo();
  /// Does the last undone change of the shown run again. False when there is none.
  bool Redo();
  [[nodiscard]] bool CanUndo() const noexcept;
  [[nodiscard]] bool CanRedo() const noexcept;

  // --- History and settings ---------------------------------------------------------------------

  /// Removes earlier set `i`. False for no such entry.
  bool Delete(std::size_t i);
  /// Shows the run of `game`; kept lines are cleared when the game changes.
  void SelectGame(Bank::Game game);
  /// Sets the level of the next request (clamped to 0 to 7); kept lines are cleared when it
  /// changes.
  void SelectLevel(std::int32_t level);
  /// "Keep runs on this device".
  void SetKeep(bool keep);
  /// Turns one of a kind on or off for the selected game: its rerolls, deals and daily sets, and
  /// the requests a front end draws with RequestOptions, follow it.
  void SetOneOfAKind(bool on);
  /// Whether one of a kind is on for the selected game.
  [[nodiscard]] bool OneOfAKind() const noexcept;
  /// Sets the entries `game` leaves out (texts as drawn, or as written with a placeholder); empty
  /// texts and texts holding a line break are dropped. Refused, with the reason, and nothing
  /// changed, for a code that is no game, for more than RunsText::MaxExclusions texts, and when the
  /// stored text would grow beyond RunsText::MaxBytes, which the next start could not read.
  [[nodiscard]] ExclusionsResult SetExclusions(Bank::Game game,
                                               const std::vector<std::string>& texts);
  /// The entries `game` leaves out, in the order given; empty for none or no such game.
  [[nodiscard]] const std::vector<std::string>& Exclusions(Bank::Game game) const noexcept;
  /// SetExclusions for a game by key: a built-in name or a PackGameKey (of a pack loaded or not).
  [[nodiscard]] ExclusionsResult SetExclusions(std::string_view key,
                                               const std::vector<std::string>& texts);
  /// The entries the game with `key` leaves out; empty for none or no such game.
  [[nodiscard]] const std::vector<std::string>& Exclusions(std::string_view key) const;
  /// The lines shown beside the level: one for each side that what the selected game leaves out
  /// cannot fill at the selected level ("level 7: must-not can reach 9 of 12 points").
  [[nodiscard]] std::vector<std::string> LevelWarnings() const;
  /// What the game list shows beside the selected game: "3 left out", or nothing.
  [[nodiscard]] std::string LeftOutText() const;
  /// What the game list shows beside `game`: "3 left out", or nothing.
  [[nodiscard]] std::string LeftOutText(Bank::Game game) const;
  /// The same for a game by key.
  [[nodiscard]] std::string LeftOutText(std::string_view key) const;
  /// The draw options of the selected game, for a front end's own requests; valid until the
  /// exclusions of that game change.
  [[nodiscard]] DrawOptions RequestOptions() const noexcept;
  /// Forgets every run and every earlier set; the settings stay.
  void Clear();

  // --- Storing ----------------------------------------------------------------------------------

  /// What a front end stores: the text form of everything, or of the settings alone when keeping
  /// is off.
  [[nodiscard]] std::string Text() const;
  /// Replaces everything by a stored text; the undo steps are gone. On a failure nothing changes
  /// and the outcome says why (a newer version's text is told apart, so that the front end keeps
  /// it aside).
  /// With `earlierSetsLater`, the earlier sets are kept unread (RunsText::Parse), for a front end
  /// that shows the runs first and then finishes with FinishLoad.
  std::optional<ParseFailure> Load(std::string_view text, bool earlierSetsLater = false);
  /// For a front end that read the stored text `text` (Load) before its packs, or with the earlier
  /// sets later, and has handed the model its packs since (SetPacks): reads what is kept unread
  /// with the packs loaded now. A run or an earlier set that still stays unread though it is of
  /// a built-in game or of one of these packs did not read, so that the text, read at once with
  /// the packs loaded, fails: then the text is read again as Load reads it, and on its failure the
  /// model forgets everything, the settings too, as a model just made (the packs stay), and gives
  /// the failure. So reading the packs and the earlier sets late ends as reading them first would.
  std::optional<ParseFailure> FinishLoad(std::string_view text);

 private:
  /// The texts rerolled away from each line of a run.
  using AvoidLists = sets::RerolledAway;

  /// A run as one undo step finds it and leaves it, and the step itself (undo_steps.hpp).
  using Snapshot = UndoSnapshot;
  using Step = UndoStep;

  /// A game of the list: built-in, or game `index` of a loaded pack.
  struct GameOf {
    std::string key;
    std::optional<Bank::Game> builtIn;
    const LoadedPack* pack = nullptr;
    std::size_t index = 0;
  };

  /// The shown run's set with its pins and avoid lists, taken out as one set in play for an
  /// operation and put back when it ends; Record makes what it did one undo step.
  struct InPlay {
    InPlay(Runs& owner, std::string gameKey);
    InPlay(const InPlay&) = delete;
    InPlay& operator=(const InPlay&) = delete;
    InPlay(InPlay&&) = delete;
    InPlay& operator=(InPlay&&) = delete;
    ~InPlay();
    /// Puts the changed set back into the run, lets `adjust` bring the rest of the run in step
    /// with it, and keeps the change as one undo step.
    void Record(const std::function<void(Run&)>& adjust = {});

    Runs* runs;
    std::string key;
    Run* run;
    Snapshot before;
    SetInPlay play;
  };
  /// Applies `change` (a toggle of SetInPlay) to `line` of the shown set as one undo step; false
  /// when the shown set has no such line.
  bool ToggleLine(LineRef line, bool (SetInPlay::*change)(LineRef));

  /// The game with `key` among the built-in games and the loaded packs' games.
  [[nodiscard]] std::optional<GameOf> Resolve(std::string_view key) const;
  /// Finds the game shown again after a change of the selection or of the packs.
  void UpdateShown();
  /// The loaded pack that reads a set of a pack game: the version the set was dealt from, with the
  /// set's game; null when there is none.
  [[nodiscard]] const LoadedPack* PackReading(const sets::ChallengeSet& set) const;
  /// The catalogue that reads a set: of its built-in game or of its loaded pack, with the run's
  /// picks for new lines when `running` (the pack's catalogue is built for that first).
  [[nodiscard]] std::optional<sets::GameCatalogue> CatalogueOf(const sets::ChallengeSet& set) const;
  [[nodiscard]] std::optional<sets::GameCatalogue> RunningCatalogueOf(
      const sets::ChallengeSet& set);
  /// The run's catalogue of a loaded pack, built on first use.
  packs::PackCatalogue& Running(const LoadedPack& loaded);
  /// The running program's catalogue, asked for on first use.
  const Bank& RunningBuiltIn();
  /// The catalogue of the selected game, as sets read it.
  [[nodiscard]] sets::GameCatalogue SelectedCatalogue() const;
  /// What draws the requests: the one DrawWith gave, or one of the model's own, made on first use.
  RequestDraw& Requests();
  /// `notice`, then the lines `lines` of the current set (side and index from 0) by side, as a
  /// screen reader is told them; a side without such lines is left out, or told as "none" when
  /// `wholeSet`.
  [[nodiscard]] std::string AnnouncementOf(std::string_view notice,
                                           const std::vector<std::pair<Side, std::size_t>>& lines,
                                           bool wholeSet) const;

  [[nodiscard]] const Run* RunOf(std::string_view key) const noexcept;
  [[nodiscard]] Snapshot SnapshotOf(const std::string& key) const;
  void Restore(const std::string& key, const Snapshot& snapshot);
  /// Keeps `step` as the newest undo step of the game, drops the steps that could be redone.
  void Record(const std::string& key, Step step);
  /// Makes `set`, dealt at `dealt`, the current set of its game and selects it; the set it
  /// replaces goes into the history. `step` may already say which history entry the set came from.
  void Replace(sets::ChallengeSet set, platform::DateTime dealt, Step step);
  /// Selects a game and a level; when either changes, every kept line is let go. A game `chosen`
  /// (not only the level) ends a selection of a game whose pack is away.
  void Select(const GameOf& game, std::int32_t level, bool chosen = true);
  /// Lets go of every kept line, in the runs and in the steps that could bring them back.
  void ClearPins();
  /// True when the current run has the line.
  [[nodiscard]] bool HasLine(LineRef line) const;
  /// The run of the selected game; needs one.
  [[nodiscard]] Run& ShownRun();
  /// The text of a line of a set, or empty when its pack is not loaded.
  [[nodiscard]] std::string TextOf(const sets::ChallengeSet& set, Side side,
                                   const sets::Line& line) const;
  /// The title of a set's game as lists show it.
  [[nodiscard]] std::string TitleOf(const sets::ChallengeSet& set) const;
  /// Reads the stored runs again with the packs loaded now: what their packs came back for.
  void ReadAside();

  platform::RandomSource* random;
  RunningBank bankSource;
  /// The running program's catalogue once bankSource gave it.
  const Bank* bank = nullptr;
  platform::Clock* clock;
  RunsState state;
  /// The earlier sets of the state, numbered, and as shown.
  EarlierSets earlierSets{state.history};
  /// By game key.
  std::map<std::string, AvoidLists, std::less<>> avoid;
  UndoSteps undoSteps;
  std::uint64_t revision = 0;
  /// The options of every game in the settings, with their exclusions built.
  OptionsOfGames gameOptions{state.settings};
  /// The packs loaded now, and the run's catalogue of each, by pack id, built on first use.
  LoadedPacks loadedPacks;
  std::map<std::string, packs::PackCatalogue, std::less<>> running;
  /// The game shown, found again at every change of the selection or of the packs.
  GameOf shown;
  /// What draws the requests, and the log of the requests of packs' games.
  std::unique_ptr<RequestDraw> requests;
  platform::NullLog drawLog;

 public:
  // --- On stream --------------------------------------------------------------------------------

  /// Reveals a hidden line of the current set on stream (one undo step). False, and nothing
  /// changed, for no such line, a line shown already, or when lines are not hidden.
  bool Reveal(LineRef line);
  /// Reveals every hidden line of the current set (one undo step); false when none is hidden.
  bool RevealAll();
  /// "Hide lines on stream until revealed"; a setting, not an undo step.
  void SetHideOnStream(bool hide);
  [[nodiscard]] bool HideOnStream() const noexcept { return state.settings.hideOnStream; }
  /// True when the overlay and the text files show the placeholder for the line of the current
  /// set: lines are hidden and this one is not revealed yet.
  [[nodiscard]] bool Hidden(LineRef line) const;
  /// The title of the current set's game as lists show it; empty without a set.
  [[nodiscard]] std::string GameTitle() const;
};

}  // namespace challenges::runs
