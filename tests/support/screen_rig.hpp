#pragma once

// The challenge screen as the tests, the fuzz targets and the benchmarks drive it: two held
// drop-downs and two labels composed with a Screen and started, as a front end composes its real
// controls. Free of GoogleTest, so that programs without it can use it.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/bank.hpp"
#include "generation/draw.hpp"
#include "generation/screen.hpp"
#include "platform/held_controls.hpp"
#include "platform/label.hpp"
#include "platform/log_sink.hpp"
#include "platform/random_source.hpp"

namespace challenges::testing {

/// A label that keeps its text and counts how often it was set.
class TextLabel final : public platform::Label {
 public:
  void SetText(std::string_view value) override {
    text = value;
    ++sets;
  }
  std::string text;
  int sets = 0;
};

/// A started Screen over held controls, drawing from a random source and logging to a log that
/// the caller keeps alive for as long as the rig.
class ScreenRig {
 public:
  ScreenRig(platform::RandomSource& random, platform::LogSink& log)
      : screen{{&game, &difficulty, &haveTo, &mustnt}, random, log} {
    screen.Activate();
  }
  // The screen holds the addresses of the controls.
  ScreenRig(const ScreenRig&) = delete;
  ScreenRig& operator=(const ScreenRig&) = delete;
  ScreenRig(ScreenRig&&) = delete;
  ScreenRig& operator=(ScreenRig&&) = delete;
  ~ScreenRig() = default;

  /// Selects a game code, which may lie outside 0 to 7, and a level, then runs one request.
  const Draw& Request(std::int32_t gameCode, std::int32_t level) {
    game.Select(gameCode);
    difficulty.Select(level);
    screen.GenerateActivated();
    return Result();
  }
  /// Selects a game and a level, then runs one request.
  const Draw& Request(Bank::Game selected, std::int32_t level) {
    return Request(static_cast<std::int32_t>(selected), level);
  }

  /// The structured result of the last request.
  [[nodiscard]] const Draw& Result() const noexcept { return screen.Controller().Result(); }

  platform::HeldDropDown game;
  platform::HeldDropDown difficulty;
  TextLabel haveTo;
  TextLabel mustnt;
  Screen screen;
};

namespace detail {

/// The random source and the log of an OwningScreenRig, made before the screen that uses them.
template <class Random>
struct RigSources {
  Random random;
  platform::NullLog log;
};

}  // namespace detail

/// A ScreenRig with a random source of its own, made from the constructor's arguments, and a log
/// that drops its lines.
template <class Random>
class OwningScreenRig : private detail::RigSources<Random>, public ScreenRig {
 public:
  template <class... Args>
  explicit OwningScreenRig(Args&&... args)
      : detail::RigSources<Random>{Random(std::forward<Args>(args)...), {}},
        ScreenRig(this->random, this->log) {}

  using detail::RigSources<Random>::random;
  using detail::RigSources<Random>::log;
};

}  // namespace challenges::testing
