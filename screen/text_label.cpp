/*
 * Hands the core's UTF-8 text to a QLabel by pointer and length, so it needs no terminating zero.
 */
#include "text_label.hpp"

#include <QLabel>
#include <QString>

namespace challenges::gui {

TextLabel::TextLabel(QLabel& target) : label(&target) {
  label->setTextFormat(Qt::PlainText);
}

void TextLabel::SetText(std::string_view text) {
  label->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace challenges::gui
