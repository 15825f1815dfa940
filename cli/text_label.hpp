#pragma once

#include <string>
#include <string_view>

#include "platform/label.hpp"

namespace challenges::cli {

/// A label that keeps the text the controller sets, for the command line to write out.
class TextLabel final : public platform::Label {
 public:
  void SetText(std::string_view text) override { shown.assign(text); }

  /// The text last set; empty before the first.
  [[nodiscard]] const std::string& Text() const noexcept { return shown; }

 private:
  std::string shown;
};

}  // namespace challenges::cli
