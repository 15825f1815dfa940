// challenges-gui: wires Qt, the random source and the challenge window together.

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QIcon>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>

#include "challenge_window.hpp"
#include "platform/portable_random.hpp"

namespace {

/// The environment variable that fixes the seed, like --seed, for tests and screenshots.
constexpr const char* SeedVariable = "CHALLENGES_SEED";

/// A fixed seed from --seed or CHALLENGES_SEED, none for an ordinary run; false in `valid` for a
/// seed that is not a whole number.
std::optional<std::uint64_t> FixedSeed(const QCommandLineParser& parser,
                                       const QCommandLineOption& option, bool& valid) {
  QString text;
  if (parser.isSet(option)) {
    text = parser.value(option);
  } else if (qEnvironmentVariableIsSet(SeedVariable)) {
    text = qEnvironmentVariable(SeedVariable);
  } else {
    return std::nullopt;
  }
  const std::uint64_t seed = text.toULongLong(&valid);
  return seed;
}

std::uint64_t FreshSeed() {
  std::random_device device;
  const auto high = static_cast<std::uint64_t>(device());
  return (high << 32U) ^ static_cast<std::uint64_t>(device());
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("challenges-gui"));
  QApplication::setApplicationDisplayName(QStringLiteral("Challenges"));
  QApplication::setApplicationVersion(QStringLiteral(CHALLENGES_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("challenges-gui"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/challenges-gui.svg")));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Deals out random challenges for a play-through of a game."));
  parser.addHelpOption();
  parser.addVersionOption();
  QCommandLineOption seedOption(QStringLiteral("seed"),
                                QStringLiteral("Seeds the random source, for repeatable runs."),
                                QStringLiteral("N"));
  seedOption.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOption(seedOption);
  parser.process(app);

  bool valid = true;
  const std::optional<std::uint64_t> seed = FixedSeed(parser, seedOption, valid);
  if (!valid) {
    std::fputs("challenges-gui: the seed must be a whole number from 0 to 18446744073709551615\n",
               stderr);
    return 2;
  }

  challenges::platform::PortableRandom random(seed.value_or(FreshSeed()));
  challenges::gui::ChallengeWindow window(random);
  window.show();
  return QApplication::exec();
}
