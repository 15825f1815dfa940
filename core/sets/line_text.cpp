/*
 * Reads rows of the built-in catalogue and turns an entry and a pick into the text of a line.
 * RowOf checks its game and tier, while TextView and AppendText index straight into a row and an
 * option set, so the line must already be known to lie in the catalogue. The last functions word
 * games, sides and lines for messages.
 */
#include "sets/line_text.hpp"

namespace challenges::sets::detail {

std::span<const catalogue::Entry> RowOf(Bank::Game game, Side side, std::int32_t tier) noexcept {
  if (game == Bank::Game::Spore || !Bank::IsGame(static_cast<std::int32_t>(game)) ||
      tier < EasyTier || tier > InsaneTier) {
    return {};
  }
  return catalogue::Row(game, side, tier);
}

std::int32_t PickCount(const catalogue::Entry& entry) noexcept {
  return entry.HasFillIn() ? static_cast<std::int32_t>(catalogue::Options(entry.set).size()) : 0;
}

void AppendText(std::string& out, const catalogue::Entry& entry, std::int32_t pick) {
  out += entry.text;
  if (entry.HasFillIn()) {
    // `pick` must lie in 0 to PickCount(entry) - 1 here: -1, which a rerolled line with a fixed
    // text carries, would turn into a huge index.
    out += catalogue::Options(entry.set)[static_cast<std::size_t>(pick)];
    out += entry.suffix;
  }
}

std::string_view TextView(Bank::Game game, Side side, const Line& line, std::string& scratch) {
  const catalogue::Entry& entry =
      RowOf(game, side, line.tier)[static_cast<std::size_t>(line.index)];
  if (!entry.HasFillIn()) {
    return entry.text;
  }
  scratch.clear();
  AppendText(scratch, entry, line.pick);
  return scratch;
}

bool LeftOut(const DrawOptions& options, const GameCatalogue& catalogue, Side side,
             const Line& line, std::string_view text) {
  if (options.excluded == nullptr || options.excluded->Empty()) {
    return false;
  }
  if (options.excluded->Excludes(text)) {
    return true;
  }
  const auto index = static_cast<std::size_t>(line.index);
  // A fixed entry has one text, tested above. A fill-in can also be excluded by its placeholder
  // form, which covers its picks at once.
  if (catalogue.PickCount(side, line.tier, index) == 0) {
    return false;
  }
  return options.excluded->Excludes(catalogue.Written(side, line.tier, index));
}

std::string GameName(Bank::Game game) {
  const auto code = static_cast<std::int32_t>(game);
  return Bank::IsGame(code) ? std::string{Bank::GameNames[static_cast<std::size_t>(code)]}
                            : "game " + std::to_string(code);
}

std::string_view SideName(Side side) noexcept {
  return side == Side::HaveTo ? "have-to" : "must-not";
}

std::string DescribeLine(Side side, std::size_t index, std::string_view text) {
  std::string description{SideName(side)};
  description += " line ";
  description += std::to_string(index + 1);
  description += " \u201c";
  description += text;
  description += "\u201d";
  return description;
}

}  // namespace challenges::sets::detail
