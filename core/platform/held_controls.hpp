#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/drop_down.hpp"
#include "platform/label.hpp"

namespace challenges::platform {

/// A drop-down that only holds a selection, for front ends without real controls (the command
/// line, the browser binding) and for tools.
class HeldDropDown final : public DropDown {
 public:
  explicit HeldDropDown(std::int32_t index = 0) noexcept : selected(index) {}

  [[nodiscard]] std::int32_t SelectedIndex() const override { return selected; }
  void Select(std::int32_t index) noexcept { selected = index; }

 private:
  std::int32_t selected;
};

/// A label that only holds its text.
class HeldLabel final : public Label {
 public:
  void SetText(std::string_view value) override { text.assign(value); }
  [[nodiscard]] const std::string& Text() const noexcept { return text; }

 private:
  std::string text;
};

}  // namespace challenges::platform
