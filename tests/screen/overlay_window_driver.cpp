// overlay-window-driver: the window with its overlay on, for the browser test that opens the
// overlay's address as a streaming program does (web/tests/window_overlay.test.mjs). It shows the
// window (offscreen in the test), turns the overlay on, deals a level-7 set of Crusader Kings II
// from a fixed seed and writes "port N" on standard output. Then each line on standard input is a
// command: "mark" ticks the first have-to line as its check box does, "quit" ends. It keeps no
// runs.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSocketNotifier>
#include <QTest>
#include <QTextStream>

#include <unistd.h>
#include <cstdio>
#include <memory>
#include <string>

#include "challenge_window.hpp"
#include "line_list.hpp"
#include "line_row.hpp"
#include "platform/portable_random.hpp"
#include "stream_output.hpp"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  challenges::platform::PortableRandom random(20261223);
  challenges::gui::ChallengeWindow window(random, QString{});
  window.show();
  window.findChild<QComboBox*>(QStringLiteral("gameList"))->setCurrentIndex(3);
  window.findChild<QComboBox*>(QStringLiteral("difficultyList"))->setCurrentIndex(7);
  window.Generate();
  window.Stream().SetOverlay(true);
  const quint16 port = window.Stream().Server().Port();
  std::printf("port %u\n", static_cast<unsigned>(port));
  std::fflush(stdout);
  if (port == 0) {
    return 1;
  }

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &window, [&window, &input] {
    std::string line;
    char next = 0;
    while (read(STDIN_FILENO, &next, 1) == 1 && next != '\n') {
      line += next;
    }
    if (line == "mark") {
      QTest::mouseClick(&window.Lines(challenges::Side::HaveTo).Rows().front()->Mark(),
                        Qt::LeftButton);
      std::printf("marked\n");
      std::fflush(stdout);
    } else {
      input.setEnabled(false);
      QApplication::quit();
    }
  });
  return QApplication::exec();
}
