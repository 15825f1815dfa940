#pragma once

#include <QByteArray>
#include <QString>

namespace challenges::gui {

/// Writes `bytes` as the file at `path` atomically, making its folder when needed: a reader finds
/// the old file or the new one whole, never a part. False, with the system's reason in `error`,
/// when it cannot.
[[nodiscard]] bool SaveAtomically(const QString& path, const QByteArray& bytes, QString& error);

}  // namespace challenges::gui
