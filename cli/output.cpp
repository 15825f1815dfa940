/*
 * Gathers text and hands it to the C stream in large pieces, with the rest passed on by Finish;
 * the first failure is kept and later text is dropped.
 */
#include "output.hpp"

#include <cerrno>
#include <cstring>

namespace challenges::cli {

void Output::Write(std::string_view text) {
  if (!failure.empty()) {
    return;
  }
  waiting += text;
  if (waiting.size() >= ChunkSize) {
    Pass();
  }
}

bool Output::Finish() {
  Pass();
  if (failure.empty() && std::fflush(file) != 0) {
    failure = std::strerror(errno);
  }
  return failure.empty();
}

void Output::Pass() {
  if (!failure.empty() || waiting.empty()) {
    return;
  }
  // Cleared first, so that an errno left by an earlier call is not reported as this failure.
  errno = 0;
  const std::size_t written = std::fwrite(waiting.data(), 1, waiting.size(), file);
  if (written != waiting.size() || std::ferror(file) != 0) {
    failure = errno != 0 ? std::strerror(errno) : "write error";
  }
  waiting.clear();
}

}  // namespace challenges::cli
