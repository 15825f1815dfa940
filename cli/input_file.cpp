#include "input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace challenges::cli {

namespace {

/// Closes a file descriptor when it goes.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) noexcept : fd(descriptor) {}
  ~Descriptor() {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&&) = delete;
  Descriptor& operator=(Descriptor&&) = delete;

  [[nodiscard]] int Get() const noexcept { return fd; }

 private:
  int fd;
};

/// What a file that is not a regular one is, for the message.
std::string_view KindOf(mode_t mode) {
  if (S_ISDIR(mode)) {
    return "a directory";
  }
  if (S_ISFIFO(mode)) {
    return "a named pipe";
  }
  if (S_ISSOCK(mode)) {
    return "a socket";
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return "a device";
  }
  return "not a file";
}

}  // namespace

std::variant<InputFile, CommandError> InputFile::Read(std::string_view flag,
                                                      const std::string& file, std::size_t most) {
  // Opened without waiting, so that a named pipe with no writer is seen for what it is rather
  // than waited on; reading a regular file is the same either way.
  const Descriptor descriptor{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (descriptor.Get() < 0) {
    return CommandError::PackFailed(flag, file,
                                    std::string{"cannot be opened: "} + std::strerror(errno));
  }
  struct stat status {};
  if (::fstat(descriptor.Get(), &status) != 0) {
    return CommandError::PackFailed(flag, file,
                                    std::string{"cannot be read: "} + std::strerror(errno));
  }
  if (!S_ISREG(status.st_mode)) {
    return CommandError::PackFailed(
        flag, file,
        std::string{"is not a regular file: it is "} + std::string{KindOf(status.st_mode)});
  }
  InputFile read;
  read.bytes.resize(most + 1);
  std::size_t count = 0;
  while (count < read.bytes.size()) {
    const ssize_t got =
        ::read(descriptor.Get(), read.bytes.data() + count, read.bytes.size() - count);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return CommandError::PackFailed(flag, file,
                                      std::string{"cannot be read: "} + std::strerror(errno));
    }
    if (got == 0) {
      break;
    }
    count += static_cast<std::size_t>(got);
  }
  read.bytes.resize(count);
  read.size = std::max(count, static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)));
  return read;
}

}  // namespace challenges::cli
