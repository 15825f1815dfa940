#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "overlay_service.hpp"

class QWebSocket;

namespace challenges::gui {

/// The stream overlay's server: the overlay page and its files, the state JSON at /state, and a
/// WebSocket at /socket that sends the state on connecting and after every change. It listens on
/// the loopback address alone, answers only requests whose Host is that address or "localhost"
/// with its port (so that a page of another site cannot reach it by a name of its own), takes a
/// socket only without an Origin or with the overlay's own, and serves fixed resources only:
/// nothing it serves changes the run. Built into the overlay's module (overlay_module.cpp), which
/// the window reaches through OverlayLink.
class OverlayServer final : public QObject, public OverlayService {
  Q_OBJECT

 public:
  explicit OverlayServer(QObject* parent = nullptr);
  ~OverlayServer() override;

  OverlayServer(const OverlayServer&) = delete;
  OverlayServer& operator=(const OverlayServer&) = delete;
  OverlayServer(OverlayServer&&) = delete;
  OverlayServer& operator=(OverlayServer&&) = delete;

  /// Starts listening on 127.0.0.1 at `port`, or at the first free one of the PortsTried from it
  /// (port 0: any free one). Returns the port it listens on, or 0 when none was free. A server
  /// that is listening stops first.
  quint16 Start(quint16 port = DefaultPort) override;
  /// Closes the port and every socket at once.
  void Stop() override;
  [[nodiscard]] bool Listening() const noexcept { return listening != 0; }
  /// The port listened on; 0 when off.
  [[nodiscard]] quint16 Port() const noexcept override { return listening; }
  /// The overlay's address: "http://127.0.0.1:PORT/"; empty when off.
  [[nodiscard]] QString Address() const override;
  /// The number of sockets connected now.
  [[nodiscard]] int Sockets() const noexcept override { return static_cast<int>(sockets.size()); }

  /// Takes the state JSON of the run, which /state serves and every socket is sent when it
  /// differs from the last one.
  void Publish(const QByteArray& stateJson) override;

  /// True for a Host header that names this server: "127.0.0.1:PORT" or "localhost:PORT".
  [[nodiscard]] static bool HostAllowed(const QByteArray& host, quint16 port);
  /// True for no Origin, or the overlay's own: "http://127.0.0.1:PORT", "http://localhost:PORT".
  [[nodiscard]] static bool OriginAllowed(const QString& origin, quint16 port);

 private:
  class Http;

  void TakeSockets();

  std::unique_ptr<Http> http;
  quint16 listening = 0;
  std::vector<std::unique_ptr<QWebSocket>> sockets;
  QByteArray state;
};

}  // namespace challenges::gui
