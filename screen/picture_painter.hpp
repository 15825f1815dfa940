#pragma once

#include <QString>

#include <functional>

#include "picture/picture_layout.hpp"
#include "runs/runs.hpp"

class QImage;
class QWidget;

namespace challenges::gui {

/// Paints the core's layout of a set's picture with QPainter, wrapping each block's text in its box
/// with Qt's own measuring.
[[nodiscard]] QImage PaintPicture(const picture::Layout& layout);

/// The picture of the current set of `runs` in `shape`; a null image without a set.
[[nodiscard]] QImage PictureOf(const runs::Runs& runs, picture::Shape shape);

/// "Save as image…": asks for a file (the dialog "pictureDialog"), the size chosen by its type,
/// writes the PNG of the set shown then, and tells `said` what became of it.
void AskToSavePicture(QWidget* parent, const runs::Runs& runs,
                      const std::function<void(const QString&)>& said);

/// Writes the PNG of the current set in `shape` to `path`; false without a set or when it cannot
/// be written.
bool SavePicture(const runs::Runs& runs, picture::Shape shape, const QString& path);

/// "Copy image": puts the square picture of the current set on the clipboard; false without a set.
bool CopyPicture(const runs::Runs& runs);

}  // namespace challenges::gui
