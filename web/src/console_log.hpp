#pragma once

#include <string_view>

#include "platform/log_sink.hpp"

namespace challenges::web {

/// The browser's console as the core's log: each line goes to console.info.
class ConsoleLog final : public platform::LogSink {
 public:
  void Info(std::string_view line) override;
};

}  // namespace challenges::web
