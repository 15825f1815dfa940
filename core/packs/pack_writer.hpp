#pragma once

#include <cstdint>
#include <string>

#include "packs/pack.hpp"

namespace challenges::packs {

/// The pack as JSON in the form docs/packs.md shows, two spaces a level, one entry a line, with a
/// final line feed. Checking the text gives the same pack back.
[[nodiscard]] std::string WritePack(const Pack& pack);

/// The built-in games as a pack, Spore with its two messages. Loaded, each of its games draws
/// exactly what the built-in game draws for the same seed.
[[nodiscard]] Pack BuiltInPack();

/// The id of the built-in pack's game for a built-in game: "builtin." and the game's name.
[[nodiscard]] std::string BuiltInGameId(Bank::Game game);

/// A digest of what a pack holds (FNV-1a, 64 bits, of its written form): packs that differ in any
/// text, rule, order or version differ in it, however their files are laid out.
[[nodiscard]] std::uint64_t PackDigest(const Pack& pack);

}  // namespace challenges::packs
