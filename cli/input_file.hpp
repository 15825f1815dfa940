#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "command_error.hpp"

namespace challenges::cli {

/// A file named on the command line (--pack, --check-pack, --exclude), read for its option.
struct InputFile {
  /// The file's first bytes: all of them, or one more than the option reads, which is enough to
  /// tell that the file is too large.
  std::string bytes;
  /// The size of the whole file.
  std::size_t size = 0;

  /// Reads `file` for `flag`, at most `most` + 1 bytes. Only a regular file is read: a named pipe
  /// would wait for a writer for ever, and a directory or a device holds no pack. A file that
  /// cannot be opened or read is refused with the system's reason.
  static std::variant<InputFile, CommandError> Read(std::string_view flag, const std::string& file,
                                                    std::size_t most);
};

}  // namespace challenges::cli
