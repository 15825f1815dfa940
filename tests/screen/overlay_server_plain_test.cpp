// The overlay's server speaks plain HTTP and loads nothing of TLS: not Qt's OpenSSL backend, not
// the system's TLS library, and it warns of no TLS either. A program of its own, since the first
// TLS configuration made in a process (every HTTP server and socket makes one) decides what is
// loaded.
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QWebSocket>

#include "overlay_server.hpp"

namespace challenges::gui {

class OverlayServerPlainTest final : public QObject {
  Q_OBJECT

 private:
  /// The files of TLS mapped into this process: the system's TLS library and Qt's backends that
  /// need it, one line of /proc/self/maps each.
  static QStringList TlsFilesMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
      return {QStringLiteral("unreadable")};
    }
    static const QRegularExpression tls(QStringLiteral(R"(/lib(ssl|crypto)\.so|opensslbackend)"));
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
      if (tls.match(QString::fromUtf8(line)).hasMatch()) {
        found << QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
      }
    }
    found.removeDuplicates();
    return found;
  }

 private Q_SLOTS:
  void servesAndSendsWithoutTls() {
    if (!QFile::exists(QStringLiteral("/proc/self/maps"))) {
      QSKIP("the mapped files of a process are not to be read here");
    }
    const QStringList before = TlsFilesMapped();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("TLS|SSL|backend"),
                                            QRegularExpression::CaseInsensitiveOption));

    OverlayServer server;
    const quint16 port = server.Start(0);
    QVERIFY(port != 0);
    server.Publish(R"({"revision":1})");

    QTcpSocket plain;
    QByteArray answer;
    QObject::connect(&plain, &QTcpSocket::connected, [&] {
      plain.write("GET /state HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                  "\r\nConnection: close\r\n\r\n");
    });
    QObject::connect(&plain, &QTcpSocket::readyRead, [&] { answer += plain.readAll(); });
    plain.connectToHost(QHostAddress::LocalHost, port);
    QTRY_VERIFY(answer.endsWith(R"({"revision":1})"));

    QWebSocket overlay;
    QSignalSpy messages(&overlay, &QWebSocket::textMessageReceived);
    overlay.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/socket").arg(port)));
    QVERIFY(messages.wait(5000));
    QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral(R"({"revision":1})"));

    // Stopped and started again, it loads nothing more either.
    server.Stop();
    QVERIFY(server.Start(0) != 0);
    QCOMPARE(TlsFilesMapped(), before);
  }
};

}  // namespace challenges::gui

QTEST_MAIN(challenges::gui::OverlayServerPlainTest)
#include "overlay_server_plain_test.moc"
