#include "runner.hpp"

#include <random>

#include "command_error.hpp"
#include "file_log.hpp"
#include "formatter.hpp"
#include "generation/screen.hpp"
#include "option_parser.hpp"
#include "platform/component.hpp"
#include "platform/held_controls.hpp"
#include "platform/portable_random.hpp"

namespace challenges::cli {

namespace {

/// The version line of --version.
constexpr std::string_view VersionLine = "challenges " CHALLENGES_VERSION "\n";
/// The first line of the --verbose log: the seed, so that a run shown as text can be replayed.
constexpr std::string_view SeedDescription = "Seed";

}  // namespace

ExitCode Runner::Run(const Request& request) {
  drawn = 0;
  switch (request.mode) {
    case Mode::Help:
      output->Write(OptionParser::Help());
      break;
    case Mode::Version:
      output->Write(VersionLine);
      break;
    case Mode::ListGames:
      output->Write(Formatter::GameList());
      break;
    case Mode::Catalogue:
    case Mode::Generate:
      Draw(request);
      break;
  }
  if (!output->Finish()) {
    const CommandError error = CommandError::WriteFailed(output->Failure());
    std::fprintf(diagnostics, "%s\n", error.Message().c_str());
    return error.Code();
  }
  return ExitCode::Ok;
}

std::uint64_t Runner::DrawSeed() {
  std::random_device device;
  constexpr unsigned HalfBits = 32U;
  // random_device gives 32 bits a call; two calls make the 64 bits of a seed.
  const auto high = static_cast<std::uint64_t>(device()) << HalfBits;
  const auto low = static_cast<std::uint64_t>(device()) & 0xffff'ffffU;
  return high | low;
}

void Runner::Draw(const Request& request) {
  // The system's source is opened only for a run without --seed.
  const std::uint64_t seed = request.seed.has_value() ? *request.seed : DrawSeed();
  platform::PortableRandom random{seed};
  FileLog verboseLog{diagnostics};
  platform::NullLog quietLog;
  platform::LogSink& log = request.verbose ? static_cast<platform::LogSink&>(verboseLog) : quietLog;
  log.Info(std::string{SeedDescription} + ' ' + std::to_string(seed));
  if (request.mode == Mode::Catalogue) {
    output->Write(Formatter::Catalogue(Bank::Get(random, log), seed, request.game));
  } else {
    Generate(request, seed, random, log);
  }
}

void Runner::Generate(const Request& request, std::uint64_t seed, platform::RandomSource& random,
                      platform::LogSink& log) {
  platform::HeldDropDown game{
      static_cast<std::int32_t>(request.game.value_or(Bank::Game::TheSims3))};
  platform::HeldDropDown difficulty{request.difficulty};
  platform::HeldLabel haveTo;
  platform::HeldLabel mustNot;
  Screen screen{{.game = &game, .difficulty = &difficulty, .haveTo = &haveTo, .mustnt = &mustNot},
                random,
                log};
  screen.Activate();
  for (; drawn < request.repeat && output->Good(); ++drawn) {
    screen.GenerateActivated();
    if (request.json) {
      output->Write(Formatter::Json(screen.Controller().Result(), seed));
    } else {
      if (drawn > 0) {
        output->Write(Formatter::TextSeparator);
      }
      output->Write(Formatter::Text(haveTo.Text(), mustNot.Text()));
    }
  }
}

}  // namespace challenges::cli
