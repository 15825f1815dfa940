#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

#include "overlay_service.hpp"

namespace challenges::gui {

/// The window's hold on the stream overlay's server, which lives in a module of its own with the
/// network libraries it needs: the module is loaded at the first Start, so that a window whose
/// overlay is off never loads them. Before that, and when the module cannot be loaded, the
/// overlay is off.
class OverlayLink final {
 public:
  /// The module's file name without its prefix and suffix, as QLibrary takes it.
  static constexpr const char* ModuleName = "challenges-gui-overlay";

  OverlayLink();
  ~OverlayLink();
  OverlayLink(const OverlayLink&) = delete;
  OverlayLink& operator=(const OverlayLink&) = delete;
  OverlayLink(OverlayLink&&) = delete;
  OverlayLink& operator=(OverlayLink&&) = delete;

  /// Loads the module when it is not yet, and starts its server as OverlayService::Start does.
  /// Returns 0 when no port was free or the module could not be loaded (LoadError says why).
  quint16 Start(quint16 port = OverlayService::DefaultPort);
  /// Closes the port and every socket at once.
  void Stop();
  [[nodiscard]] bool Listening() const { return Port() != 0; }
  /// The port listened on; 0 when off.
  [[nodiscard]] quint16 Port() const;
  /// The overlay's address: "http://127.0.0.1:PORT/"; empty when off.
  [[nodiscard]] QString Address() const;
  /// The number of sockets connected now.
  [[nodiscard]] int Sockets() const;
  /// Passes the run's state JSON on to the server while it listens.
  void Publish(const QByteArray& stateJson);
  /// Why the module could not be loaded at the last Start; empty when it was.
  [[nodiscard]] QString LoadError() const { return loadError; }

  /// The folders searched for the module, in order: the one of an installed program, beside the
  /// program, then, for a program in the build tree, the folder the build puts the module in.
  [[nodiscard]] static QStringList ModuleFolders();

 private:
  std::unique_ptr<OverlayService> server;
  QString loadError;
};

}  // namespace challenges::gui
