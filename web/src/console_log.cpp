/*
 * Passes log lines to JavaScript through Embind.
 */
#include "console_log.hpp"

#include <emscripten/val.h>

#include <string>

namespace challenges::web {

void ConsoleLog::Info(std::string_view line) {
  // The copy is a std::string, which Embind converts to a JavaScript string.
  emscripten::val::global("console").call<void>("info", std::string{line});
}

}  // namespace challenges::web
