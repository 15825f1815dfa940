#include "packs/json_reader.hpp"

#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "packs/json_text.hpp"

namespace challenges::packs {

namespace {

using json_text::ByteOrderMark;

/// The code point written as U+XXXX.
std::string CodePointName(char32_t point) {
  std::array<char, 16> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "U+%04X", static_cast<unsigned>(point));
  return buffer.data();
}

/// A recursive-descent reader over one text; the first error stops it.
class Reader {
 public:
  Reader(std::string_view read, const JsonLimits& bounds) : text(read), limits(&bounds) {}

  std::variant<JsonValue, JsonError> Read() {
    if (text.size() > limits->mostBytes) {
      return TooLarge(text.size(), limits->mostBytes);
    }
    if (text.starts_with(ByteOrderMark)) {
      at = ByteOrderMark.size();
    }
    JsonValue value;
    SkipSpace();
    if (!ReadValue(value, 0)) {
      return std::move(error);
    }
    SkipSpace();
    if (at < text.size()) {
      Fail("JSON: more text after the end of the value");
      return std::move(error);
    }
    return value;
  }

 private:
  [[nodiscard]] bool AtEnd() const noexcept { return at >= text.size(); }
  [[nodiscard]] char Peek() const noexcept { return text[at]; }

  /// Consumes one byte, keeping the line and the column of the next one. A line feed, a carriage
  /// return, and a carriage return with a line feed after it each end one line, as editors count
  /// them.
  void Advance() noexcept {
    const auto byte = static_cast<unsigned char>(text[at++]);
    if (byte == '\n' || byte == '\r') {
      // The line feed of a CRLF pair is no line of its own: its carriage return ended the line.
      if (byte == '\r' || at < 2 || text[at - 2] != '\r') {
        ++here.line;
        here.column = 1;
      }
    } else if ((byte & 0xC0U) != 0x80U) {
      ++here.column;
    }
  }

  bool Fail(std::string message) {
    error = JsonError{here, std::move(message)};
    return false;
  }

  /// The character at the reading place, quoted, or its byte when it is none that shows.
  [[nodiscard]] std::string Found() const {
    const auto byte = static_cast<unsigned char>(Peek());
    if (byte >= 0x21 && byte < 0x7F) {
      return std::string{"'"} + Peek() + "'";
    }
    if (byte >= 0x80) {
      if (const json_text::Utf8Sequence sequence = json_text::CheckUtf8(text.substr(at));
          sequence.fault == json_text::Utf8Fault::None) {
        return "'" + std::string{text.substr(at, sequence.length)} + "'";
      }
    }
    return "byte " + std::to_string(byte);
  }

  /// What a person most likely meant by the character found where a value or a key should
  /// stand; empty when there is nothing to say.
  [[nodiscard]] std::string Hint() const {
    const std::string_view rest = text.substr(at);
    const auto startsWithWord = [&](std::string_view word) {
      if (rest.size() < word.size() ||
          (rest.size() > word.size() &&
           std::isalpha(static_cast<unsigned char>(rest[word.size()])) != 0)) {
        return false;
      }
      for (std::size_t i = 0; i < word.size(); ++i) {
        if (static_cast<char>(rest[i] | 0x20) != word[i]) {
          return false;
        }
      }
      return true;
    };
    if (rest.starts_with("/")) {
      return " (JSON has no comments)";
    }
    if (rest.starts_with("'") || rest.starts_with("\xE2\x80\x98") ||
        rest.starts_with("\xE2\x80\x99") || rest.starts_with("\xE2\x80\x9C") ||
        rest.starts_with("\xE2\x80\x9D")) {
      return " (JSON takes only the straight double quote \")";
    }
    if (startsWithWord("true") || startsWithWord("false") || startsWithWord("null")) {
      return " (write true, false and null in lower case)";
    }
    const char c = Peek();
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      return " (a text goes in double quotes)";
    }
    return "";
  }

  /// Fails with what was found where `expected` should stand.
  bool Expected(std::string_view expected) {
    if (AtEnd()) {
      return Fail("JSON: the file ends where " + std::string{expected} + " should follow");
    }
    return Fail("JSON: expected " + std::string{expected} + ", found " + Found() + Hint());
  }

  /// Fails after a value that is not followed by a comma or by the bracket `closing` that ends
  /// the array or object opened at `opened`. `after` is the place just after the value and
  /// `string` tells whether the value was a text.
  bool NoSeparator(char closing, TextPosition opened, TextPosition after, bool string) {
    const std::string bracket = closing == ']' ? "'['" : "'{'";
    if (AtEnd()) {
      return Fail("JSON: the file ends before the " + bracket + " of line " +
                  std::to_string(opened.line) + ", column " + std::to_string(opened.column) +
                  " is closed");
    }
    const char next = Peek();
    if (string && here == after && next != '}' && next != ']' && next != ':') {
      --after.column;  // the quote that ended the text
      error = JsonError{after,
                        "JSON: the text ends at this '\"' but goes on after it: write a '\"' "
                        "inside a text as \\\""};
      return false;
    }
    if (next == '"' || next == '{' || next == '[' || next == '-' || (next >= '0' && next <= '9')) {
      error = JsonError{after, std::string{"JSON: a comma is missing here, before the next "} +
                                   (closing == '}' ? "key" : "value")};
      return false;
    }
    return Expected(closing == ']' ? "',' or ']'" : "',' or '}'");
  }

  /// What follows an item of an array or a member of an object.
  enum class After : std::uint8_t {
    /// A comma, taken with the blanks after it: another item follows.
    Comma,
    /// The closing bracket, taken.
    Closed,
    /// Neither, or a comma before the closing bracket: the error is set.
    Failed,
  };

  /// Reads what follows an item (a text when `string`) of the array or object opened at `opened`
  /// and closed by `closing`, the reader just after the item.
  After Separator(char closing, TextPosition opened, bool string) {
    const TextPosition after = here;
    SkipSpace();
    if (!AtEnd() && Peek() == ',') {
      const TextPosition comma = here;
      Advance();
      SkipSpace();
      if (!AtEnd() && Peek() == closing) {
        error = JsonError{comma, std::string{"JSON: a comma before '"} + closing +
                                     "': remove it (JSON has no trailing comma)"};
        return After::Failed;
      }
      return After::Comma;
    }
    if (!AtEnd() && Peek() == closing) {
      Advance();
      return After::Closed;
    }
    NoSeparator(closing, opened, after, string);
    return After::Failed;
  }

  void SkipSpace() noexcept {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
      Advance();
    }
  }

  bool ReadValue(JsonValue& value, std::int32_t depth) {
    if (++values > limits->mostValues) {
      return Fail("JSON: more than " + std::to_string(limits->mostValues) +
                  " values, more than a pack may hold");
    }
    value.position = here;
    if (AtEnd()) {
      return Fail(depth == 0 ? "JSON: the file is empty"
                             : "JSON: the file ends where a value should follow");
    }
    switch (Peek()) {
      case '{':
        return ReadObject(value, depth + 1);
      case '[':
        return ReadArray(value, depth + 1);
      case '"':
        value.kind = JsonValue::Kind::String;
        return ReadString(value.text);
      case 't':
        value.kind = JsonValue::Kind::Boolean;
        value.boolean = true;
        return ReadWord("true");
      case 'f':
        value.kind = JsonValue::Kind::Boolean;
        return ReadWord("false");
      case 'n':
        return ReadWord("null");
      default:
        if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) {
          value.kind = JsonValue::Kind::Number;
          return ReadNumber(value.text);
        }
        return Expected("a value");
    }
  }

  bool ReadWord(std::string_view word) {
    if (text.substr(at, word.size()) != word) {
      return Fail(
          "JSON: expected a value (true, false, null, a number, a string, an array or "
          "an object)");
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
      Advance();
    }
    return true;
  }

  bool Deeper(std::int32_t depth) {
    if (depth > limits->mostDepth) {
      return Fail("JSON: nested deeper than " + std::to_string(limits->mostDepth) + " levels");
    }
    return true;
  }

  /// Reads an array or an object (of `kind`, ended by `closing`) nested `depth` deep: the opening
  /// bracket, then its items by `item` until the closing one. `item` reads one item and gives
  /// its value, or null at an error.
  template <typename Item>
  bool ReadItems(JsonValue& value, JsonValue::Kind kind, char closing, std::int32_t depth,
                 Item item) {
    value.kind = kind;
    if (!Deeper(depth)) {
      return false;
    }
    const TextPosition opened = here;
    Advance();
    SkipSpace();
    if (!AtEnd() && Peek() == closing) {
      Advance();
      return true;
    }
    while (true) {
      const JsonValue* read = item();
      if (read == nullptr) {
        return false;
      }
      const After next = Separator(closing, opened, read->kind == JsonValue::Kind::String);
      if (next != After::Comma) {
        return next == After::Closed;
      }
    }
  }

  bool ReadArray(JsonValue& value, std::int32_t depth) {
    return ReadItems(value, JsonValue::Kind::Array, ']', depth, [&]() -> const JsonValue* {
      JsonValue& item = value.items.emplace_back();
      return ReadValue(item, depth) ? &item : nullptr;
    });
  }

  bool ReadObject(JsonValue& value, std::int32_t depth) {
    std::unordered_set<std::string> keys;
    return ReadItems(value, JsonValue::Kind::Object, '}', depth, [&]() -> const JsonValue* {
      if (AtEnd() || Peek() != '"') {
        Expected("a key in double quotes");
        return nullptr;
      }
      JsonMember& member = value.members.emplace_back();
      member.keyPosition = here;
      if (!ReadString(member.key)) {
        return nullptr;
      }
      if (!keys.insert(member.key).second) {
        error = JsonError{member.keyPosition, "JSON: the key \"" + member.key + "\" twice"};
        return nullptr;
      }
      SkipSpace();
      if (AtEnd() || Peek() != ':') {
        Expected("':'");
        return nullptr;
      }
      Advance();
      SkipSpace();
      return ReadValue(member.value, depth) ? &member.value : nullptr;
    });
  }

  bool ReadDigits() {
    if (AtEnd() || Peek() < '0' || Peek() > '9') {
      return Expected("a digit");
    }
    while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
      Advance();
    }
    return true;
  }

  bool ReadNumber(std::string& literal) {
    const std::size_t start = at;
    if (Peek() == '-') {
      Advance();
    }
    if (!AtEnd() && Peek() == '0') {
      Advance();
      if (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
        return Fail("JSON: a number with a leading zero");
      }
    } else if (!ReadDigits()) {
      return false;
    }
    if (!AtEnd() && Peek() == '.') {
      Advance();
      if (!ReadDigits()) {
        return false;
      }
    }
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
      Advance();
      if (!AtEnd() && (Peek() == '+' || Peek() == '-')) {
        Advance();
      }
      if (!ReadDigits()) {
        return false;
      }
    }
    literal.assign(text.substr(start, at - start));
    return true;
  }

  /// Reads four hex digits of a \u escape.
  bool ReadHex(char32_t& unit) {
    const json_text::HexUnit read = json_text::ReadHexUnit(text.substr(at));
    for (std::size_t i = 0; i < read.digits; ++i) {
      Advance();
    }
    unit = read.unit;
    return read.digits == 4 || Expected("four hex digits after \\u");
  }

  bool ReadEscape(std::string& out) {
    const TextPosition start = here;
    Advance();  // the backslash
    if (AtEnd()) {
      return Expected("an escape after '\\'");
    }
    const char c = Peek();
    if (const std::optional<char> meaning = json_text::SimpleEscape(c)) {
      out += *meaning;
      Advance();
      return true;
    }
    if (c != 'u') {
      // Appended piece by piece: GCC 12 warns of an overflow that is none in the chain of `+`.
      std::string message = "JSON: unknown escape '\\";
      message += c;
      message += '\'';
      return Fail(std::move(message));
    }
    Advance();
    char32_t unit = 0;
    if (!ReadHex(unit)) {
      return false;
    }
    if (json_text::IsLowSurrogate(unit)) {
      error = JsonError{start, "JSON: a \\u escape of a low surrogate without a high one"};
      return false;
    }
    if (json_text::IsHighSurrogate(unit)) {
      if (text.substr(at, 2) != "\\u") {
        error = JsonError{start, "JSON: a \\u escape of a high surrogate without a low one"};
        return false;
      }
      Advance();
      Advance();
      char32_t low = 0;
      if (!ReadHex(low)) {
        return false;
      }
      if (!json_text::IsLowSurrogate(low)) {
        error = JsonError{start, "JSON: a \\u escape of a high surrogate without a low one"};
        return false;
      }
      unit = json_text::JoinSurrogates(unit, low);
    }
    json_text::AppendUtf8(out, unit);
    return true;
  }

  /// Reads one UTF-8 sequence, checking it is well formed, and appends it.
  bool ReadUtf8(std::string& out) {
    const json_text::Utf8Sequence sequence = json_text::CheckUtf8(text.substr(at));
    switch (sequence.fault) {
      case json_text::Utf8Fault::None:
        break;
      case json_text::Utf8Fault::Lead:
        return Fail("the file is not UTF-8: byte " + std::to_string(sequence.byte) + " here");
      case json_text::Utf8Fault::CutOff:
        return Fail("the file is not UTF-8: a character cut off at the end");
      case json_text::Utf8Fault::Inside:
        return Fail("the file is not UTF-8: byte " + std::to_string(sequence.byte) +
                    " inside a character");
      case json_text::Utf8Fault::Malformed:
        return Fail("the file is not UTF-8: a malformed character");
    }
    out.append(text.substr(at, sequence.length));
    for (std::size_t i = 0; i < sequence.length; ++i) {
      Advance();
    }
    return true;
  }

  /// Fails on a control character inside a text that begins at `start`.
  bool ControlInText(unsigned char byte, TextPosition start) {
    if (byte == '\n' || byte == '\r') {
      return Fail("JSON: the text that begins at column " + std::to_string(start.column) +
                  " runs to the end of the line: close it with '\"' (a text holds no line break)");
    }
    if (byte == '\t') {
      return Fail("JSON: a tab inside a text: write a space");
    }
    return Fail("JSON: control character " + CodePointName(byte) + " inside a text: remove it");
  }

  bool ReadString(std::string& out) {
    const TextPosition start = here;
    Advance();  // the opening quote
    while (true) {
      if (AtEnd()) {
        return Fail("JSON: the file ends inside the text that begins at line " +
                    std::to_string(start.line) + ", column " + std::to_string(start.column) +
                    ": close it with '\"'");
      }
      const auto byte = static_cast<unsigned char>(Peek());
      if (byte == '"') {
        Advance();
        return true;
      }
      if (byte == '\\') {
        if (!ReadEscape(out)) {
          return false;
        }
      } else if (byte < 0x20) {
        return ControlInText(byte, start);
      } else if (byte < 0x80) {
        out += static_cast<char>(byte);
        Advance();
      } else if (!ReadUtf8(out)) {
        return false;
      }
    }
  }

  std::string_view text;
  const JsonLimits* limits;
  std::size_t at = 0;
  TextPosition here;
  std::size_t values = 0;
  JsonError error;
};

}  // namespace

const JsonValue* JsonValue::Find(std::string_view key) const noexcept {
  for (const JsonMember& member : members) {
    if (member.key == key) {
      return &member.value;
    }
  }
  return nullptr;
}

JsonError TooLarge(std::size_t size, std::size_t mostBytes) {
  return JsonError{{1, 1},
                   "the file has " + std::to_string(size) + " bytes, more than the " +
                       std::to_string(mostBytes) + " a pack may have"};
}

std::variant<JsonValue, JsonError> ReadJson(std::string_view text, const JsonLimits& limits) {
  return Reader{text, limits}.Read();
}

}  // namespace challenges::packs
