#include "formatter.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "generation/manager.hpp"

namespace challenges::cli {

namespace {

using JsonValue = nlohmann::ordered_json;

/// The enumerator name of a game.
std::string NameOf(Bank::Game game) {
  return std::string{Bank::GameNames[static_cast<std::size_t>(game)]};
}

/// One side of a request: its points and its challenges in the order they were accepted.
JsonValue SideObject(const SideDraw& side) {
  JsonValue challenges = JsonValue::array();
  for (const Challenge& challenge : side.challenges) {
    JsonValue entry = JsonValue::object();
    entry["text"] = std::string{challenge.text};
    entry["tier"] = challenge.tier;
    challenges.push_back(std::move(entry));
  }
  JsonValue object = JsonValue::object();
  object["points"] = side.budget;
  object["challenges"] = std::move(challenges);
  return object;
}

/// The message Spore shows in place of one side.
JsonValue MessageObject(std::string_view message) {
  JsonValue object = JsonValue::object();
  object["message"] = std::string{message};
  return object;
}

/// One side of one game's catalogue: a list of texts per tier, easy first.
JsonValue TiersOf(const Bank& bank, Side side, Bank::Game game) {
  JsonValue tiers = JsonValue::array();
  for (std::int32_t tier = EasyTier; tier <= InsaneTier; ++tier) {
    JsonValue texts = JsonValue::array();
    for (const std::string& text : bank.Of(side, tier)[static_cast<std::size_t>(game)]) {
      texts.push_back(text);
    }
    tiers.push_back(std::move(texts));
  }
  return tiers;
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
  JsonValue object = JsonValue::object();
  object["game"] = NameOf(draw.game);
  object["code"] = static_cast<std::int32_t>(draw.game);
  object["difficulty"] = draw.difficulty;
  object["seed"] = std::to_string(seed);
  if (draw.spore) {
    object["haveTo"] = MessageObject(Manager::SporeHaveTo);
    object["mustNot"] = MessageObject(Manager::SporeMustNot);
  } else {
    object["total"] = draw.total;
    object["haveTo"] = SideObject(draw.haveTo);
    object["mustNot"] = SideObject(draw.mustNot);
  }
  return object.dump() + '\n';
}

std::string Formatter::Catalogue(const Bank& bank, std::uint64_t seed,
                                 std::optional<Bank::Game> game) {
  JsonValue games = JsonValue::array();
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    const auto each = static_cast<Bank::Game>(code);
    if (game.has_value() && *game != each) {
      continue;
    }
    JsonValue entry = JsonValue::object();
    entry["game"] = NameOf(each);
    entry["code"] = code;
    entry["haveTo"] = TiersOf(bank, Side::HaveTo, each);
    entry["mustNot"] = TiersOf(bank, Side::MustNot, each);
    games.push_back(std::move(entry));
  }
  JsonValue object = JsonValue::object();
  object["seed"] = std::to_string(seed);
  object["games"] = std::move(games);
  return object.dump() + '\n';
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
