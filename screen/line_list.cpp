#include "line_list.hpp"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "wrapped_label.hpp"

namespace challenges::gui {

namespace {

/// The room between rows, in device-independent pixels.
constexpr int RowSpacing = 4;

}  // namespace

LineList::LineList(QWidget* parent)
    : QWidget(parent),
      rowsLayout(new QVBoxLayout(this)),
      heading(new WrappedLabel(this)),
      sample(new LineRow(this)),
      textFont(font()) {
  sample->hide();
  rowsLayout->setSpacing(RowSpacing);
  heading->setTextFormat(Qt::PlainText);
  heading->setWordWrap(true);
  heading->setForegroundRole(QPalette::Text);
  rowsLayout->addWidget(heading);
  rowsLayout->addStretch(1);
}

void LineList::Show(const QString& headingText, const std::vector<LineShown>& lines) {
  heading->setText(headingText);
  while (rows.size() > lines.size()) {
    delete rows.back();
    rows.pop_back();
  }
  while (rows.size() < lines.size()) {
    auto* row = new LineRow(this);
    row->SetTextFont(textFont, &rowMeasures);
    const int line = static_cast<int>(rows.size());
    connect(row, &LineRow::MarkClicked, this, [this, line] { Q_EMIT MarkClicked(line); });
    connect(row, &LineRow::RerollClicked, this, [this, line] { Q_EMIT RerollClicked(line); });
    connect(row, &LineRow::KeepClicked, this, [this, line] { Q_EMIT KeepClicked(line); });
    connect(row, &LineRow::RevealClicked, this, [this, line] { Q_EMIT RevealClicked(line); });
    connect(row, &LineRow::MoveAsked, this, [this, line](int step) { MoveFocus(line, step); });
    // After the heading and the rows before it, before the stretch.
    rowsLayout->insertWidget(line + 1, row);
    // Shown now, not when the layout gets round to it, so that Tab reaches it at once.
    row->show();
    rows.push_back(row);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    rows[i]->Show(lines[i], &rowMeasures);
  }
}

void LineList::SetTextFont(const QFont& font) {
  textFont = font;
  heading->setFont(font);
  sample->SetTextFont(font, &rowMeasures);
  for (LineRow* row : rows) {
    row->SetTextFont(font, &rowMeasures);
  }
}

void LineList::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Measures taken in the old style are gone now, and again once every row's controls have the new
  // one (until then a row measures in the old style; see LineRow::changeEvent).
  if (event->type() == QEvent::StyleChange) {
    rowMeasures.clear();
    QMetaObject::invokeMethod(
        this, [this] { rowMeasures.clear(); }, Qt::QueuedConnection);
  }
}

void LineList::MoveFocus(int from, int step) {
  const int to = from + step;
  if (to < 0 || to >= static_cast<int>(rows.size())) {
    return;
  }
  const LineRow& row = *rows[static_cast<std::size_t>(from)];
  const LineRow& next = *rows[static_cast<std::size_t>(to)];
  const QWidget* focused = row.focusWidget();
  QWidget* target = &next.Mark();
  if (focused == &row.Reroll()) {
    target = &next.Reroll();
  } else if (focused == &row.Keep()) {
    target = &next.Keep();
  }
  target->setFocus(Qt::OtherFocusReason);
}

int LineList::RowChromeWidth() const {
  return sample->sizeHint().width();
}

int LineList::RowPitch() const {
  return std::max(sample->sizeHint().height(), QFontMetrics(textFont).lineSpacing()) +
         rowsLayout->spacing();
}

QString LineList::Text() const {
  QString text = heading->text();
  for (const LineRow* row : rows) {
    text += u'\n' + row->Text().text();
  }
  return text;
}

}  // namespace challenges::gui
