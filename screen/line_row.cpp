#include "line_row.hpp"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "wrapped_label.hpp"

namespace challenges::gui {

LineRow::LineRow(QWidget* parent)
    : QWidget(parent),
      mark(new QCheckBox(this)),
      text(new WrappedLabel(this)),
      reroll(new QToolButton(this)),
      keep(new QToolButton(this)),
      markSpace(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed)),
      textFont(font()),
      reveal(new QToolButton(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The box stands beside the first line of the text, however many lines the text wraps to.
  auto* markColumn = new QVBoxLayout;
  markColumn->setContentsMargins(0, 0, 0, 0);
  markColumn->setSpacing(0);
  markColumn->addSpacerItem(markSpace);
  markColumn->addWidget(mark);
  markColumn->addStretch(1);
  layout->addLayout(markColumn);
  layout->addWidget(text, 1);
  layout->addWidget(reroll, 0, Qt::AlignTop);
  layout->addWidget(keep, 0, Qt::AlignTop);
  layout->addWidget(reveal, 0, Qt::AlignTop);

  mark->setObjectName(QStringLiteral("mark"));
  text->setObjectName(QStringLiteral("text"));
  reroll->setObjectName(QStringLiteral("reroll"));
  keep->setObjectName(QStringLiteral("keep"));
  reveal->setObjectName(QStringLiteral("reveal"));
  reveal->setText(QStringLiteral("Reveal"));
  reveal->setToolTip(QStringLiteral("Reveal on stream (V)"));
  reveal->setFocusPolicy(Qt::StrongFocus);
  reveal->hide();
  connect(reveal, &QToolButton::clicked, this, &LineRow::RevealClicked);

  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setForegroundRole(QPalette::Text);
  text->installEventFilter(this);

  reroll->setText(QStringLiteral("Reroll"));
  reroll->setToolTip(QStringLiteral("Reroll (R)"));
  keep->setText(QStringLiteral("Keep"));
  keep->setCheckable(true);
  // Tab reaches every control of a line, as it reaches every button elsewhere.
  reroll->setFocusPolicy(Qt::StrongFocus);
  keep->setFocusPolicy(Qt::StrongFocus);

  connect(mark, &QCheckBox::clicked, this, &LineRow::MarkClicked);
  connect(reroll, &QToolButton::clicked, this, &LineRow::RerollClicked);
  connect(keep, &QToolButton::clicked, this, &LineRow::KeepClicked);

  // The keys act on the line that has the focus, whichever of its controls that is; Space marks
  // the line from its buttons too.
  const auto onKey = [this](QKeyCombination key, auto act) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, act);
  };
  onKey(Qt::Key_Space, [this] { Q_EMIT MarkClicked(); });
  onKey(Qt::Key_R, [this] { Q_EMIT RerollClicked(); });
  onKey(Qt::Key_K, [this] { Q_EMIT KeepClicked(); });
  onKey(Qt::Key_V, [this] { Q_EMIT RevealClicked(); });
  onKey(Qt::Key_Up, [this] { Q_EMIT MoveAsked(-1); });
  onKey(Qt::Key_Down, [this] { Q_EMIT MoveAsked(1); });
}

void LineRow::Show(const LineShown& line, std::vector<Measures>* known) {
  text->setText(line.text);
  // The row's measures hold for its font; only the strike-out of a broken line changes them.
  const bool strike = line.mustNot && line.marked;
  if (!fontSet || strike != struck) {
    struck = strike;
    SetTextFont(textFont, known);
  }
  mark->setChecked(line.marked);
  mark->setAccessibleName(line.markName);
  mark->setToolTip(line.mustNot ? QStringLiteral("Broken (Space)")
                                : QStringLiteral("Done (Space)"));
  reroll->setAccessibleName(line.rerollName);
  keep->setChecked(line.pinned);
  keep->setText(line.pinned ? QStringLiteral("Kept") : QStringLiteral("Keep"));
  keep->setAccessibleName(line.keepName);
  keep->setToolTip(line.pinned ? QStringLiteral("Kept (K)") : QStringLiteral("Keep (K)"));
  reveal->setAccessibleName(line.revealName);
  reveal->setVisible(line.hidden);
}

LineRow::Measures LineRow::Measure(const QFont& shown) {
  Measures measures{.text = shown, .controls = font()};
  // Keep is as wide as Kept, so that the buttons of every line stand in one column.
  const QString shownKeep = keep->text();
  keep->setMinimumWidth(0);
  keep->setText(QStringLiteral("Kept"));
  const int keptWidth = keep->sizeHint().width();
  keep->setText(QStringLiteral("Keep"));
  measures.keepWidth = std::max(keptWidth, keep->sizeHint().width());
  keep->setText(shownKeep);
  // The first line of the text, the box and the buttons share one middle.
  const int line = QFontMetrics(shown).height();
  const int first = std::max({line, reroll->sizeHint().height(), mark->sizeHint().height()});
  measures.textTop = (first - line) / 2;
  measures.markTop = (first - mark->sizeHint().height()) / 2;
  return measures;
}

void LineRow::SetTextFont(const QFont& font, std::vector<Measures>* known) {
  textFont = font;
  fontSet = true;
  QFont shown = font;
  shown.setStrikeOut(struck);
  text->setFont(shown);
  Measures measures;
  if (known == nullptr) {
    measures = Measure(shown);
  } else {
    const QFont controls = this->font();
    const auto found = std::find_if(known->begin(), known->end(), [&](const Measures& entry) {
      return entry.text == shown && entry.controls == controls;
    });
    if (found != known->end()) {
      measures = *found;
    } else {
      measures = Measure(shown);
      known->push_back(measures);
    }
  }
  keep->setMinimumWidth(measures.keepWidth);
  text->setContentsMargins(0, measures.textTop, 0, 0);
  markSpace->changeSize(0, measures.markTop, QSizePolicy::Minimum, QSizePolicy::Fixed);
  if (QLayout* rows = layout()) {
    rows->invalidate();
  }
}

void LineRow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A new style sizes the box and the buttons anew, and the text's place beside them with them.
  // The row hears of it before its box and buttons do, which measure in the old style until then:
  // it measures once every control has the new one.
  if (event->type() == QEvent::StyleChange && fontSet) {
    QMetaObject::invokeMethod(
        this, [this] { SetTextFont(textFont); }, Qt::QueuedConnection);
  }
}

bool LineRow::eventFilter(QObject* watched, QEvent* event) {
  // The text is the check box's label: a click on it ticks the box, as on a label in a form.
  if (watched == text && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      text->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    mark->setFocus(Qt::MouseFocusReason);
    mark->click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace challenges::gui
