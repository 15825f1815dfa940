// The overlay's server spoken to as a browser would: over HTTP for the page and the state, over
// the socket for the changes, and from elsewhere to be refused.
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

#include <memory>

#include "overlay_server.hpp"

namespace challenges::gui {

// Each test starts a server on loopback in its own process and thread, then talks to it through
// real sockets, so client and server take turns in one event loop. Plain requests go through Get
// and Raw, which collect bytes until Whole finds a full response. Socket tests go through Open and
// watch signals with a QSignalSpy. The order is to start the server, check that the port is not 0,
// publish a state where one is needed, then connect. Tests share no state, since each makes its
// own server.
class OverlayServerTest final : public QObject {
  Q_OBJECT

 private:
  /// True once `answer` holds a whole response: its headers and as many bytes as they announce.
  static bool Whole(const QByteArray& answer) {
    // The blank line ends the headers; until it has arrived nothing can be said about the length.
    const qsizetype end = answer.indexOf("\r\n\r\n");
    if (end < 0) {
      return false;
    }
    const QByteArray head = answer.left(end).toLower();
    const qsizetype at = head.indexOf("content-length:");
    const qsizetype lineEnd = head.indexOf("\r\n", at);
    // The name with its colon is 15 characters, so "content-length: 13" leaves " 13", trimmed to
    // 13. Without the header the length is 0 and the response counts as whole at its blank line.
    const int length = at < 0 ? 0 : head.mid(at + 15, lineEnd - at - 15).trimmed().toInt();
    // With the blank line found at 100 and a length of 13, the answer is whole from 117 bytes on.
    return answer.size() >= end + 4 + length;
  }

  /// The whole answer to a raw request, read while the server goes on in the same event loop:
  /// the status line, the headers and the body.
  static QByteArray Raw(quint16 port, const QByteArray& request) {
    QTcpSocket socket;
    QByteArray answer;
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(request); });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    // Waits at most about five seconds, 500 turns of 10 ms, and ends early when the connection
    // closes. On a timeout the caller gets what has arrived, perhaps nothing, and its check of the
    // status line fails.
    for (int i = 0; i < 500 && !Whole(answer) && socket.state() != QTcpSocket::UnconnectedState;
         ++i) {
      // qWait runs the event loop; a blocking wait on the socket would keep the server, in the
      // same thread, from answering.
      QTest::qWait(10);
    }
    return answer;
  }

  // The host is passed as it stands, port included, so tests can send a wrong one while still
  // connecting to 127.0.0.1.
  static QByteArray Get(quint16 port, const QByteArray& path, const QByteArray& host) {
    return Raw(port,
               "GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
  }

  // Needs an answer that has its blank line: a search that finds none gives -1, and the cut would
  // then start at byte 3.
  static QByteArray Body(const QByteArray& answer) {
    return answer.mid(answer.indexOf("\r\n\r\n") + 4);
  }

  /// A socket opened as a page would open it, with `origin` (none when empty).
  static std::unique_ptr<QWebSocket> Open(quint16 port, const QString& origin,
                                          const QString& host = {}) {
    auto socket = std::make_unique<QWebSocket>(origin);
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/socket").arg(port)));
    if (!host.isEmpty()) {
      request.setRawHeader("Host", host.toLatin1());
    }
    // Opening only begins here. Callers attach their spies before the event loop runs again, so no
    // early message is missed.
    socket->open(request);
    return socket;
  }

 private Q_SLOTS:
  void servesThePageItsFilesAndTheState() {
    OverlayServer server;
    // Port 0 leaves the choice of a free port to the system, so tests don't collide with whatever
    // else is running.
    const quint16 port = server.Start(0);
    QVERIFY(port != 0);
    QCOMPARE(server.Address(), QStringLiteral("http://127.0.0.1:%1/").arg(port));
    server.Publish(R"({"set":false})");
    const QByteArray here = "127.0.0.1:" + QByteArray::number(port);
    struct Case {
      QByteArray path;
      QByteArray status;
      QByteArray type;
    };
    // A query doesn't change which file is served, and the page answers at "/" but not under its
    // file name. An empty type means that only the status is checked.
    const Case cases[] = {
        {"/", "200", "text/html"},
        {"/?sides=both&background=solid", "200", "text/html"},
        {"/overlay.js", "200", "text/javascript"},
        {"/overlay.css", "200", "text/css"},
        {"/state", "200", "application/json"},
        {"/state?x=1", "200", "application/json"},
        {"/overlay.html", "404", ""},
        {"/../CMakeLists.txt", "404", ""},
        {"/favicon.ico", "404", ""},
    };
    for (const Case& c : cases) {
      const QByteArray answer = Get(port, c.path, here);
      QVERIFY2(answer.startsWith("HTTP/1.1 " + c.status),
               (c.path + "\n" + answer.left(300)).constData());
      if (!c.type.isEmpty()) {
        QVERIFY2(answer.toLower().contains("content-type: " + c.type), c.path);
      }
    }
    QCOMPARE(Body(Get(port, "/state", here)), QByteArray(R"({"set":false})"));
    QVERIFY(Body(Get(port, "/", here)).contains("<html"));
    // localhost with the port is the same place.
    QVERIFY(
        Get(port, "/state", "localhost:" + QByteArray::number(port)).startsWith("HTTP/1.1 200"));
    // Nothing served takes a change.
    QVERIFY(Raw(port, "POST /state HTTP/1.1\r\nHost: " + here +
                          "\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}")
                .startsWith("HTTP/1.1 405"));

    // A browser's own request, through Qt's network stack.
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(
        network.get(QNetworkRequest(QUrl(server.Address() + QStringLiteral("state")))));
    // The reply finishes from the event loop, so a spy made after get() still sees the signal.
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(5000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray(R"({"set":false})"));
  }

  void refusesAForeignHost() {
    OverlayServer server;
    const quint16 port = server.Start(0);
    QVERIFY(port != 0);
    const QByteArray number = QByteArray::number(port);
    // Only the exact names with the right port pass: a missing port, another port, capitals, a
    // longer name that starts with localhost and an empty host are all refused.
    const QByteArray hosts[] = {
        "evil.example:" + number,
        "evil.example",
        "127.0.0.1",
        "localhost",
        "127.0.0.1:1",
        "localhost.evil.example:" + number,
        "127.0.0.2:" + number,
        "[::1]:" + number,
        "LOCALHOST:" + number,
        "",
    };
    for (const QByteArray& host : hosts) {
      // "/nothing" must give 403 and not 404, which shows that the host is checked before the path
      // is looked up.
      for (const QByteArray path : {"/", "/state", "/overlay.js", "/nothing"}) {
        QVERIFY2(Get(port, path, host).startsWith("HTTP/1.1 403"), host + " " + path);
      }
    }
    // Asked directly, since HTTP doesn't count spaces around a header's value as part of it.
    QVERIFY(!OverlayServer::HostAllowed("127.0.0.1:" + number + " ", port));
  }

  void sendsTheStateOnConnectingAndEveryChange() {
    OverlayServer server;
    const quint16 port = server.Start(0);
    QVERIFY(port != 0);
    server.Publish(R"({"revision":1})");
    for (const QString& origin : {QString{}, QStringLiteral("http://127.0.0.1:%1").arg(port),
                                  QStringLiteral("http://localhost:%1").arg(port)}) {
      std::unique_ptr<QWebSocket> socket = Open(port, origin);
      QSignalSpy messages(socket.get(), &QWebSocket::textMessageReceived);
      // Nothing is published after the socket opens, so this message can only be the state sent on
      // connecting.
      QVERIFY2(messages.wait(5000), qPrintable(origin));
      QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral(R"({"revision":1})"));
      QTRY_COMPARE(server.Sockets(), 1);
      server.Publish(R"({"revision":2})");
      QVERIFY(messages.wait(5000));
      QCOMPARE(messages.takeFirst().at(0).toString(), QStringLiteral(R"({"revision":2})"));
      // The same state again sends nothing.
      server.Publish(R"({"revision":2})");
      // Silence can only be shown by waiting, so this takes the full 200 ms when it passes.
      QVERIFY(!messages.wait(200));
      socket->close();
      QTRY_COMPARE(server.Sockets(), 0);
      // Puts the first state back, so that the next origin is greeted with revision 1 again and
      // revision 2 is once more a change.
      server.Publish(R"({"revision":1})");
    }
  }

  void refusesASocketOfAnotherSite() {
    OverlayServer server;
    const quint16 port = server.Start(0);
    QVERIFY(port != 0);
    server.Publish(R"({"revision":1})");
    struct Case {
      QString origin;
      QString host;
    };
    // Each case is wrong in one way: another site, a longer name that begins like the right one,
    // another scheme, another port, the "null" origin, and lastly a foreign host with no origin.
    const Case cases[] = {
        {QStringLiteral("http://evil.example"), {}},
        {QStringLiteral("http://127.0.0.1:%1.evil.example").arg(port), {}},
        {QStringLiteral("https://127.0.0.1:%1").arg(port), {}},
        {QStringLiteral("http://127.0.0.1:%1").arg(port + 1), {}},
        {QStringLiteral("null"), {}},
        {{}, QStringLiteral("evil.example:%1").arg(port)},
    };
    for (const Case& c : cases) {
      // The upgrade itself is refused, as a browser sends it.
      const QByteArray upgrade =
          "GET /socket HTTP/1.1\r\nHost: " +
          (c.host.isEmpty() ? "127.0.0.1:" + QByteArray::number(port) : c.host.toLatin1()) +
          "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: "
          "dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\nOrigin: " +
          c.origin.toLatin1() + "\r\n\r\n";
      const QByteArray answer = Raw(port, upgrade);
      QVERIFY2(answer.startsWith("HTTP/1.1 403") && !answer.contains("101"), answer.constData());
      std::unique_ptr<QWebSocket> socket = Open(port, c.origin, c.host);
      // The same refusal through a real client: it must be disconnected without having received
      // the state.
      QSignalSpy messages(socket.get(), &QWebSocket::textMessageReceived);
      QSignalSpy closed(socket.get(), &QWebSocket::disconnected);
      QVERIFY2(closed.wait(5000), qPrintable(c.origin + c.host));
      QCOMPARE(messages.count(), 0);
      QCOMPARE(server.Sockets(), 0);
    }
  }

  void listensOnLoopbackAloneAndNotOnceOff() {
    OverlayServer server;
    const quint16 port = server.Start(0);
    QVERIFY(port != 0);
    // Every other address of this computer finds nothing there.
    QList<QHostAddress> elsewhere = QNetworkInterface::allAddresses();
    // Added in case the interfaces don't list it; an address tried twice does no harm.
    elsewhere.append(QHostAddress(QHostAddress::LocalHostIPv6));
    for (const QHostAddress& address : elsewhere) {
      if (address == QHostAddress(QHostAddress::LocalHost)) {
        continue;
      }
      QTcpSocket socket;
      socket.connectToHost(address, port);
      // Blocking is fine here: the system itself completes connections to a listening port, so a
      // listener would be noticed without the event loop.
      QVERIFY2(!socket.waitForConnected(2000), qPrintable(address.toString()));
    }
    std::unique_ptr<QWebSocket> socket = Open(port, {});
    QSignalSpy messages(socket.get(), &QWebSocket::textMessageReceived);
    // The first message proves the socket is connected, so the disconnection seen later comes from
    // stopping the server.
    QVERIFY(messages.wait(5000));
    QSignalSpy closed(socket.get(), &QWebSocket::disconnected);
    server.Stop();
    QVERIFY(!server.Listening());
    QCOMPARE(server.Address(), QString{});
    // The signal may already have come during Stop, and wait() reports only new ones, so the count
    // is looked at first.
    QVERIFY(closed.count() == 1 || closed.wait(5000));
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!late.waitForConnected(2000));
  }

  void aBusyPortMovesToTheNextFreeOne() {
    QTcpServer holder;
    // The holder keeps its port taken for as long as it lives, to the end of the test.
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    const quint16 busy = holder.serverPort();
    OverlayServer server;
    const quint16 port = server.Start(busy);
    QVERIFY(port != 0);
    QVERIFY(port != busy);
    // The asked port counts among those tried: from a busy 40000, the answer lies between 40001
    // and 40000 + PortsTried - 1.
    QVERIFY(port > busy && port < busy + OverlayServer::PortsTried);
    // Started again at a free port, it moves there.
    const quint16 again = server.Start(port);
    // The server was still listening on this port when started again, and its own hold on it must
    // not push it to the next one.
    QCOMPARE(again, port);
  }
};

}  // namespace challenges::gui

// Runs every private slot as a test. The moc output is included below because the Q_OBJECT class
// is defined in a source file and not in a header.
QTEST_MAIN(challenges::gui::OverlayServerTest)
#include "overlay_server_test.moc"
