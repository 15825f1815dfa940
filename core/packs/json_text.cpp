/*
 * Turns the escapes and raw bytes of a JSON string into checked UTF-8. One function reads the hex
 * digits of an escape, another encodes a code point, and the third checks one sequence at the
 * start of a text. They share no state and build no messages: a failure comes back as a digit
 * count or a fault.
 */
#include "packs/json_text.hpp"

namespace challenges::packs::json_text {

HexUnit ReadHexUnit(std::string_view text) noexcept {
  constexpr std::size_t HexDigits = 4;
  constexpr char32_t Ten = 10;
  HexUnit read;
  // Stops at the first character that is no hex digit, so a caller must see digits == 4 before
  // using the unit. "00e9" gives 14 * 16 + 9 = 0xE9.
  for (; read.digits < HexDigits && read.digits < text.size(); ++read.digits) {
    const char c = text[read.digits];
    char32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<char32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<char32_t>(c - 'a') + Ten;
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<char32_t>(c - 'A') + Ten;
    } else {
      break;
    }
    read.unit = read.unit * 16U + digit;
  }
  return read;
}

// Encodes the value as given. Surrogate pairs must be joined first, since a lone half would become
// three bytes that CheckUtf8 refuses. U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t point) {
  constexpr char32_t OneByte = 0x80;
  constexpr char32_t TwoBytes = 0x800;
  constexpr char32_t ThreeBytes = 0x10000;
  const auto byte = [&](char32_t value) { out += static_cast<char>(value); };
  if (point < OneByte) {
    byte(point);
  } else if (point < TwoBytes) {
    byte(0xC0U | (point >> 6U));
    byte(0x80U | (point & 0x3FU));
  } else if (point < ThreeBytes) {
    byte(0xE0U | (point >> 12U));
    byte(0x80U | ((point >> 6U) & 0x3FU));
    byte(0x80U | (point & 0x3FU));
  } else {
    byte(0xF0U | (point >> 18U));
    byte(0x80U | ((point >> 12U) & 0x3FU));
    byte(0x80U | ((point >> 6U) & 0x3FU));
    byte(0x80U | (point & 0x3FU));
  }
}

Utf8Sequence CheckUtf8(std::string_view text) noexcept {
  constexpr char32_t LastCodePoint = 0x10FFFF;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t point = 0;
  char32_t least = 0;
  // C0 and C1 could only begin overlong forms, and leads above F4 only points past U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1FU;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0FU;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07U;
    least = 0x10000;
  } else {
    return {0, Utf8Fault::Lead, lead};
  }
  // Tested before the loop reads further bytes, so a short text is CutOff even if a byte present
  // is wrong.
  if (text.size() < length) {
    return {0, Utf8Fault::CutOff, 0};
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0U) != 0x80U) {
      return {0, Utf8Fault::Inside, next};
    }
    point = (point << 6U) | (next & 0x3FU);
  }
  // Catches what the lead alone cannot: E0 80 80 gives 0, below 0x800, and ED A0 80 gives the
  // surrogate D800.
  if (point < least || point > LastCodePoint || IsHighSurrogate(point) || IsLowSurrogate(point)) {
    return {0, Utf8Fault::Malformed, 0};
  }
  return {length, Utf8Fault::None, 0};
}

}  // namespace challenges::packs::json_text
