#pragma once

#include <QComboBox>

namespace challenges::gui {

/// The window's game list: a combo box whose open list is wide enough for every title whole, the
/// long titles of a pack's games among them. The width is worked out as the list opens, from the
/// titles it holds then: the closed list never needs it, and the window starts without laying
/// out every title once more.
class GameList final : public QComboBox {
  Q_OBJECT

 public:
  explicit GameList(QWidget* parent = nullptr);

  void showPopup() override;
};

}  // namespace challenges::gui
