/*
 * Runs the window program from start to exit code: it names the application, parses the command
 * line, settles the seed, then builds the random source and the window that draws on it. A seed
 * given as an option beats one from the environment. A text that is no seed ends the program with
 * code 2 before any window is built.
 */
#include "window_program.hpp"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStandardPaths>

#include <cstdio>
#include <string_view>

#include "challenge_window.hpp"
#include "display/seed_text.hpp"
#include "platform/fresh_seed.hpp"
#include "platform/portable_random.hpp"

namespace challenges::gui {

namespace {

/// The message for a text that is no seed, worded as the command line words its own: where it
/// came from, the text in quotes, and what a seed may be.
QString NotASeed(const QString& source, const QString& text) {
  // The arguments go in with one call, so a "%1" or "%3" inside the user's text is shown as typed
  // and not filled in.
  return QStringLiteral("%1: \"%2\" is not a seed; use %3")
      .arg(source, text,
           QString::fromLatin1(display::SeedValues.data(),
                               static_cast<qsizetype>(display::SeedValues.size())));
}

}  // namespace

SeedChoice ChooseSeed(const std::optional<QString>& option,
                      const std::optional<QString>& variable) {
  // A given option wins even when it does not parse: the variable is then not tried, and the error
  // names the option.
  const std::optional<QString>& text = option ? option : variable;
  if (!text) {
    return {};
  }
  // Kept in a named variable because the view handed to ParseSeed points into these bytes.
  const QByteArray bytes = text->toUtf8();
  const std::optional<std::uint64_t> seed = display::ParseSeed(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!seed) {
    return {std::nullopt,
            NotASeed(option ? QStringLiteral("--seed") : QString::fromLatin1(SeedVariable), *text)};
  }
  return {seed, {}};
}

std::uint64_t SeedOrFresh(std::optional<std::uint64_t> fixed,
                          const std::function<std::uint64_t()>& fresh) {
  return fixed ? *fixed : fresh();
}

int RunWindowProgram(int argc, char* argv[],
                     const std::function<void(ChallengeWindow&)>& beforeShow) {
  QApplication app(argc, argv);
  // Must come before the data folder is asked for below, since Qt builds that path from the
  // application name.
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
  // For --help, --version or an unknown option this call prints its text and exits the process, so
  // nothing below runs.
  parser.process(app);

  // Presence is what counts, not content: an option or variable that is set but empty is still
  // passed on as a text to parse.
  const SeedChoice choice = ChooseSeed(
      parser.isSet(seedOption) ? std::optional(parser.value(seedOption)) : std::nullopt,
      qEnvironmentVariableIsSet(SeedVariable) ? std::optional(qEnvironmentVariable(SeedVariable))
                                              : std::nullopt);
  if (!choice.error.isEmpty()) {
    std::fprintf(stderr, "challenges-gui: %s\n", choice.error.toLocal8Bit().constData());
    return 2;
  }

  // Declared before the window, so it is destroyed after it.
  platform::PortableRandom random(SeedOrFresh(choice.seed, platform::FreshSeed));
  // The runs are kept in the user's data folder, ~/.local/share/challenges-gui on Linux.
  ChallengeWindow window(random, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  if (beforeShow) {
    beforeShow(window);
  }
  window.show();
  return QApplication::exec();
}

}  // namespace challenges::gui
