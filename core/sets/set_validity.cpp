#include "sets/set_validity.hpp"

#include <string_view>

#include "sets/line_text.hpp"
#include "sets/replay.hpp"

namespace challenges::sets {

namespace {

using detail::Replay;

/// One line of the replay order: the have-to side first, then the must-not side.
struct Place {
  Side side;
  std::size_t index;
};

/// The clash of a line outside the catalogue, which is named against itself.
Clash OutsideCatalogue(const GameCatalogue& catalogue, Side side, std::size_t index) {
  std::string reason{detail::SideName(side)};
  reason += " line ";
  reason += std::to_string(index + 1);
  reason += catalogue.DrawsNothing()
                ? " cannot stand in a set of " + catalogue.Name() + ", which has no challenges"
                : " is not an entry of the catalogue of " + catalogue.Name();
  return {side, index, side, index, std::move(reason)};
}

/// The earlier line of the same side whose text contains `text`, which the duplicate test found.
Clash DuplicateClash(const ChallengeSet& set, const GameCatalogue& catalogue, Side side,
                     std::size_t index, std::string_view text) {
  std::string scratch;
  const std::vector<Line>& lines = set.Of(side);
  std::size_t other = 0;
  std::string otherText;
  for (; other < index; ++other) {
    otherText = catalogue.TextView(side, lines[other], scratch);
    if (otherText.find(text) != std::string::npos) {
      break;
    }
  }
  std::string reason = detail::DescribeLine(side, index, text);
  reason += otherText == text ? " repeats " : " is part of ";
  reason += detail::DescribeLine(side, other, otherText);
  return {side, index, side, other, std::move(reason)};
}

/// The earlier line whose keys, with those recorded before it, made the veto rules refuse `text`:
/// the first line after which the register refuses it.
Clash VetoClash(const ChallengeSet& set, const GameCatalogue& catalogue, const Place& place,
                std::string_view text) {
  // The lines before the refused one, in replay order.
  std::vector<Place> order;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::size_t i = 0; i < set.Of(side).size(); ++i) {
      if (side == place.side && i == place.index) {
        break;
      }
      order.push_back({side, i});
    }
    if (side == place.side) {
      break;
    }
  }
  Replay replay(catalogue);
  std::string scratch;
  std::string candidate{text};
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Place& before = order[i];
    const std::string beforeText{
        catalogue.TextView(before.side, set.Of(before.side)[before.index], scratch)};
    (void)replay.Next(before.side, set.Of(before.side)[before.index], beforeText);
    // Judge the refused line on its own side's side text as it stood, through a copy, so that the
    // replay itself goes on unchanged.
    Replay probe = replay;
    if (probe.Next(place.side, set.Of(place.side)[place.index], candidate) ==
        Replay::Verdict::Vetoed) {
      std::string reason = detail::DescribeLine(place.side, place.index, candidate);
      reason += " is ruled out by ";
      reason += detail::DescribeLine(before.side, before.index, beforeText);
      return {place.side, place.index, before.side, before.index, std::move(reason)};
    }
  }
  // Unreachable for a refusal, as an empty register refuses nothing; named against itself.
  std::string reason = detail::DescribeLine(place.side, place.index, candidate);
  reason += " is ruled out by the veto rules";
  return {place.side, place.index, place.side, place.index, std::move(reason)};
}

}  // namespace

std::optional<std::string> detail::OtherGame(const ChallengeSet& set,
                                             const GameCatalogue& catalogue) {
  if (catalogue.Holds(set)) {
    return std::nullopt;
  }
  if (set.pack.has_value()) {
    return "the set is of a game of the pack \u201c" + set.pack->pack +
           "\u201d, whose catalogue is not the one given";
  }
  return "the set is of " + detail::GameName(set.game) + ", whose catalogue is not the one given";
}

std::optional<Clash> FindClash(const ChallengeSet& set) {
  return FindClash(set, GameCatalogue{set.game});
}

std::optional<Clash> FindClash(const ChallengeSet& set, const GameCatalogue& catalogue) {
  if (std::optional<std::string> other = detail::OtherGame(set, catalogue)) {
    return Clash{Side::HaveTo, 0, Side::HaveTo, 0, std::move(*other)};
  }
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::size_t i = 0; i < set.Of(side).size(); ++i) {
      if (!catalogue.Contains(side, set.Of(side)[i])) {
        return OutsideCatalogue(catalogue, side, i);
      }
    }
  }
  return detail::ReplayClash(set, catalogue);
}

std::optional<Clash> detail::ReplayClash(const ChallengeSet& set, const GameCatalogue& catalogue) {
  Replay replay(catalogue);
  std::string scratch;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const std::vector<Line>& lines = set.Of(side);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string_view text = catalogue.TextView(side, lines[i], scratch);
      switch (replay.Next(side, lines[i], text)) {
        case Replay::Verdict::Passed:
          break;
        case Replay::Verdict::Duplicate:
          return DuplicateClash(set, catalogue, side, i, text);
        case Replay::Verdict::Vetoed:
          return VetoClash(set, catalogue, {side, i}, text);
      }
    }
  }
  return std::nullopt;
}

}  // namespace challenges::sets
