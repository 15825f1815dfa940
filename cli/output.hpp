#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace challenges::cli {

/// Standard output through a buffer of our own: the text is passed on in large pieces, and every
/// write is checked, so that a full disk or a closed pipe ends the run with an error instead of a
/// report of success.
class Output {
 public:
  /// Text is passed on once this much is waiting.
  static constexpr std::size_t ChunkSize = std::size_t{64} * 1024;

  explicit Output(std::FILE* stream) noexcept : file(stream) {}

  /// Appends `text`; nothing more is written once a write has failed.
  void Write(std::string_view text);

  /// Writes everything still waiting and flushes the stream; true when all of it arrived.
  [[nodiscard]] bool Finish();

  /// True while no write has failed.
  [[nodiscard]] bool Good() const noexcept { return failure.empty(); }

  /// The system's description of the first failed write; empty while none failed.
  [[nodiscard]] const std::string& Failure() const noexcept { return failure; }

 private:
  void Pass();

  std::FILE* file;
  std::string waiting;
  std::string failure;
};

}  // namespace challenges::cli
