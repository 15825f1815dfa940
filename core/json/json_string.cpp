#include "json/json_string.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

/// Eight bytes of `byte` each.
constexpr std::uint64_t Every(unsigned char byte) noexcept {
  return 0x0101010101010101ULL * byte;
}

/// True when one of the eight bytes of `word` needs an escape: a control, `"` or `\`. A byte is
/// below 0x20 exactly when subtracting 0x20 borrows into its top bit while the byte's own top bit
/// is clear, and equal to a value exactly when its difference from it is zero; the borrows can
/// mark a wrong byte after the first match, but never a word without one.
constexpr bool AnyToEscape(std::uint64_t word) noexcept {
  const std::uint64_t control = (word - Every(0x20)) & ~word;
  const std::uint64_t quote = word ^ Every('"');
  const std::uint64_t backslash = word ^ Every('\\');
  const std::uint64_t found =
      control | ((quote - Every(1)) & ~quote) | ((backslash - Every(1)) & ~backslash);
  return (found & Every(0x80)) != 0;
}

/// The index of the first byte of `value` from `from` on that needs an escape, or its size. Texts
/// are scanned eight bytes at a time up to the word that holds one.
std::size_t NextEscape(std::string_view value, std::size_t from) noexcept {
  constexpr std::size_t Word = sizeof(std::uint64_t);
  while (value.size() - from >= Word) {
    std::uint64_t word = 0;
    std::memcpy(&word, value.data() + from, Word);
    if (AnyToEscape(word)) {
      break;
    }
    from += Word;
  }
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
