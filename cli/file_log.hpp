#pragma once

#include <cstdio>
#include <string_view>

#include "platform/log_sink.hpp"

namespace challenges::cli {

/// A log that writes each line, with a line feed, to a C stream; the command line's --verbose
/// hands it standard error.
class FileLog final : public platform::LogSink {
 public:
  explicit FileLog(std::FILE* stream) noexcept : file(stream) {}

  void Info(std::string_view line) override;

 private:
  std::FILE* file;
};

}  // namespace challenges::cli
