// challenges-gui: wires Qt, the random source and the challenge window together.

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QEvent>
#include <QTimer>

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

/// Set, the program quits as soon as its window has been painted once, so that the time to a
/// shown window and the memory it took can be measured from outside (docs/performance.md).
constexpr const char* QuitWhenShownVariable = "CHALLENGES_QUIT_WHEN_SHOWN";

/// Quits the application from a zero-timer posted at the first paint of the watched window, which
/// lets the painted frame reach the screen before the event loop ends.
class QuitOnFirstPaint final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }
};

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
  QuitOnFirstPaint quitOnFirstPaint;
  challenges::gui::ChallengeWindow window(random);
  if (qEnvironmentVariableIsSet(QuitWhenShownVariable)) {
    window.installEventFilter(&quitOnFirstPaint);
  }
  window.show();
  return QApplication::exec();
}
