/*
 * Turns the core's UTF-8 into Qt strings.
 */
#include "core_text.hpp"

#include <QStringList>

namespace challenges::gui {

// The size is passed because a string_view need not end in a null.
QString FromCore(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Joined(const std::vector<std::string>& lines) {
  QStringList joined;
  for (const std::string& line : lines) {
    joined << FromCore(line);
  }
  return joined.join(u'\n');
}

}  // namespace challenges::gui
