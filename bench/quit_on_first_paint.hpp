#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace challenges::bench {

/// Quits the application from a zero-timer posted at the first paint of the watched window, which
/// lets the painted frame reach the screen before the event loop ends: the end point of the
/// window start-up measurements (docs/performance.md). The timer first writes the time of that
/// point to standard output, so that a launcher can tell the time to the first paint apart from
/// the whole process, whose end also counts the window's teardown and whatever else the event loop
/// runs before the quit.
class QuitOnFirstPaint final : public QObject {
 public:
  /// The variable that, set, makes a benchmark window quit after its first paint.
  static constexpr const char* Variable = "CHALLENGES_QUIT_WHEN_SHOWN";
  /// The word before the stamp on standard output: "first-paint-ns N", N being CLOCK_MONOTONIC in
  /// nanoseconds, the clock bench/interleaved_startup.py reads before it starts the program.
  static constexpr const char* StampWord = "first-paint-ns";
  /// The variable that, set to a file name, makes the window save its first frame there (a PNG of
  /// QWidget::grab, taken when it quits), so that two programs' first frames can be compared.
  static constexpr const char* GrabVariable = "CHALLENGES_GRAB_FIRST_PAINT";

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, QCoreApplication::instance(),
                         [window = QPointer<QWidget>(qobject_cast<QWidget*>(watched))] {
                           PrintStamp();
                           const QString grab = qEnvironmentVariable(GrabVariable);
                           if (!grab.isEmpty() && window != nullptr) {
                             window->grab().save(grab);
                           }
                           QCoreApplication::quit();
                         });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static void PrintStamp() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    constexpr long long NanosecondsPerSecond = 1'000'000'000;
    std::printf("%s %lld\n", StampWord,
                static_cast<long long>(now.tv_sec) * NanosecondsPerSecond +
                    static_cast<long long>(now.tv_nsec));
    std::fflush(stdout);
  }
};

}  // namespace challenges::bench
