/*
 * Passes the box's index on unchanged, keeping no copy of it.
 */
#include "combo_drop_down.hpp"

#include <QComboBox>

namespace challenges::gui {

std::int32_t ComboDropDown::SelectedIndex() const {
  return box->currentIndex();
}

}  // namespace challenges::gui
