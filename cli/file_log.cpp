#include "file_log.hpp"

namespace challenges::cli {

void FileLog::Info(std::string_view line) {
  // A diagnostic that cannot be written is dropped: the log must not change the run's outcome.
  std::fwrite(line.data(), 1, line.size(), file);
  std::fputc('\n', file);
}

}  // namespace challenges::cli
