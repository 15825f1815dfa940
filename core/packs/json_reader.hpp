#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace challenges::packs {

/// Where something stands in a text: line and column, both from 1, columns counted in characters
/// (code points), so that they match what an editor shows.
struct TextPosition {
  std::int32_t line = 1;
  std::int32_t column = 1;

  friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

struct JsonMember;

/// One JSON value as read, with the position of its first character.
struct JsonValue {
  /// The six kinds of JSON values.
  enum class Kind : std::uint8_t { Null, Boolean, Number, String, Array, Object };

  Kind kind = Kind::Null;
  TextPosition position;
  /// The value of a boolean.
  bool boolean = false;
  /// A string's value, decoded; a number's literal as written.
  std::string text;
  /// An array's items in order.
  std::vector<JsonValue> items;
  /// An object's members in order; no two have the same key.
  std::vector<JsonMember> members;

  /// The member named `key`, or null when there is none.
  [[nodiscard]] const JsonValue* Find(std::string_view key) const noexcept;
};

/// One member of an object: its key, where the key stands, and its value.
struct JsonMember {
  std::string key;
  TextPosition keyPosition;
  JsonValue value;
};

/// The bounds of what the reader takes on, each checked before the work it would cost.
struct JsonLimits {
  /// The most bytes of a text.
  std::size_t mostBytes = std::size_t{4} << 20U;
  /// The deepest nesting of arrays and objects.
  std::int32_t mostDepth = 16;
  /// The most values in the whole text.
  std::size_t mostValues = 1'000'000;
};

/// Why a text is not JSON: where reading stopped, and what was wrong there.
struct JsonError {
  TextPosition position;
  std::string message;

  friend bool operator==(const JsonError&, const JsonError&) = default;
};

/// Why a text of `size` bytes is not read when at most `mostBytes` are taken: the file has more
/// bytes than a pack may have.
[[nodiscard]] JsonError TooLarge(std::size_t size, std::size_t mostBytes);

/// Reads one JSON value (RFC 8259, strictly: no comments, no trailing commas, no duplicate keys,
/// UTF-8 only; a leading byte order mark is skipped) taking up the whole text.
[[nodiscard]] std::variant<JsonValue, JsonError> ReadJson(std::string_view text,
                                                          const JsonLimits& limits = {});

}  // namespace challenges::packs
