#include "browser_clock.hpp"

#include <emscripten/html5.h>

#include <cmath>
#include <cstdint>

namespace challenges::web {

// Date.now(), in one call from the module: making a Date and asking it for its six UTC fields
// took six calls across the boundary, each looked up by name, on every Generate.
platform::DateTime BrowserClock::Now() {
  constexpr double MillisecondsASecond = 1000;
  const double seconds = std::floor(emscripten_date_now() / MillisecondsASecond);
  return platform::DateTimeOfUnixTime(static_cast<std::int64_t>(seconds));
}

}  // namespace challenges::web
