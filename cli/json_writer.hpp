#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace challenges::cli {

/// Writes JSON as it goes, without building a tree: objects, arrays, keys, strings and integers,
/// appended to a text with no spaces between them. Strings are written as UTF-8, with `"`, `\`
/// and the control characters escaped (`\b`, `\f`, `\n`, `\r`, `\t`, else `\u00xx`).
class JsonWriter {
 public:
  /// Appends to `text`.
  explicit JsonWriter(std::string& text) noexcept : out(&text) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }

  /// The key of the next member of an object.
  void Key(std::string_view name);
  /// A string value.
  void String(std::string_view value);
  /// An integer value.
  void Int(std::int64_t value);

 private:
  void Open(char bracket);
  void Close(char bracket);
  /// Writes the comma that separates a value from the one before it.
  void Separate();
  void Quoted(std::string_view value);

  std::string* out;
  /// True once a value has been written at the current depth.
  bool afterValue = false;
};

}  // namespace challenges::cli
