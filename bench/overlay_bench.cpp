// What the stream overlay costs: how long a change takes to reach a connected overlay (the run
// changed, its state made, sent and received over the socket), what the window's stream costs at
// start while it is off, and the memory the server takes when it is on.
//
//   build/release/bench/overlay_bench [changes] [tls]
//
// Prints the median, 95th percentile and longest time of a change in milliseconds, the time and
// resident memory of making the stream while it is off, and the resident memory the server and one
// connected overlay add.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpSocket>
#include <QUrl>
#include <QWebSocket>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "catalogue/bank.hpp"
#include "overlay_server.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"
#include "runs/runs.hpp"
#include "sets/daily_set.hpp"
#include "stream/stream_state.hpp"
#include "stream_output.hpp"

namespace {

class FixedClock final : public challenges::platform::Clock {
 public:
  challenges::platform::DateTime Now() override { return {2026, 12, 23, 4, 5, 6}; }
};

/// The resident memory of this process in kB, as the kernel counts it.
long ResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) {
    return -1;
  }
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) {
      return line.mid(6).trimmed().split(' ').front().toLong();
    }
  }
  return -1;
}

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  using namespace challenges;
  QCoreApplication app(argc, argv);
  const int changes = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 500;

  // Off at start: what making the window's stream costs with the options it has by default.
  const long beforeOff = ResidentKb();
  QElapsedTimer offTimer;
  offTimer.start();
  auto off = std::make_unique<gui::StreamOutput>(QString{});
  const qint64 offNs = offTimer.nsecsElapsed();
  const long afterOff = ResidentKb();
  std::printf("off at start: %.1f us, %ld kB resident added, listening: %s\n",
              static_cast<double>(offNs) / 1000.0, afterOff - beforeOff,
              off->Server().Listening() ? "yes" : "no");

  platform::PortableRandom random{20261223};
  platform::NullLog log;
  FixedClock clock;
  runs::Runs model(random, Bank::Get(random, log), clock);
  model.SelectGame(Bank::Game::CrusaderKings2);
  model.SelectLevel(7);
  model.Daily({2026, 12, 23});

  // On, from cold: the server started and one request for the state answered over a plain TCP
  // socket, the first network use of the process. Qt HTTP Server 6.4 sets up a TLS configuration
  // as it is made, which loads Qt's TLS plugins and the system's TLS library whether or not TLS is
  // used; that share is measured apart, by loading them first in a process started with "tls".
  if (argc > 2 && QByteArray(argv[2]) == "tls") {
    const long before = ResidentKb();
    static_cast<void>(QSslSocket::supportsSsl());
    std::printf("Qt's TLS plugins and library, loaded first: %ld kB resident\n",
                ResidentKb() - before);
  }
  const long cold = ResidentKb();
  gui::OverlayServer server;
  const quint16 port = server.Start(0);
  server.Publish(QByteArray::fromStdString(stream::StateJson(model)));
  {
    QTcpSocket plain;
    QByteArray answer;
    QObject::connect(&plain, &QTcpSocket::connected, [&] {
      plain.write("GET /state HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                  "\r\n\r\n");
    });
    QSignalSpy read(&plain, &QTcpSocket::readyRead);
    plain.connectToHost(QHostAddress::LocalHost, port);
    read.wait(5000);
  }
  const long served = ResidentKb();
  std::printf("on, from cold: %ld kB resident added by the server and one request answered\n",
              served - cold);
  const long beforeOn = ResidentKb();
  QWebSocket overlay;
  QSignalSpy received(&overlay, &QWebSocket::textMessageReceived);
  overlay.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/socket").arg(port)));
  if (!received.wait(5000)) {
    std::fprintf(stderr, "the overlay did not connect\n");
    return 1;
  }
  const long afterOn = ResidentKb();
  std::printf("then one overlay connected over the socket (both sides): %ld kB resident\n",
              afterOn - beforeOn);

  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(changes));
  QElapsedTimer timer;
  for (int i = 0; i < changes; ++i) {
    received.clear();
    timer.start();
    model.ToggleMark({i % 2 == 0 ? Side::HaveTo : Side::MustNot, 0});
    server.Publish(QByteArray::fromStdString(stream::StateJson(model)));
    if (!received.wait(5000)) {
      std::fprintf(stderr, "change %d did not arrive\n", i);
      return 1;
    }
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::printf(
      "a change reaching the overlay, %d changes: median %.3f ms, 95th %.3f ms, "
      "longest %.3f ms (target: under 100 ms)\n",
      changes, Percentile(times, 0.5), Percentile(times, 0.95),
      *std::max_element(times.begin(), times.end()));
  return 0;
}
