#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packs/json_reader.hpp"
#include "packs/pack.hpp"

namespace challenges::packs {

/// How bad a problem is: an error keeps the pack from loading, a warning does not.
enum class Severity : std::uint8_t { Error, Warning };

/// One problem found in a pack: where it stands, what is wrong, and the path of the value in the
/// pack (games[2].mustNot[3][4]; empty for the file as a whole).
struct PackProblem {
  Severity severity = Severity::Error;
  TextPosition position;
  std::string message;
  std::string path;

  friend bool operator==(const PackProblem&, const PackProblem&) = default;
};

/// What checking a pack found: the pack when it has no error, and every problem in file order.
struct PackCheck {
  /// The most problems reported; the count of the others is still kept.
  static constexpr std::size_t MostReported = 500;

  /// Present exactly when no problem is an error: a pack is loaded whole or not at all.
  std::optional<Pack> pack;
  /// The problems, in the order of their positions.
  std::vector<PackProblem> problems;
  /// The errors found, the unreported ones included.
  std::size_t errors = 0;
  /// The warnings found, the unreported ones included.
  std::size_t warnings = 0;
};

/// Reads and checks the bytes of a pack file (docs/packs.md lists every check).
[[nodiscard]] PackCheck CheckPack(std::string_view bytes, const PackLimits& limits = {});

/// The version of CheckPack's verdicts. Raise it with every change to what the checker refuses
/// or to the pack it builds, so that the packs an earlier checker passed (PassRecord) are checked
/// again.
inline constexpr std::int32_t CheckerVersion = 1;

/// CheckPack for a file of which a front end read `bytes`, no more than one byte beyond the largest
/// pack: a file whose whole size, `fileSize`, is over the limit is refused with that size, however
/// much of it was read, as the one problem at its start.
[[nodiscard]] PackCheck CheckPackFile(std::string_view bytes, std::optional<std::size_t> fileSize);

/// One problem as a line: `FILE:LINE:COLUMN: error: what is wrong (path)`, without a line feed.
[[nodiscard]] std::string FormatProblem(std::string_view fileName, const PackProblem& problem);

/// The line after the problems: what the pack holds when it loaded, or how many errors kept it
/// from loading; without a line feed.
[[nodiscard]] std::string Summary(std::string_view fileName, const PackCheck& check);

}  // namespace challenges::packs
