#pragma once

#include <QColor>
#include <QScrollArea>
#include <QSize>

class QEvent;

namespace challenges::gui {

class LineList;

/// A scroll area showing one side of a set: its lines in a larger font than the controls, on the
/// palette's field colours, with a coloured edge that tells the two sides apart at a glance.
/// The edge's colour is worked out from the current palette at every paint, so that it keeps its
/// contrast in light and dark palettes alike.
class ResultPane final : public QScrollArea {
  Q_OBJECT

 public:
  /// Which result a pane shows, and so the hue of its edge.
  enum class Accent { HaveTo, MustNot };

  /// How much larger than the pane's own font (the window's) the result text is.
  static constexpr qreal TextScale = 1.25;
  /// The lines the preferred size shows without scrolling: a heading and 23 rows, the most one
  /// side can draw, and one spare for a challenge that wraps in a font of unusual widths.
  static constexpr int PreferredLines = 25;
  /// The average characters a line holds at the preferred size: enough for the widest challenge,
  /// which has 51 characters, with the capitals and wide letters that most text has.
  static constexpr int PreferredColumns = 52;
  /// The lines the smallest size still shows; the rest scrolls.
  static constexpr int MinimumLines = 5;
  /// The average characters a line holds at the smallest size; longer lines wrap.
  static constexpr int MinimumColumns = 14;
  /// The width of the coloured edge, in device-independent pixels.
  static constexpr int AccentWidth = 4;
  /// The contrast the edge keeps against the field colour: the 3:1 that graphical elements need.
  static constexpr qreal MinimumContrast = 3.0;

  /// An empty pane, as the window's layout creates it; SetUp gives it its text.
  explicit ResultPane(QWidget* parent = nullptr);

  /// Makes `lines` the pane's contents: the larger font, the field's colours and room around the
  /// lines; `tone` picks the edge's hue.
  void SetUp(LineList& lines, Accent tone);

  /// The edge colour of `accent` on `field`: the accent's hue, lightened on a dark field and
  /// darkened on a light one until it reaches MinimumContrast.
  [[nodiscard]] static QColor AccentColour(Accent accent, const QColor& field);

  /// The contrast ratio of two colours from their relative luminance, 1 (same) to 21.
  [[nodiscard]] static qreal Contrast(const QColor& first, const QColor& second);

  /// Room for PreferredLines lines of PreferredColumns characters in the text's font.
  [[nodiscard]] QSize sizeHint() const override;
  /// Room for MinimumLines lines of MinimumColumns characters beside a scroll bar.
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  /// Puts the edge on the leading side: the left, or the right in a right-to-left layout.
  void PlaceEdge();
  /// Gives the text the pane's font scaled by TextScale, in points where the font has a point size.
  void ScaleText();
  /// The size of a heading and `lines` - 1 rows of `columns` average characters in the text's font,
  /// with everything around them up to the pane's outer edge.
  [[nodiscard]] QSize Fitting(int columns, int lines) const;

  LineList* text = nullptr;
  Accent accent = Accent::HaveTo;
};

}  // namespace challenges::gui
