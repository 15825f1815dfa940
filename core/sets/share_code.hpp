#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "catalogue/catalogue_version.hpp"
#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"

namespace challenges::packs {
struct Pack;
}  // namespace challenges::packs

namespace challenges::sets {

/// The share code layout of a set without one of a kind: every code before that option had it.
/// The daily seed counts it.
inline constexpr std::int32_t ShareFormatVersion = 0;
/// The format of a set with one of a kind on: the fields of format 0, the version alone saying
/// that the option was on, so that each set has one code.
inline constexpr std::int32_t ShareFormatOneOfAKind = 1;
/// The catalogue this release holds, as share codes name it.
using catalogue::CatalogueVersion;

/// The canonical share code of a set, hyphen-grouped (docs/share-code.md); the empty text for a
/// set that no code can hold (a level neither 0 to 7 nor OtherLevel, a line outside the
/// catalogue, more than 24 lines on a side).
[[nodiscard]] std::string EncodeShareCode(const ChallengeSet& set);
/// The same code written into `code`, which it overwrites, so that a run of many codes keeps one
/// text's room.
void EncodeShareCode(const ChallengeSet& set, std::string& code);

/// The share code of a set of the game of `catalogue`: for a built-in game the code above, for a
/// pack game the pack id, a colon, and the hyphen-grouped number that also holds the pack's digest
/// (docs/share-code.md). Empty for a set that no code can hold or that is of another game.
[[nodiscard]] std::string EncodeShareCode(const ChallengeSet& set, const GameCatalogue& catalogue);
/// The same into `code`, whose room is kept for the next code of a run.
void EncodeShareCode(const ChallengeSet& set, const GameCatalogue& catalogue, std::string& code);

/// Why a text does not open as a set: one line saying exactly what is wrong.
struct DecodeFailure {
  std::string message;

  friend bool operator==(const DecodeFailure&, const DecodeFailure&) = default;
};

/// The set a share code holds, read without regard to case, spaces and hyphens; or what is wrong
/// with it. Never a partial set.
/// A code of a pack game opens only with that pack: this one says it is not loaded.
[[nodiscard]] std::variant<ChallengeSet, DecodeFailure> DecodeShareCode(std::string_view code);

/// The loaded pack with an id, or null: what opening a code of a pack game looks up.
using PackLookup = std::function<const packs::Pack*(std::string_view id)>;

/// DecodeShareCode that opens codes of pack games too, with the pack `lookup` finds by the code's
/// pack id. Without that pack, or with another version of it (its digest differs), one line says
/// which pack is needed and no set opens.
[[nodiscard]] std::variant<ChallengeSet, DecodeFailure> DecodeShareCode(std::string_view code,
                                                                        const PackLookup& lookup);

/// A loaded pack with its PackDigest, worked out once by whoever keeps the pack.
struct KnownPack {
  const packs::Pack* pack = nullptr;
  std::uint64_t digest = 0;
};

/// The loaded pack with an id and its digest, or a null pack.
using KnownPackLookup = std::function<KnownPack(std::string_view id)>;

/// DecodeShareCode with packs whose digests are known already, so that opening many codes of one
/// pack does not work its digest out for each of them.
[[nodiscard]] std::variant<ChallengeSet, DecodeFailure> DecodeShareCode(
    std::string_view code, const KnownPackLookup& lookup);

/// What a code of a pack game says without the pack: the pack's id and digest.
struct PackCodeName {
  std::string pack;
  std::uint64_t digest = 0;

  friend bool operator==(const PackCodeName&, const PackCodeName&) = default;
};

/// The pack a code of a pack game needs, read without the pack; empty for a code of a built-in
/// game and for a text that is no readable pack code.
[[nodiscard]] std::optional<PackCodeName> PackOfCode(std::string_view code);

/// True for a text that can be a pack id: a letter or digit, then letters, digits, '.', '_', '-'.
[[nodiscard]] bool IsPackId(std::string_view id) noexcept;

}  // namespace challenges::sets
