// Puts the window under load: thousands of clicks on Generate over every game and level, Spore
// among them, the window repainting after each, and checks that once it has warmed up neither the
// heap in use nor the window's objects grow. Under AddressSanitizer the heap is the sanitizer's
// own, and LeakSanitizer checks at exit for blocks that nothing refers to any more.
//
// The first 500 clicks draw from a seeded source and record its draws; every later round of 500
// clicks makes the same selections and replays the same draws. The warm-up is two rounds, so that
// the run model has filled what it keeps to its limits (each game's undo steps, the earlier sets).
// Every request after the warm-up so repeats one the window has already shown, with the same
// texts: the containers of the core and of Qt have reached their largest, and only what a request
// fails to give back accumulates.
//
// CHALLENGES_LOAD_CLICKS sets the number of clicks: a multiple of 500, 10,000 by default. Without
// AddressSanitizer the heap is glibc's, whose per-thread cache keeps freed blocks that its
// statistics count as in use; GLIBC_TUNABLES=glibc.malloc.tcache_count=0 switches it off, which
// the test needs to measure to the byte (ctest sets it).

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "catalogue/bank.hpp"
#include "challenge_window.hpp"
#include "generation/manager.hpp"
#include "line_list.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"
#include "platform/random_source.hpp"
#include "runs/runs.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHALLENGES_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CHALLENGES_ASAN 1
#endif

#if defined(CHALLENGES_ASAN)
// The sanitizer's allocator statistics, from its allocator interface.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using challenges::Bank;
using challenges::Manager;
using challenges::gui::ChallengeWindow;
using Game = Bank::Game;

namespace {

constexpr int DefaultClicks = 10'000;
/// One round of selections, and every round after it.
constexpr int RoundClicks = 500;
/// The rounds before the heap is first measured: more clicks on each game than it keeps undo
/// steps.
constexpr int WarmUpRounds = 2;
static_assert(WarmUpRounds * RoundClicks / challenges::Bank::GameCount >
                  static_cast<int>(challenges::runs::Runs::UndoLimit),
              "the warm-up fills every game's undo steps");
constexpr const char* ClicksVariable = "CHALLENGES_LOAD_CLICKS";

/// The growth of the heap in use that the test allows between the end of the warm-up and the end
/// of the run. Both are taken after the same Spore request that ends a round, and every request in
/// between repeats one of the warm-up, so a window that gives back all it takes comes back to the
/// same bytes: measured runs came back to within 100 bytes, or lower where Qt trimmed a cache
/// of its own on a timer in between. A block lost on every click would grow the heap by 9,000
/// blocks, at least 281 KiB at glibc's smallest block of 32 bytes; 4 KiB still fails for one lost
/// block in every 70 clicks.
constexpr std::size_t HeapSlack = std::size_t{4} * 1024;

/// A seeded source that can record its draws and then replay them, over and over: the draws of a
/// round of requests, played again for the same selections, give the same requests again.
class ReplayingRandom final : public challenges::platform::RandomSource {
 public:
  explicit ReplayingRandom(std::uint64_t seed) : inner(seed) {}

  /// Keeps every draw from now on.
  void Record() { recording = true; }
  /// Answers every draw from now on from the recording, from its start, wrapping at its end.
  void Replay() {
    recording = false;
    replaying = true;
  }

  std::int32_t Uniform(std::int32_t low, std::int32_t high) override {
    if (replaying && !tape.empty()) {
      const Drawn& drawn = tape[next];
      next = (next + 1) % tape.size();
      // A replayed request asks for the same ranges in the same order, or it is not the same.
      mismatches += drawn.low != low || drawn.high != high ? 1 : 0;
      return drawn.value;
    }
    const std::int32_t value = inner.Uniform(low, high);
    if (recording) {
      tape.push_back({low, high, value});
    }
    return value;
  }

  /// The replayed draws whose range was not the recorded one.
  int mismatches = 0;

 private:
  struct Drawn {
    std::int32_t low;
    std::int32_t high;
    std::int32_t value;
  };

  challenges::platform::PortableRandom inner;
  std::vector<Drawn> tape;
  std::size_t next = 0;
  bool recording = false;
  bool replaying = false;
};

/// The bytes the program has allocated and not yet freed: from the arenas and mapped on their own.
std::size_t HeapInUse() {
#if defined(CHALLENGES_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
#endif
}

/// False where glibc's per-thread cache blurs the heap statistics.
bool HeapIsExact() {
#if defined(CHALLENGES_ASAN)
  return true;
#else
  return qEnvironmentVariable("GLIBC_TUNABLES").contains(u"glibc.malloc.tcache_count=0");
#endif
}

/// What is measured at one point of the run.
struct Footprint {
  std::size_t heap = 0;
  qsizetype children = 0;
  qsizetype widgets = 0;
};

}  // namespace

class WindowLoadTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase();
  void manyRequestsTakeNoMoreMemory();

 private:
  int clicks = DefaultClicks;
};

void WindowLoadTest::initTestCase() {
  QVERIFY2(HeapIsExact(), "run with GLIBC_TUNABLES=glibc.malloc.tcache_count=0, as ctest does");
  if (qEnvironmentVariableIsSet(ClicksVariable)) {
    bool valid = false;
    clicks = qEnvironmentVariableIntValue(ClicksVariable, &valid);
    QVERIFY2(valid && clicks > WarmUpRounds * RoundClicks && clicks % RoundClicks == 0,
             "CHALLENGES_LOAD_CLICKS must be a multiple of 500, at least 1,500");
  }
}

void WindowLoadTest::manyRequestsTakeNoMoreMemory() {
  ReplayingRandom random(2024);
  ChallengeWindow window(random);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* games = window.findChild<QComboBox*>(QStringLiteral("gameList"));
  auto* levels = window.findChild<QComboBox*>(QStringLiteral("difficultyList"));
  auto* generate = window.findChild<QPushButton*>(QStringLiteral("generateButton"));
  const challenges::gui::LineList& haveTo = window.Lines(challenges::Side::HaveTo);
  QVERIFY(games != nullptr && levels != nullptr && generate != nullptr);
  const QString heading = QString::fromLatin1(Manager::HaveToHeading.data());
  const QString spore = QString::fromLatin1(Manager::SporeHaveTo.data());

  // The catalogue takes its fill-ins once for the run, before any round, so that they are not
  // part of the recording.
  challenges::platform::NullLog log;
  Bank::Get(random, log);
  random.Record();

  // One click for the selection of click `done` in its round, checked against the controller, then
  // the repaint it causes. Game and level go in turn, so that every pair comes up in a round; the
  // round ends on Spore, after which the heap is measured.
  const auto click = [&](int done) {
    const int step = done % RoundClicks;
    const int game =
        step == RoundClicks - 1 ? static_cast<int>(Game::Spore) : (step * 5) % Bank::GameCount;
    const int level = (step / Bank::GameCount) % Manager::LevelCount;
    games->setCurrentIndex(game);
    levels->setCurrentIndex(level);
    QTest::mouseClick(generate, Qt::LeftButton);
    QCoreApplication::processEvents();
    const challenges::Draw& result = window.Controller().Result();
    return static_cast<int>(result.game) == game && result.difficulty == level &&
           haveTo.Text().startsWith(result.spore ? spore : heading + u'\n');
  };
  const auto footprint = [&window] {
    return Footprint{HeapInUse(), window.findChildren<QObject*>().size(),
                     QApplication::allWidgets().size()};
  };

  QElapsedTimer timer;
  timer.start();
  int done = 0;
  for (; done < RoundClicks; ++done) {
    QVERIFY2(click(done), qPrintable(QStringLiteral("request %1 showed something else").arg(done)));
  }
  random.Replay();
  for (; done < WarmUpRounds * RoundClicks; ++done) {
    QVERIFY2(click(done), qPrintable(QStringLiteral("request %1 showed something else").arg(done)));
  }
  const Footprint warm = footprint();
  for (; done < clicks; ++done) {
    QVERIFY2(click(done), qPrintable(QStringLiteral("request %1 showed something else").arg(done)));
  }
  const Footprint last = footprint();
  const qint64 elapsed = timer.elapsed();

  const auto growth = static_cast<qint64>(last.heap) - static_cast<qint64>(warm.heap);
  qInfo(
      "%d clicks in %.2f s; heap in use after the warm-up %zu bytes, at the end %zu bytes "
      "(%+lld); %lld children, %lld widgets",
      clicks, static_cast<double>(elapsed) / 1000.0, warm.heap, last.heap,
      static_cast<long long>(growth), static_cast<long long>(last.children),
      static_cast<long long>(last.widgets));
  QCOMPARE(random.mismatches, 0);
  QCOMPARE(last.children, warm.children);
  QCOMPARE(last.widgets, warm.widgets);
  QVERIFY2(growth <= static_cast<qint64>(HeapSlack),
           qPrintable(QStringLiteral("the heap grew by %1 bytes").arg(growth)));
}

QTEST_MAIN(WindowLoadTest)
#include "window_load_test.moc"
