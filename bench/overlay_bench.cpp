// What the stream overlay costs: how long a change takes to reach a connected overlay (the run
// changed, its state made, sent and received over the socket), what the window's stream costs at
// start while it is off, and the memory the server takes when it is on.
//
//   build/release/bench/overlay_bench [changes] [tls|bare]
//
// Prints the median, 95th percentile and longest time of a change in milliseconds, the time and
// resident memory of making the stream while it is off, the resident memory the server and one
// connected overlay add, and whether the system's TLS library came with them. It runs as the
// window does, a widget application (on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise) that has loaded its platform plugin; "bare" runs it in a bare core application
// instead, where the server is the first to load a plugin, and "tls" loads Qt's TLS backend of the
// system first, as anything in the process that used TLS would, and says what that costs.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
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

/// True when the system's TLS library is mapped into this process.
bool TlsLibraryLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  static const QRegularExpression tls(QStringLiteral(R"(/lib(ssl|crypto)\.so)"));
  return maps.open(QIODevice::ReadOnly) && tls.match(QString::fromUtf8(maps.readAll())).hasMatch();
}

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  using namespace challenges;
  const QByteArray mode = argc > 2 ? QByteArray(argv[2]) : QByteArray{};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const std::unique_ptr<QCoreApplication> app = mode == "bare"
                                                    ? std::make_unique<QCoreApplication>(argc, argv)
                                                    : std::make_unique<QApplication>(argc, argv);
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
  // socket, the first network use of the process. Qt HTTP Server 6.4 makes a TLS configuration with
  // every server, and the first one made in a process chooses Qt's TLS backend; the server loads
  // the certificate-only one first so that the choice loads nothing more. With "tls" the system's
  // backend and library are loaded before, as any use of TLS in the process would.
  if (mode == "tls") {
    const long before = ResidentKb();
    static_cast<void>(QSslSocket::supportsSsl());
    std::printf("Qt's TLS backends and the system's TLS library, loaded first: %ld kB resident\n",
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
  std::printf(
      "on, from cold: %ld kB resident added by the server and one request answered (target: under "
      "2 MB), the TLS library loaded: %s\n",
      served - cold, TlsLibraryLoaded() ? "yes" : "no");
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
