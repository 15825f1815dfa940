#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/bank.hpp"
#include "generation/draw.hpp"
#include "generation/exclusions.hpp"

namespace challenges {

/// What the draw loop draws from: one game's catalogue rows, built on first use, and its veto
/// rules. The built-in games and the games of a pack are both drawn through it.
class DrawSource {
 public:
  virtual ~DrawSource() = default;

  /// Called in every attempt, after its tier and deduction draws: builds the catalogue on the
  /// first call, drawing its fill-ins from `random` and logging each pick to `log`.
  virtual void Prepare(platform::RandomSource& random, platform::LogSink& log) = 0;
  /// The candidates of one side and tier (1 to 4), never empty; needs Prepare.
  [[nodiscard]] virtual const std::vector<std::string>& Row(Side side, std::int32_t tier) const = 0;
  /// The option index drawn for the fill-in of entry `index`, -1 for a fixed text.
  [[nodiscard]] virtual std::int32_t PickOf(Side side, std::int32_t tier,
                                            std::size_t index) const = 0;
  /// The entry as its catalogue writes it, a fill-in as its placeholder ("{skillsTS3}").
  [[nodiscard]] virtual std::string WrittenAs(Side side, std::int32_t tier,
                                              std::size_t index) const = 0;
  /// The veto rules: true allows `candidate` and records its keys in `vetos`.
  virtual bool Allows(std::string_view candidate, std::vector<std::string>& vetos) const = 0;

 protected:
  DrawSource() = default;
  DrawSource(const DrawSource&) = default;
  DrawSource& operator=(const DrawSource&) = default;
  DrawSource(DrawSource&&) = default;
  DrawSource& operator=(DrawSource&&) = default;
};

/// What a front end may change about drawing; the defaults draw exactly as the built-in games
/// always have.
struct DrawOptions {
  /// Also refuses a candidate that is the same challenge as a line already on its side but for its
  /// number (SameButForNumber), as it refuses one that a line contains.
  bool oneOfAKind = false;
  /// The entries left out, treated as refused; null or empty for none. Must outlive the drawing.
  const Exclusions* excluded = nullptr;

  friend bool operator==(const DrawOptions&, const DrawOptions&) = default;
};

/// The points of one request.
struct RequestPoints {
  /// The total, 0 for a level outside 0 to 7.
  std::int32_t total = 0;
  std::int32_t haveTo = 0;
  std::int32_t mustNot = 0;
};

/// Draws the total of a level and splits it: one point a side, and a coin flip for each other.
[[nodiscard]] RequestPoints DrawPoints(std::int32_t level, platform::RandomSource& random);

/// Draws one side worth `p` points from `source` into `draw`, judging against `vetos`, and appends
/// a line feed and the text of each accepted challenge to `text`; the duplicate test looks only at
/// what this side appends. The algorithm of the built-in games, for every game.
void DrawSide(DrawSource& source, Side side, std::int32_t p, platform::RandomSource& random,
              platform::LogSink& log, std::vector<std::string>& vetos, SideDraw& draw,
              std::string& text, const DrawOptions& options = {});

/// A whole request drawn from `source`: the two sides on one register, and the two label texts.
struct DrawnRequest {
  Draw draw;
  std::string haveToText;
  std::string mustNotText;
};

/// Draws a request for `level` as Manager::Generate does, headings included.
[[nodiscard]] DrawnRequest DrawRequest(DrawSource& source, std::int32_t level,
                                       platform::RandomSource& random, platform::LogSink& log,
                                       const DrawOptions& options = {});

}  // namespace challenges
