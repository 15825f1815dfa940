/*
 * Answers height queries from a small ring of earlier results and lets QLabel measure only when no
 * entry matches. The ring is filled from a const method, so its fields are mutable.
 */
#include "wrapped_label.hpp"

#include <QEvent>

namespace challenges::gui {

WrappedLabel::WrappedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
}

// The cheap comparisons come first, the text and the font last.
bool WrappedLabel::Matches(const Known& entry, int width) const {
  return entry.width == width && entry.wrap == wordWrap() && entry.margin == margin() &&
         entry.indent == indent() && entry.alignment == alignment() &&
         entry.margins == contentsMargins() && entry.text == text() && entry.font == font();
}

int WrappedLabel::heightForWidth(int width) const {
  for (const Known& entry : known) {
    if (Matches(entry, width)) {
      return entry.height;
    }
  }
  // The oldest slot is overwritten: with four slots, a fifth new width replaces the first.
  Known& entry = known[next];
  next = (next + 1) % Remembered;
  entry = {.width = width,
           .height = QLabel::heightForWidth(width),
           .text = text(),
           .font = font(),
           .margins = contentsMargins(),
           .margin = margin(),
           .indent = indent(),
           .alignment = alignment(),
           .wrap = wordWrap()};
  return entry.height;
}

bool WrappedLabel::event(QEvent* event) {
  // A new style or screen may measure the same font differently: nothing known holds then.
  const QEvent::Type type = event->type();
  // Matches cannot see these changes in what it compares, so the entries are reset to width -1,
  // which no real width equals.
  if (type == QEvent::StyleChange || type == QEvent::FontChange ||
      type == QEvent::ScreenChangeInternal) {
    known.fill({});
  }
  return QLabel::event(event);
}

}  // namespace challenges::gui
