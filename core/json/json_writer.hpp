#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace challenges::json {

/// The name of a key known when the program is built, held as the JSON that writes it: in double
/// quotes and followed by its colon, after the comma that separates it from a member before it,
/// so that writing it is one copy. A name with a character that would need an escape does not
/// compile.
template <std::size_t Size>
struct KeyName {
  // Not explicit, so that a string literal names a key: json.Key<"points">().
  // NOLINTNEXTLINE(google-explicit-constructor)
  consteval KeyName(const char (&name)[Size]) {
    written[0] = ',';
    written[1] = '"';
    for (std::size_t at = 0; at + 1 < Size; ++at) {
      const char c = name[at];
      if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') {
        throw "a key name is written without escapes";
      }
      written[at + 2] = c;
    }
    written[Size + 1] = '"';
    written[Size + 2] = ':';
  }

  /// The key as JSON, after a comma when `separated`.
  [[nodiscard]] constexpr std::string_view Json(bool separated) const noexcept {
    return separated ? std::string_view{written.data(), written.size()}
                     : std::string_view{written.data() + 1, written.size() - 1};
  }

  /// `,"name":`, the comma for a key after another member.
  std::array<char, Size + 3> written{};
};

/// Writes JSON as it goes, without building a tree: objects, arrays, keys, strings and integers,
/// appended to a text with no spaces between them. Strings are written as AppendString writes
/// them. Every JSON the core and the command line write compactly goes through it.
class JsonWriter {
 public:
  /// Appends to `text`.
  explicit JsonWriter(std::string& text) noexcept : out(&text) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }

  /// The key of the next member of an object.
  template <KeyName Name>
  void Key() {
    *out += Name.Json(afterValue);
    afterValue = false;
  }
  /// A string value.
  void String(std::string_view value);
  /// A value, or members of an object, already written as JSON, such as a string quoted once for
  /// many lines: copied as it is.
  void Written(std::string_view json);
  /// A value already written as JSON after a comma, such as an element kept for many arrays:
  /// copied whole after another value, without its comma first.
  void WrittenAfterComma(std::string_view json);
  /// The digits of a number as a string value, such as a seed too large for a reader's numbers.
  void DigitString(std::uint64_t value);
  /// An integer value.
  void Int(std::int64_t value);
  /// `true` or `false`.
  void Bool(bool value);

 private:
  void Open(char bracket);
  void Close(char bracket);
  /// Writes the comma that separates a value from the one before it.
  void Separate();

  std::string* out;
  /// True once a value has been written at the current depth.
  bool afterValue = false;
};

}  // namespace challenges::json
