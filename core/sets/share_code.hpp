#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "sets/challenge_set.hpp"

namespace challenges::sets {

/// The share code layout of a set without one of a kind: every code before that option had it.
/// The daily seed counts it.
inline constexpr std::int32_t ShareFormatVersion = 0;
/// The format of a set with one of a kind on: the fields of format 0, the version alone saying
/// that the option was on, so that each set has one code.
inline constexpr std::int32_t ShareFormatOneOfAKind = 1;
/// The catalogue this release holds, as share codes name it.
inline constexpr std::int32_t CatalogueVersion = 0;

/// The canonical share code of a set, hyphen-grouped (docs/share-code.md); the empty text for a
/// set that no code can hold (a level neither 0 to 7 nor OtherLevel, a line outside the
/// catalogue, more than 24 lines on a side).
[[nodiscard]] std::string EncodeShareCode(const ChallengeSet& set);

/// Why a text does not open as a set: one line saying exactly what is wrong.
struct DecodeFailure {
  std::string message;

  friend bool operator==(const DecodeFailure&, const DecodeFailure&) = default;
};

/// The set a share code holds, read without regard to case, spaces and hyphens; or what is wrong
/// with it. Never a partial set.
[[nodiscard]] std::variant<ChallengeSet, DecodeFailure> DecodeShareCode(std::string_view code);

}  // namespace challenges::sets
