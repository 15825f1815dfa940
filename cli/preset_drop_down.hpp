#pragma once

#include <cstdint>

#include "platform/drop_down.hpp"

namespace challenges::cli {

/// A drop-down whose selection the command line sets from its arguments.
class PresetDropDown final : public platform::DropDown {
 public:
  explicit PresetDropDown(std::int32_t index) noexcept : selected(index) {}

  [[nodiscard]] std::int32_t SelectedIndex() const override { return selected; }

  /// Selects the option `index`, counted from 0.
  void Select(std::int32_t index) noexcept { selected = index; }

 private:
  std::int32_t selected;
};

}  // namespace challenges::cli
