/*
 * Turns UTF-8 lines into Qt log messages, passing the length because a string_view need not end in
 * a null.
 */
#include "qt_log.hpp"

#include <QString>

namespace challenges::gui {

Q_LOGGING_CATEGORY(CatalogueLog, "challenges.catalogue", QtInfoMsg)

void QtLog::Info(std::string_view line) {
  qCInfo(CatalogueLog).noquote() << QString::fromUtf8(line.data(),
                                                      static_cast<qsizetype>(line.size()));
}

}  // namespace challenges::gui
