#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The pieces of reading a JSON text that the full reader (ReadJson, with positions and messages)
// and the reader of packs that passed (ReadPassedPack, with neither) share: the byte order mark,
// the escapes of a string, and well-formed UTF-8. Each says what it found; the reader says why.
namespace challenges::packs::json_text {

/// The UTF-8 byte order mark, skipped at the start of a text.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

/// The meaning of the escape "\c" for each of JSON's simple escapes; none for any other `c`,
/// 'u' included.
[[nodiscard]] constexpr std::optional<char> SimpleEscape(char c) noexcept {
  constexpr std::string_view Simple = "\"\\/bfnrt";
  constexpr std::string_view Meaning = "\"\\/\b\f\n\r\t";
  if (const auto found = Simple.find(c); found != std::string_view::npos) {
    return Meaning[found];
  }
  return std::nullopt;
}

/// The four hex digits of a \u escape at the start of `text`, read as far as they go.
struct HexUnit {
  /// The value of the digits read.
  char32_t unit = 0;
  /// How many digits were read: 4 when all were, else the place of the first that is none (or of
  /// the end of the text).
  std::size_t digits = 0;
};
[[nodiscard]] HexUnit ReadHexUnit(std::string_view text) noexcept;

/// True for a UTF-16 unit that begins a surrogate pair, and for one that ends it.
[[nodiscard]] constexpr bool IsHighSurrogate(char32_t unit) noexcept {
  return unit >= 0xD800 && unit < 0xDC00;
}
[[nodiscard]] constexpr bool IsLowSurrogate(char32_t unit) noexcept {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}
/// The code point of the surrogate pair `high`, `low`.
[[nodiscard]] constexpr char32_t JoinSurrogates(char32_t high, char32_t low) noexcept {
  constexpr char32_t Plane = 0x10000;
  return Plane + ((high - 0xD800) << 10U) + (low - 0xDC00);
}

/// Appends one code point in UTF-8.
void AppendUtf8(std::string& out, char32_t point);

/// What is wrong with the UTF-8 sequence at the start of a text.
enum class Utf8Fault : std::uint8_t {
  None,
  /// The first byte begins no sequence.
  Lead,
  /// The text ends inside the sequence.
  CutOff,
  /// A byte inside the sequence is not a continuation byte.
  Inside,
  /// The sequence is overlong, beyond U+10FFFF, or a surrogate.
  Malformed,
};
/// The UTF-8 sequence at the start of `text` (which is not empty) checked.
struct Utf8Sequence {
  /// Its length in bytes when it is well formed.
  std::size_t length = 0;
  Utf8Fault fault = Utf8Fault::None;
  /// The byte at fault, for Lead and Inside.
  unsigned char byte = 0;
};
[[nodiscard]] Utf8Sequence CheckUtf8(std::string_view text) noexcept;

}  // namespace challenges::packs::json_text
