#include "generation/draw_engine.hpp"

#include <array>
#include <cassert>
#include <cstdint>

#include "generation/levels.hpp"
#include "generation/manager.hpp"
#include "generation/one_of_a_kind.hpp"
#include "platform/random_source.hpp"

namespace challenges {

namespace {

/// The refused candidates of one side: a bit an entry by tier, in a word of its own for the rows of
/// up to 64 entries (all the built-in rows) and in a list of words for longer ones.
class RefusalMemory {
 public:
  /// True when entry `index` of tier `tier` (1 to 4), whose row has `length` entries, was refused.
  bool Refused(std::int32_t tier, std::size_t length, std::size_t index) {
    return (*Word(tier, length, index) & Bit(index)) != 0U;
  }
  /// Remembers that entry `index` of tier `tier` was refused.
  void Refuse(std::int32_t tier, std::size_t length, std::size_t index) {
    *Word(tier, length, index) |= Bit(index);
  }

 private:
  static constexpr std::size_t WordBits = 64;

  static std::uint64_t Bit(std::size_t index) { return std::uint64_t{1} << (index % WordBits); }

  std::uint64_t* Word(std::int32_t tier, std::size_t length, std::size_t index) {
    const auto at = static_cast<std::size_t>(tier - EasyTier);
    if (length <= WordBits) {
      return &small[at];
    }
    std::vector<std::uint64_t>& words = large[at];
    if (words.empty()) {
      words.resize((length + WordBits - 1) / WordBits);
    }
    return &words[index / WordBits];
  }

  std::array<std::uint64_t, TierCount> small{};
  std::array<std::vector<std::uint64_t>, TierCount> large;
};

}  // namespace

RequestPoints DrawPoints(std::int32_t level, platform::RandomSource& random) {
  RequestPoints points;
  if (IsLevel(level)) {
    const LevelRange& range = Levels[static_cast<std::size_t>(level)];
    points.total = random.Uniform(range.lowest, range.highest + 1);
  }
  points.haveTo = 1;
  points.mustNot = 1;
  for (std::int32_t i = 2; i < points.total; ++i) {
    if (random.Uniform(0, 2) == 0) {
      ++points.haveTo;
    } else {
      ++points.mustNot;
    }
  }
  return points;
}

void DrawSide(DrawSource& source, Side side, std::int32_t p, platform::RandomSource& random,
              platform::LogSink& log, std::vector<std::string>& vetos, SideDraw& draw,
              std::string& text, const DrawOptions& options) {
  draw.budget = p;
  draw.left = 0;
  draw.attempts = 0;
  draw.challenges.clear();
  // The duplicate test looks at this side's challenges only, not at what stands before them.
  const std::size_t start = text.size();

  // A candidate once refused stays refused for the rest of the side, as the text and the veto
  // register only grow and a rule refuses on keys being recorded. Remembering refusals by tier and
  // index spares the search on every repeat, which is nearly all the work of a side whose
  // acceptable entries have run out; the draws stay exactly the same.
  RefusalMemory refused;
  const bool excluded = options.excluded != nullptr && !options.excluded->Empty();

  while (p >= 1 && draw.attempts < Manager::MostAttempts) {
    std::int32_t tier = random.Uniform(EasyTier, InsaneTier + 1);
    for (std::int32_t tierDraws = 1; tier > p && tierDraws < Manager::MostTierDraws; ++tierDraws) {
      tier = random.Uniform(EasyTier, InsaneTier + 1);
    }
    if (tier > p) {
      break;  // the source draws no tier that fits
    }
    if (random.Uniform(0, Manager::DeductionOdds) == Manager::DeductionValue) {
      --p;
    }
    ++draw.attempts;

    source.Prepare(random, log);
    const std::vector<std::string>& entries = source.Row(side, tier);
    assert(!entries.empty());
    const auto index =
        static_cast<std::size_t>(random.Uniform(0, static_cast<std::int32_t>(entries.size())));
    const std::string& candidate = entries[index];

    if (refused.Refused(tier, entries.size(), index)) {
      continue;
    }
    if ((excluded && (options.excluded->Excludes(candidate) ||
                      options.excluded->Excludes(source.WrittenAs(side, tier, index)))) ||
        text.find(candidate, start) != std::string::npos ||
        (options.oneOfAKind &&
         AnySameButForNumber(std::string_view{text}.substr(start), candidate)) ||
        !source.Allows(candidate, vetos)) {
      refused.Refuse(tier, entries.size(), index);
      continue;
    }
    text += '\n';
    text += candidate;
    draw.challenges.push_back(
        {candidate, tier, static_cast<std::int32_t>(index), source.PickOf(side, tier, index)});
    p -= tier;
  }
  draw.left = p;
}

DrawnRequest DrawRequest(DrawSource& source, std::int32_t level, platform::RandomSource& random,
                         platform::LogSink& log, const DrawOptions& options) {
  DrawnRequest request;
  request.draw.difficulty = level;
  const RequestPoints points = DrawPoints(level, random);
  request.draw.total = points.total;
  std::vector<std::string> vetos;
  request.haveToText = Manager::HaveToHeading;
  DrawSide(source, Side::HaveTo, points.haveTo, random, log, vetos, request.draw.haveTo,
           request.haveToText, options);
  request.mustNotText = Manager::MustNotHeading;
  DrawSide(source, Side::MustNot, points.mustNot, random, log, vetos, request.draw.mustNot,
           request.mustNotText, options);
  return request;
}

}  // namespace challenges
