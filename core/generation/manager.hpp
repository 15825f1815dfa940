#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/bank.hpp"
#include "generation/draw.hpp"
#include "generation/draw_engine.hpp"
#include "generation/levels.hpp"
#include "platform/component.hpp"

namespace challenges {

class Screen;

/// The screen's controller: turns the two selections into the have-to and the must-not text.
class Manager : public platform::Component {
 public:
  /// The heading of the have-to label.
  static constexpr std::string_view HaveToHeading = "HAVE TO:";
  /// The heading of the must-not label.
  static constexpr std::string_view MustNotHeading = "MUST NOT:";
  /// What the have-to label shows for Spore.
  static constexpr std::string_view SporeHaveTo = "Please, choose another game";
  /// What the must-not label shows for Spore.
  static constexpr std::string_view SporeMustNot = "Challenges in this one aren't ready yet";
  /// The difficulty levels with a total of their own; any other level gives one point per side.
  static constexpr auto LevelCount = static_cast<std::int32_t>(Levels.size());
  /// The deduction's odds: one draw in this many lowers the points left by one.
  static constexpr std::int32_t DeductionOdds = 1000;
  /// The draw that triggers the deduction.
  static constexpr std::int32_t DeductionValue = 10;

  // Bounds that stop a side when its random source is faulty: one that never draws a tier that
  // fits, or never the deduction while nothing more can be accepted, would otherwise draw forever.
  // No fair source comes near them, so they never change what a request gives:
  // - A side of a request has at most 23 points (the largest total, 24, less the other side's 1),
  //   and has ended once 23 deductions have happened, whatever it accepts. Each attempt deducts
  //   with probability 1/1000, independently, so the deductions in MostAttempts = 10^6 attempts
  //   are binomial with mean 1000; fewer than 23 of them has probability below 10^-389. (The
  //   slowest request of the first million seeds takes 11502 attempts.)
  // - Tier 1 always fits the points left, so a fair tier draw fits with probability at least 1/4;
  //   MostTierDraws = 1000 draws in a row that do not fit have probability (3/4)^1000 < 10^-124,
  //   below 10^-118 over the 10^6 attempts of a side.
  // A side stopped by a bound keeps what it accepted, with its points left over.

  /// The most attempts one side makes.
  static constexpr std::int64_t MostAttempts = 1'000'000;
  /// The most tier draws of one attempt, looking for a tier that fits the points left.
  static constexpr std::int32_t MostTierDraws = 1000;

  /// Only constructs the base: the screen assigns the controls and runs the start-up.
  Manager(platform::RandomSource& randomSource, platform::LogSink& logSink) noexcept
      : Component(randomSource, logSink) {}
  ~Manager();

  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;
  Manager(Manager&&) = delete;
  Manager& operator=(Manager&&) = delete;

  /// Runs one request for the selected game and level and sets both labels.
  void Generate();

  /// Draws have-to challenges worth `p` points for the current game: a line feed before each.
  std::string GenerateHaveTos(std::int32_t p);
  /// Draws must-not challenges worth `p` points for the current game: a line feed before each.
  std::string GenerateMustNots(std::int32_t p);

  /// True when no recorded key equals `check`.
  [[nodiscard]] bool CheckVeto(std::string_view check) const;
  /// Appends `add` to the register, even when an equal key is there already.
  void AddVeto(std::string_view add);

  /// The structured result of the last request; its texts live in the run's catalogue.
  [[nodiscard]] const Draw& Result() const noexcept { return result; }

  /// What the requests from now on draw with; the defaults draw as the built-in games always have.
  void SetOptions(const DrawOptions& chosen) noexcept { options = chosen; }

  /// The veto register of the current request, oldest key first.
  std::vector<std::string> Vetos;

  /// The active controller, whose register the veto rules use: set by the start-up, and held to
  /// the drawing controller for the whole of each Generate, GenerateHaveTos and GenerateMustNots.
  static Manager* Instance;

 private:
  friend class Screen;

  /// The start-up, run when the screen first becomes active: an empty register, and this
  /// controller recorded as the active one.
  void Start();

  /// The have-to label's text: its heading and the have-to side drawn worth `points`.
  const std::string& HaveTo(std::int32_t points);
  /// The must-not label's text: its heading and the must-not side drawn worth `points`.
  const std::string& Mustnt(std::int32_t points);

  /// Empties a side's result, keeping the storage of its list.
  static void ClearSide(SideDraw& draw) noexcept;
  /// Draws one side worth `p` points into `draw`, appending a line feed and the text of each
  /// accepted challenge to `text`.
  void DrawSide(Side side, std::int32_t p, SideDraw& draw, std::string& text);

  Bank::Game game = Bank::Game::TheSims3;
  platform::DropDown* _game = nullptr;
  platform::DropDown* _difficulty = nullptr;
  platform::Label* _haveTo = nullptr;
  platform::Label* _mustnt = nullptr;
  std::int32_t havetos = 0;
  std::int32_t mustNots = 0;
  Draw result;
  DrawOptions options;
  /// The label texts of the last request, kept so that the next one reuses their storage.
  std::string haveToText;
  std::string mustNotText;
};

}  // namespace challenges
