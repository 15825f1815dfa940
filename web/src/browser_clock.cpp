#include "browser_clock.hpp"

#include <emscripten/val.h>

#include <cstdint>

namespace challenges::web {

platform::DateTime BrowserClock::Now() {
  const emscripten::val now = emscripten::val::global("Date").new_();
  const auto field = [&now](const char* name) { return now.call<std::int32_t>(name); };
  return {field("getUTCFullYear"), field("getUTCMonth") + 1, field("getUTCDate"),
          field("getUTCHours"),    field("getUTCMinutes"),   field("getUTCSeconds")};
}

}  // namespace challenges::web
