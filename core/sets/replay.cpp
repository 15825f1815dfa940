#include "sets/replay.hpp"

#include <algorithm>

#include "sets/rule_free.hpp"

namespace challenges::sets::detail {

namespace {

/// Room for the texts and keys of a full level-7 set, so that judging allocates once.
constexpr std::size_t TextRoom = 512;
constexpr std::size_t KeyRoom = 16;

}  // namespace

Replay::Replay(const GameCatalogue& replayed)
    : catalogue(&replayed), ruleFree(replayed.RuleFreeTexts()) {
  haveToText.reserve(TextRoom);
  mustNotText.reserve(TextRoom);
  vetos.reserve(KeyRoom);
}

void Replay::Clear() noexcept {
  haveToText.clear();
  mustNotText.clear();
  vetos.clear();
}

Replay::Verdict Replay::Next(Side side, const Line& line, std::string_view text) {
  std::string& sideText = side == Side::HaveTo ? haveToText : mustNotText;
  // The generator's duplicate test: the side's text so far, one line feed before each line,
  // must not contain the candidate.
  if (sideText.find(text) != std::string::npos) {
    return Verdict::Duplicate;
  }
  const bool free = ruleFree != nullptr && ruleFree->Holds(side, line);
  if (!free && !catalogue->Allows(text, vetos)) {
    return Verdict::Vetoed;
  }
  sideText += '\n';
  sideText += text;
  return Verdict::Passed;
}

Replay::Position Replay::Here() const noexcept {
  return {haveToText.size(), mustNotText.size(), vetos.size()};
}

void Replay::Rewind(const Position& position) {
  haveToText.resize(position.haveToText);
  mustNotText.resize(position.mustNotText);
  vetos.erase(vetos.begin() + static_cast<std::ptrdiff_t>(position.vetos), vetos.end());
}

bool Replay::Records(std::string_view key, std::size_t end) const noexcept {
  const auto last = vetos.begin() + static_cast<std::ptrdiff_t>(std::min(end, vetos.size()));
  return std::find(vetos.begin(), last, key) != last;
}

}  // namespace challenges::sets::detail
