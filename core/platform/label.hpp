#pragma once

#include <string_view>

namespace challenges::platform {

/// A multi-line text label, as the controller sees it: a whole text that can be replaced.
class Label {
 public:
  virtual ~Label() = default;

  /// Replaces the whole text; lines are separated by line feeds.
  virtual void SetText(std::string_view text) = 0;

 protected:
  Label() = default;
  Label(const Label&) = default;
  Label& operator=(const Label&) = default;
};

}  // namespace challenges::platform
