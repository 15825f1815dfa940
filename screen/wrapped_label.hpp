#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QString>

#include <array>
#include <cstddef>

namespace challenges::gui {

/// A word-wrapped plain-text label that remembers the heights it worked out for the last few
/// widths. A layout asks a wrapped label for its height at the same width again and again while it
/// settles (its minimum, its preferred size, then each pass of the window's layout), and each
/// answer lays the whole text out anew; the window's rows ask it dozens of times before the first
/// paint. An answer is kept with what it was worked out from (the text, the font, the margins, the
/// indent and the alignment), so that a change to any of them is worked out again.
class WrappedLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit WrappedLabel(QWidget* parent = nullptr);

  [[nodiscard]] int heightForWidth(int width) const override;

 protected:
  bool event(QEvent* event) override;

 private:
  /// One height and what it was worked out from.
  struct Known {
    int width = -1;
    int height = 0;
    QString text;
    QFont font;
    QMargins margins;
    int margin = 0;
    int indent = 0;
    Qt::Alignment alignment;
    bool wrap = false;
  };
  /// Enough for the widths a layout tries while it settles, the panes side by side or one above the
  /// other.
  static constexpr std::size_t Remembered = 4;

  [[nodiscard]] bool Matches(const Known& entry, int width) const;

  mutable std::array<Known, Remembered> known{};
  mutable std::size_t next = 0;
};

}  // namespace challenges::gui
