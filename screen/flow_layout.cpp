/*
 * Wraps items into as many rows as the width at hand needs. Arrange does both the measuring for
 * heightForWidth and the placing for setGeometry, so the height reported and the rows placed come
 * from the same split. Items that report themselves empty take neither room nor gap. The layout
 * owns its items until takeAt hands them out.
 */
#include "flow_layout.hpp"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace challenges::gui {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent) {
  setSpacing(spacing);
}

FlowLayout::~FlowLayout() {
  // takeAt returns null once the list is empty, which ends the loop.
  while (QLayoutItem* item = takeAt(0)) {
    delete item;
  }
}

void FlowLayout::addItem(QLayoutItem* item) {
  items.append(item);
}

int FlowLayout::count() const {
  return static_cast<int>(items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
  // An index out of range gives null, as QLayout asks, where at() would assert.
  return items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= items.size()) {
    return nullptr;
  }
  return items.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const {
  return {};
}

bool FlowLayout::hasHeightForWidth() const {
  return true;
}

int FlowLayout::heightForWidth(int width) const {
  return Arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  int shown = 0;
  for (const QLayoutItem* item : items) {
    if (item->isEmpty()) {
      continue;
    }
    const QSize hint = item->sizeHint();
    width += hint.width();
    height = std::max(height, hint.height());
    ++shown;
  }
  // Gaps lie only between shown items: three items take two, and none take zero rather than minus
  // one.
  width += spacing() * std::max(0, shown - 1);
  const QMargins margins = contentsMargins();
  return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items) {
    if (!item->isEmpty()) {
      size = size.expandedTo(item->sizeHint().expandedTo(item->minimumSize()));
    }
  }
  const QMargins margins = contentsMargins();
  return size.grownBy(margins);
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Arrange(rect, true);
}

int FlowLayout::Arrange(const QRect& rect, bool place) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const int gap = spacing();
  const bool rightToLeft = parentWidget() != nullptr && parentWidget()->isRightToLeft();

  // Split the items into rows first, so that each row can be centred on its tallest item.
  struct Row {
    qsizetype first = 0;
    qsizetype end = 0;
    int height = 0;
  };
  QList<Row> rows;
  int x = 0;
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (items.at(i)->isEmpty()) {
      continue;
    }
    const QSize hint = items.at(i)->sizeHint();
    // With a width of 100 and a gap of 6, items 40, 40 and 30 wide split after the second: x
    // reaches 86, and 86 + 6 + 30 = 122 is too wide. An item too wide for any row still gets one.
    if (rows.isEmpty() || (x > 0 && x + gap + hint.width() > area.width())) {
      rows.append({i, i, 0});
      x = hint.width();
    } else {
      x += (x > 0 ? gap : 0) + hint.width();
    }
    rows.last().end = i + 1;
    rows.last().height = std::max(rows.last().height, hint.height());
  }

  int y = area.top();
  for (const Row& row : rows) {
    if (place) {
      int left = 0;
      for (qsizetype i = row.first; i < row.end; ++i) {
        QLayoutItem* item = items.at(i);
        if (item->isEmpty()) {
          continue;
        }
        const QSize hint = item->sizeHint();
        const int width = std::min(hint.width(), area.width());
        const int top = y + (row.height - hint.height()) / 2;
        // QRect's right() is left + width - 1, hence the + 1: in an area from 0, 100 wide, the
        // first item of 40 starts at 60 when running right to left.
        const int start = rightToLeft ? area.right() + 1 - left - width : area.left() + left;
        item->setGeometry(QRect(start, top, width, hint.height()));
        left += width + gap;
      }
    }
    y += row.height + gap;
  }
  // The loop adds a gap after the last row too, which is taken off here.
  const int rowsHeight = rows.isEmpty() ? 0 : y - gap - area.top();
  const QMargins margins = contentsMargins();
  return rowsHeight + margins.top() + margins.bottom();
}

}  // namespace challenges::gui
