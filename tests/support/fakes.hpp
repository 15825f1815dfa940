#pragma once

// Test doubles of the platform interfaces: random sources that play back a script or record their
// draws and a log that keeps its lines. The label that counts how often it was set, and the screen
// composed with held controls, are in screen_rig.hpp.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log_sink.hpp"
#include "platform/random_source.hpp"
#include "support/screen_rig.hpp"

namespace challenges::testing {

/// One draw: the half-open range asked for.
struct DrawRange {
  std::int32_t low;
  std::int32_t high;
  friend bool operator==(const DrawRange&, const DrawRange&) = default;
};

/// Thrown by ScriptedRandom for a draw past the end of its script.
struct ScriptRanOut : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Plays back a fixed list of values, one per draw, and records the range of every draw. A value
/// outside the range asked for fails the test. A draw past the end of the script fails it too and
/// throws ScriptRanOut, which ends the test: answering anything would let code that draws more
/// than it should run on, and a drawing loop that never ends would never report.
class ScriptedRandom final : public platform::RandomSource {
 public:
  ScriptedRandom() = default;
  explicit ScriptedRandom(std::vector<std::int32_t> script)
      : values(script.begin(), script.end()) {}

  /// Adds values to the end of the script.
  void Then(std::initializer_list<std::int32_t> more) { values.insert(values.end(), more); }
  /// Adds `value` `count` times.
  void Repeat(std::int32_t value, std::size_t count) { values.insert(values.end(), count, value); }

  std::int32_t Uniform(std::int32_t low, std::int32_t high) override {
    ranges.push_back({low, high});
    if (values.empty()) {
      const std::string what = "the script ran out at draw " + std::to_string(ranges.size()) +
                               " of [" + std::to_string(low) + ", " + std::to_string(high) + ")";
      ADD_FAILURE() << what;
      throw ScriptRanOut(what);
    }
    const std::int32_t value = values.front();
    values.pop_front();
    EXPECT_TRUE(value >= low && value < high)
        << "scripted " << value << " for [" << low << ", " << high << ")";
    return value;
  }

  /// The values not drawn yet.
  [[nodiscard]] std::size_t Left() const { return values.size(); }

  std::vector<DrawRange> ranges;

 private:
  std::deque<std::int32_t> values;
};

/// A random source that always answers the lowest value of the range asked for.
class LowestRandom final : public platform::RandomSource {
 public:
  std::int32_t Uniform(std::int32_t low, std::int32_t /*high*/) override {
    ++draws;
    return low;
  }
  std::size_t draws = 0;
};

/// Passes every draw on to another source and records its range and value.
class RecordingRandom final : public platform::RandomSource {
 public:
  explicit RecordingRandom(platform::RandomSource& source) : inner(&source) {}

  std::int32_t Uniform(std::int32_t low, std::int32_t high) override {
    const std::int32_t value = inner->Uniform(low, high);
    ranges.push_back({low, high});
    values.push_back(value);
    return value;
  }

  std::vector<DrawRange> ranges;
  std::vector<std::int32_t> values;

 private:
  platform::RandomSource* inner;
};

/// Keeps every line written to it.
class RecordingLog final : public platform::LogSink {
 public:
  void Info(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

}  // namespace challenges::testing
