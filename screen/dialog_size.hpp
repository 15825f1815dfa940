#pragma once

#include <QSize>

class QAbstractItemView;
class QWidget;

namespace challenges::gui {

/// The width `dialog` needs to show the longest row of `list`, one of its widgets, whole: the row,
/// the list's frame and vertical scroll bar, and the margins of the dialog's layout.
[[nodiscard]] int WidthForRows(const QWidget& dialog, const QAbstractItemView& list);

/// `size` made no larger than the free room of the screen `widget` is on.
[[nodiscard]] QSize WithinScreen(const QWidget& widget, QSize size);

}  // namespace challenges::gui
