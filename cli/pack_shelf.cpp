/*
 * Reads pack files, has them checked and keeps the packs that pass, for lookup by game id. Add
 * goes from ReadFile through the core's check to the test for shared game ids, and only then
 * changes the shelf, so a refused pack leaves it as it was. The packs and their file names grow
 * together: a pack's place in one list is its file's place in the other.
 */
#include "pack_shelf.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "option_names.hpp"
#include "packs/pack_shelf.hpp"

namespace challenges::cli {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::variant<std::string, CommandError> PackShelf::ReadFile(std::string_view flag,
                                                            const std::string& file) {
  const std::unique_ptr<std::FILE, FileCloser> stream{std::fopen(file.c_str(), "rb")};
  if (!stream) {
    return CommandError::PackFailed(flag, file, "cannot be opened");
  }
  // One byte more than a pack may have is enough to tell that it is too large.
  const std::size_t most = packs::PackLimits{}.mostBytes;
  std::string bytes(most + 1, '\0');
  // A short count is the normal case, as the buffer is larger than any pack allowed; ferror is
  // what tells a failed read from the end of the file.
  const std::size_t count = std::fread(bytes.data(), 1, bytes.size(), stream.get());
  if (std::ferror(stream.get()) != 0) {
    return CommandError::PackFailed(flag, file, "cannot be read");
  }
  if (count > most) {
    constexpr std::size_t Mebibyte = std::size_t{1024} * 1024;
    // The division rounds down: a limit of 2097152 bytes would read as "2 MiB (2097152 bytes)".
    return CommandError::PackFailed(
        flag, file,
        "is larger than the " + std::to_string(most / Mebibyte) + " MiB (" + std::to_string(most) +
            " bytes) this option reads" +
            (flag == option::Exclude ? "" : ": split the pack into smaller packs"));
  }
  bytes.resize(count);
  return bytes;
}

std::optional<CommandError> PackShelf::Add(const std::string& file,
                                           std::vector<std::string>& lines) {
  auto bytes = ReadFile(option::Pack, file);
  if (auto* error = std::get_if<CommandError>(&bytes)) {
    return std::move(*error);
  }
  packs::PackCheck check = packs::CheckPack(std::get<std::string>(bytes));
  if (!check.pack.has_value()) {
    for (const packs::PackProblem& problem : check.problems) {
      if (problem.severity == packs::Severity::Error) {
        lines.push_back(packs::FormatProblem(file, problem));
      }
    }
    return CommandError::PackFailed(option::Pack, file,
                                    "does not load: " + std::to_string(check.errors) +
                                        (check.errors == 1 ? " error" : " errors") +
                                        " (see --check-pack)");
  }
  std::vector<const packs::Pack*> others;
  for (const packs::Pack& pack : loaded) {
    others.push_back(&pack);
  }
  // `others` follows the order of `loaded`, so the index in the result also picks the file name.
  if (const auto shared = packs::FindSharedGameId(*check.pack, others)) {
    return CommandError::PackFailed(
        option::Pack, file, packs::SharedGameIdReason(shared->gameId, files[shared->other]));
  }
  // A deque leaves its elements in place when it grows at the end, so pointers that Find gave out
  // stay valid.
  loaded.push_back(std::move(*check.pack));
  files.push_back(file);
  return std::nullopt;
}

std::optional<PackShelf::Found> PackShelf::Find(std::string_view id) const noexcept {
  for (const packs::Pack& pack : loaded) {
    for (std::size_t game = 0; game < pack.games.size(); ++game) {
      if (pack.games[game].id == id) {
        return Found{&pack, game};
      }
    }
  }
  return std::nullopt;
}

}  // namespace challenges::cli
