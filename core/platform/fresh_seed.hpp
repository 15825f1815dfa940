#pragma once

#include <cstdint>

namespace challenges::platform {

/// A seed of 64 bits from the system's source of randomness (std::random_device), for a run that
/// was given no seed: the command line's and the window's. The web page seeds from the browser.
[[nodiscard]] std::uint64_t FreshSeed();

}  // namespace challenges::platform
