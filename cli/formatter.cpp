/*
 * Renders requests, sets, catalogues and lists of games as the plain text or JSON that the command
 * line prints. Json writes a request into a line buffer owned by the caller's RepeatedJson and
 * takes from it the pieces that recur between requests, while the other functions build a string
 * of their own and return it. A JsonWriter appends to the string it was given, so the closing line
 * feed goes onto that string once the outer object has ended.
 */
#include "formatter.hpp"

#include <algorithm>

#include "generation/manager.hpp"
#include "json/json_writer.hpp"
#include "sets/daily_set.hpp"
#include "sets/set_json.hpp"

namespace challenges::cli {

using json::JsonWriter;

namespace {

/// The room a request's JSON line takes beside its texts and share code, at the most: the game,
/// the level and the seed, the points and the brackets.
constexpr std::size_t LineRoom = 256;
/// The room a challenge of a request takes beside its text: its keys, tier, mark and quotes.
constexpr std::size_t ChallengeRoom = 40;

/// The room to reserve for a request's JSON line, so that it is allocated once unless its texts
/// need escapes.
std::size_t RoomFor(const Draw& draw, std::string_view share) {
  // With a share code of 20 bytes and two challenges of 30 bytes each this is 256 + 20 + 2 × (40 +
  // 30) = 416. A figure too low costs another allocation, not a wrong line.
  std::size_t room = LineRoom + share.size();
  for (const SideDraw* side : {&draw.haveTo, &draw.mustNot}) {
    for (const Challenge& challenge : side->challenges) {
      room += ChallengeRoom + challenge.text.size();
    }
  }
  return room;
}

/// One side of a request: its points and its challenges in the order they were accepted, none
/// of them marked yet. A challenge's object is written once a run, the first time it is drawn.
void WriteSide(JsonWriter& json, const SideDraw& side, Side which, RepeatedJson& made) {
  json.BeginObject();
  json.Key<"points">();
  json.Int(side.budget);
  json.Key<"challenges">();
  json.BeginArray();
  for (const Challenge& challenge : side.challenges) {
    json.WrittenAfterComma(made.ChallengeOf(which, challenge, [&](std::string& object) {
      // The piece is kept with its comma in front, and a second writer on the same string adds the
      // object behind it. As the piece is reused, it may depend on nothing but the side and the
      // challenge, which is why the mark is fixed at false.
      object += ',';
      JsonWriter written{object};
      sets::WriteLine(written, challenge.text, challenge.tier, sets::MarkWord(which, false));
    }));
  }
  json.EndArray();
  json.EndObject();
}

/// The name of an operation in the JSON.
std::string_view OperationName(Operation kind) {
  switch (kind) {
    case Operation::Reroll:
      return "reroll";
    case Operation::Keep:
      return "keep";
    case Operation::Mark:
      return "mark";
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler that
  // warns of unhandled enumerators points here when an operation is added.
  return "";
}

/// What one operation did.
void WriteChange(JsonWriter& json, const SetChange& change) {
  // Which members follow depends on the kind: a mark has "mark" in place of "changed", a keep adds
  // "short", and a reroll adds "reason" only when it changed no line.
  json.BeginObject();
  json.Key<"operation">();
  json.String(OperationName(change.kind));
  json.Key<"lines">();
  json.String(change.given);
  if (change.kind == Operation::Mark) {
    json.Key<"mark">();
    // A mark names one line; its side decides the word.
    const Side side = change.changed.empty() ? Side::HaveTo : change.changed.front().side;
    json.String(sets::MarkWord(side, change.marked));
  } else {
    json.Key<"changed">();
    json.BeginArray();
    for (const LineName& line : change.changed) {
      json.String(Formatter::LineText(line));
    }
    json.EndArray();
  }
  if (change.kind == Operation::Reroll && change.changed.empty()) {
    json.Key<"reason">();
    json.String(change.reason);
  }
  if (change.kind == Operation::Keep) {
    json.Key<"short">();
    json.BeginObject();
    json.Key<"haveTo">();
    json.Int(change.haveToShort);
    json.Key<"mustNot">();
    json.Int(change.mustNotShort);
    json.EndObject();
  }
  json.EndObject();
}

/// One side of one game's catalogue: a list of texts per tier, easy first.
void WriteTiers(JsonWriter& json, const Bank& bank, Side side, Bank::Game game) {
  // A tier is known only by its place in the outer array, so a tier without texts still writes its
  // empty array.
  json.BeginArray();
  for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
    json.BeginArray();
    for (const std::string& text : bank.Of(side, tier)[static_cast<std::size_t>(game)]) {
      json.String(text);
    }
    json.EndArray();
  }
  json.EndArray();
}

}  // namespace

std::string Formatter::Text(std::string_view haveTo, std::string_view mustNot) {
  std::string text;
  // The 3 is for the line feeds: two that leave a blank line between the sides and one at the end.
  text.reserve(haveTo.size() + mustNot.size() + 3);
  text += haveTo;
  text += "\n\n";
  text += mustNot;
  text += '\n';
  return text;
}

std::string_view Formatter::Json(const sets::GameCatalogue& catalogue, const packs::Pack* pack,
                                 std::int32_t difficulty, const Draw* draw, std::uint64_t seed,
                                 std::string_view share, RepeatedJson& made) {
  // The view returned at the end points into this string, so it holds only until `made` changes
  // the line or is destroyed.
  std::string& text = made.Line();
  if (draw != nullptr) {
    text.reserve(RoomFor(*draw, share));
  }
  JsonWriter json{text};
  json.BeginObject();
  // The opening members are kept under the game, the level and the seed. When they have to be
  // made, the callback writes them into `fields` with its own writer, not into the line.
  json.Written(
      made.OpeningOf({.game = catalogue.Identity(), .difficulty = difficulty, .seed = seed},
                     [&](std::string& fields) {
                       JsonWriter written{fields};
                       sets::WriteOpening(written, catalogue, pack, difficulty, seed);
                     }));
  // The order matters: a catalogue that draws nothing writes its messages even if a draw is given,
  // and the null test comes before the draw is read. Without a draw both messages are empty.
  if (catalogue.DrawsNothing()) {
    sets::WriteMessages(json, catalogue.Message(Side::HaveTo), catalogue.Message(Side::MustNot));
  } else if (draw == nullptr) {
    sets::WriteMessages(json, "", "");
  } else {
    json.Key<"total">();
    json.Int(draw->total);
    json.Key<"haveTo">();
    WriteSide(json, draw->haveTo, Side::HaveTo, made);
    json.Key<"mustNot">();
    WriteSide(json, draw->mustNot, Side::MustNot, made);
  }
  json.Key<"share">();
  json.String(share);
  json.EndObject();
  text += '\n';
  return text;
}

std::string Formatter::SetJson(const SetReport& report) {
  const sets::ChallengeSet& set = *report.set;
  // Named rather than made in the next line, so that the reference can bind to it without a copy
  // and stay valid to the end. `report.set` must not be null.
  const sets::GameCatalogue builtIn{set.game};
  const sets::GameCatalogue& catalogue = report.catalogue != nullptr ? *report.catalogue : builtIn;
  std::string text;
  JsonWriter json{text};
  json.BeginObject();
  sets::WriteSetMembers(
      json, set, catalogue,
      {.pack = report.pack, .seed = report.seed, .daily = report.daily, .share = report.share});
  // A report without changes has no "changes" key at all, rather than an empty array.
  if (!report.changes.empty()) {
    json.Key<"changes">();
    json.BeginArray();
    for (const SetChange& change : report.changes) {
      WriteChange(json, change);
    }
    json.EndArray();
  }
  json.EndObject();
  text += '\n';
  return text;
}

std::string Formatter::SetText(const sets::ChallengeSet& set) {
  return SetText(set, sets::GameCatalogue{set.game});
}

std::string Formatter::SetText(const sets::ChallengeSet& set,
                               const sets::GameCatalogue& catalogue) {
  // There are no drawn lines to list here, so each side's message takes the place of its heading
  // and lines.
  if (catalogue.DrawsNothing()) {
    return Text(sets::HaveToText(set, catalogue), sets::MustNotText(set, catalogue));
  }
  std::string text;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    // The blank line goes before the second side only, so the text neither starts nor ends with
    // one.
    if (side == Side::MustNot) {
      text += '\n';
    }
    text += side == Side::HaveTo ? Manager::HaveToHeading : Manager::MustNotHeading;
    text += '\n';
    for (const sets::Line& line : set.Of(side)) {
      text += sets::TextOf(catalogue, side, line);
      if (line.marked) {
        text += side == Side::HaveTo ? " [done]" : " [broken]";
      }
      text += '\n';
    }
  }
  return text;
}

std::string Formatter::ShareText(std::string_view code) {
  // The set's text already ends its last line, so this leading line feed leaves a blank line
  // before the share code.
  std::string text{"\nShare: "};
  text += code;
  text += '\n';
  return text;
}

std::string Formatter::LineText(const LineName& line) {
  return std::string{line.side == Side::HaveTo ? "have:" : "must:"} + std::to_string(line.number);
}

std::string Formatter::Catalogue(const Bank& bank, std::uint64_t seed,
                                 std::optional<Bank::Game> game) {
  std::string text;
  JsonWriter json{text};
  json.BeginObject();
  json.Key<"seed">();
  json.DigitString(seed);
  json.Key<"games">();
  json.BeginArray();
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    const auto each = static_cast<Bank::Game>(code);
    // Asking for one game still gives an array, with one object in it. The code comes from the
    // loop, so game 3 alone keeps code 3.
    if (game.has_value() && *game != each) {
      continue;
    }
    json.BeginObject();
    json.Key<"game">();
    json.String(Bank::GameNames[static_cast<std::size_t>(code)]);
    json.Key<"code">();
    json.Int(code);
    json.Key<"haveTo">();
    WriteTiers(json, bank, Side::HaveTo, each);
    json.Key<"mustNot">();
    WriteTiers(json, bank, Side::MustNot, each);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  text += '\n';
  return text;
}

std::string Formatter::PackGameList(const packs::Pack& pack) {
  // The titles stand in the built-in list's column, unless an id is longer than its names.
  const std::size_t column =
      std::max_element(Bank::GameNames.begin(), Bank::GameNames.end(),
                       [](std::string_view a, std::string_view b) { return a.size() < b.size(); })
          ->size();
  std::string text;
  for (const packs::PackGame& game : pack.games) {
    // The dash and two spaces take the place of the code and two spaces in GameList, as a pack's
    // game has no code.
    text += "-  ";
    text += game.id;
    // With a column of 12, an id of 5 bytes gets 12 - 5 + 2 = 9 spaces and one of 15 gets 2. The
    // sizes are unsigned, so subtracting without the comparison would wrap to a huge count for a
    // long id.
    text.append(game.id.size() < column ? column - game.id.size() + 2 : 2, ' ');
    text += game.title;
    text += " (pack " + pack.id + " " + pack.version + ")\n";
  }
  return text;
}

std::string Formatter::GameList() {
  const auto longest =
      std::max_element(Bank::GameNames.begin(), Bank::GameNames.end(),
                       [](std::string_view a, std::string_view b) { return a.size() < b.size(); });
  std::string text;
  for (std::size_t code = 0; code < Bank::GameNames.size(); ++code) {
    const std::string_view name = Bank::GameNames[code];
    text += std::to_string(code);
    text += "  ";
    text += name;
    // No name is longer than `longest`, so the subtraction cannot wrap, and the longest name
    // itself gets two spaces.
    text.append(longest->size() - name.size() + 2, ' ');
    text += Bank::Titles[code];
    text += '\n';
  }
  return text;
}

}  // namespace challenges::cli
