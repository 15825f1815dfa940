#include "overlay_server.hpp"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QLoggingCategory>
#include <QPluginLoader>
#include <QSslSocket>
#include <QTcpServer>
#include <QWebSocket>

#include <algorithm>
#include <array>
#include <utility>

namespace challenges::gui {

namespace {

/// A fixed resource of the overlay: its path, the Qt resource it is compiled in as, and its type.
struct Resource {
  const char* path;
  const char* file;
  const char* type;
};

constexpr std::array<Resource, 3> Resources{{
    {"/", ":/overlay/overlay.html", "text/html; charset=utf-8"},
    {"/overlay.js", ":/overlay/overlay.js", "text/javascript; charset=utf-8"},
    {"/overlay.css", ":/overlay/overlay.css", "text/css; charset=utf-8"},
}};

constexpr const char* StatePath = "/state";
constexpr const char* SocketPath = "/socket";

/// The bytes of a compiled-in resource, read once.
QByteArray ResourceBytes(const char* name) {
  QFile file(QString::fromLatin1(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray{};
}

void Send(QHttpServerResponder&& responder, QHttpServerResponder::StatusCode status,
          const QByteArray& type, const QByteArray& body) {
  QHttpServerResponse response(type, body, status);
  // Nothing served is kept or guessed at: the state changes, and the files come with the program.
  response.addHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
  response.addHeader(QByteArrayLiteral("X-Content-Type-Options"), QByteArrayLiteral("nosniff"));
  response.write(std::move(responder));
}

void Refuse(QHttpServerResponder&& responder, QHttpServerResponder::StatusCode status) {
  Send(std::move(responder), status, QByteArrayLiteral("text/plain; charset=utf-8"),
       QByteArrayLiteral("Refused.\n"));
}

/// The category filter in place before the one below.
QLoggingCategory::CategoryFilter PreviousFilter = nullptr;

/// Keeps Qt's TLS warnings off: with the certificate-only backend each TLS configuration made
/// warns that the backend has no keys, and the window makes no other use of TLS.
void QuietTls(QLoggingCategory* category) {
  if (PreviousFilter != nullptr) {
    PreviousFilter(category);
  }
  if (qstrcmp(category->categoryName(), "qt.network.ssl") == 0) {
    category->setEnabled(QtWarningMsg, false);
  }
}

/// Qt HTTP Server makes a TLS configuration with every server (and Qt WebSockets one with every
/// socket), and the first one made in the process chooses Qt's TLS backend: choosing loads every
/// TLS plugin there is, and with the OpenSSL one the system's TLS library, over 4 MB resident,
/// though the overlay speaks plain HTTP. A backend that is already loaded when the choice is made
/// ends the search, so the certificate-only one, which needs no library, is loaded first and alone.
/// The window uses TLS nowhere else. Without that plugin, or once another backend was chosen, this
/// changes nothing.
void LoadPlainTlsBackendFirst() {
#if QT_CONFIG(ssl)
  static const bool loaded = [] {
    QPluginLoader plugin(QStringLiteral("tls/qcertonlybackend"));
    if (plugin.instance() == nullptr || QSslSocket::activeBackend() != QLatin1String("cert-only")) {
      return false;
    }
    PreviousFilter = QLoggingCategory::installFilter(QuietTls);
    return true;
  }();
  static_cast<void>(loaded);
#endif
}

}  // namespace

/// The HTTP server with every request in its hands: the upgrade to the socket too, which it takes
/// only from here, before anything is answered.
class OverlayServer::Http final : public QAbstractHttpServer {
 public:
  explicit Http(OverlayServer& server) : owner(&server) {}

 private:
  /// Ok for a request this server answers, a GET from here; else why it is refused.
  [[nodiscard]] QHttpServerResponder::StatusCode Refusal(const QHttpServerRequest& request) const {
    if (!HostAllowed(request.value(QByteArrayLiteral("Host")), owner->listening) ||
        !OriginAllowed(QString::fromUtf8(request.value(QByteArrayLiteral("Origin"))),
                       owner->listening)) {
      return QHttpServerResponder::StatusCode::Forbidden;
    }
    if (request.method() != QHttpServerRequest::Method::Get) {
      return QHttpServerResponder::StatusCode::MethodNotAllowed;
    }
    return QHttpServerResponder::StatusCode::Ok;
  }

  /// Answers a request that is not an upgrade: a fixed resource, the state, or a refusal.
  void Answer(const QHttpServerRequest& request, QHttpServerResponder&& responder) {
    if (const QHttpServerResponder::StatusCode refusal = Refusal(request);
        refusal != QHttpServerResponder::StatusCode::Ok) {
      Refuse(std::move(responder), refusal);
      return;
    }
    const QString path = request.url().path();
    if (path == QLatin1String(StatePath)) {
      Send(std::move(responder), QHttpServerResponder::StatusCode::Ok,
           QByteArrayLiteral("application/json"), owner->state);
      return;
    }
    const auto* found = std::find_if(Resources.begin(), Resources.end(), [&](const Resource& r) {
      return path == QLatin1String(r.path);
    });
    if (found == Resources.end()) {
      Refuse(std::move(responder), QHttpServerResponder::StatusCode::NotFound);
      return;
    }
    Send(std::move(responder), QHttpServerResponder::StatusCode::Ok, found->type,
         ResourceBytes(found->file));
  }

  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    if (request.value(QByteArrayLiteral("Upgrade")).compare("websocket", Qt::CaseInsensitive) ==
        0) {
      // Taken, it becomes a socket; refused, missingHandler answers it and it is closed.
      return Refusal(request) == QHttpServerResponder::StatusCode::Ok &&
             request.url().path() == QLatin1String(SocketPath);
    }
    Answer(request, makeResponder(request, socket));
    return true;
  }

  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
    const QHttpServerResponder::StatusCode refusal = Refusal(request);
    Refuse(makeResponder(request, socket), refusal != QHttpServerResponder::StatusCode::Ok
                                               ? refusal
                                               : QHttpServerResponder::StatusCode::NotFound);
  }

  OverlayServer* owner;
};

OverlayServer::OverlayServer(QObject* parent) : QObject(parent) {}

OverlayServer::~OverlayServer() {
  Stop();
}

bool OverlayServer::HostAllowed(const QByteArray& host, quint16 port) {
  const QByteArray suffix = ':' + QByteArray::number(port);
  return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
}

bool OverlayServer::OriginAllowed(const QString& origin, quint16 port) {
  const QString suffix = QLatin1Char(':') + QString::number(port);
  return origin.isEmpty() || origin == QLatin1String("http://127.0.0.1") + suffix ||
         origin == QLatin1String("http://localhost") + suffix;
}

QString OverlayServer::Address() const {
  return listening != 0 ? QStringLiteral("http://127.0.0.1:%1/").arg(listening) : QString{};
}

quint16 OverlayServer::Start(quint16 port) {
  Stop();
  LoadPlainTlsBackendFirst();
  auto server = std::make_unique<Http>(*this);
  auto tcp = std::make_unique<QTcpServer>();
  const int tries = port == 0 ? 1 : PortsTried;
  for (int i = 0; i < tries; ++i) {
    const auto candidate = static_cast<quint16>(port == 0 ? 0 : port + i);
    if (port != 0 && candidate < port) {
      break;  // past the last port
    }
    if (tcp->listen(QHostAddress::LocalHost, candidate)) {
      listening = tcp->serverPort();
      break;
    }
  }
  if (listening == 0) {
    return 0;
  }
  http = std::move(server);
  // The HTTP server takes the listening socket over as its child.
  http->bind(tcp.release());
  connect(http.get(), &QAbstractHttpServer::newWebSocketConnection, this,
          &OverlayServer::TakeSockets);
  return listening;
}

void OverlayServer::Stop() {
  for (const auto& socket : sockets) {
    socket->disconnect(this);
    socket->abort();
  }
  sockets.clear();
  http.reset();
  listening = 0;
}

void OverlayServer::TakeSockets() {
  while (http && http->hasPendingWebSocketConnections()) {
    std::unique_ptr<QWebSocket> socket = http->nextPendingWebSocketConnection();
    if (!socket) {
      continue;
    }
    // Checked again on the socket's own record of its upgrade: one from elsewhere is closed before
    // it is sent anything.
    const QByteArray host = socket->request().rawHeader(QByteArrayLiteral("Host"));
    if (!HostAllowed(host, listening) || !OriginAllowed(socket->origin(), listening) ||
        socket->requestUrl().path() != QLatin1String(SocketPath)) {
      socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Refused."));
      QWebSocket* closing = socket.release();
      connect(closing, &QWebSocket::disconnected, closing, &QObject::deleteLater);
      continue;
    }
    QWebSocket* taken = socket.get();
    connect(taken, &QWebSocket::disconnected, this, [this, taken] {
      const auto found = std::find_if(sockets.begin(), sockets.end(),
                                      [taken](const auto& held) { return held.get() == taken; });
      if (found != sockets.end()) {
        found->release()->deleteLater();
        sockets.erase(found);
      }
    });
    taken->sendTextMessage(QString::fromUtf8(state));
    sockets.push_back(std::move(socket));
  }
}

void OverlayServer::Publish(const QByteArray& stateJson) {
  if (stateJson == state) {
    return;
  }
  state = stateJson;
  const QString message = QString::fromUtf8(state);
  for (const auto& socket : sockets) {
    socket->sendTextMessage(message);
  }
}

}  // namespace challenges::gui
