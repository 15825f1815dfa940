#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "command_error.hpp"
#include "exit_code.hpp"
#include "generation/exclusions.hpp"
#include "output.hpp"
#include "packs/pack_catalogue.hpp"
#include "packs/pack_shelf.hpp"
#include "platform/log_sink.hpp"
#include "platform/random_source.hpp"
#include "request.hpp"
#include "set_report.hpp"
#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"

namespace challenges::cli {

/// Carries out a validated request: composes the core's screen with the command line's controls,
/// runs the requests, applies the operations on a set, and writes what they gave.
class Runner {
 public:
  /// `out` takes the results, `errors` the log of --verbose, the notes and the error line.
  Runner(Output& out, std::FILE* errors) noexcept : output(&out), diagnostics(errors) {}

  /// Runs `request` and writes its output completely; the exit status says whether it arrived.
  /// Once a write has failed, the requests still to come are not drawn. An operation that names
  /// a line beyond its side ends the run with the usage status before anything is written.
  ExitCode Run(const Request& request);

  /// How many requests the last Run drew.
  [[nodiscard]] std::uint32_t RequestsDrawn() const noexcept { return drawn; }

 private:
  /// A game of a loaded pack: the pack and the game's index in it.
  struct PackGameFound {
    const packs::Pack* pack = nullptr;
    std::size_t game = 0;
  };

  /// Loads the packs of --pack onto `shelf`, in the order given, through the core's shelf, so that
  /// the packs of one run follow the rule the window's and the page's do. A pack that does not
  /// load writes its errors on standard error before the error is returned.
  std::optional<CommandError> LoadPacks(const Request& request, packs::PackShelf& shelf);
  /// The game with the id `id` among the packs of `shelf`.
  static std::optional<PackGameFound> FindGame(const packs::PackShelf& shelf, std::string_view id);
  /// Seeds the run's random source and log, then builds the catalogue, runs the requests or
  /// deals the set.
  std::optional<CommandError> Draw(const Request& request);
  /// Checks the pack of --check-pack and writes every problem and the summary.
  std::optional<CommandError> CheckPack(const Request& request);
  /// Opens the code of --from with the packs loaded, of any game, and applies the operations to
  /// its set; `leftOut` are the texts of --exclude.
  std::optional<CommandError> OpenCode(const Request& request, const packs::PackShelf& shelf,
                                       std::uint64_t seed, platform::RandomSource& random,
                                       platform::LogSink& log, const DrawOptions& options,
                                       const std::vector<std::string>& leftOut);
  /// Writes each note on standard error, as "challenges: note: …".
  void Note(const std::vector<std::string>& notes);
  /// Notes each text of --exclude, `leftOut`, that names no entry of `game`, so that a typo or an
  /// entry of another game is not taken for one left out.
  void NoteNamingNoEntry(const sets::GameCatalogue& game, const std::vector<std::string>& leftOut);
  /// Runs the requests for `game`, built-in or of a pack, drawn with `options` by the core's one
  /// draw of a request. For a game of a pack, `pack` is its pack and `running` the run's
  /// catalogue of it, which the requests share; both are null for a built-in game.
  std::optional<CommandError> Generate(const Request& request, const sets::GameCatalogue& game,
                                       const packs::Pack* pack, packs::PackCatalogue* running,
                                       std::uint64_t seed, platform::RandomSource& random,
                                       platform::LogSink& log, const DrawOptions& options);
  /// Applies the request's operations to `set`, drawing with `options`, and writes it. A set of a
  /// pack game names its catalogue and pack in `report`, and draws new lines with the picks of
  /// `running`, built when first needed.
  std::optional<CommandError> WriteSet(sets::ChallengeSet set, const Request& request,
                                       SetReport report, platform::RandomSource& random,
                                       platform::LogSink& log, const DrawOptions& options,
                                       packs::PackCatalogue* running = nullptr);
  /// Applies the operations in order; the first line beyond its side is the error.
  std::optional<CommandError> Apply(sets::ChallengeSet& set, const Request& request,
                                    SetReport& report, platform::RandomSource& random,
                                    platform::LogSink& log, const DrawOptions& options,
                                    packs::PackCatalogue* running);

  Output* output;
  std::FILE* diagnostics;
  std::uint32_t drawn = 0;
  /// True when --check-pack found a pack that does not load.
  bool failedCheck = false;
};

}  // namespace challenges::cli
