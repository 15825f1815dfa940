#pragma once

#include <cstdint>
#include <string>

#include "catalogue/bank.hpp"
#include "console_log.hpp"
#include "generation/draw.hpp"
#include "generation/screen.hpp"
#include "platform/held_controls.hpp"
#include "platform/portable_random.hpp"

namespace challenges::web {

/// The challenge screen behind the page: the core's screen composed with the page's two lists,
/// its two result areas, the console as log and a random source seeded by the browser.
class PageScreen {
 public:
  /// Composes the screen; the seed's two halves come from the browser's crypto.getRandomValues.
  PageScreen(std::uint32_t seedHigh, std::uint32_t seedLow);

  PageScreen(const PageScreen&) = delete;
  PageScreen& operator=(const PageScreen&) = delete;
  PageScreen(PageScreen&&) = delete;
  PageScreen& operator=(PageScreen&&) = delete;
  ~PageScreen() = default;

  /// The page is shown: runs the screen's start-up the first time.
  void Activate();

  /// Records the two selections of the page; `level` is 0 to 7 (the binding checks both).
  void Select(Bank::Game game, std::int32_t level);

  /// The Generate button was pressed: one request with the recorded selections.
  void Generate();

  /// The have-to area's text after the last request.
  [[nodiscard]] const std::string& HaveToText() const noexcept { return haveTo.Text(); }
  /// The must-not area's text after the last request.
  [[nodiscard]] const std::string& MustNotText() const noexcept { return mustNot.Text(); }

  /// The structured result of the last request.
  [[nodiscard]] const Draw& Result() const noexcept { return screen.Controller().Result(); }

  /// The run's catalogue, the one every request draws from.
  [[nodiscard]] const Bank& Catalogue();

 private:
  platform::PortableRandom random;
  ConsoleLog log;
  platform::HeldDropDown game;
  platform::HeldDropDown difficulty;
  platform::HeldLabel haveTo;
  platform::HeldLabel mustNot;
  Screen screen;
};

}  // namespace challenges::web
