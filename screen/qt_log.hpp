#pragma once

#include <QLoggingCategory>

#include <string_view>

#include "platform/log_sink.hpp"

namespace challenges::gui {

/// The logging category of the catalogue's diagnostics, "challenges.catalogue"; its informational
/// messages are on by default and can be switched off with the rule
/// "challenges.catalogue.info=false" in QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(CatalogueLog)

/// The core's log over Qt's message log: every line becomes one informational message of
/// CatalogueLog.
class QtLog final : public platform::LogSink {
 public:
  void Info(std::string_view line) override;
};

}  // namespace challenges::gui
