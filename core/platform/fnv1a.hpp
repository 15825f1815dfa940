#pragma once

#include <cstdint>
#include <string_view>

namespace challenges::platform {

/// The 64-bit FNV-1a hash, fed a byte or a text at a time: the digest of a pack and the seed of a
/// pack game's daily set. Its values are fixed by its two constants, on every platform.
class Fnv1a {
 public:
  static constexpr std::uint64_t Basis = 14695981039346656037ULL;
  static constexpr std::uint64_t Prime = 1099511628211ULL;

  constexpr Fnv1a& operator+=(char c) noexcept {
    hash = (hash ^ static_cast<unsigned char>(c)) * Prime;
    return *this;
  }
  constexpr Fnv1a& operator+=(std::string_view text) noexcept {
    for (const char c : text) {
      *this += c;
    }
    return *this;
  }

  /// The hash of every byte added so far.
  [[nodiscard]] constexpr std::uint64_t Value() const noexcept { return hash; }

 private:
  std::uint64_t hash = Basis;
};

}  // namespace challenges::platform
