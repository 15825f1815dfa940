#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace challenges::gui {

/// What the window asks of the stream overlay's server. The server (OverlayServer) and the network
/// libraries it needs live in a module of their own, which the window loads only when the overlay
/// is turned on (OverlayLink), so that a window without the overlay starts without them.
class OverlayService {
 public:
  /// The port tried first; a busy one moves on to the next.
  static constexpr quint16 DefaultPort = 8717;
  /// How many ports from the one asked for are tried.
  static constexpr int PortsTried = 20;

  OverlayService() = default;
  virtual ~OverlayService() = default;
  OverlayService(const OverlayService&) = delete;
  OverlayService& operator=(const OverlayService&) = delete;
  OverlayService(OverlayService&&) = delete;
  OverlayService& operator=(OverlayService&&) = delete;

  /// Starts listening on 127.0.0.1 at `port`, or at the first free one of the PortsTried from it
  /// (port 0: any free one). Returns the port it listens on, or 0 when none was free. A server
  /// that is listening stops first.
  virtual quint16 Start(quint16 port) = 0;
  /// Closes the port and every socket at once.
  virtual void Stop() = 0;
  /// The port listened on; 0 when off.
  [[nodiscard]] virtual quint16 Port() const = 0;
  /// The overlay's address: "http://127.0.0.1:PORT/"; empty when off.
  [[nodiscard]] virtual QString Address() const = 0;
  /// The number of sockets connected now.
  [[nodiscard]] virtual int Sockets() const = 0;
  /// Takes the state JSON of the run, which /state serves and every socket is sent when it
  /// differs from the last one.
  virtual void Publish(const QByteArray& stateJson) = 0;
};

/// The name of the module's function that makes its server: `OverlayService* (*)()`; the caller
/// owns what it returns.
inline constexpr const char* OverlayFactoryName = "ChallengesMakeOverlayServer";

}  // namespace challenges::gui
