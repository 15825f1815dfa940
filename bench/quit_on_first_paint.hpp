#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace challenges::bench {

/// Quits the application from a zero-timer posted at the first paint of the watched window, which
/// lets the painted frame reach the screen before the event loop ends: the end point of the
/// window start-up measurements (docs/performance.md).
class QuitOnFirstPaint final : public QObject {
 public:
  /// The variable that, set, makes a benchmark window quit after its first paint.
  static constexpr const char* Variable = "CHALLENGES_QUIT_WHEN_SHOWN";

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace challenges::bench
