#pragma once

#include <cstdint>

#include "platform/drop_down.hpp"

class QComboBox;

namespace challenges::gui {

/// The core's drop-down over a QComboBox: the controller reads the box's current index.
class ComboDropDown final : public platform::DropDown {
 public:
  /// Reads `source`, which must outlive the adapter.
  explicit ComboDropDown(const QComboBox& source) noexcept : box(&source) {}

  /// The current index of the box; -1 while it has no item selected.
  [[nodiscard]] std::int32_t SelectedIndex() const override;

 private:
  const QComboBox* box;
};

}  // namespace challenges::gui
