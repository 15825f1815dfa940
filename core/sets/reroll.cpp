#include "sets/reroll.hpp"

#include <algorithm>
#include <string_view>

#include "generation/one_of_a_kind.hpp"
#include "platform/random_source.hpp"
#include "sets/line_text.hpp"
#include "sets/replay.hpp"
#include "sets/set_validity.hpp"

namespace challenges::sets {

namespace {

using detail::Replay;

/// Judges replacements of one line: the lines before it stay judged in the replay, and each
/// candidate is judged in its place, followed by as much of the rest as it can change.
class Replacement {
 public:
  Replacement(const ChallengeSet& rerolled, const GameCatalogue& catalogue, Side rerolledSide,
              std::size_t rerolledLine)
      : set(&rerolled), side(rerolledSide), line(rerolledLine), replay(catalogue) {
    // The texts of every line, side by side, each a range of one buffer.
    for (const Side each : {Side::HaveTo, Side::MustNot}) {
      for (const Line& l : set->Of(each)) {
        const std::size_t start = buffer.size();
        catalogue.AppendText(buffer, each, l);
        ranges.emplace_back(start, buffer.size() - start);
      }
    }
    if (side == Side::MustNot) {
      for (std::size_t i = 0; i < set->haveTo.size(); ++i) {
        (void)replay.Next(Side::HaveTo, set->haveTo[i], Text(Side::HaveTo, i));
      }
    }
    for (std::size_t i = 0; i < line; ++i) {
      (void)replay.Next(side, set->Of(side)[i], Text(side, i));
    }
    before = replay.Here();
    // The keys the replaced line recorded: a candidate recording no others changes nothing for
    // the veto rules of the lines after it.
    (void)replay.Next(side, set->Of(side)[line], Text(side, line));
    const std::vector<std::string>& vetos = replay.Vetos();
    replacedKeys.assign(vetos.begin() + static_cast<std::ptrdiff_t>(before.vetos), vetos.end());
  }

  /// True when `text` in place of the line keeps the set valid.
  bool Fits(const Line& candidate, std::string_view text) {
    replay.Rewind(before);
    if (replay.Next(side, candidate, text) != Replay::Verdict::Passed) {
      return false;
    }
    const std::vector<Line>& lines = set->Of(side);
    const std::vector<std::string>& vetos = replay.Vetos();
    const bool newKey = std::any_of(vetos.begin() + static_cast<std::ptrdiff_t>(before.vetos),
                                    vetos.end(), [&](const std::string& key) {
                                      return !replay.Records(key, before.vetos) &&
                                             std::find(replacedKeys.begin(), replacedKeys.end(),
                                                       key) == replacedKeys.end();
                                    });
    if (!newKey) {
      // The later lines passed the veto rules with every key this one records, so only their
      // duplicate test against this text can fail.
      for (std::size_t i = line + 1; i < lines.size(); ++i) {
        if (text.find(Text(side, i)) != std::string_view::npos) {
          return false;
        }
      }
      return true;
    }
    for (std::size_t i = line + 1; i < lines.size(); ++i) {
      if (replay.Next(side, lines[i], Text(side, i)) != Replay::Verdict::Passed) {
        return false;
      }
    }
    if (side == Side::HaveTo) {
      for (std::size_t i = 0; i < set->mustNot.size(); ++i) {
        if (replay.Next(Side::MustNot, set->mustNot[i], Text(Side::MustNot, i)) !=
            Replay::Verdict::Passed) {
          return false;
        }
      }
    }
    return true;
  }

 private:
  [[nodiscard]] std::string_view Text(Side of, std::size_t index) const {
    const auto& [start, length] = ranges[(of == Side::HaveTo ? 0 : set->haveTo.size()) + index];
    return std::string_view{buffer}.substr(start, length);
  }

  const ChallengeSet* set;
  Side side;
  std::size_t line;
  Replay replay;
  std::string buffer;
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  Replay::Position before;
  std::vector<std::string> replacedKeys;
};

std::string RowName(Side side, std::int32_t tier) {
  return std::to_string(tier) + "-point " + std::string{detail::SideName(side)} + " challenge";
}

}  // namespace

RerollOutcome Reroll(ChallengeSet& set, Side side, std::size_t line, platform::RandomSource& random,
                     const Bank& running, std::span<const std::string> avoid,
                     const DrawOptions& options) {
  return Reroll(set, side, line, random, GameCatalogue{set.game, &running}, avoid, options);
}

RerollOutcome Reroll(ChallengeSet& set, Side side, std::size_t line, platform::RandomSource& random,
                     const GameCatalogue& catalogue, std::span<const std::string> avoid,
                     const DrawOptions& options) {
  if (std::optional<std::string> other = detail::OtherGame(set, catalogue)) {
    return {false, "the set is not valid: " + std::move(*other)};
  }
  std::vector<Line>& lines = set.Of(side);
  if (line >= lines.size()) {
    return {false, "the " + std::string{detail::SideName(side)} + " side has no line " +
                       std::to_string(line + 1)};
  }
  for (const Side each : {Side::HaveTo, Side::MustNot}) {
    for (const Line& l : set.Of(each)) {
      if (!catalogue.Contains(each, l)) {
        return {false, "the set is not valid: " + FindClash(set, catalogue)->reason};
      }
    }
  }
  const Line replaced = lines[line];
  const std::size_t rowSize = catalogue.RowSize(side, replaced.tier);

  // The texts of the side's other lines, each after a line feed, for one of a kind.
  std::string others;
  std::string scratch;
  if (options.oneOfAKind) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i != line && catalogue.Contains(side, lines[i])) {
        others += '\n';
        others += catalogue.TextView(side, lines[i], scratch);
      }
    }
  }

  // The other entries of the row, with the running catalogue's picks, but those to avoid, those
  // left out and, with one of a kind, those like another line of the side but for the number.
  std::vector<Line> pool;
  pool.reserve(rowSize);
  std::size_t avoided = 0;
  std::size_t leftOut = 0;
  std::size_t alike = 0;
  for (std::size_t i = 0; i < rowSize; ++i) {
    if (static_cast<std::int32_t>(i) == replaced.index) {
      continue;
    }
    Line candidate{replaced.tier, static_cast<std::int32_t>(i), -1, false};
    if (catalogue.PickCount(side, replaced.tier, i) > 0) {
      candidate.pick = catalogue.RunningPick(side, replaced.tier, i);
    }
    const std::string_view text = catalogue.TextView(side, candidate, scratch);
    if (detail::LeftOut(options, catalogue, side, candidate, text)) {
      ++leftOut;
      continue;
    }
    if (options.oneOfAKind && AnySameButForNumber(others, text)) {
      ++alike;
      continue;
    }
    if (std::find(avoid.begin(), avoid.end(), text) != avoid.end()) {
      ++avoided;
      continue;
    }
    pool.push_back(candidate);
  }

  // Drawn uniformly from the candidates not judged yet, the first that fits is uniform over all
  // that fit.
  Replacement replacement(set, catalogue, side, line);
  std::vector<Line> refused;
  while (!pool.empty()) {
    const auto at =
        static_cast<std::size_t>(random.Uniform(0, static_cast<std::int32_t>(pool.size())));
    const Line candidate = pool[at];
    if (replacement.Fits(candidate, catalogue.TextView(side, candidate, scratch))) {
      lines[line] = candidate;
      set.oneOfAKind = options.oneOfAKind;
      return {true, {}};
    }
    refused.push_back(candidate);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
  }

  const std::string other = "other " + RowName(side, replaced.tier);
  // Why the entries not judged were set aside, joined by "or".
  std::string setAside;
  const auto add = [&setAside](std::size_t count, std::string_view why) {
    if (count > 0) {
      setAside += setAside.empty() ? "" : " or ";
      setAside += why;
    }
  };
  add(leftOut, "left out");
  add(alike, "the same as a line of its side but for its number");
  add(avoided, "one to avoid");
  if (refused.empty()) {
    return {false, setAside.empty() ? "there is no " + other + " for " + catalogue.Name()
                                    : "every " + other + " is " + setAside};
  }
  // Name the clash of the first refused entry in row order.
  const Line first =
      *std::min_element(refused.begin(), refused.end(),
                        [](const Line& a, const Line& b) { return a.index < b.index; });
  ChallengeSet tried = set;
  tried.Of(side)[line] = first;
  const std::optional<Clash> clash = FindClash(tried, catalogue);
  std::string reason = "every " + other + " clashes with the set";
  if (!setAside.empty()) {
    reason += " or is " + setAside;
  }
  if (clash) {
    // The line the first candidate clashes with: the one that refuses it, or the one it refuses.
    const bool refusedItself = clash->side == side && clash->line == line;
    const Side otherSide = refusedItself ? clash->otherSide : clash->side;
    const std::size_t otherLine = refusedItself ? clash->otherLine : clash->line;
    reason += "; for instance, ";
    if (otherSide == side && otherLine == line) {
      reason += clash->reason;
    } else {
      // A candidate that is the very text of another line is that line again, not a clash.
      const std::string candidate = TextOf(catalogue, side, first);
      const std::string standing = TextOf(catalogue, otherSide, set.Of(otherSide)[otherLine]);
      reason += "\u201c" + candidate +
                (candidate == standing ? "\u201d is already " : "\u201d clashes with ");
      reason += detail::DescribeLine(otherSide, otherLine, standing);
    }
  }
  return {false, std::move(reason)};
}

}  // namespace challenges::sets
