#pragma once

// A shown and active challenge window for the window's tests, over a random source, a run folder
// and a clock of the test's choosing, with the children the tests reach by name.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cstdint>
#include <memory>
#include <utility>

#include "challenge_window.hpp"
#include "generation/draw.hpp"
#include "line_list.hpp"
#include "line_row.hpp"
#include "platform/clock.hpp"
#include "platform/portable_random.hpp"
#include "result_pane.hpp"

namespace challenges::testing {

/// A clock that stands still at a moment the test sets.
class FixedClock final : public platform::Clock {
 public:
  platform::DateTime Now() override { return now; }
  platform::DateTime now{2026, 12, 23, 4, 5, 6};
};

/// The child of `window` named `name`; the test stops when there is none.
template <class Widget>
Widget& ChildOf(const QWidget& window, const char* name) {
  auto* child = window.findChild<Widget*>(QString::fromLatin1(name));
  if (child == nullptr) {
    qFatal("the window has no child %s", name);
  }
  return *child;
}

struct WindowRig {
  explicit WindowRig(std::uint64_t seed, const QString& folder = {})
      : WindowRig(std::make_unique<platform::PortableRandom>(seed), folder) {}
  explicit WindowRig(std::unique_ptr<platform::RandomSource> source, const QString& folder = {})
      : random(std::move(source)),
        window(std::make_unique<gui::ChallengeWindow>(*random, folder, &clock)) {
    window->show();
    window->activateWindow();
    active = QTest::qWaitForWindowActive(window.get());
    // The packs and the earlier sets are read once the window has been painted.
    started = QTest::qWaitFor([this] { return !window->StartPending(); });
  }

  template <class Widget>
  Widget& Child(const char* name) const {
    return ChildOf<Widget>(*window, name);
  }

  QComboBox& Games() const { return Child<QComboBox>("gameList"); }
  QComboBox& Levels() const { return Child<QComboBox>("difficultyList"); }
  QPushButton& Button(const char* name) const { return Child<QPushButton>(name); }
  gui::LineList& List(Side side) const { return window->Lines(side); }
  gui::LineList& HaveTo() const { return List(Side::HaveTo); }
  gui::LineList& MustNot() const { return List(Side::MustNot); }
  gui::ResultPane& HaveToPane() const { return Child<gui::ResultPane>("haveToScroll"); }
  gui::ResultPane& MustNotPane() const { return Child<gui::ResultPane>("mustNotScroll"); }
  QLabel& Score() const { return Child<QLabel>("scoreText"); }
  QLabel& Status() const { return Child<QLabel>("statusText"); }
  QLabel& Notice() const { return Child<QLabel>("noticeText"); }
  QLineEdit& Code() const { return Child<QLineEdit>("shareCodeText"); }
  /// Both sides as the core's labels have them.
  QString Shown() const { return HaveTo().Text() + QStringLiteral("\n\n") + MustNot().Text(); }

  /// Line `index` of one side; fails the test when there is none.
  gui::LineRow& Row(Side side, int index) const {
    const auto& rows = List(side).Rows();
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) {
      qFatal("side %d has no line %d", static_cast<int>(side), index);
    }
    return *rows[static_cast<std::size_t>(index)];
  }

  void Select(Bank::Game game, int level) const {
    Games().setCurrentIndex(static_cast<int>(game));
    Levels().setCurrentIndex(level);
  }

  void Click(QAbstractButton& button) const { QTest::mouseClick(&button, Qt::LeftButton); }
  void ClickGenerate() const { Click(Button("generateButton")); }

  const Draw& Result() const { return window->Controller().Result(); }
  const runs::Runs& Model() const { return window->Model(); }

  FixedClock clock;
  std::unique_ptr<platform::RandomSource> random;
  std::unique_ptr<gui::ChallengeWindow> window;
  bool active = false;
  bool started = false;
};

/// The bytes of the file at `path`; none when it cannot be read.
inline QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Writes the file at `path`, failing the test when it cannot be written whole.
inline void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace challenges::testing
