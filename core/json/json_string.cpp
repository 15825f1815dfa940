#include "json/json_string.hpp"

#include <array>
#include <cstddef>

namespace challenges::json {

namespace {

/// The bytes that a JSON string holds as they are: all but the controls, `"` and `\`.
constexpr std::array<bool, 256> Plain = [] {
  std::array<bool, 256> plain{};
  for (std::size_t byte = 0x20; byte < plain.size(); ++byte) {
    plain[byte] = byte != '"' && byte != '\\';
  }
  return plain;
}();

constexpr std::array<char, 16> Hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                   '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

/// The escape of a byte that is not plain, without its backslash: the character after it, or
/// empty for one written as `\u00xx`.
constexpr char ShortEscape(unsigned char byte) noexcept {
  switch (byte) {
    case '"':
    case '\\':
      return static_cast<char>(byte);
    case '\b':
      return 'b';
    case '\f':
      return 'f';
    case '\n':
      return 'n';
    case '\r':
      return 'r';
    case '\t':
      return 't';
    default:
      return '\0';
  }
}

/// The index of the first byte of `value` from `from` on that needs an escape, or its size.
std::size_t NextEscape(std::string_view value, std::size_t from) noexcept {
  while (from < value.size() && Plain[static_cast<unsigned char>(value[from])]) {
    ++from;
  }
  return from;
}

}  // namespace

void AppendString(std::string& out, std::string_view value) {
  std::size_t at = NextEscape(value, 0);
  if (at == value.size()) {
    // Most texts need no escape: one copy between the quotes.
    out += '"';
    out += value;
    out += '"';
    return;
  }
  out += '"';
  std::size_t plain = 0;  // the start of the run of bytes before `at` that need no escape
  while (at < value.size()) {
    out.append(value.substr(plain, at - plain));
    const auto byte = static_cast<unsigned char>(value[at]);
    const char escape = ShortEscape(byte);
    if (escape != '\0') {
      const std::array<char, 2> written{'\\', escape};
      out.append(written.data(), written.size());
    } else {
      const std::array<char, 6> written{'\\', 'u', '0', '0', Hex[byte >> 4U], Hex[byte & 0xfU]};
      out.append(written.data(), written.size());
    }
    plain = at + 1;
    at = NextEscape(value, plain);
  }
  out.append(value.substr(plain));
  out += '"';
}

std::string QuotedString(std::string_view value) {
  std::string quoted;
  AppendString(quoted, value);
  return quoted;
}

}  // namespace challenges::json
