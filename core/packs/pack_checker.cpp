#include "packs/pack_checker.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalogue/fill_in_search.hpp"
#include "catalogue/text_automaton.hpp"

namespace challenges::packs {

namespace {

using Kind = JsonValue::Kind;

constexpr std::array<std::string_view, 2> SideNames{"haveTo", "mustNot"};
constexpr std::array<std::string_view, TierCount> TierNames{"easy", "medium", "hard", "insane"};
/// Every field name of the format, of the pack, a game, its messages and a rule.
constexpr std::array<std::string_view, 14> AllFields{
    "$schema", "format",  "id",    "title",    "version", "games",         "optionSets",
    "haveTo",  "mustNot", "rules", "messages", "trigger", "refuseWhenAll", "record"};

std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Boolean:
      return "a boolean";
    case Kind::Number:
      return "a number";
    case Kind::String:
      return "a string";
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
  }
  return "a value";
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string{text} + "\"";
}

std::string Index(std::string_view path, std::size_t index) {
  return std::string{path} + "[" + std::to_string(index) + "]";
}

std::string Member(std::string_view path, std::string_view key) {
  return path.empty() ? std::string{key} : std::string{path} + "." + std::string{key};
}

/// The first code point of the text that has no business in a challenge text: the C0 and C1
/// controls, DEL, and the line and paragraph separators. Needs well-formed UTF-8.
std::optional<char32_t> FirstControl(std::string_view text) {
  constexpr char32_t Delete = 0x7F;
  constexpr char32_t LastC1 = 0x9F;
  constexpr char32_t LineSeparator = 0x2028;
  constexpr char32_t ParagraphSeparator = 0x2029;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    char32_t point = lead;
    std::size_t length = 1;
    if (lead >= 0xF0) {
      length = 4;
      point = lead & 0x07U;
    } else if (lead >= 0xE0) {
      length = 3;
      point = lead & 0x0FU;
    } else if (lead >= 0xC0) {
      length = 2;
      point = lead & 0x1FU;
    }
    for (std::size_t i = 1; i < length && at + i < text.size(); ++i) {
      point = (point << 6U) | (static_cast<unsigned char>(text[at + i]) & 0x3FU);
    }
    if (point < 0x20 || (point >= Delete && point <= LastC1) || point == LineSeparator ||
        point == ParagraphSeparator) {
      return point;
    }
    at += length;
  }
  return std::nullopt;
}

std::string CodePointName(char32_t point) {
  std::array<char, 16> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "U+%04X", static_cast<unsigned>(point));
  return buffer.data();
}

/// True for an id: a letter or digit, then letters, digits, '.', '_' and '-'.
bool IsId(std::string_view text) {
  const auto alnum = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  if (text.empty() || !alnum(text[0])) {
    return false;
  }
  return std::all_of(text.begin(), text.end(),
                     [&](char c) { return alnum(c) || c == '.' || c == '_' || c == '-'; });
}

/// True for a text of ASCII digits alone. A game is named by a number only as a built-in game's
/// code, so a game id may not be one: any number, so that a code added later cannot take a pack
/// game's id over.
bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// True for an option set's name: a letter or '_', then letters, digits and '_'.
bool IsSetName(std::string_view text) {
  const auto letter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  };
  if (text.empty() || !letter(text[0])) {
    return false;
  }
  return std::all_of(text.begin(), text.end(),
                     [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

/// The text with its ASCII capitals in lower case, each byte where it was.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c + ('a' - 'A'));
    }
  }
  return text;
}

/// The number of edits (a letter put in, taken out, changed, or two swapped) between two names,
/// letter case ignored; stops counting past `most`.
std::size_t Edits(std::string_view a, std::string_view b, std::size_t most) {
  if (a.size() > b.size() + most || b.size() > a.size() + most) {
    return most + 1;
  }
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) {
    d[i][0] = i;
  }
  for (std::size_t j = 0; j <= b.size(); ++j) {
    d[0][j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
          lower(a[i - 2]) == lower(b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

/// The known name that `written` most likely misspells: the same but for letter case or blanks
/// around it, or one edit away for a name of three or four letters, two for a longer one.
template <typename Names>
std::optional<std::string_view> Meant(std::string_view written, const Names& known) {
  const std::size_t first = written.find_first_not_of(' ');
  const std::size_t last = written.find_last_not_of(' ');
  const std::string_view trimmed =
      first == std::string_view::npos ? written : written.substr(first, last - first + 1);
  std::optional<std::string_view> best;
  std::size_t fewest = 0;
  for (const std::string_view name : known) {
    const std::size_t most = name.size() > 4 ? 2 : (name.size() > 2 ? 1 : 0);
    const std::size_t edits = Edits(trimmed, name, most);
    if (edits <= most && (!best || edits < fewest)) {
      best = name;
      fewest = edits;
    }
  }
  return best;
}

/// An entry's text as the containment test sees it, with where it stands.
struct SideText {
  std::string_view text;
  TextPosition position;
  std::string path;
};

/// The entries of one side that each entry holds: another entry that stands in its text, or has
/// the same text.
class ContainedEntries {
 public:
  /// The comparisons the indexes may make before the automaton takes over: more than a side of
  /// 4000 entries that all begin with the same eight bytes costs, and about a tenth of a second.
  static constexpr std::size_t MostComparisons = std::size_t{1} << 25U;

  explicit ContainedEntries(const std::vector<SideText>& sideTexts)
      : texts(&sideTexts), foundIn(sideTexts.size(), 0) {
    for (std::size_t i = 0; i < sideTexts.size(); ++i) {
      const std::string_view text = sideTexts[i].text;
      if (text.size() >= LongKey) {
        byLongPrefix[KeyOf(text, 0, LongKey)].push_back(i);
      } else if (text.size() >= ShortKey) {
        byShortPrefix[KeyOf(text, 0, ShortKey)].push_back(i);
      } else {
        tiny.push_back(i);
      }
    }
  }

  /// The entries that entry `b` holds, each once, in the order the checker has always reported
  /// them: the entries under four bytes first, then by where they begin in it, those of eight
  /// bytes and more before the shorter ones, each group in entry order.
  void HeldBy(std::size_t b, std::vector<std::size_t>& held) {
    held.clear();
    ++calls;
    if (!automaton.has_value() && ByPrefixes(b, held)) {
      return;
    }
    held.clear();
    ByAutomaton(b, held);
  }

 private:
  static constexpr std::size_t LongKey = 8;
  static constexpr std::size_t ShortKey = 4;

  static std::uint64_t KeyOf(std::string_view text, std::size_t at, std::size_t bytes) {
    std::uint64_t key = 0;
    std::memcpy(&key, text.data() + at, bytes);
    return key;
  }

  /// Marks `a` found in `b` in this call; false when it is `b` or was found already.
  bool Fresh(std::size_t a, std::size_t b) {
    if (a == b || foundIn[a] == calls) {
      return false;
    }
    foundIn[a] = calls;
    return true;
  }

  /// HeldBy through the indexes; false once they have made MostComparisons.
  bool ByPrefixes(std::size_t b, std::vector<std::size_t>& held) {
    const std::string_view longer = (*texts)[b].text;
    for (const std::size_t a : tiny) {
      if (++comparisons > MostComparisons) {
        return false;
      }
      if (longer.find((*texts)[a].text) != std::string_view::npos && Fresh(a, b)) {
        held.push_back(a);
      }
    }
    const auto lookUp = [&](const auto& index, std::size_t at, std::size_t bytes) {
      if (index.empty() || at + bytes > longer.size()) {
        return true;
      }
      const auto candidates = index.find(KeyOf(longer, at, bytes));
      if (candidates == index.end()) {
        return true;
      }
      comparisons += candidates->second.size();
      if (comparisons > MostComparisons) {
        return false;
      }
      for (const std::size_t a : candidates->second) {
        const std::string_view shorter = (*texts)[a].text;
        if (shorter.size() <= longer.size() - at &&
            std::memcmp(longer.data() + at, shorter.data(), shorter.size()) == 0 && Fresh(a, b)) {
          held.push_back(a);
        }
      }
      return true;
    };
    for (std::size_t at = 0; at + ShortKey <= longer.size(); ++at) {
      if (!lookUp(byLongPrefix, at, LongKey) || !lookUp(byShortPrefix, at, ShortKey)) {
        // What was found in `b` is found again by the automaton, in a call of its own.
        ++calls;
        return false;
      }
    }
    return true;
  }

  /// HeldBy through an automaton of every entry, built on first use.
  void ByAutomaton(std::size_t b, std::vector<std::size_t>& held) {
    if (!automaton.has_value()) {
      std::vector<std::string_view> patterns;
      patterns.reserve(texts->size());
      for (const SideText& text : *texts) {
        patterns.push_back(text.text);
      }
      automaton.emplace(patterns);
      followedIn.assign(automaton->States(), 0);
    }
    const std::string_view longer = (*texts)[b].text;
    std::vector<std::pair<std::size_t, std::size_t>> at;  // entry, where it begins
    TextAutomaton::State state = TextAutomaton::Start;
    for (std::size_t end = 1; end <= longer.size(); ++end) {
      state = automaton->Step(state, longer[end - 1]);
      // The whole entries that end here: this state's, and its shorter states' as far as they
      // were not followed for this text before, which means their own shorter ones were too.
      for (TextAutomaton::State whole = automaton->NextWhole(state);
           whole != TextAutomaton::Start && followedIn[whole] != calls;
           whole = automaton->NextWhole(automaton->Shorter(whole))) {
        followedIn[whole] = calls;
        for (const std::uint32_t a : automaton->Ending(whole)) {
          if (Fresh(a, b)) {
            at.emplace_back(a, end - (*texts)[a].text.size());
          }
        }
      }
    }
    const auto order = [&](const std::pair<std::size_t, std::size_t>& found) {
      const std::size_t size = (*texts)[found.first].text.size();
      return size < ShortKey ? std::tuple{0U, std::size_t{0}, 0U, found.first}
                             : std::tuple{1U, found.second, size < LongKey ? 1U : 0U, found.first};
    };
    std::sort(at.begin(), at.end(),
              [&](const auto& x, const auto& y) { return order(x) < order(y); });
    for (const auto& [a, begins] : at) {
      held.push_back(a);
    }
  }

  const std::vector<SideText>* texts;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> byLongPrefix;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> byShortPrefix;
  std::vector<std::size_t> tiny;
  std::size_t comparisons = 0;
  /// The calls of HeldBy so far, and the call in which each entry was last found.
  std::size_t calls = 0;
  std::vector<std::size_t> foundIn;
  std::optional<TextAutomaton> automaton;
  /// The call in which each state's chain of shorter states was last followed.
  std::vector<std::size_t> followedIn;
};

/// Checks one parsed pack, building it as it goes.
class Checker {
 public:
  Checker(const PackLimits& bounds, PackCheck& found) : limits(&bounds), check(&found) {}

  void CheckRoot(const JsonValue& root) {
    if (!Is(root, Kind::Object, "")) {
      return;
    }
    const JsonValue* format = Required(root, "format", "");
    if (format == nullptr) {
      if (root.Find("format") == nullptr && !root.members.empty()) {
        UnknownFormat(root);
      }
      return;  // the format decides how the rest reads
    }
    if (format->kind != Kind::Number || !IsWholeNumber(format->text)) {
      Error(*format,
            "the format version is a whole number written without quotes: " +
                std::to_string(PackFormatVersion),
            "format");
      return;
    }
    if (const long long version = std::stoll(format->text); version != PackFormatVersion) {
      Error(*format,
            "unknown format version " + format->text + ": this program reads format " +
                std::to_string(PackFormatVersion) +
                (version > PackFormatVersion ? " (the pack was made for a newer version)" : ""),
            "format");
      return;
    }
    Unknown(root, "", {"$schema", "format", "id", "title", "version", "games"});
    if (const JsonValue* schema = root.Find("$schema"); schema != nullptr) {
      Is(*schema, Kind::String, "$schema");
    }
    Id(Required(root, "id", ""), "id", pack.id);
    Name(Required(root, "title", ""), "title", pack.title);
    Name(Required(root, "version", ""), "version", pack.version);

    const JsonValue* games = Required(root, "games", "");
    if (games == nullptr || !Is(*games, Kind::Array, "games")) {
      return;
    }
    if (games->items.empty()) {
      Error(*games, "a pack needs at least one game", "games");
      return;
    }
    if (!Within(*games, games->items.size(), limits->mostGames, "games", "a pack", "games")) {
      return;
    }
    if (const std::size_t entries = CountEntries(*games);
        !Within(*games, entries, limits->mostEntries, "entries", "a pack", "games")) {
      return;
    }
    std::unordered_map<std::string, std::string> idPaths;
    for (std::size_t g = 0; g < games->items.size(); ++g) {
      const JsonValue& game = games->items[g];
      const std::string path = Index("games", g);
      PackGame built;
      CheckGame(game, path, built);
      if (const JsonValue* id = game.Find("id"); id != nullptr && !built.id.empty()) {
        if (Bank::GameNamed(built.id).has_value()) {
          Error(*id, "the game id " + Quoted(built.id) + " is the name of a built-in game",
                Member(path, "id"));
        }
        if (AllDigits(built.id)) {
          Error(*id,
                "the game id " + Quoted(built.id) +
                    " is all digits, which the command line reads as the code of a built-in "
                    "game: put a letter in it",
                Member(path, "id"));
        }
        const auto [where, fresh] = idPaths.emplace(built.id, Member(path, "id"));
        if (!fresh) {
          Error(*id, "the game id " + Quoted(built.id) + " again (first at " + where->second + ")",
                Member(path, "id"));
        }
      }
      pack.games.push_back(std::move(built));
    }
  }

  Pack pack;

 private:
  void Report(Severity severity, TextPosition position, std::string message, std::string path) {
    (severity == Severity::Error ? check->errors : check->warnings) += 1;
    if (check->problems.size() < PackCheck::MostReported) {
      check->problems.push_back({severity, position, std::move(message), std::move(path)});
    }
  }

  void Error(const JsonValue& value, std::string message, std::string path) {
    Report(Severity::Error, value.position, std::move(message), std::move(path));
  }

  /// True when `count` things of `value` are at most `most`; else reports "12 rules, more than
  /// the 10 a game may have", where `what` names the things and `holder` what holds them.
  bool Within(const JsonValue& value, std::size_t count, std::size_t most, std::string_view what,
              std::string_view holder, const std::string& path) {
    if (count <= most) {
      return true;
    }
    Error(value,
          std::to_string(count) + ' ' + std::string{what} + ", more than the " +
              std::to_string(most) + ' ' + std::string{holder} + " may have",
          path);
    return false;
  }

  bool Is(const JsonValue& value, Kind kind, const std::string& path) {
    if (value.kind == kind) {
      return true;
    }
    std::string message =
        "expected " + std::string{KindName(kind)} + ", found " + std::string{KindName(value.kind)};
    if (kind == Kind::String && value.kind == Kind::Number) {
      message += ": write it in double quotes, " + Quoted(value.text);
    } else if (kind == Kind::Array && value.kind != Kind::Object) {
      message += ": a list is written in [ ]";
    }
    Error(value, std::move(message), path);
    return false;
  }

  static bool IsWholeNumber(std::string_view literal) {
    return !literal.empty() && literal.find_first_of(".eE") == std::string_view::npos &&
           literal.size() < 10;
  }

  const JsonValue* Required(const JsonValue& object, std::string_view key,
                            const std::string& path) {
    const JsonValue* value = object.Find(key);
    if (value == nullptr) {
      const bool misspelt =
          std::any_of(object.members.begin(), object.members.end(), [&](const JsonMember& member) {
            return Meant(member.key, std::array{key}).has_value() && IsUnknown(member.key);
          });
      if (!misspelt) {
        Error(object, "missing field " + Quoted(key), path);
      }
    }
    return value;
  }

  /// Names a misspelt "format", which Required leaves to the unknown field's message.
  void UnknownFormat(const JsonValue& root) {
    for (const JsonMember& member : root.members) {
      if (IsUnknown(member.key) && Meant(member.key, std::array{std::string_view{"format"}})) {
        Unknown(root, "", {"$schema", "format", "id", "title", "version", "games"});
        return;
      }
    }
  }

  /// True for a key that no object of a pack has.
  static bool IsUnknown(std::string_view key) {
    return std::find(AllFields.begin(), AllFields.end(), key) == AllFields.end();
  }

  void Unknown(const JsonValue& object, const std::string& path,
               std::initializer_list<std::string_view> known) {
    for (const JsonMember& member : object.members) {
      if (std::find(known.begin(), known.end(), member.key) != known.end()) {
        continue;
      }
      std::string message = "unknown field " + Quoted(member.key);
      if (const auto meant = Meant(member.key, known); meant.has_value()) {
        message += ": did you mean " + Quoted(*meant) + "?";
      } else {
        message += ": the fields here are";
        for (const std::string_view name : known) {
          message += (name == *known.begin() ? " " : ", ") + Quoted(name);
        }
      }
      Report(Severity::Error, member.keyPosition, std::move(message), Member(path, member.key));
    }
  }

  /// Checks a text of at most `longest` bytes without control characters; false on a problem.
  bool Text(const JsonValue& value, const std::string& path, std::size_t longest) {
    if (!Is(value, Kind::String, path)) {
      return false;
    }
    if (value.text.empty()) {
      Error(value, "empty text", path);
      return false;
    }
    if (value.text.size() > longest) {
      Error(value,
            "a text of " + std::to_string(value.text.size()) + " bytes, longer than the " +
                std::to_string(longest) + " allowed",
            path);
      return false;
    }
    if (const auto control = FirstControl(value.text); control.has_value()) {
      Error(value,
            *control == '\t'
                ? std::string{"a tab in the text: write a space"}
                : "control character " + CodePointName(*control) + " in the text: remove it",
            path);
      return false;
    }
    return true;
  }

  void Name(const JsonValue* value, const std::string& path, std::string& out) {
    if (value != nullptr && Text(*value, path, limits->longestName)) {
      out = value->text;
    }
  }

  void Id(const JsonValue* value, const std::string& path, std::string& out) {
    if (value == nullptr || !Text(*value, path, limits->longestName)) {
      return;
    }
    if (!IsId(value->text)) {
      Error(*value,
            "an id is a letter or digit, then letters, digits, '.', '_' and '-': " +
                Quoted(value->text),
            path);
      return;
    }
    out = value->text;
  }

  /// The entries of every game, counted before any of them is checked.
  static std::size_t CountEntries(const JsonValue& games) {
    std::size_t count = 0;
    for (const JsonValue& game : games.items) {
      for (const std::string_view side : SideNames) {
        const JsonValue* tiers = game.Find(side);
        if (tiers == nullptr) {
          continue;
        }
        for (const JsonValue& tier : tiers->items) {
          count += tier.items.size();
        }
      }
    }
    return count;
  }

  void CheckGame(const JsonValue& game, const std::string& path, PackGame& built) {
    if (!Is(game, Kind::Object, path)) {
      return;
    }
    Unknown(game, path, {"id", "title", "optionSets", "haveTo", "mustNot", "rules", "messages"});
    Id(Required(game, "id", path), Member(path, "id"), built.id);
    Name(Required(game, "title", path), Member(path, "title"), built.title);

    if (const JsonValue* messages = game.Find("messages"); messages != nullptr) {
      for (const std::string_view key : {"optionSets", "haveTo", "mustNot", "rules"}) {
        for (const JsonMember& member : game.members) {
          if (member.key == key) {
            Report(Severity::Error, member.keyPosition,
                   "a game with \"messages\" draws nothing and takes no " + Quoted(key),
                   Member(path, key));
          }
        }
      }
      CheckMessages(*messages, Member(path, "messages"), built);
      return;
    }

    if (const JsonValue* sets = game.Find("optionSets"); sets != nullptr) {
      CheckOptionSets(*sets, Member(path, "optionSets"), built);
    }
    std::array<std::vector<SideText>, 2> sideTexts;
    for (std::size_t side = 0; side < SideNames.size(); ++side) {
      const std::string sidePath = Member(path, SideNames[side]);
      const JsonValue* tiers = Required(game, SideNames[side], path);
      if (tiers != nullptr) {
        CheckSide(*tiers, sidePath, built, side == 0 ? built.haveTo : built.mustNot,
                  sideTexts[side]);
      }
    }
    if (const JsonValue* rules = game.Find("rules"); rules != nullptr) {
      CheckRules(*rules, Member(path, "rules"), built);
    }
    for (std::vector<SideText>& texts : sideTexts) {
      WarnContained(texts);
    }
  }

  void CheckMessages(const JsonValue& messages, const std::string& path, PackGame& built) {
    if (!Is(messages, Kind::Object, path)) {
      return;
    }
    Unknown(messages, path, {"haveTo", "mustNot"});
    PackMessages texts;
    const JsonValue* haveTo = Required(messages, "haveTo", path);
    const JsonValue* mustNot = Required(messages, "mustNot", path);
    if (haveTo != nullptr && Text(*haveTo, Member(path, "haveTo"), limits->longestText)) {
      texts.haveTo = haveTo->text;
    }
    if (mustNot != nullptr && Text(*mustNot, Member(path, "mustNot"), limits->longestText)) {
      texts.mustNot = mustNot->text;
    }
    built.messages = std::move(texts);
  }

  void CheckOptionSets(const JsonValue& sets, const std::string& path, PackGame& built) {
    if (!Is(sets, Kind::Object, path)) {
      return;
    }
    if (!Within(sets, sets.members.size(), limits->mostOptionSets, "option sets", "a game", path)) {
      return;
    }
    for (const JsonMember& member : sets.members) {
      const std::string setPath = Member(path, member.key);
      PackOptionSet& set = built.optionSets.emplace_back();
      set.name = member.key;
      if (!IsSetName(member.key) || member.key.size() > limits->longestName) {
        Report(Severity::Error, member.keyPosition,
               "an option set's name is a letter or '_', then letters, digits and '_': " +
                   Quoted(member.key),
               setPath);
      }
      const JsonValue& options = member.value;
      if (!Is(options, Kind::Array, setPath)) {
        continue;
      }
      if (options.items.empty()) {
        Error(options, "empty option set", setPath);
        continue;
      }
      if (!Within(options, options.items.size(), limits->mostOptions, "options", "a set",
                  setPath)) {
        continue;
      }
      for (std::size_t i = 0; i < options.items.size(); ++i) {
        const JsonValue& option = options.items[i];
        if (Text(option, Index(setPath, i), limits->longestText)) {
          if (option.text.find_first_of("{}") != std::string::npos) {
            Error(option, "an option holds no '{' or '}'", Index(setPath, i));
          }
          set.options.push_back(option.text);
        }
      }
    }
  }

  void CheckSide(const JsonValue& tiers, const std::string& path, const PackGame& game,
                 PackSide& side, std::vector<SideText>& texts) {
    if (!Is(tiers, Kind::Array, path)) {
      return;
    }
    if (tiers.items.size() != TierCount) {
      const bool flat = std::any_of(tiers.items.begin(), tiers.items.end(),
                                    [](const JsonValue& tier) { return tier.kind != Kind::Array; });
      Error(tiers,
            "expected 4 tiers (easy, medium, hard, insane), found " +
                std::to_string(tiers.items.size()) +
                (flat ? ": each tier is a list of entries in [ ]" : ""),
            path);
      return;
    }
    for (std::size_t t = 0; t < TierCount; ++t) {
      const JsonValue& tier = tiers.items[t];
      const std::string tierPath = Index(path, t);
      if (!Is(tier, Kind::Array, tierPath)) {
        continue;
      }
      if (tier.items.empty()) {
        Error(tier, "empty tier: the " + std::string{TierNames[t]} + " tier needs an entry",
              tierPath);
        continue;
      }
      if (!Within(tier, tier.items.size(), limits->mostEntriesPerTier, "entries", "a tier",
                  tierPath)) {
        continue;
      }
      side[t].reserve(tier.items.size());
      for (std::size_t e = 0; e < tier.items.size(); ++e) {
        const JsonValue& value = tier.items[e];
        std::string entryPath = Index(tierPath, e);
        PackEntry entry;
        if (Text(value, entryPath, limits->longestText) &&
            Placeholder(value, entryPath, game, entry)) {
          texts.push_back({value.text, value.position, std::move(entryPath)});
          side[t].push_back(std::move(entry));
        }
      }
    }
  }

  /// Splits an entry at its placeholder, if it has one; false on a problem.
  bool Placeholder(const JsonValue& value, const std::string& path, const PackGame& game,
                   PackEntry& entry) {
    const std::string& text = value.text;
    entry.text = text;
    const std::size_t open = text.find('{');
    const std::size_t close = text.find('}');
    if (open == std::string::npos && close == std::string::npos) {
      entry.before = text;
      return true;
    }
    if (open == std::string::npos || close < open) {
      Error(value, "a '}' without a '{' before it", path);
      return false;
    }
    if (close == std::string::npos) {
      Error(value, "a '{' without a '}' after it", path);
      return false;
    }
    if (text.find_first_of("{}", close + 1) != std::string::npos ||
        text.find('{', open + 1) < close) {
      Error(value, "more than one placeholder: an entry takes at most one fill-in", path);
      return false;
    }
    const std::string name = text.substr(open + 1, close - open - 1);
    const auto set =
        std::find_if(game.optionSets.begin(), game.optionSets.end(),
                     [&](const PackOptionSet& candidate) { return candidate.name == name; });
    if (set == game.optionSets.end()) {
      std::vector<std::string_view> names;
      for (const PackOptionSet& candidate : game.optionSets) {
        if (IsSetName(candidate.name)) {
          names.emplace_back(candidate.name);
        }
      }
      std::string message = "the placeholder {" + name + "} names no option set of this game";
      if (const auto meant = Meant(name, names); meant.has_value()) {
        message += ": did you mean {" + std::string{*meant} + "}?";
      } else if (names.empty()) {
        message += ", which has no \"optionSets\"";
      } else {
        message += ": its sets are";
        for (const std::string_view known : names) {
          message += (known == names.front() ? " {" : ", {") + std::string{known} + "}";
        }
      }
      Error(value, message, path);
      return false;
    }
    entry.optionSet = static_cast<std::int32_t>(set - game.optionSets.begin());
    entry.before = text.substr(0, open);
    entry.after = text.substr(close + 1);
    return true;
  }

  void Keys(const JsonValue& keys, const std::string& path, std::vector<std::string>& out) {
    if (!Is(keys, Kind::Array, path)) {
      return;
    }
    if (keys.items.empty() || keys.items.size() > limits->mostKeys) {
      Error(keys,
            "expected 1 to " + std::to_string(limits->mostKeys) + " keys, found " +
                std::to_string(keys.items.size()),
            path);
      return;
    }
    for (std::size_t k = 0; k < keys.items.size(); ++k) {
      if (Text(keys.items[k], Index(path, k), limits->longestText)) {
        out.push_back(keys.items[k].text);
      }
    }
  }

  void CheckRules(const JsonValue& rules, const std::string& path, PackGame& game) {
    if (!Is(rules, Kind::Array, path)) {
      return;
    }
    if (!Within(rules, rules.items.size(), limits->mostRules, "rules", "a game", path)) {
      return;
    }
    // The triggers are looked for all at once, before the rules are read one by one, so that each
    // rule's problems are reported in their place among the others.
    const TriggerFindings findings = FindTriggers(rules, game);
    std::size_t sound = 0;
    for (std::size_t r = 0; r < rules.items.size(); ++r) {
      const JsonValue& value = rules.items[r];
      const std::string rulePath = Index(path, r);
      if (!Is(value, Kind::Object, rulePath)) {
        continue;
      }
      Unknown(value, rulePath, {"trigger", "refuseWhenAll", "record"});
      PackRule rule;
      const JsonValue* trigger = Required(value, "trigger", rulePath);
      if (trigger != nullptr && Text(*trigger, Member(rulePath, "trigger"), limits->longestText)) {
        rule.trigger = trigger->text;
        const std::size_t found = sound++;
        if (!findings.held[found]) {
          std::string message = "no entry of this game contains the trigger " +
                                Quoted(rule.trigger) + ", so the rule never applies";
          if (const auto& other = findings.otherCase[found]; other.has_value()) {
            message += ": letter case counts, and an entry has " + Quoted(*other);
          }
          Report(Severity::Warning, trigger->position, std::move(message),
                 Member(rulePath, "trigger"));
        }
      }
      if (const JsonValue* tests = Required(value, "refuseWhenAll", rulePath); tests != nullptr) {
        Keys(*tests, Member(rulePath, "refuseWhenAll"), rule.tests);
      }
      if (const JsonValue* records = Required(value, "record", rulePath); records != nullptr) {
        Keys(*records, Member(rulePath, "record"), rule.records);
      }
      game.rules.push_back(std::move(rule));
    }
  }

  /// True for a text that Text passes, without reporting anything.
  static bool SoundText(const JsonValue& value, std::size_t longest) {
    return value.kind == Kind::String && !value.text.empty() && value.text.size() <= longest &&
           !FirstControl(value.text).has_value();
  }

  /// What looking for the triggers found, for each trigger that Text passes, in rule order.
  struct TriggerFindings {
    /// True when a text an entry of the game can show holds the trigger; also when the search ran
    /// out of its budget first (docs/packs.md).
    std::vector<bool> held;
    /// For a trigger that no text holds: the first place where a text holds it in other letter
    /// case, as that text writes it.
    std::vector<std::optional<std::string>> otherCase;
  };

  /// Looks for the triggers of `rules` in every text that an entry of `game` can show, with any
  /// of its fill-ins, without writing those texts out (FirstHolding): a game may have 8,000
  /// entries that each take one of 1,000 options. The texts are taken side by side, tier by tier
  /// and entry by entry, each entry's fill-ins in the order of its set.
  TriggerFindings FindTriggers(const JsonValue& rules, const PackGame& game) const {
    std::vector<std::string_view> triggers;
    for (const JsonValue& value : rules.items) {
      const JsonValue* trigger = value.kind == Kind::Object ? value.Find("trigger") : nullptr;
      if (trigger != nullptr && SoundText(*trigger, limits->longestText)) {
        triggers.emplace_back(trigger->text);
      }
    }
    TriggerFindings findings;
    findings.otherCase.resize(triggers.size());
    if (triggers.empty()) {
      return findings;
    }
    std::vector<FillInText> entries;
    for (const PackSide* side : {&game.haveTo, &game.mustNot}) {
      for (const std::vector<PackEntry>& tier : *side) {
        for (const PackEntry& entry : tier) {
          entries.push_back(entry.HasFillIn()
                                ? FillInText{entry.before, entry.optionSet, entry.after}
                                : FillInText{entry.text, -1, {}});
        }
      }
    }
    std::vector<std::vector<std::string_view>> sets;
    for (const PackOptionSet& set : game.optionSets) {
      sets.emplace_back(set.options.begin(), set.options.end());
    }
    const std::vector<std::size_t> first = FirstHolding(entries, sets, triggers, false);
    std::vector<std::size_t> unheld;
    for (std::size_t t = 0; t < triggers.size(); ++t) {
      findings.held.push_back(first[t] != NotHeld);
      if (first[t] == NotHeld) {
        unheld.push_back(t);
      }
    }
    if (!unheld.empty()) {
      FindInOtherCase(entries, sets, triggers, unheld, findings);
    }
    return findings;
  }

  /// Finds the triggers `unheld` in the texts in lower case, and gives for each the first text
  /// that holds it as that text writes it.
  static void FindInOtherCase(const std::vector<FillInText>& entries,
                              const std::vector<std::vector<std::string_view>>& sets,
                              const std::vector<std::string_view>& triggers,
                              const std::vector<std::size_t>& unheld, TriggerFindings& findings) {
    std::vector<std::string> lowerTriggers;
    lowerTriggers.reserve(unheld.size());
    for (const std::size_t t : unheld) {
      lowerTriggers.push_back(LowerAscii(std::string{triggers[t]}));
    }
    const std::vector<std::string_view> patterns(lowerTriggers.begin(), lowerTriggers.end());
    const std::vector<std::size_t> first = FirstHolding(entries, sets, patterns, true, true);
    for (std::size_t u = 0; u < unheld.size(); ++u) {
      if (first[u] >= entries.size()) {
        continue;
      }
      const FillInText& entry = entries[first[u]];
      const auto look = [&](const std::string& text) {
        const std::size_t found = LowerAscii(text).find(patterns[u]);
        if (found != std::string::npos) {
          findings.otherCase[unheld[u]] = text.substr(found, patterns[u].size());
        }
        return found != std::string::npos;
      };
      if (entry.set < 0) {
        look(std::string{entry.before});
        continue;
      }
      std::string text;
      for (const std::string_view option : sets[static_cast<std::size_t>(entry.set)]) {
        text.assign(entry.before).append(option).append(entry.after);
        if (look(text)) {
          break;
        }
      }
    }
  }

  /// Warns of each entry that another entry of its side contains (or repeats): once the longer
  /// one is drawn, the duplicate test refuses the shorter one on that side. Entries are compared
  /// as written, placeholders included. The entries each text holds are found through indexes of
  /// the entries by their first eight bytes (and four, for the short ones), which keep this near
  /// linear in the side's length: a text is only compared with the entries whose beginning stands
  /// at some place in it. Entries that begin much alike fill one place of an index, and then an
  /// automaton of every entry of the side takes over, which reads each text once and comes to
  /// each entry it holds at that entry's end.
  void WarnContained(const std::vector<SideText>& texts) {
    ContainedEntries contained{texts};
    std::vector<std::size_t> held;
    std::size_t b = 0;
    for (; b < texts.size() && check->problems.size() < PackCheck::MostReported; ++b) {
      contained.HeldBy(b, held);
      const std::string_view longer = texts[b].text;
      for (const std::size_t a : held) {
        if (texts[a].text == longer) {
          if (a > b) {
            Report(Severity::Warning, texts[a].position,
                   "the same text as " + texts[b].path + ": a side holds it only once",
                   texts[a].path);
          }
          continue;
        }
        Report(Severity::Warning, texts[a].position,
               "part of " + texts[b].path + " " + Quoted(longer) +
                   ": once that one is drawn, this one is refused on the side",
               texts[a].path);
      }
    }
    if (b < texts.size()) {
      check->warnings += CountContained(texts, b, contained);
    }
  }

  /// The warnings WarnContained gives for the longer entries from `first` on, which come after
  /// the problems listed and are only counted: text by text, as a side may hold one text
  /// thousands of times. Each such entry brings a warning for each later entry of its text, and
  /// one for each entry of another text that its text holds.
  static std::size_t CountContained(const std::vector<SideText>& texts, std::size_t first,
                                    ContainedEntries& contained) {
    std::unordered_map<std::string_view, std::size_t> textOf;
    std::vector<std::size_t> text(texts.size());
    for (std::size_t e = 0; e < texts.size(); ++e) {
      text[e] = textOf.try_emplace(texts[e].text, textOf.size()).first->second;
    }
    // By text: the entries of other texts it holds, found once; its entries still to come.
    constexpr auto NotYet = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> others(textOf.size(), NotYet);
    std::vector<std::size_t> later(textOf.size(), 0);
    for (std::size_t e = first; e < texts.size(); ++e) {
      ++later[text[e]];
    }
    std::vector<std::size_t> held;
    std::size_t count = 0;
    for (std::size_t b = first; b < texts.size(); ++b) {
      const std::size_t own = text[b];
      if (others[own] == NotYet) {
        contained.HeldBy(b, held);
        others[own] = static_cast<std::size_t>(
            std::count_if(held.begin(), held.end(), [&](std::size_t a) { return text[a] != own; }));
      }
      --later[own];
      count += others[own] + later[own];
    }
    return count;
  }

  const PackLimits* limits;
  PackCheck* check;
};

}  // namespace

PackCheck CheckPack(std::string_view bytes, const PackLimits& limits) {
  PackCheck check;
  JsonLimits jsonLimits;
  jsonLimits.mostBytes = limits.mostBytes;
  auto read = ReadJson(bytes, jsonLimits);
  if (auto* error = std::get_if<JsonError>(&read)) {
    check.errors = 1;
    check.problems.push_back({Severity::Error, error->position, std::move(error->message), ""});
    return check;
  }
  Checker checker{limits, check};
  checker.CheckRoot(std::get<JsonValue>(read));
  std::stable_sort(check.problems.begin(), check.problems.end(),
                   [](const PackProblem& a, const PackProblem& b) {
                     return std::pair{a.position.line, a.position.column} <
                            std::pair{b.position.line, b.position.column};
                   });
  if (check.errors == 0) {
    check.pack = std::move(checker.pack);
  }
  return check;
}

PackCheck CheckPackFile(std::string_view bytes, std::optional<std::size_t> fileSize) {
  const std::size_t size = std::max(bytes.size(), fileSize.value_or(0));
  const std::size_t most = PackLimits{}.mostBytes;
  if (size <= most) {
    return CheckPack(bytes);
  }
  JsonError tooLarge = TooLarge(size, most);
  PackCheck check;
  check.errors = 1;
  check.problems.push_back({Severity::Error, tooLarge.position, std::move(tooLarge.message), ""});
  return check;
}

std::string FormatProblem(std::string_view fileName, const PackProblem& problem) {
  std::string line{fileName};
  line += ':' + std::to_string(problem.position.line) + ':' +
          std::to_string(problem.position.column) + ": ";
  line += problem.severity == Severity::Error ? "error: " : "warning: ";
  line += problem.message;
  if (!problem.path.empty()) {
    line += " (" + problem.path + ")";
  }
  return line;
}

std::string Summary(std::string_view fileName, const PackCheck& check) {
  const auto count = [](std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string{n == 1 ? one : many};
  };
  std::string line{fileName};
  line += ": ";
  if (!check.pack.has_value()) {
    line += count(check.errors, "error", "errors") + ", " +
            count(check.warnings, "warning", "warnings") + ": not loaded";
    if (check.problems.size() < check.errors + check.warnings) {
      line += " (the first " + std::to_string(check.problems.size()) + " shown)";
    }
    return line;
  }
  const Pack& pack = *check.pack;
  std::size_t entries = 0;
  std::size_t rules = 0;
  for (const PackGame& game : pack.games) {
    for (const PackSide* side : {&game.haveTo, &game.mustNot}) {
      for (const auto& tier : *side) {
        entries += tier.size();
      }
    }
    rules += game.rules.size();
  }
  line += "pack " + Quoted(pack.id) + " version " + pack.version + ": " +
          count(pack.games.size(), "game", "games") + ", " + count(entries, "entry", "entries") +
          ", " + count(rules, "rule", "rules") + ", " +
          count(check.warnings, "warning", "warnings");
  return line;
}

}  // namespace challenges::packs
