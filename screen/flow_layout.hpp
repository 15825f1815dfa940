#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

namespace challenges::gui {

/// Lays its items out in a row at their preferred widths, left to right (or right to left), and
/// starts a new row where the next item would not fit, so that a row of controls still shows every
/// control in a narrow window. Each row is as tall as its tallest item; items are centred in it.
class FlowLayout final : public QLayout {
  Q_OBJECT

 public:
  /// An empty layout; `spacing` is the gap between items and between rows.
  explicit FlowLayout(QWidget* parent = nullptr, int spacing = 6);
  ~FlowLayout() override;

  FlowLayout(const FlowLayout&) = delete;
  FlowLayout& operator=(const FlowLayout&) = delete;
  FlowLayout(FlowLayout&&) = delete;
  FlowLayout& operator=(FlowLayout&&) = delete;

  void addItem(QLayoutItem* item) override;
  [[nodiscard]] int count() const override;
  [[nodiscard]] QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  [[nodiscard]] Qt::Orientations expandingDirections() const override;
  [[nodiscard]] bool hasHeightForWidth() const override;
  [[nodiscard]] int heightForWidth(int width) const override;
  /// All items in one row.
  [[nodiscard]] QSize sizeHint() const override;
  /// As wide as the widest item, as tall as one row of it.
  [[nodiscard]] QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  /// Places the items in `rect` (when `place`) and returns the height the rows take.
  int Arrange(const QRect& rect, bool place) const;

  QList<QLayoutItem*> items;
};

}  // namespace challenges::gui
