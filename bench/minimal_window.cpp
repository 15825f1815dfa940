// The floor for the window's start-up and memory: a Qt Widgets application that shows one button.
// Like challenges-gui it quits after its first paint when CHALLENGES_QUIT_WHEN_SHOWN is set, the
// same way, so that both are timed from start to the first shown window.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

namespace {

/// Quits the application from a zero-timer posted at the first paint of the watched window.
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

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QuitOnFirstPaint quitOnFirstPaint;
  QPushButton button(QStringLiteral("Generate"));
  if (qEnvironmentVariableIsSet("CHALLENGES_QUIT_WHEN_SHOWN")) {
    button.installEventFilter(&quitOnFirstPaint);
  }
  button.show();
  return QApplication::exec();
}
