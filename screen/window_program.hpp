#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace challenges::gui {

class ChallengeWindow;

/// The environment variable that fixes the seed, like --seed, for tests and screenshots.
inline constexpr const char* SeedVariable = "CHALLENGES_SEED";

/// The seed a run was asked for: none (draw one), a seed, or the line that says why the text
/// given is no seed.
struct SeedChoice {
  std::optional<std::uint64_t> seed;
  /// Empty, or for instance "--seed: \" 5 \" is not a seed; use a whole number from 0 to …".
  QString error;
};

/// The seed of --seed when it was given (`option`), otherwise of CHALLENGES_SEED when it is set
/// (`variable`), by the core's one rule for a typed seed.
SeedChoice ChooseSeed(const std::optional<QString>& option, const std::optional<QString>& variable);

/// `fixed` when there is one; otherwise what `fresh` draws. `fresh` is called only without a
/// fixed seed, so that a seeded run never opens the system's random device.
std::uint64_t SeedOrFresh(std::optional<std::uint64_t> fixed,
                          const std::function<std::uint64_t()>& fresh);

/// The whole window program: the application, its options, the random source and the window.
/// `beforeShow`, when given, sees the window just before it is first shown (the benchmark's hook).
/// Returns the process's exit code.
int RunWindowProgram(int argc, char* argv[],
                     const std::function<void(ChallengeWindow&)>& beforeShow = {});

}  // namespace challenges::gui
