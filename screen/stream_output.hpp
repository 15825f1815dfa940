#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

#include "overlay_link.hpp"
#include "runs/runs.hpp"
#include "text_files_writer.hpp"

namespace challenges::gui {

/// What the window puts on stream, as the "Stream overlay…" dialog sets it: off by default.
struct StreamOptions {
  /// Serve the overlay on this computer.
  bool overlay = false;
  /// The port asked for; a busy one moves on to the next free one.
  quint16 port = OverlayService::DefaultPort;
  /// Keep the five text files current in `folder`.
  bool textFiles = false;
  QString folder;

  friend bool operator==(const StreamOptions&, const StreamOptions&) = default;
};

/// The window's stream: the overlay's server and the text files, kept current with the run after
/// every change, and the options, kept in a file of their own beside the runs.
class StreamOutput final : public QObject {
  Q_OBJECT

 public:
  /// Reads the options from `optionsFile` (none: nothing is kept) and starts what they turn on.
  explicit StreamOutput(const QString& optionsFile, QObject* parent = nullptr);

  [[nodiscard]] const StreamOptions& Options() const noexcept { return options; }
  /// Turns the overlay on (at the port asked for, or the next free one) or off, at once.
  void SetOverlay(bool on);
  /// Turns the text files on or off, and sets their folder.
  void SetTextFiles(bool on, const QString& folder);
  /// What the dialog says about the overlay: the port it serves on and why, or that it is off.
  [[nodiscard]] QString OverlayStatus() const { return overlayStatus; }
  /// What the dialog says about the text files: the last failure, or nothing.
  [[nodiscard]] QString TextFilesStatus() const { return textFilesStatus; }
  [[nodiscard]] const OverlayLink& Server() const noexcept { return server; }

  /// Shows the run: the overlay's state and the text files, when the run moved since the last
  /// call or what is on changed.
  void Update(const runs::Runs& runs);

 Q_SIGNALS:
  /// Said once when the text files cannot be written, until they can again.
  void Notice(const QString& text);
  /// The status of the overlay or of the text files changed.
  void StatusChanged();

 private:
  void Save() const;
  void StartOverlay();

  QString optionsFile;
  StreamOptions options;
  OverlayLink server;
  TextFilesWriter writer;
  QString overlayStatus;
  QString textFilesStatus;
  bool failureSaid = false;
  /// The revision shown last; none when what is on changed since.
  std::optional<std::uint64_t> shown;
};

}  // namespace challenges::gui
