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
#include "js_array.hpp"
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

/// One line of the current set as the page draws it: its text, tier, mark and pin, and the
/// accessible names of its three controls.
struct ShownLine {
  std::string text;
  std::int32_t tier = 0;
  bool marked = false;
  bool pinned = false;
  std::string markName;
  std::string rerollName;
  std::string keepName;
};

/// What the page draws after a change: the shown run without the two sides' whole texts, which
/// only copying and the tests read, and with the count of the earlier sets, so that one call gives
/// a draw all it needs from the core. The earlier sets' keys are left to HistoryRevision and
/// HistoryKeys, which the page asks for only when it draws their list.
struct DrawnView {
  /// The place of the selected game in the model's game list.
  std::int32_t game = 0;
  std::int32_t level = 0;
  bool keep = false;
  bool oneOfAKind = false;
  std::vector<std::string> warnings;
  std::string leftOut;
  bool canLeaveOut = false;
  /// The model's revision, which grows with every change; the page stores after a change only.
  double revision = 0;
  bool hasSet = false;
  /// A game that draws nothing (Spore, a game of a pack with messages): the two headings are its
  /// messages.
  bool spore = false;
  /// "HAVE TO:" and "MUST NOT:", or the two messages of a game that draws nothing.
  std::string haveToHeading;
  std::string mustNotHeading;
  std::vector<ShownLine> haveTo;
  std::vector<ShownLine> mustNot;
  std::string score;
  std::string shareCode;
  bool canUndo = false;
  bool canRedo = false;
  /// How many earlier sets there are.
  std::int32_t historyCount = 0;
};

/// Everything the page shows of the shown run: what a draw takes, and each side's whole text.
struct ShownView : DrawnView {
  std::string haveToText;
  std::string mustNotText;
};

/// An earlier set as the page lists it; `game` is the built-in game's code, -1 for a game of a
/// pack.
struct EarlierSet {
  std::string text;
  std::int32_t game = -1;
  std::string exportName;
  std::int32_t level = 0;
  std::int32_t earned = 0;
  std::int32_t total = 0;
};

/// What opening a share code did, with what the page shows and what a screen reader is told.
struct OpenedCode {
  bool opened = false;
  std::string reason;
  std::string notice;
  std::string announcement;
};

/// One game's rows of the run's catalogue: each side's four tiers of texts, easy first.
struct CatalogueRows {
  std::vector<std::vector<std::string>> haveTo;
  std::vector<std::vector<std::string>> mustNot;
};

/// The "Leave out…" lists of the selected game for a search; `noMatch` is the line shown when no
/// group is left.
struct LeaveOutLists {
  std::string title;
  std::string count;
  std::string noMatch;
  std::vector<display::BrowserGroup> groups;
};

/// The setter Embind asks of every field of a value object: these values only go to JavaScript,
/// and what comes back from it is never read.
template <typename Object, typename Field>
void Unread(Object& /*object*/, Field /*value*/) {}

std::string ChallengeText(const challenges::Challenge& challenge) {
  return std::string{challenge.text};
}
double Attempts(const SideDraw& side) {
  return static_cast<double>(side.attempts);
}
std::int32_t GameCode(const challenges::Draw& draw) {
  return static_cast<std::int32_t>(draw.game);
}
/// A side as JavaScript counts it: 0 for have to, 1 for must not.
std::int32_t SideCode(const display::BrowserGroup& group) {
  return group.side == Side::HaveTo ? 0 : 1;
}
bool Loaded(const packs::ShelfEntry& entry) {
  return entry.Loaded();
}

/// What the last request drew, as the core gives it.
challenges::Draw Result(const PageScreen& screen) {
  return screen.Result();
}

/// One game's rows of the run's catalogue; throws for a code that is no game.
CatalogueRows Catalogue(PageScreen& screen, const val& game) {
  const auto row = static_cast<std::size_t>(IndexArgument(game, "game", Bank::GameCount));
  const Bank& bank = screen.Catalogue();
  CatalogueRows rows;
  for (std::int32_t tier = challenges::EasyTier; tier <= challenges::InsaneTier; ++tier) {
    rows.haveTo.push_back(bank.Of(Side::HaveTo, tier)[row]);
    rows.mustNot.push_back(bank.Of(Side::MustNot, tier)[row]);
  }
  return rows;
}

/// Records the two selections and shows that game's run; throws for a game code or a level that
/// is not an integer in range.
void Select(PageScreen& screen, const val& game, const val& level) {
  const std::vector<std::string>& keys = screen.GameKeys();
  const auto index = static_cast<std::size_t>(IndexArgument(game, "game", keys.size()));
  // A copy: selecting may not change the list, but the key is not the list's to lend.
  const std::string key = keys[index];
  screen.Select(key, IndexArgument(level, "level", challenges::Manager::LevelCount));
}

/// The two label texts of the current set: each side's heading and lines, or the two messages of
/// a game that draws nothing; empty without a set.
std::pair<std::string, std::string> LabelTexts(const runs::Runs& model) {
  return {model.SideText(Side::HaveTo), model.SideText(Side::MustNot)};
}

/// One side of the current set as the page draws it, from that side's `views`.
std::vector<ShownLine> Lines(const runs::Runs& model, Side side,
                             std::vector<runs::LineView> views) {
  std::vector<ShownLine> lines;
  lines.reserve(views.size());
  for (std::size_t i = 0; i < views.size(); ++i) {
    const runs::LineRef ref{.side = side, .index = static_cast<std::int32_t>(i)};
    lines.push_back({.text = std::move(views[i].text),
                     .tier = views[i].tier,
                     .marked = views[i].marked,
                     .pinned = views[i].pinned,
                     .markName = model.LineName(ref, runs::LineAction::Mark),
                     .rerollName = model.LineName(ref, runs::LineAction::Reroll),
                     .keepName = model.LineName(ref, runs::LineAction::Keep)});
  }
  return lines;
}

DrawnView Drawn(PageScreen& screen) {
  const runs::Runs& model = screen.Runs();
  const runs::Settings& settings = model.CurrentSettings();
  // Each side's view holds its lines too: they are made once, for the heading and the lines.
  runs::SideView haveToView = model.ViewOf(Side::HaveTo);
  runs::SideView mustNotView = model.ViewOf(Side::MustNot);
  return {.game = screen.SelectedIndex(),
          .level = settings.level,
          .keep = settings.keep,
          .oneOfAKind = model.OneOfAKind(),
          .warnings = screen.LevelWarnings(),
          .leftOut = model.LeftOutText(),
          .canLeaveOut = screen.CanLeaveOut(),
          .revision = static_cast<double>(model.Revision()),
          .hasSet = model.Current() != nullptr,
          .spore = haveToView.message,
          .haveToHeading = std::move(haveToView.heading),
          .mustNotHeading = std::move(mustNotView.heading),
          .haveTo = Lines(model, Side::HaveTo, std::move(haveToView.lines)),
          .mustNot = Lines(model, Side::MustNot, std::move(mustNotView.lines)),
          .score = model.ScoreLine(),
          .shareCode = model.ShareCode(),
          .canUndo = model.CanUndo(),
          .canRedo = model.CanRedo(),
          .historyCount = static_cast<std::int32_t>(model.History().size())};
}

ShownView View(PageScreen& screen) {
  auto [haveToText, mustNotText] = LabelTexts(screen.Runs());
  return {Drawn(screen), std::move(haveToText), std::move(mustNotText)};
}

EarlierSet EarlierSetAt(const runs::Runs& model, std::size_t i) {
  const sets::ChallengeSet& set = model.History()[i].set;
  const sets::Score score = sets::ScoreOf(set);
  return {.text = model.HistoryText(i),
          .game = set.pack ? -1 : static_cast<std::int32_t>(set.game),
          .exportName = model.ExportName(i),
          .level = set.level,
          .earned = score.earned,
          .total = score.total};
}

/// The earlier sets, newest first.
std::vector<EarlierSet> History(const PageScreen& screen) {
  const runs::Runs& model = screen.Runs();
  std::vector<EarlierSet> entries;
  entries.reserve(model.History().size());
  for (std::size_t i = 0; i < model.History().size(); ++i) {
    entries.push_back(EarlierSetAt(model, i));
  }
  return entries;
}

/// One earlier set, as History lists it; throws for anything that is no entry.
EarlierSet HistoryEntry(const PageScreen& screen, const val& index) {
  return EarlierSetAt(screen.Runs(), HistoryArgument(screen, index));
}

/// The keys of the earlier sets, newest first, as a Uint32Array of their own: an entry keeps its
/// key while it stays in the list, so that the page draws only the entries that came.
val HistoryKeys(PageScreen& screen) {
  const std::vector<std::uint32_t>& keys = screen.ShownHistoryKeys();
  return val(emscripten::typed_memory_view(keys.size(), keys.data())).call<val>("slice");
}

/// A count that changes exactly when HistoryKeys does.
double HistoryRevision(PageScreen& screen) {
  return static_cast<double>(screen.HistoryRevision());
}

bool ToggleMark(PageScreen& screen, const val& side, const val& index) {
  return screen.Runs().ToggleMark(LineArgument(screen, side, index));
}

bool TogglePin(PageScreen& screen, const val& side, const val& index) {
  return screen.Runs().TogglePin(LineArgument(screen, side, index));
}

runs::RerollResult Reroll(PageScreen& screen, const val& side, const val& index) {
  return screen.Runs().Reroll(LineArgument(screen, side, index));
}

runs::DealResult DealRest(PageScreen& screen) {
  return screen.Runs().DealRest();
}

/// The notice of an undo, or the empty text when there was nothing to undo.
std::string Undo(PageScreen& screen) {
  return screen.Runs().Undo() ? std::string{runs::UndoneNotice} : std::string{};
}
/// The notice of a redo, or the empty text when there was nothing to redo.
std::string Redo(PageScreen& screen) {
  return screen.Runs().Redo() ? std::string{runs::RedoneNotice} : std::string{};
}

/// A share code typed, pasted or in a link; a bad one changes nothing, and the code of a game's
/// current set only shows that run.
OpenedCode OpenCode(PageScreen& screen, const val& code) {
  const runs::OpenResult result = screen.Runs().OpenCode(StringArgument(code, "code"));
  if (!result.opened) {
    return {.opened = false,
            .reason = result.reason,
            .notice = result.reason,
            .announcement = result.reason};
  }
  return {.opened = true,
          .reason = result.reason,
          .notice = std::string{runs::OpenedCodeNotice},
          .announcement = screen.Runs().Announcement(runs::OpenedCodeNotice)};
}

/// What a screen reader is told after a change that shows a whole set: `notice`, then every line
/// of the current set.
std::string Announcement(const PageScreen& screen, const val& notice) {
  return screen.Runs().Announcement(StringArgument(notice, "notice"));
}

/// What a screen reader is told after a Generate: every line of the current set, with no notice
/// before them; Announcement("") without an argument to check and convert.
std::string SetAnnouncement(const PageScreen& screen) {
  return screen.Runs().Announcement();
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

/// The entries the selected game leaves out, as drawn or as written with a placeholder; when the
/// model refuses them nothing changed, and the reason says why.
runs::ExclusionsResult SetExclusions(PageScreen& screen, const val& texts) {
  runs::Runs& model = screen.Runs();
  return model.SetExclusions(std::string_view{model.SelectedGame()},
                             StringsArgument(texts, "texts"));
}

/// The entries the selected game leaves out, in the order given.
std::vector<std::string> Exclusions(const PageScreen& screen) {
  return screen.Runs().Exclusions(std::string_view{screen.Runs().SelectedGame()});
}

/// The "Leave out…" lists of the selected game for a search.
LeaveOutLists LeaveOut(PageScreen& screen, const val& search) {
  const runs::Runs& model = screen.Runs();
  const std::string text = StringArgument(search, "search");
  const std::vector<runs::GameChoice> games = model.Games();
  return {.title = display::CatalogueBrowser::TitleFor(
              games[static_cast<std::size_t>(screen.SelectedIndex())].title),
          .count = model.LeftOutText(),
          .noMatch = display::CatalogueBrowser::NoMatchText(text),
          .groups = model.Browser().Groups(model.Exclusions(std::string_view{model.SelectedGame()}),
                                           text)};
}

/// Ticks or unticks one entry of the "Leave out…" lists (side 0 or 1, tier 1 to 4, its place in
/// the tier). Not applied for no such entry (with no reason), and when the model refuses the
/// change, with its reason; nothing changed then.
runs::ExclusionsResult ToggleLeftOut(PageScreen& screen, const val& side, const val& tier,
                                     const val& index) {
  constexpr std::size_t Unbounded = std::size_t{1} << 30U;
  const Side which = IndexArgument(side, "side", 2) == 0 ? Side::HaveTo : Side::MustNot;
  const std::int32_t row = IndexArgument(tier, "tier", challenges::InsaneTier + 1);
  const auto place = static_cast<std::size_t>(IndexArgument(index, "entry", Unbounded));
  runs::Runs& model = screen.Runs();
  const std::string game = model.SelectedGame();
  const std::vector<std::string> before = model.Exclusions(std::string_view{game});
  const std::vector<std::string> after = model.Browser().Toggled(before, which, row, place);
  if (after == before) {
    return {};
  }
  return model.SetExclusions(std::string_view{game}, after);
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
packs::AddCheck CheckPack(const PageScreen& screen, const val& fileName, const val& bytes,
                          const val& fileSize) {
  return screen.Shelf().Check(StringArgument(fileName, "fileName"), BytesArgument(bytes, "bytes"),
                              SizeArgument(fileSize, "fileSize"));
}

/// Checks and, when it passes, adds a pack file; the page then stores it under `storageName`.
packs::AddCheck AddPack(PageScreen& screen, const val& fileName, const val& bytes,
                        const val& fileSize) {
  packs::AddCheck added =
      screen.Shelf().Add(StringArgument(fileName, "fileName"), BytesArgument(bytes, "bytes"),
                         SizeArgument(fileSize, "fileSize"));
  if (added.ok) {
    screen.PacksChanged();
  }
  return added;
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

std::vector<packs::ShelfEntry> Packs(const PageScreen& screen) {
  return screen.Shelf().Entries();
}

/// The largest pack file, in bytes: the page reads no more of a file than one byte beyond it.
double MostPackBytes() {
  return static_cast<double>(challenges::packs::PackLimits{}.mostBytes);
}

void Clear(PageScreen& screen) {
  screen.Runs().Clear();
}

/// The game list: the built-in games in code order, then the games of each loaded pack. Select
/// takes a game by its place in this list.
std::vector<runs::GameChoice> Games(const PageScreen& screen) {
  return screen.Runs().Games();
}

/// The game list's entries in code order.
std::vector<std::string> Titles() {
  return {Bank::Titles.begin(), Bank::Titles.end()};
}

/// The games' names in code order.
std::vector<std::string> GameNames() {
  return {Bank::GameNames.begin(), Bank::GameNames.end()};
}

/// The difficulty list's entries in level order, each with its point range.
std::vector<std::string> LevelLabels() {
  std::vector<std::string> labels;
  for (std::int32_t level = 0; level < challenges::Manager::LevelCount; ++level) {
    labels.push_back(display::LevelLabel(level));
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

}  // namespace

EMSCRIPTEN_BINDINGS(challenges) {
  using challenges::web::RegisterArray;
  namespace em = emscripten;

  // The values the page gets, as plain JavaScript objects and arrays.
  em::value_object<challenges::Challenge>("Challenge")
      .field("text", &ChallengeText, &Unread<challenges::Challenge, std::string>)
      .field("tier", &challenges::Challenge::tier);
  em::value_object<SideDraw>("SideDraw")
      .field("budget", &SideDraw::budget)
      .field("left", &SideDraw::left)
      .field("attempts", &Attempts, &Unread<SideDraw, double>)
      .field("challenges", &SideDraw::challenges);
  em::value_object<challenges::Draw>("Draw")
      .field("game", &GameCode, &Unread<challenges::Draw, std::int32_t>)
      .field("difficulty", &challenges::Draw::difficulty)
      .field("total", &challenges::Draw::total)
      .field("spore", &challenges::Draw::spore)
      .field("haveTo", &challenges::Draw::haveTo)
      .field("mustNot", &challenges::Draw::mustNot);
  em::value_object<CatalogueRows>("CatalogueRows")
      .field("haveTo", &CatalogueRows::haveTo)
      .field("mustNot", &CatalogueRows::mustNot);
  em::value_object<ShownLine>("ShownLine")
      .field("text", &ShownLine::text)
      .field("tier", &ShownLine::tier)
      .field("marked", &ShownLine::marked)
      .field("pinned", &ShownLine::pinned)
      .field("markName", &ShownLine::markName)
      .field("rerollName", &ShownLine::rerollName)
      .field("keepName", &ShownLine::keepName);
  em::value_object<ShownView>("ShownView")
      .field("game", &ShownView::game)
      .field("level", &ShownView::level)
      .field("keep", &ShownView::keep)
      .field("oneOfAKind", &ShownView::oneOfAKind)
      .field("warnings", &ShownView::warnings)
      .field("leftOut", &ShownView::leftOut)
      .field("canLeaveOut", &ShownView::canLeaveOut)
      .field("revision", &ShownView::revision)
      .field("hasSet", &ShownView::hasSet)
      .field("spore", &ShownView::spore)
      .field("haveToHeading", &ShownView::haveToHeading)
      .field("mustNotHeading", &ShownView::mustNotHeading)
      .field("haveToText", &ShownView::haveToText)
      .field("mustNotText", &ShownView::mustNotText)
      .field("haveTo", &ShownView::haveTo)
      .field("mustNot", &ShownView::mustNot)
      .field("score", &ShownView::score)
      .field("shareCode", &ShownView::shareCode)
      .field("canUndo", &ShownView::canUndo)
      .field("canRedo", &ShownView::canRedo);
  em::value_object<DrawnView>("DrawnView")
      .field("game", &DrawnView::game)
      .field("level", &DrawnView::level)
      .field("keep", &DrawnView::keep)
      .field("oneOfAKind", &DrawnView::oneOfAKind)
      .field("warnings", &DrawnView::warnings)
      .field("leftOut", &DrawnView::leftOut)
      .field("canLeaveOut", &DrawnView::canLeaveOut)
      .field("revision", &DrawnView::revision)
      .field("hasSet", &DrawnView::hasSet)
      .field("spore", &DrawnView::spore)
      .field("haveToHeading", &DrawnView::haveToHeading)
      .field("mustNotHeading", &DrawnView::mustNotHeading)
      .field("haveTo", &DrawnView::haveTo)
      .field("mustNot", &DrawnView::mustNot)
      .field("score", &DrawnView::score)
      .field("shareCode", &DrawnView::shareCode)
      .field("canUndo", &DrawnView::canUndo)
      .field("canRedo", &DrawnView::canRedo)
      .field("historyCount", &DrawnView::historyCount);
  em::value_object<EarlierSet>("EarlierSet")
      .field("text", &EarlierSet::text)
      .field("game", &EarlierSet::game)
      .field("exportName", &EarlierSet::exportName)
      .field("level", &EarlierSet::level)
      .field("earned", &EarlierSet::earned)
      .field("total", &EarlierSet::total);
  em::value_object<runs::RerollResult>("RerollResult")
      .field("changed", &runs::RerollResult::changed)
      .field("reason", &runs::RerollResult::reason)
      .field("notice", &runs::RerollResult::notice);
  em::value_object<runs::DealResult>("DealResult")
      .field("changed", &runs::DealResult::changed)
      .field("haveToShort", &runs::DealResult::haveToShort)
      .field("mustNotShort", &runs::DealResult::mustNotShort)
      .field("notice", &runs::DealResult::notice)
      .field("announcement", &runs::DealResult::announcement);
  em::value_object<OpenedCode>("OpenedCode")
      .field("opened", &OpenedCode::opened)
      .field("reason", &OpenedCode::reason)
      .field("notice", &OpenedCode::notice)
      .field("announcement", &OpenedCode::announcement);
  em::value_object<runs::ExclusionsResult>("ExclusionsResult")
      .field("applied", &runs::ExclusionsResult::applied)
      .field("reason", &runs::ExclusionsResult::reason);
  em::value_object<display::BrowserEntry>("BrowserEntry")
      .field("text", &display::BrowserEntry::text)
      .field("index", &display::BrowserEntry::index)
      .field("leftOut", &display::BrowserEntry::leftOut);
  em::value_object<display::BrowserGroup>("BrowserGroup")
      .field("heading", &display::BrowserGroup::heading)
      .field("side", &SideCode, &Unread<display::BrowserGroup, std::int32_t>)
      .field("tier", &display::BrowserGroup::tier)
      .field("entries", &display::BrowserGroup::entries);
  em::value_object<LeaveOutLists>("LeaveOutLists")
      .field("title", &LeaveOutLists::title)
      .field("count", &LeaveOutLists::count)
      .field("noMatch", &LeaveOutLists::noMatch)
      .field("groups", &LeaveOutLists::groups);
  em::value_object<packs::AddCheck>("AddCheck")
      .field("ok", &packs::AddCheck::ok)
      .field("lines", &packs::AddCheck::lines)
      .field("storageName", &packs::AddCheck::storageName)
      .field("replaces", &packs::AddCheck::replaces)
      .field("question", &packs::AddCheck::question);
  em::value_object<packs::ShelfEntry>("ShelfEntry")
      .field("name", &packs::ShelfEntry::name)
      .field("id", &packs::ShelfEntry::id)
      .field("title", &packs::ShelfEntry::title)
      .field("version", &packs::ShelfEntry::version)
      .field("games", &packs::ShelfEntry::games)
      .field("loaded", &Loaded, &Unread<packs::ShelfEntry, bool>)
      .field("problem", &packs::ShelfEntry::problem)
      .field("text", &packs::ShelfEntry::text);
  em::value_object<runs::GameChoice>("GameChoice")
      .field("key", &runs::GameChoice::key)
      .field("title", &runs::GameChoice::title)
      .field("pack", &runs::GameChoice::pack);
  RegisterArray<std::string>("Array of strings");
  RegisterArray<std::vector<std::string>>("Array of arrays of strings");
  RegisterArray<challenges::Challenge>("Array of Challenge");
  RegisterArray<ShownLine>("Array of ShownLine");
  RegisterArray<EarlierSet>("Array of EarlierSet");
  RegisterArray<display::BrowserEntry>("Array of BrowserEntry");
  RegisterArray<display::BrowserGroup>("Array of BrowserGroup");
  RegisterArray<packs::ShelfEntry>("Array of ShelfEntry");
  RegisterArray<runs::GameChoice>("Array of GameChoice");

  em::class_<PageScreen>("ChallengeScreen")
      .constructor<std::uint32_t, std::uint32_t>()
      .function("Activate", &PageScreen::Activate)
      .function("Select", &Select)
      .function("Generate", &PageScreen::Generate)
      .function("Daily", &PageScreen::Daily)
      .function("Result", &Result)
      .function("Catalogue", &Catalogue)
      .function("Announcement", &Announcement)
      .function("SetAnnouncement", &SetAnnouncement)
      .function("Games", &Games)
      .function("View", &View)
      .function("Drawn", &Drawn)
      .function("History", &History)
      .function("HistoryEntry", &HistoryEntry)
      .function("HistoryKeys", &HistoryKeys)
      .function("HistoryRevision", &HistoryRevision)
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
      .function("Packs", &Packs)
      .function("Clear", &Clear);
  em::function("GameNames", &GameNames);
  em::function("Titles", &Titles);
  em::function("LevelLabels", &LevelLabels);
  em::function("DailyCode", &DailyCode);
  em::function("MostPackBytes", &MostPackBytes);
}
