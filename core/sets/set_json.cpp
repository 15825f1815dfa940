/*
 * Writes a challenge set as JSON straight into a string, in the order the members are met.
 * WriteOpening, WriteMessages and WriteSetMembers write members only, so their caller must have
 * begun an object and must end it, as SetJson does; WriteLine writes a whole object. Optional
 * members are left out rather than written as null.
 */
#include "sets/set_json.hpp"

#include <algorithm>

namespace challenges::sets {

namespace {

/// One side of a set: the points of its lines and each line with its mark.
void WriteSide(json::JsonWriter& json, const ChallengeSet& set, const GameCatalogue& catalogue,
               Side side, const std::vector<std::size_t>& kept) {
  const std::vector<Line>& lines = set.Of(side);
  json.BeginObject();
  json.Key<"points">();
  json.Int(PointsOf(lines));
  json.Key<"challenges">();
  json.BeginArray();
  std::string scratch;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The text may be a view of `scratch`, so it is written out before the next line overwrites
    // the buffer.
    WriteLine(json, catalogue.TextView(side, lines[i], scratch), lines[i].tier,
              MarkWord(side, lines[i].marked),
              std::find(kept.begin(), kept.end(), i) != kept.end());
  }
  json.EndArray();
  json.EndObject();
}

/// The message of one side of a game that draws nothing.
void WriteMessage(json::JsonWriter& json, std::string_view message) {
  json.BeginObject();
  json.Key<"message">();
  json.String(message);
  json.EndObject();
}

}  // namespace

// A mark means success on one side and failure on the other: a marked have-to line is "done", a
// marked must-not line "broken".
std::string_view MarkWord(Side side, bool marked) noexcept {
  if (!marked) {
    return "not yet";
  }
  return side == Side::HaveTo ? "done" : "broken";
}

void WriteOpening(json::JsonWriter& json, const GameCatalogue& catalogue, const packs::Pack* pack,
                  std::int32_t difficulty, std::optional<std::uint64_t> seed) {
  // The order matters: the reference is tested for a value before its game number is read, and
  // that number is checked against the pack's games before it serves as an index.
  if (catalogue.IsPack() && pack != nullptr && catalogue.Ref().has_value() &&
      catalogue.Ref()->game < pack->games.size()) {
    const packs::PackGame& game = pack->games[catalogue.Ref()->game];
    json.Key<"pack">();
    json.String(pack->id);
    json.Key<"packVersion">();
    json.String(pack->version);
    json.Key<"game">();
    json.String(game.id);
    json.Key<"title">();
    json.String(game.title);
  } else {
    const auto code = static_cast<std::size_t>(catalogue.BuiltIn());
    json.Key<"game">();
    json.String(Bank::GameNames[code]);
    json.Key<"code">();
    json.Int(static_cast<std::int64_t>(code));
  }
  json.Key<"difficulty">();
  json.Int(difficulty);
  // Tested for presence, not value, so seed 0 is written. A seed can exceed 2^53, beyond which
  // readers that hold numbers as doubles lose digits, hence DigitString rather than Int.
  if (seed.has_value()) {
    json.Key<"seed">();
    json.DigitString(*seed);
  }
}

void WriteLine(json::JsonWriter& json, std::string_view text, std::int32_t tier,
               std::string_view mark, bool kept) {
  json.BeginObject();
  json.Key<"text">();
  json.String(text);
  json.Key<"tier">();
  json.Int(tier);
  json.Key<"mark">();
  json.String(mark);
  // Written only when true, so a missing `kept` means the line was not kept.
  if (kept) {
    json.Key<"kept">();
    json.Bool(true);
  }
  json.EndObject();
}

void WriteMessages(json::JsonWriter& json, std::string_view haveTo, std::string_view mustNot) {
  json.Key<"haveTo">();
  WriteMessage(json, haveTo);
  json.Key<"mustNot">();
  WriteMessage(json, mustNot);
}

void WriteSetMembers(json::JsonWriter& json, const ChallengeSet& set,
                     const GameCatalogue& catalogue, const SetJsonFields& fields) {
  WriteOpening(json, catalogue, fields.pack, set.level, fields.seed);
  if (fields.daily.has_value()) {
    json.Key<"daily">();
    json.String(platform::FormatDate(*fields.daily));
  }
  if (!fields.dealt.empty()) {
    json.Key<"dealt">();
    json.String(fields.dealt);
  }
  // A game that draws nothing still gets `haveTo` and `mustNot`, but each holds a message instead
  // of points and challenges, and `total` and `earned` are absent.
  if (catalogue.DrawsNothing()) {
    WriteMessages(json, catalogue.Message(Side::HaveTo), catalogue.Message(Side::MustNot));
  } else {
    const Score score = ScoreOf(set);
    json.Key<"total">();
    json.Int(score.total);
    if (fields.earned) {
      json.Key<"earned">();
      json.Int(score.earned);
    }
    json.Key<"haveTo">();
    WriteSide(json, set, catalogue, Side::HaveTo, fields.keptHaveTo);
    json.Key<"mustNot">();
    WriteSide(json, set, catalogue, Side::MustNot, fields.keptMustNot);
  }
  json.Key<"share">();
  json.String(fields.share);
}

std::string SetJson(const ChallengeSet& set, const GameCatalogue& catalogue,
                    const SetJsonFields& fields) {
  std::string text;
  json::JsonWriter json{text};
  json.BeginObject();
  WriteSetMembers(json, set, catalogue, fields);
  json.EndObject();
  return text;
}

}  // namespace challenges::sets
