// The floor for the window's start-up and memory: a Qt Widgets application that shows one button.
// Like timed_window (challenges-gui's program) it quits after its first paint when
// CHALLENGES_QUIT_WHEN_SHOWN is set, the same way, so that both are timed from start to the first
// shown window. An optional argument
// WIDTHxHEIGHT gives the button the window size of the program it is compared with, which tells
// the cost of the pixels apart from the cost of the content.

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QStringList>

#include "quit_on_first_paint.hpp"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  challenges::bench::QuitOnFirstPaint quitOnFirstPaint;
  QPushButton button(QStringLiteral("Generate"));
  if (qEnvironmentVariableIsSet(challenges::bench::QuitOnFirstPaint::Variable)) {
    button.installEventFilter(&quitOnFirstPaint);
  }
  const QStringList size = QCoreApplication::arguments().value(1).split(u'x');
  if (size.size() == 2) {
    button.resize(size[0].toInt(), size[1].toInt());
  }
  button.show();
  return QApplication::exec();
}
