/*
 * Appends JSON tokens straight to the caller's string, with one flag, afterValue, deciding where
 * commas go. Key, String, Int and Open call Separate first; Key and Open then clear the flag,
 * while String, Int and Close set it. The caller balances the brackets and writes each key before
 * its value.
 */
#include "json_writer.hpp"

#include <array>
#include <charconv>

namespace challenges::cli {

void JsonWriter::Key(std::string_view name) {
  Separate();
  Quoted(name);
  *out += ':';
  afterValue = false;
}

void JsonWriter::String(std::string_view value) {
  Separate();
  Quoted(value);
  afterValue = true;
}

void JsonWriter::Int(std::int64_t value) {
  Separate();
  // The longest value, -9223372036854775808, has 20 characters, so the conversion always fits.
  std::array<char, 24> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out->append(digits.data(), result.ptr);
  afterValue = true;
}

void JsonWriter::Open(char bracket) {
  Separate();
  *out += bracket;
  afterValue = false;
}

void JsonWriter::Close(char bracket) {
  *out += bracket;
  // Set even after an empty container, so a sibling that follows gets its comma without a stack of
  // depths.
  afterValue = true;
}

void JsonWriter::Separate() {
  if (afterValue) {
    *out += ',';
  }
}

void JsonWriter::Quoted(std::string_view value) {
  static constexpr std::array<char, 16> Hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  *out += '"';
  std::size_t plain = 0;  // the start of the run of characters that need no escape
  for (std::size_t at = 0; at < value.size(); ++at) {
    // Unsigned, so UTF-8 bytes from 0x80 up pass unescaped instead of comparing as negative.
    const auto byte = static_cast<unsigned char>(value[at]);
    if (byte >= 0x20 && byte != '"' && byte != '\\') {
      continue;
    }
    out->append(value.substr(plain, at - plain));
    plain = at + 1;
    *out += '\\';
    switch (byte) {
      case '"':
      case '\\':
        *out += static_cast<char>(byte);
        break;
      case '\b':
        *out += 'b';
        break;
      case '\f':
        *out += 'f';
        break;
      case '\n':
        *out += 'n';
        break;
      case '\r':
        *out += 'r';
        break;
      case '\t':
        *out += 't';
        break;
      default:
        *out += "u00";
        *out += Hex[byte >> 4U];
        *out += Hex[byte & 0xfU];
        break;
    }
  }
  out->append(value.substr(plain));
  *out += '"';
}

}  // namespace challenges::cli
