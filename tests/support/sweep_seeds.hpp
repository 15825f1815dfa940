#pragma once

// The number of seeds a sweep runs, from CHALLENGES_SWEEP_SEEDS.

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace challenges::testing {

/// The environment variable that sets the number of seeds of every sweep.
inline constexpr const char* SweepSeedsVariable = "CHALLENGES_SWEEP_SEEDS";

/// The number of seeds CHALLENGES_SWEEP_SEEDS asks for, `fallback` when it is unset or empty, or
/// nothing when it is not a whole number of at least 1: a sweep over no seeds would check nothing
/// and pass.
inline std::optional<std::uint64_t> SweepSeeds(std::uint64_t fallback) {
  const char* text = std::getenv(SweepSeedsVariable);  // NOLINT(concurrency-mt-unsafe)
  if (text == nullptr || *text == '\0') {
    return fallback;
  }
  const std::string_view digits{text};
  std::uint64_t count = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (error != std::errc{} || end != digits.data() + digits.size() || count == 0) {
    return std::nullopt;
  }
  return count;
}

/// The message for a value of CHALLENGES_SWEEP_SEEDS that SweepSeeds refuses.
inline std::string BadSweepSeeds() {
  const char* text = std::getenv(SweepSeedsVariable);  // NOLINT(concurrency-mt-unsafe)
  return std::string{SweepSeedsVariable} + "=\"" + (text != nullptr ? text : "") +
         "\" is not a number of seeds; use a whole number from 1";
}

}  // namespace challenges::testing
