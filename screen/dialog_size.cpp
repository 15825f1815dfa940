/*
 * Works out widths and limits for sizing dialogs, from the size hints of widgets and the screen's
 * free area.
 */
#include "dialog_size.hpp"

#include <QAbstractItemView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>

namespace challenges::gui {

int WidthForRows(const QWidget& dialog, const QAbstractItemView& list) {
  // A dialog without a layout adds no margins.
  const QMargins margins =
      dialog.layout() != nullptr ? dialog.layout()->contentsMargins() : QMargins();
  return list.sizeHintForColumn(0) + 2 * list.frameWidth() +
         list.verticalScrollBar()->sizeHint().width() + margins.left() + margins.right();
}

QSize WithinScreen(const QWidget& widget, QSize size) {
  // Without a screen the size stays as it is.
  if (const QScreen* shown = widget.screen()) {
    return size.boundedTo(shown->availableGeometry().size());
  }
  return size;
}

}  // namespace challenges::gui
