#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "command_error.hpp"
#include "packs/pack_checker.hpp"

namespace challenges::cli {

/// The packs of one run: each read from its file and checked by the core, loaded whole or not at
/// all, with their games found by id.
class PackShelf {
 public:
  /// A game of a loaded pack.
  struct Found {
    const packs::Pack* pack = nullptr;
    std::size_t game = 0;
  };

  /// Reads `file` for `flag`, at most as many bytes as a pack may have.
  static std::variant<std::string, CommandError> ReadFile(std::string_view flag,
                                                          const std::string& file);

  /// Loads the pack in `file`. On failure the pack's problems, one line each, are appended to
  /// `lines` before the error is returned; a game id that another loaded pack has is an error.
  std::optional<CommandError> Add(const std::string& file, std::vector<std::string>& lines);

  /// The loaded packs, in the order they were added.
  [[nodiscard]] const std::deque<packs::Pack>& Loaded() const noexcept { return loaded; }

  /// The game with the id `id` among the loaded packs.
  [[nodiscard]] std::optional<Found> Find(std::string_view id) const noexcept;

 private:
  std::deque<packs::Pack> loaded;
  std::vector<std::string> files;
};

}  // namespace challenges::cli
