#include "formatter.hpp"

#include <algorithm>

#include "generation/manager.hpp"
#include "json_writer.hpp"

namespace challenges::cli {

namespace {

/// One side of a request: its points and its challenges in the order they were accepted.
void WriteSide(JsonWriter& json, const SideDraw& side) {
  json.BeginObject();
  json.Key("points");
  json.Int(side.budget);
  json.Key("challenges");
  json.BeginArray();
  for (const Challenge& challenge : side.challenges) {
    json.BeginObject();
    json.Key("text");
    json.String(challenge.text);
    json.Key("tier");
    json.Int(challenge.tier);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

/// The message Spore shows in place of one side.
void WriteMessage(JsonWriter& json, std::string_view message) {
  json.BeginObject();
  json.Key("message");
  json.String(message);
  json.EndObject();
}

/// One side of one game's catalogue: a list of texts per tier, easy first.
void WriteTiers(JsonWriter& json, const Bank& bank, Side side, Bank::Game game) {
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
  text.reserve(haveTo.size() + mustNot.size() + 3);
  text += haveTo;
  text += "\n\n";
  text += mustNot;
  text += '\n';
  return text;
}

std::string Formatter::Json(const Draw& draw, std::uint64_t seed) {
  std::string text;
  JsonWriter json{text};
  json.BeginObject();
  json.Key("game");
  json.String(Bank::GameNames[static_cast<std::size_t>(draw.game)]);
  json.Key("code");
  json.Int(static_cast<std::int32_t>(draw.game));
  json.Key("difficulty");
  json.Int(draw.difficulty);
  json.Key("seed");
  json.String(std::to_string(seed));
  if (draw.spore) {
    json.Key("haveTo");
    WriteMessage(json, Manager::SporeHaveTo);
    json.Key("mustNot");
    WriteMessage(json, Manager::SporeMustNot);
  } else {
    json.Key("total");
    json.Int(draw.total);
    json.Key("haveTo");
    WriteSide(json, draw.haveTo);
    json.Key("mustNot");
    WriteSide(json, draw.mustNot);
  }
  json.EndObject();
  text += '\n';
  return text;
}

std::string Formatter::Catalogue(const Bank& bank, std::uint64_t seed,
                                 std::optional<Bank::Game> game) {
  std::string text;
  JsonWriter json{text};
  json.BeginObject();
  json.Key("seed");
  json.String(std::to_string(seed));
  json.Key("games");
  json.BeginArray();
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    const auto each = static_cast<Bank::Game>(code);
    if (game.has_value() && *game != each) {
      continue;
    }
    json.BeginObject();
    json.Key("game");
    json.String(Bank::GameNames[static_cast<std::size_t>(code)]);
    json.Key("code");
    json.Int(code);
    json.Key("haveTo");
    WriteTiers(json, bank, Side::HaveTo, each);
    json.Key("mustNot");
    WriteTiers(json, bank, Side::MustNot, each);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  text += '\n';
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
    text.append(longest->size() - name.size() + 2, ' ');
    text += Bank::Titles[code];
    text += '\n';
  }
  return text;
}

}  // namespace challenges::cli
