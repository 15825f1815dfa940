/*
 * Keeps the stream settings in an INI file and feeds the run's state to the overlay server and the
 * text files. The setters store a changed choice, clear `shown` and emit StatusChanged; Update
 * skips a revision it has already handled, so clearing `shown` is what lets the next Update send
 * the same runs to a newly chosen target. An empty file name means that nothing is loaded or
 * saved.
 */
#include "stream_output.hpp"

#include <QByteArray>
#include <QDir>
#include <QSettings>

#include "stream/stream_state.hpp"

namespace challenges::gui {

namespace {

constexpr const char* OverlayKey = "overlay";
constexpr const char* PortKey = "port";
constexpr const char* TextFilesKey = "textFiles";
constexpr const char* FolderKey = "folder";

}  // namespace

StreamOutput::StreamOutput(const QString& file, QObject* parent)
    : QObject(parent), optionsFile(file), overlayStatus(QStringLiteral("Off.")) {
  if (!file.isEmpty()) {
    const QSettings stored(file, QSettings::IniFormat);
    options.overlay = stored.value(QLatin1String(OverlayKey), false).toBool();
    const int port = stored.value(QLatin1String(PortKey), OverlayService::DefaultPort).toInt();
    // Text that is no number gives 0 from toInt, and like 80 or 70000 it falls outside the range
    // and becomes the default; the check comes before the cast, which would wrap 70000 to 4464.
    options.port =
        port >= 1024 && port <= 65535 ? static_cast<quint16>(port) : OverlayService::DefaultPort;
    options.textFiles = stored.value(QLatin1String(TextFilesKey), false).toBool();
    options.folder = stored.value(QLatin1String(FolderKey)).toString();
  }
  if (options.overlay) {
    StartOverlay();
  }
}

void StreamOutput::Save() const {
  if (optionsFile.isEmpty()) {
    return;
  }
  QSettings stored(optionsFile, QSettings::IniFormat);
  stored.setValue(QLatin1String(OverlayKey), options.overlay);
  stored.setValue(QLatin1String(PortKey), options.port);
  stored.setValue(QLatin1String(TextFilesKey), options.textFiles);
  stored.setValue(QLatin1String(FolderKey), options.folder);
}

void StreamOutput::StartOverlay() {
  // options.port keeps the preferred port even when another one is used, so the next start asks
  // for it again.
  const quint16 port = server.Start(options.port);
  if (port == 0 && !server.LoadError().isEmpty()) {
    overlayStatus =
        QStringLiteral("The overlay could not be loaded (%1); it is off.").arg(server.LoadError());
  } else if (port == 0) {
    overlayStatus = QStringLiteral("No port from %1 to %2 is free; the overlay is off.")
                        .arg(options.port)
                        .arg(options.port + OverlayService::PortsTried - 1);
  } else if (port != options.port) {
    overlayStatus = QStringLiteral("Port %1 is busy: serving on port %2 of this computer only.")
                        .arg(options.port)
                        .arg(port);
  } else {
    overlayStatus = QStringLiteral("Serving on port %1 of this computer only.").arg(port);
  }
}

void StreamOutput::SetOverlay(bool on) {
  // Listening is compared too, so that asking again after a failed start gets past this check and
  // tries once more.
  if (on == options.overlay && on == server.Listening()) {
    return;
  }
  options.overlay = on;
  if (on) {
    StartOverlay();
  } else {
    server.Stop();
    overlayStatus = QStringLiteral("Off.");
  }
  shown.reset();
  Save();
  Q_EMIT StatusChanged();
}

void StreamOutput::SetTextFiles(bool on, const QString& folder) {
  if (on == options.textFiles && folder == options.folder) {
    return;
  }
  options.textFiles = on;
  options.folder = folder;
  writer.Forget();
  failureSaid = false;
  textFilesStatus.clear();
  shown.reset();
  Save();
  Q_EMIT StatusChanged();
}

void StreamOutput::Update(const runs::Runs& runs) {
  if (shown == runs.Revision()) {
    return;
  }
  // Marked before the writing: a failed write is not repeated for this revision but waits for the
  // next.
  shown = runs.Revision();
  if (server.Listening()) {
    server.Publish(QByteArray::fromStdString(stream::StateJson(runs)));
  }
  if (!options.textFiles || options.folder.isEmpty()) {
    return;
  }
  QString error;
  if (writer.Write(options.folder, stream::TextFilesOf(runs), error)) {
    if (failureSaid) {
      failureSaid = false;
      textFilesStatus.clear();
      Q_EMIT StatusChanged();
    }
    return;
  }
  // Told once per row of failures: the flag holds back repeats until a write succeeds or the
  // choice changes.
  if (!failureSaid) {
    failureSaid = true;
    textFilesStatus = QStringLiteral("The text files could not be written to %1 (%2).")
                          .arg(QDir::toNativeSeparators(options.folder), error);
    Q_EMIT Notice(textFilesStatus + QStringLiteral(" The run goes on; they are tried again after "
                                                   "every change."));
    Q_EMIT StatusChanged();
  }
}

}  // namespace challenges::gui
