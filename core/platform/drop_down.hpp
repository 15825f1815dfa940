#pragma once

#include <cstdint>

namespace challenges::platform {

/// A drop-down list control, as the controller sees it: only its selection.
class DropDown {
 public:
  virtual ~DropDown() = default;

  /// The selected option, counted from 0.
  [[nodiscard]] virtual std::int32_t SelectedIndex() const = 0;

 protected:
  DropDown() = default;
  DropDown(const DropDown&) = default;
  DropDown& operator=(const DropDown&) = default;
};

}  // namespace challenges::platform
