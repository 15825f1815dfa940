// The stream overlay's module: the server and, through it, Qt's HTTP, WebSocket and network
// libraries, loaded by the window (OverlayLink) only when the overlay is turned on.
#include <QtGlobal>

#include "overlay_server.hpp"

extern "C" Q_DECL_EXPORT challenges::gui::OverlayService* ChallengesMakeOverlayServer() {
  return new challenges::gui::OverlayServer;
}
