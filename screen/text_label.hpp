#pragma once

#include <string_view>

#include "platform/label.hpp"

class QLabel;

namespace challenges::gui {

/// The core's label over a QLabel. The core's texts are UTF-8; the label shows them as plain text,
/// so that no challenge is ever taken for markup.
class TextLabel final : public platform::Label {
 public:
  /// Writes to `target`, which must outlive the adapter, and switches it to plain text.
  explicit TextLabel(QLabel& target);

  void SetText(std::string_view text) override;

 private:
  QLabel* label;
};

}  // namespace challenges::gui
