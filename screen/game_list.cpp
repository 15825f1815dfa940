/*
 * Widens the popup's view just before it opens, leaving room for the scroll bar so it covers no
 * title.
 */
#include "game_list.hpp"

#include <QAbstractItemView>
#include <QScrollBar>

namespace challenges::gui {

GameList::GameList(QWidget* parent) : QComboBox(parent) {}

void GameList::showPopup() {
  view()->setMinimumWidth(view()->sizeHintForColumn(0) +
                          view()->verticalScrollBar()->sizeHint().width());
  QComboBox::showPopup();
}

}  // namespace challenges::gui
