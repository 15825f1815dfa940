#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace challenges::gui {

/// A text of the core (UTF-8) as Qt shows it.
[[nodiscard]] QString FromCore(std::string_view text);

/// Lines of the core, one a line, without a line feed after the last.
[[nodiscard]] QString Joined(const std::vector<std::string>& lines);

}  // namespace challenges::gui
