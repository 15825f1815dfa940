#pragma once

#include "platform/drop_down.hpp"
#include "platform/label.hpp"
#include "platform/log_sink.hpp"
#include "platform/random_source.hpp"

namespace challenges::platform {

/// The four controls of the challenge screen's layout, as the screen hands them to its controller.
struct Controls {
  DropDown* game = nullptr;
  DropDown* difficulty = nullptr;
  Label* haveTo = nullptr;
  Label* mustnt = nullptr;
};

/// Base of a scripted component of a screen: it carries the platform services the component draws
/// on, its random source and its log, which outlive it.
class Component {
 public:
  Component(RandomSource& randomSource, LogSink& logSink) noexcept
      : random(&randomSource), log(&logSink) {}

 protected:
  [[nodiscard]] RandomSource& Random() const noexcept { return *random; }
  [[nodiscard]] LogSink& Log() const noexcept { return *log; }

 private:
  RandomSource* random;
  LogSink* log;
};

}  // namespace challenges::platform
