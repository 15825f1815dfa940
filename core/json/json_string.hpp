#pragma once

#include <string>
#include <string_view>

namespace challenges::json {

/// Appends `value` to `out` as a JSON string: in double quotes, its UTF-8 as it is, with `"`, `\`
/// and the control characters escaped (`\b`, `\f`, `\n`, `\r`, `\t`, else `\u00xx`).
void AppendString(std::string& out, std::string_view value);

/// `value` as AppendString writes it, for a text written many times and quoted once.
[[nodiscard]] std::string QuotedString(std::string_view value);

}  // namespace challenges::json
