#pragma once

#include <string_view>

namespace challenges::platform {

/// The platform's diagnostic log, which takes one line of text at a time.
class LogSink {
 public:
  virtual ~LogSink() = default;

  /// Writes one line at the informational level; `line` holds no line feed.
  virtual void Info(std::string_view line) = 0;

 protected:
  LogSink() = default;
  LogSink(const LogSink&) = default;
  LogSink& operator=(const LogSink&) = default;
};

/// A log that drops every line, for callers that show no diagnostics.
class NullLog final : public LogSink {
 public:
  void Info(std::string_view /*line*/) override {}
};

}  // namespace challenges::platform
