#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <vector>

#include "line_row.hpp"

class QLabel;
class QVBoxLayout;

namespace challenges::gui {

/// One side of a set as the window shows it: a heading ("HAVE TO:", "MUST NOT:", Spore's message
/// or the invitation before the first set) and a row for each line, in the order drawn. Rows are
/// kept from one showing to the next where the number of lines allows, so that the focus stays
/// on the line it was on.
class LineList final : public QWidget {
  Q_OBJECT

 public:
  explicit LineList(QWidget* parent = nullptr);

  /// Shows `heading` and one row for each of `lines`.
  void Show(const QString& heading, const std::vector<LineShown>& lines);

  /// The heading.
  [[nodiscard]] QLabel& Heading() const noexcept { return *heading; }
  /// The rows shown, in order.
  [[nodiscard]] const std::vector<LineRow*>& Rows() const noexcept { return rows; }
  /// The text as the core's label has it: the heading and one line a row.
  [[nodiscard]] QString Text() const;

  /// Sets the heading and every line's text in `font`; the controls keep the list's own.
  void SetTextFont(const QFont& font);
  /// The font of the texts.
  [[nodiscard]] const QFont& TextFont() const noexcept { return textFont; }

  /// The width of a row without its text: the check box, the buttons and the gaps between them.
  [[nodiscard]] int RowChromeWidth() const;
  /// The height one row of a single text line takes, with the gap to the next.
  [[nodiscard]] int RowPitch() const;

 protected:
  void changeEvent(QEvent* event) override;

 Q_SIGNALS:
  void MarkClicked(int line);
  void RerollClicked(int line);
  void KeepClicked(int line);
  void RevealClicked(int line);

 private:
  /// Moves the focus from the control it is on in row `from` to the same control `step` rows on.
  void MoveFocus(int from, int step);

  QVBoxLayout* rowsLayout;
  QLabel* heading;
  std::vector<LineRow*> rows;
  /// A row that is never shown, for the sizes of a row in the list's current font and style.
  LineRow* sample;
  QFont textFont;
  /// The rows' measures for the fonts shown so far, worked out once for every row; a new style
  /// works them out anew.
  std::vector<LineRow::Measures> rowMeasures;
};

}  // namespace challenges::gui
