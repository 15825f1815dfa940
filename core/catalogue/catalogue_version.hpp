#pragma once

#include <cstdint>

namespace challenges::catalogue {

/// The catalogue this release holds, as share codes and the built-in pack name it.
inline constexpr std::int32_t CatalogueVersion = 0;

}  // namespace challenges::catalogue
