#include "result_pane.hpp"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "line_list.hpp"

namespace challenges::gui {

namespace {

/// Room around the lines, across and down, in device-independent pixels.
constexpr int PaddingAcross = 12;
constexpr int PaddingDown = 10;

/// The edge hues, as fractions of the colour wheel: a teal for what the player has to do and a
/// vermilion for what they must not, which stay apart for the common colour vision deficiencies.
constexpr float HaveToHue = 165.0F / 360.0F;
constexpr float MustNotHue = 12.0F / 360.0F;
constexpr float AccentSaturation = 0.7F;
/// The lightness the edge starts from, and the step it moves by until it has its contrast.
constexpr float StartLightness = 0.5F;
constexpr float LightnessStep = 0.02F;

/// A channel of the sRGB colour space made linear, as the relative luminance wants it.
double Linear(float channel) {
  const double value = static_cast<double>(channel);
  return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

}  // namespace

ResultPane::ResultPane(QWidget* parent) : QScrollArea(parent) {}

void ResultPane::SetUp(LineList& lines, Accent tone) {
  text = &lines;
  accent = tone;
  setWidget(&lines);
  setWidgetResizable(true);
  // The pane reads as a text field in every palette: the field's colours, not the window's.
  setBackgroundRole(QPalette::Base);
  lines.setBackgroundRole(QPalette::Base);
  lines.setForegroundRole(QPalette::Text);
  lines.layout()->setContentsMargins(PaddingAcross, PaddingDown, PaddingAcross, PaddingDown);
  PlaceEdge();
  ScaleText();
}

QColor ResultPane::AccentColour(Accent accent, const QColor& field) {
  const float hue = accent == Accent::HaveTo ? HaveToHue : MustNotHue;
  // Moving towards whichever of white and black stands out more from the field always gets there:
  // one of the two has a contrast of at least 4.5 with any colour.
  const float step =
      Contrast(field, Qt::white) >= Contrast(field, Qt::black) ? LightnessStep : -LightnessStep;
  float lightness = StartLightness;
  QColor colour = QColor::fromHslF(hue, AccentSaturation, lightness);
  while (Contrast(colour, field) < MinimumContrast && lightness > 0.0F && lightness < 1.0F) {
    lightness = std::clamp(lightness + step, 0.0F, 1.0F);
    colour = QColor::fromHslF(hue, AccentSaturation, lightness);
  }
  return colour.toRgb();
}

qreal ResultPane::Contrast(const QColor& first, const QColor& second) {
  const double one = Luminance(first);
  const double other = Luminance(second);
  return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

QSize ResultPane::sizeHint() const {
  return Fitting(PreferredColumns, PreferredLines);
}

QSize ResultPane::minimumSizeHint() const {
  return Fitting(MinimumColumns, MinimumLines) + QSize(verticalScrollBar()->sizeHint().width(), 0);
}

QSize ResultPane::Fitting(int columns, int lines) const {
  const QFontMetrics metrics(text != nullptr ? text->TextFont() : font());
  QSize size(metrics.averageCharWidth() * columns, metrics.lineSpacing() * lines);
  if (text != nullptr) {
    size = QSize(size.width() + text->RowChromeWidth(),
                 metrics.lineSpacing() + text->RowPitch() * (lines - 1));
  }
  if (widget() != nullptr && widget()->layout() != nullptr) {
    const QMargins margins = widget()->layout()->contentsMargins();
    size += QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
  }
  const QMargins edge = viewportMargins();
  size += QSize(edge.left() + edge.right() + 2 * frameWidth(),
                edge.top() + edge.bottom() + 2 * frameWidth());
  return size;
}

bool ResultPane::event(QEvent* event) {
  const bool handled = QScrollArea::event(event);
  if (event->type() == QEvent::Paint && text != nullptr) {
    // The edge is the strip beside the viewport that PlaceEdge left free, over the viewport's
    // height.
    const QRect port = viewport()->geometry();
    const int across = isRightToLeft() ? port.right() + 1 : port.left() - AccentWidth;
    const QRect edge(across, port.top(), AccentWidth, port.height());
    QPainter painter(this);
    painter.fillRect(edge, AccentColour(accent, palette().color(QPalette::Base)));
  }
  return handled;
}

void ResultPane::changeEvent(QEvent* event) {
  QScrollArea::changeEvent(event);
  if (text == nullptr) {
    return;
  }
  // The pane's font follows the window's; the text follows the pane's.
  if (event->type() == QEvent::FontChange) {
    ScaleText();
  } else if (event->type() == QEvent::LayoutDirectionChange) {
    PlaceEdge();
  }
}

void ResultPane::PlaceEdge() {
  // The edge takes a strip on the leading side of the viewport, where the lines start; viewport
  // margins are not mirrored for right-to-left by themselves.
  if (isRightToLeft()) {
    setViewportMargins(0, 0, AccentWidth, 0);
  } else {
    setViewportMargins(AccentWidth, 0, 0, 0);
  }
}

void ResultPane::ScaleText() {
  QFont scaled = font();
  if (scaled.pointSizeF() > 0) {
    scaled.setPointSizeF(scaled.pointSizeF() * TextScale);
  } else {
    scaled.setPixelSize(static_cast<int>(std::lround(scaled.pixelSize() * TextScale)));
  }
  text->SetTextFont(scaled);
  updateGeometry();
}

}  // namespace challenges::gui
