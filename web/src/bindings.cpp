// The JavaScript face of the page: the class ChallengeScreen, which runs requests and holds the
// core's run model (each game's run, its marks, kept lines, undo and redo, the earlier sets and
// their stored text), and the titles and level labels of the two lists. Everything the page shows
// comes from here as plain JavaScript values; the page only draws it, stores it and calls back.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "catalogue/bank.hpp"
#include "display/catalogue_browser.hpp"
#include "display/labels.hpp"
#include "generation/draw.hpp"
#include "generation/manager.hpp"
#include "packs/pack.hpp"
#include "packs/pack_shelf.hpp"
#include "page_screen.hpp"
#include "runs/runs.hpp"
#include "sets/challenge_set.hpp"
#include "sets/daily_set.hpp"
#include "sets/share_code.hpp"

namespace {

using challenges::Bank;
using challenges::Side;
using challenges::SideDraw;
using challenges::web::PageScreen;
using emscripten::val;
namespace display = challenges::display;
namespace packs = challenges::packs;
namespace runs = challenges::runs;
namespace sets = challenges::sets;

/// Throws a JavaScript error of the type `type` ("TypeError", "RangeError") with `message`.
[[noreturn]] void ThrowJs(const char* type, const std::string& message) {
  val::global(type).new_(message).throw_();
}

/// A JavaScript argument that must be a whole number from 0 to `count` - 1. Embind would turn NaN
/// into 0 and 2**32 + 3 into 3; this refuses anything but an integer in range with an exception.
std::int32_t IndexArgument(const val& value, std::string_view name, std::size_t count) {
  if (!val::global("Number").call<bool>("isInteger", value)) {
    ThrowJs("TypeError", std::string{name} + " must be an integer");
  }
  const auto number = value.as<double>();
  if (number < 0 || number >= static_cast<double>(count)) {
    ThrowJs("RangeError",
            count == 0 ? std::string{"there is no "} + std::string{name}
                       : std::string{name} + " must be from 0 to " + std::to_string(count - 1));
  }
  return static_cast<std::int32_t>(number);
}

/// A JavaScript argument that must be true or false.
bool BoolArgument(const val& value, std::string_view name) {
  if (!value.isTrue() && !value.isFalse()) {
    ThrowJs("TypeError", std::string{name} + " must be true or false");
  }
  return value.isTrue();
}

/// A JavaScript argument that must be a string.
std::string StringArgument(const val& value, std::string_view name) {
  if (!value.isString()) {
    ThrowJs("TypeError", std::string{name} + " must be a string");
  }
  return value.as<std::string>();
}

/// A JavaScript argument that must be an array of strings.
std::vector<std::string> StringsArgument(const val& value, std::string_view name) {
  if (!val::global("Array").call<bool>("isArray", value)) {
    ThrowJs("TypeError", std::string{name} + " must be an array of strings");
  }
  const auto count = value["length"].as<std::size_t>();
  std::vector<std::string> texts;
  texts.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    texts.push_back(StringArgument(value[i], name));
  }
  return texts;
}

/// Strings as a JavaScript array.
val ArrayOf(const std::vector<std::string>& texts) {
  val out = val::array();
  for (const std::string& text : texts) {
    out.call<void>("push", text);
  }
  return out;
}

/// A JavaScript argument that must be a Uint8Array: the bytes of a file, as they are.
std::string BytesArgument(const val& value, std::string_view name) {
  if (!value.instanceof (val::global("Uint8Array"))) {
    ThrowJs("TypeError", std::string{name} + " must be a Uint8Array");
  }
  const auto length = value["length"].as<std::size_t>();
  std::string bytes(length, '\0');
  // A view of the string's storage, filled by JavaScript in one copy; nothing allocates between.
  val(emscripten::typed_memory_view(length, reinterpret_cast<unsigned char*>(bytes.data())))
      .call<void>("set", value);
  return bytes;
}

/// A JavaScript argument that must be a size: a whole number from 0 to 2**53 - 1.
std::size_t SizeArgument(const val& value, std::string_view name) {
  if (!val::global("Number").call<bool>("isSafeInteger", value)) {
    ThrowJs("TypeError", std::string{name} + " must be an integer");
  }
  const auto number = value.as<double>();
  if (number < 0) {
    ThrowJs("RangeError", std::string{name} + " must not be below 0");
  }
  return static_cast<std::size_t>(number);
}

/// A line of the current set named from JavaScript: side 0 (have to) or 1 (must not) and its place
/// on that side; throws for anything that is no line of the set.
runs::LineRef LineArgument(const PageScreen& screen, const val& side, const val& index) {
  const Side which = IndexArgument(side, "side", 2) == 0 ? Side::HaveTo : Side::MustNot;
  const std::size_t count = screen.Runs().Lines(which).size();
  return {.side = which, .index = IndexArgument(index, "line", count)};
}

/// An entry of the history named from JavaScript; throws for anything that is no entry.
std::size_t HistoryArgument(const PageScreen& screen, const val& index) {
  return static_cast<std::size_t>(
      IndexArgument(index, "history entry", screen.Runs().History().size()));
}

val SideToJs(const SideDraw& side) {
  val challenges = val::array();
  for (const auto& challenge : side.challenges) {
    val entry = val::object();
    entry.set("text", std::string{challenge.text});
    entry.set("tier", challenge.tier);
    challenges.call<void>("push", entry);
  }
  val out = val::object();
  out.set("budget", side.budget);
  out.set("left", side.left);
  out.set("attempts", static_cast<double>(side.attempts));
  out.set("challenges", challenges);
  return out;
}

/// The last request: { game, difficulty, total, spore, haveTo, mustNot }, each side { budget,
/// left, attempts, challenges: [{ text, tier }] }.
val ResultToJs(const PageScreen& screen) {
  const challenges::Draw& draw = screen.Result();
  val out = val::object();
  out.set("game", static_cast<std::int32_t>(draw.game));
  out.set("difficulty", draw.difficulty);
  out.set("total", draw.total);
  out.set("spore", draw.spore);
  out.set("haveTo", SideToJs(draw.haveTo));
  out.set("mustNot", SideToJs(draw.mustNot));
  return out;
}

val TiersToJs(const Bank& bank, Side side, std::size_t row) {
  val tiers = val::array();
  for (std::int32_t tier = challenges::EasyTier; tier <= challenges::InsaneTier; ++tier) {
    val texts = val::array();
    for (const std::string& text : bank.Of(side, tier)[row]) {
      texts.call<void>("push", text);
    }
    tiers.call<void>("push", texts);
  }
  return tiers;
}

/// One game's rows of the run's catalogue: { haveTo, mustNot }, each an array of the four tiers'
/// texts, easy first; throws for a code that is no game.
val CatalogueToJs(PageScreen& screen, const val& game) {
  const auto row = static_cast<std::size_t>(IndexArgument(game, "game", Bank::GameCount));
  const Bank& bank = screen.Catalogue();
  val out = val::object();
  out.set("haveTo", TiersToJs(bank, Side::HaveTo, row));
  out.set("mustNot", TiersToJs(bank, Side::MustNot, row));
  return out;
}

/// Records the two selections and shows that game's run; throws for a game code or a level that
/// is not an integer in range.
void Select(PageScreen& screen, const val& game, const val& level) {
  const std::vector<runs::GameChoice> games = screen.Runs().Games();
  const auto index = static_cast<std::size_t>(IndexArgument(game, "game", games.size()));
  screen.Select(games[index].key, IndexArgument(level, "level", challenges::Manager::LevelCount));
}

/// The place of the selected game in the model's game list.
std::int32_t SelectedIndex(const runs::Runs& model) {
  const std::vector<runs::GameChoice> games = model.Games();
  const auto selected = std::find_if(
      games.begin(), games.end(), [](const runs::GameChoice& choice) { return choice.selected; });
  return static_cast<std::int32_t>(selected != games.end() ? selected - games.begin() : 0);
}

/// The two label texts of the current set: each side's heading and lines, or the two messages of
/// a game that draws nothing; empty without a set.
std::pair<std::string, std::string> LabelTexts(const runs::Runs& model) {
  return {model.SideText(Side::HaveTo), model.SideText(Side::MustNot)};
}

/// One side of the current set as the page draws it: each line with its text, tier, mark, pin
/// and the accessible names of its three controls.
val LinesToJs(const runs::Runs& model, Side side) {
  val lines = val::array();
  const std::vector<runs::LineView> views = model.Lines(side);
  for (std::size_t i = 0; i < views.size(); ++i) {
    const runs::LineRef ref{.side = side, .index = static_cast<std::int32_t>(i)};
    val line = val::object();
    line.set("text", views[i].text);
    line.set("tier", views[i].tier);
    line.set("marked", views[i].marked);
    line.set("pinned", views[i].pinned);
    line.set("markName", model.LineName(ref, runs::LineAction::Mark));
    line.set("rerollName", model.LineName(ref, runs::LineAction::Reroll));
    line.set("keepName", model.LineName(ref, runs::LineAction::Keep));
    lines.call<void>("push", line);
  }
  return lines;
}

/// Everything the page draws of the shown run: { game, level, keep, oneOfAKind, warnings, leftOut,
/// canLeaveOut, revision, hasSet, spore, haveToHeading, mustNotHeading, haveToText, mustNotText,
/// haveTo, mustNot, score, shareCode, canUndo, canRedo }.
val ViewToJs(const PageScreen& screen) {
  const runs::Runs& model = screen.Runs();
  const runs::Settings& settings = model.CurrentSettings();
  const runs::Run* run = model.Current();
  val view = val::object();
  view.set("game", SelectedIndex(model));
  view.set("level", settings.level);
  view.set("keep", settings.keep);
  view.set("oneOfAKind", model.OneOfAKind());
  view.set("warnings", ArrayOf(model.LevelWarnings()));
  view.set("leftOut", model.LeftOutText());
  view.set("canLeaveOut", !model.Browser().Empty());
  view.set("revision", static_cast<double>(model.Revision()));
  view.set("hasSet", run != nullptr);
  const auto [haveToText, mustNotText] = LabelTexts(model);
  // A game that draws nothing (Spore, a game of a pack with messages) shows its messages in place
  // of the headings.
  const runs::SideView haveToView = model.ViewOf(Side::HaveTo);
  view.set("spore", haveToView.message);
  view.set("haveToHeading", haveToView.heading);
  view.set("mustNotHeading", model.ViewOf(Side::MustNot).heading);
  view.set("haveToText", haveToText);
  view.set("mustNotText", mustNotText);
  view.set("haveTo", LinesToJs(model, Side::HaveTo));
  view.set("mustNot", LinesToJs(model, Side::MustNot));
  view.set("score", model.ScoreLine());
  view.set("shareCode", model.ShareCode());
  view.set("canUndo", model.CanUndo());
  view.set("canRedo", model.CanRedo());
  return view;
}

/// Earlier set `i` as the page lists it: { text, game, level, earned, total, exportName }; `game`
/// is the built-in game's code, -1 for a game of a pack.
val HistoryEntryToJs(const runs::Runs& model, std::size_t i) {
  const sets::ChallengeSet& set = model.History()[i].set;
  const sets::Score score = sets::ScoreOf(set);
  val entry = val::object();
  entry.set("text", model.HistoryText(i));
  entry.set("game", set.pack ? -1 : static_cast<std::int32_t>(set.game));
  entry.set("exportName", model.ExportName(i));
  entry.set("level", set.level);
  entry.set("earned", score.earned);
  entry.set("total", score.total);
  return entry;
}

/// The earlier sets, newest first, each as HistoryEntry gives it.
val HistoryToJs(const PageScreen& screen) {
  const runs::Runs& model = screen.Runs();
  val entries = val::array();
  for (std::size_t i = 0; i < model.History().size(); ++i) {
    entries.call<void>("push", HistoryEntryToJs(model, i));
  }
  return entries;
}

/// One earlier set, as History lists it; throws for anything that is no entry.
val HistoryEntryAt(const PageScreen& screen, const val& index) {
  return HistoryEntryToJs(screen.Runs(), HistoryArgument(screen, index));
}

/// The keys of the earlier sets, newest first, as a Uint32Array of their own: an entry keeps its
/// key while it stays in the list, so that the page draws only the entries that came.
val HistoryKeysToJs(PageScreen& screen) {
  const std::vector<std::uint32_t>& keys = screen.ShownHistoryKeys();
  return val(emscripten::typed_memory_view(keys.size(), keys.data())).call<val>("slice");
}

bool ToggleMark(PageScreen& screen, const val& side, const val& index) {
  return screen.Runs().ToggleMark(LineArgument(screen, side, index));
}

bool TogglePin(PageScreen& screen, const val& side, const val& index) {
  return screen.Runs().TogglePin(LineArgument(screen, side, index));
}

/// { changed, reason, notice }: the reason says why nothing else fits when the line stayed; the
/// notice is what the page tells the user.
val Reroll(PageScreen& screen, const val& side, const val& index) {
  const runs::RerollResult result = screen.Runs().Reroll(LineArgument(screen, side, index));
  val out = val::object();
  out.set("changed", result.changed);
  out.set("reason", result.reason);
  out.set("notice", result.notice);
  return out;
}

/// { changed, haveToShort, mustNotShort, notice }.
val DealRest(PageScreen& screen) {
  const runs::DealResult result = screen.Runs().DealRest();
  val out = val::object();
  out.set("changed", result.changed);
  out.set("haveToShort", result.haveToShort);
  out.set("mustNotShort", result.mustNotShort);
  out.set("notice", result.notice);
  out.set("announcement", result.announcement);
  return out;
}

/// The notice of an undo, or the empty text when there was nothing to undo.
std::string Undo(PageScreen& screen) {
  return screen.Runs().Undo() ? std::string{runs::UndoneNotice} : std::string{};
}
/// The notice of a redo, or the empty text when there was nothing to redo.
std::string Redo(PageScreen& screen) {
  return screen.Runs().Redo() ? std::string{runs::RedoneNotice} : std::string{};
}

/// { opened, reason, notice, announcement }: a share code typed, pasted or in a link; a bad one
/// changes nothing, and the code of a game's current set only shows that run.
val OpenCode(PageScreen& screen, const val& code) {
  const runs::OpenResult result = screen.Runs().OpenCode(StringArgument(code, "code"));
  val out = val::object();
  out.set("opened", result.opened);
  out.set("reason", result.reason);
  out.set("notice", result.opened ? std::string{runs::OpenedCodeNotice} : result.reason);
  out.set("announcement",
          result.opened ? screen.Runs().Announcement(runs::OpenedCodeNotice) : result.reason);
  return out;
}

/// What a screen reader is told after a change that shows a whole set: `notice`, then every line
/// of the current set.
std::string Announcement(const PageScreen& screen, const val& notice) {
  return screen.Runs().Announcement(StringArgument(notice, "notice"));
}

/// The notice of opening an earlier set, or the empty text for no such set.
std::string OpenHistory(PageScreen& screen, const val& index) {
  return screen.Runs().Open(HistoryArgument(screen, index)) ? std::string{runs::OpenedEarlierNotice}
                                                            : std::string{};
}

bool DeleteHistory(PageScreen& screen, const val& index) {
  return screen.Runs().Delete(HistoryArgument(screen, index));
}

/// An earlier set as one JSON object.
std::string HistoryJson(const PageScreen& screen, const val& index) {
  return screen.Runs().ExportJson(HistoryArgument(screen, index));
}

std::string CurrentJson(const PageScreen& screen) {
  return screen.Runs().ExportJson();
}
std::string PlainText(const PageScreen& screen) {
  return screen.Runs().PlainText();
}
std::string MarkdownText(const PageScreen& screen) {
  return screen.Runs().MarkdownText();
}
std::string HaveToText(const PageScreen& screen) {
  return LabelTexts(screen.Runs()).first;
}
std::string MustNotText(const PageScreen& screen) {
  return LabelTexts(screen.Runs()).second;
}

/// What the page stores: the core's text form (the settings alone when keeping is off).
std::string StoredText(const PageScreen& screen) {
  return screen.Runs().Text();
}

/// Reads a stored text: "" when it was read, "corrupt" or "newer" when it was not (and nothing
/// changed), so that the page keeps the text aside.
std::string Load(PageScreen& screen, const val& text) {
  const std::optional<runs::ParseFailure> failure =
      screen.Runs().Load(StringArgument(text, "text"));
  if (!failure.has_value()) {
    return {};
  }
  return failure->kind == runs::ParseFailure::Kind::Newer ? "newer" : "corrupt";
}

void SetKeep(PageScreen& screen, const val& keep) {
  screen.Runs().SetKeep(BoolArgument(keep, "keep"));
}
/// One of a kind for the selected game.
void SetOneOfAKind(PageScreen& screen, const val& on) {
  screen.Runs().SetOneOfAKind(BoolArgument(on, "on"));
}

/// What setting a game's exclusions did: { applied, reason }, the reason empty when applied.
val ExclusionsToJs(const runs::ExclusionsResult& result) {
  val out = val::object();
  out.set("applied", result.applied);
  out.set("reason", result.reason);
  return out;
}

/// The entries the selected game leaves out, as drawn or as written with a placeholder:
/// { applied, reason }; when the model refuses them nothing changed, and `reason` says why.
val SetExclusions(PageScreen& screen, const val& texts) {
  runs::Runs& model = screen.Runs();
  return ExclusionsToJs(
      model.SetExclusions(std::string_view{model.SelectedGame()}, StringsArgument(texts, "texts")));
}

/// The entries the selected game leaves out, in the order given.
val Exclusions(const PageScreen& screen) {
  return ArrayOf(screen.Runs().Exclusions(std::string_view{screen.Runs().SelectedGame()}));
}

/// The "Leave out…" lists of the selected game for a search: { title, count, noMatch, groups },
/// each group { heading, side, tier, entries: [{ text, index, leftOut }] }; `noMatch` is the line
/// shown when no group is left.
val LeaveOut(const PageScreen& screen, const val& search) {
  const runs::Runs& model = screen.Runs();
  const std::string game = model.SelectedGame();
  const std::string text = StringArgument(search, "search");
  val groups = val::array();
  for (const display::BrowserGroup& group :
       model.Browser().Groups(model.Exclusions(std::string_view{game}), text)) {
    val entries = val::array();
    for (const display::BrowserEntry& entry : group.entries) {
      val item = val::object();
      item.set("text", entry.text);
      item.set("index", static_cast<double>(entry.index));
      item.set("leftOut", entry.leftOut);
      entries.call<void>("push", item);
    }
    val out = val::object();
    out.set("heading", group.heading);
    out.set("side", group.side == Side::HaveTo ? 0 : 1);
    out.set("tier", group.tier);
    out.set("entries", entries);
    groups.call<void>("push", out);
  }
  val out = val::object();
  const std::vector<runs::GameChoice> games = model.Games();
  out.set("title", display::CatalogueBrowser::TitleFor(
                       games[static_cast<std::size_t>(SelectedIndex(model))].title));
  out.set("count", model.LeftOutText());
  out.set("noMatch", display::CatalogueBrowser::NoMatchText(text));
  out.set("groups", groups);
  return out;
}

/// Ticks or unticks one entry of the "Leave out…" lists (side 0 or 1, tier 1 to 4, its place in
/// the tier): { applied, reason }. Not applied for no such entry (with no reason), and when the
/// model refuses the change, with its reason; nothing changed then.
val ToggleLeftOut(PageScreen& screen, const val& side, const val& tier, const val& index) {
  constexpr std::size_t Unbounded = std::size_t{1} << 30U;
  const Side which = IndexArgument(side, "side", 2) == 0 ? Side::HaveTo : Side::MustNot;
  const std::int32_t row = IndexArgument(tier, "tier", challenges::InsaneTier + 1);
  const auto place = static_cast<std::size_t>(IndexArgument(index, "entry", Unbounded));
  runs::Runs& model = screen.Runs();
  const std::string game = model.SelectedGame();
  const std::vector<std::string> before = model.Exclusions(std::string_view{game});
  const std::vector<std::string> after = model.Browser().Toggled(before, which, row, place);
  if (after == before) {
    return ExclusionsToJs({});
  }
  return ExclusionsToJs(model.SetExclusions(std::string_view{game}, after));
}

/// What "Add pack" found: { ok, lines, storageName, replaces, question }.
val AddCheckToJs(const packs::AddCheck& check) {
  val out = val::object();
  out.set("ok", check.ok);
  out.set("lines", ArrayOf(check.lines));
  out.set("storageName", check.storageName);
  out.set("replaces", ArrayOf(check.replaces));
  out.set("question", check.question);
  return out;
}

/// Replaces the shelf by the packs the page has stored: [{ name, text, failure }], where
/// `failure`, when given, is what went wrong when the page last tried to load the pack (its core
/// stopped): the pack is then listed with it and not loaded.
void LoadPacks(PageScreen& screen, const val& stored) {
  if (!val::global("Array").call<bool>("isArray", stored)) {
    ThrowJs("TypeError", "stored must be an array of { name, text, failure }");
  }
  const auto count = stored["length"].as<std::size_t>();
  std::vector<packs::StoredPack> packs;
  packs.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const val failure = stored[i]["failure"];
    packs.push_back(
        {.name = StringArgument(stored[i]["name"], "name"),
         .bytes = StringArgument(stored[i]["text"], "text"),
         .failure = failure.isUndefined() ? std::string{} : StringArgument(failure, "failure")});
  }
  screen.Shelf().Load(std::move(packs));
  screen.PacksChanged();
}

/// Checks a file for "Add pack" against the shelf, changing nothing. `bytes` may be the start of
/// the file alone; `fileSize` is the size of the whole file.
val CheckPack(const PageScreen& screen, const val& fileName, const val& bytes,
              const val& fileSize) {
  return AddCheckToJs(screen.Shelf().Check(StringArgument(fileName, "fileName"),
                                           BytesArgument(bytes, "bytes"),
                                           SizeArgument(fileSize, "fileSize")));
}

/// Checks and, when it passes, adds a pack file; the page then stores it under `storageName`.
val AddPack(PageScreen& screen, const val& fileName, const val& bytes, const val& fileSize) {
  const packs::AddCheck added =
      screen.Shelf().Add(StringArgument(fileName, "fileName"), BytesArgument(bytes, "bytes"),
                         SizeArgument(fileSize, "fileSize"));
  if (added.ok) {
    screen.PacksChanged();
  }
  return AddCheckToJs(added);
}

/// Removes a pack; its games leave the list, and their runs are kept for when it comes back.
bool RemovePack(PageScreen& screen, const val& name) {
  const bool removed = screen.Shelf().Remove(StringArgument(name, "name"));
  if (removed) {
    screen.PacksChanged();
  }
  return removed;
}

std::string RemovePackQuestion(const PageScreen& screen, const val& name) {
  return screen.Shelf().RemoveQuestion(StringArgument(name, "name"));
}

/// The packs list: [{ name, id, title, version, games, loaded, problem, text }].
val PacksToJs(const PageScreen& screen) {
  val entries = val::array();
  for (const packs::ShelfEntry& entry : screen.Shelf().Entries()) {
    val out = val::object();
    out.set("name", entry.name);
    out.set("id", entry.id);
    out.set("title", entry.title);
    out.set("version", entry.version);
    out.set("games", static_cast<double>(entry.games));
    out.set("loaded", entry.Loaded());
    out.set("problem", entry.problem);
    out.set("text", entry.text);
    entries.call<void>("push", out);
  }
  return entries;
}

/// The largest pack file, in bytes: the page reads no more of a file than one byte beyond it.
double MostPackBytes() {
  return static_cast<double>(challenges::packs::PackLimits{}.mostBytes);
}

void Clear(PageScreen& screen) {
  screen.Runs().Clear();
}

/// The game list: [{ key, title, pack }], the built-in games in code order, then the games of
/// each loaded pack with the pack's title and version ("" for a built-in game). Select takes a
/// game by its place in this list.
val GamesToJs(const PageScreen& screen) {
  val games = val::array();
  for (const runs::GameChoice& game : screen.Runs().Games()) {
    val choice = val::object();
    choice.set("key", game.key);
    choice.set("title", game.title);
    choice.set("pack", game.pack);
    games.call<void>("push", choice);
  }
  return games;
}

/// The game list's entries in code order.
val TitlesToJs() {
  val titles = val::array();
  for (const auto title : Bank::Titles) {
    titles.call<void>("push", std::string{title});
  }
  return titles;
}

/// The difficulty list's entries in level order, each with its point range.
val LevelLabelsToJs() {
  val labels = val::array();
  for (std::int32_t level = 0; level < challenges::Manager::LevelCount; ++level) {
    labels.call<void>("push", display::LevelLabel(level));
  }
  return labels;
}

/// The share code of the daily set of one game and level on a date written YYYY-MM-DD; throws for
/// arguments out of range, with the core's reason for a date that is none.
std::string DailyCode(const val& game, const val& level, const val& date) {
  const auto parsed = sets::ParseDate(StringArgument(date, "date"));
  if (const auto* failure = std::get_if<sets::DateFailure>(&parsed)) {
    ThrowJs("RangeError", failure->message);
  }
  return sets::EncodeShareCode(
      sets::Daily(static_cast<Bank::Game>(IndexArgument(game, "game", Bank::GameCount)),
                  IndexArgument(level, "level", challenges::Manager::LevelCount),
                  std::get<sets::Date>(parsed)));
}

val GameNamesToJs() {
  val names = val::array();
  for (const auto name : Bank::GameNames) {
    names.call<void>("push", std::string{name});
  }
  return names;
}

}  // namespace

EMSCRIPTEN_BINDINGS(challenges) {
  emscripten::class_<PageScreen>("ChallengeScreen")
      .constructor<std::uint32_t, std::uint32_t>()
      .function("Activate", &PageScreen::Activate)
      .function("Select", &Select)
      .function("Generate", &PageScreen::Generate)
      .function("Daily", &PageScreen::Daily)
      .function("Result", &ResultToJs)
      .function("Catalogue", &CatalogueToJs)
      .function("Announcement", &Announcement)
      .function("Games", &GamesToJs)
      .function("View", &ViewToJs)
      .function("History", &HistoryToJs)
      .function("HistoryEntry", &HistoryEntryAt)
      .function("HistoryKeys", &HistoryKeysToJs)
      .function("ToggleMark", &ToggleMark)
      .function("TogglePin", &TogglePin)
      .function("Reroll", &Reroll)
      .function("DealRest", &DealRest)
      .function("Undo", &Undo)
      .function("Redo", &Redo)
      .function("OpenCode", &OpenCode)
      .function("OpenHistory", &OpenHistory)
      .function("DeleteHistory", &DeleteHistory)
      .function("HistoryJson", &HistoryJson)
      .function("CurrentJson", &CurrentJson)
      .function("PlainText", &PlainText)
      .function("MarkdownText", &MarkdownText)
      .function("HaveToText", &HaveToText)
      .function("MustNotText", &MustNotText)
      .function("StoredText", &StoredText)
      .function("Load", &Load)
      .function("SetKeep", &SetKeep)
      .function("SetOneOfAKind", &SetOneOfAKind)
      .function("SetExclusions", &SetExclusions)
      .function("Exclusions", &Exclusions)
      .function("LeaveOut", &LeaveOut)
      .function("ToggleLeftOut", &ToggleLeftOut)
      .function("LoadPacks", &LoadPacks)
      .function("CheckPack", &CheckPack)
      .function("AddPack", &AddPack)
      .function("RemovePack", &RemovePack)
      .function("RemovePackQuestion", &RemovePackQuestion)
      .function("Packs", &PacksToJs)
      .function("Clear", &Clear);
  emscripten::function("GameNames", &GameNamesToJs);
  emscripten::function("Titles", &TitlesToJs);
  emscripten::function("LevelLabels", &LevelLabelsToJs);
  emscripten::function("DailyCode", &DailyCode);
  emscripten::function("MostPackBytes", &MostPackBytes);
}
