#include "overlay_link.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace challenges::gui {

namespace {

/// The module's folder relative to the installed program's, and the build tree's folders: set by
/// the build.
constexpr const char* InstalledFolder = CHALLENGES_OVERLAY_INSTALLED_FOLDER;
constexpr const char* BuildTree = CHALLENGES_BUILD_TREE;
constexpr const char* BuiltFolder = CHALLENGES_OVERLAY_BUILT_FOLDER;

}  // namespace

OverlayLink::OverlayLink() = default;

OverlayLink::~OverlayLink() = default;

QStringList OverlayLink::ModuleFolders() {
  const QString program = QCoreApplication::applicationDirPath();
  QStringList folders{QDir::cleanPath(QDir(program).filePath(QString::fromUtf8(InstalledFolder))),
                      program};
  // Only a program of this build tree looks in it: an installed one never loads a module from a
  // folder it does not own.
  const QString tree = QDir::cleanPath(QString::fromUtf8(BuildTree));
  if (program == tree || program.startsWith(tree + u'/')) {
    folders << QDir::cleanPath(QString::fromUtf8(BuiltFolder));
  }
  return folders;
}

quint16 OverlayLink::Start(quint16 port) {
  if (!server) {
    using Factory = OverlayService* (*)();
    QStringList errors;
    for (const QString& folder : ModuleFolders()) {
      // The library stays loaded once loaded: QLibrary unloads only when asked.
      QLibrary module(QDir(folder).filePath(QString::fromLatin1(ModuleName)));
      if (!module.load()) {
        errors << module.errorString();
        continue;
      }
      if (auto* make = reinterpret_cast<Factory>(module.resolve(OverlayFactoryName))) {
        server.reset(make());
        break;
      }
      errors << module.errorString();
    }
    if (!server) {
      loadError = errors.isEmpty() ? QStringLiteral("no folder to look in") : errors.last();
      return 0;
    }
    loadError.clear();
  }
  return server->Start(port);
}

void OverlayLink::Stop() {
  if (server) {
    server->Stop();
  }
}

quint16 OverlayLink::Port() const {
  return server ? server->Port() : 0;
}

QString OverlayLink::Address() const {
  return server ? server->Address() : QString{};
}

int OverlayLink::Sockets() const {
  return server ? server->Sockets() : 0;
}

void OverlayLink::Publish(const QByteArray& stateJson) {
  if (server) {
    server->Publish(stateJson);
  }
}

}  // namespace challenges::gui
