#include "packs/json_reader.hpp"

#include <array>
#include <cctype>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <utility>

namespace challenges::packs {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr char32_t LastCodePoint = 0x10FFFF;
constexpr char32_t FirstSurrogate = 0xD800;
constexpr char32_t FirstLowSurrogate = 0xDC00;
constexpr char32_t LastSurrogate = 0xDFFF;

/// The code point written as U+XXXX.
std::string CodePointName(char32_t point) {
  std::array<char, 16> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "U+%04X", static_cast<unsigned>(point));
  return buffer.data();
}

/// Appends one code point in UTF-8.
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
    std::string character;
    if (byte >= 0x80 && Reader{text.substr(at), *limits}.ReadUtf8(character)) {
      return "'" + character + "'";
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

  bool ReadArray(JsonValue& value, std::int32_t depth) {
    value.kind = JsonValue::Kind::Array;
    if (!Deeper(depth)) {
      return false;
    }
    const TextPosition opened = here;
    Advance();
    SkipSpace();
    if (!AtEnd() && Peek() == ']') {
      Advance();
      return true;
    }
    while (true) {
      JsonValue& item = value.items.emplace_back();
      if (!ReadValue(item, depth)) {
        return false;
      }
      const TextPosition after = here;
      SkipSpace();
      if (!AtEnd() && Peek() == ',') {
        const TextPosition comma = here;
        Advance();
        SkipSpace();
        if (!AtEnd() && Peek() == ']') {
          error =
              JsonError{comma, "JSON: a comma before ']': remove it (JSON has no trailing comma)"};
          return false;
        }
        continue;
      }
      if (!AtEnd() && Peek() == ']') {
        Advance();
        return true;
      }
      return NoSeparator(']', opened, after, item.kind == JsonValue::Kind::String);
    }
  }

  bool ReadObject(JsonValue& value, std::int32_t depth) {
    value.kind = JsonValue::Kind::Object;
    if (!Deeper(depth)) {
      return false;
    }
    const TextPosition opened = here;
    Advance();
    SkipSpace();
    if (!AtEnd() && Peek() == '}') {
      Advance();
      return true;
    }
    std::unordered_set<std::string> keys;
    while (true) {
      if (AtEnd() || Peek() != '"') {
        return Expected("a key in double quotes");
      }
      JsonMember& member = value.members.emplace_back();
      member.keyPosition = here;
      if (!ReadString(member.key)) {
        return false;
      }
      if (!keys.insert(member.key).second) {
        error = JsonError{member.keyPosition, "JSON: the key \"" + member.key + "\" twice"};
        return false;
      }
      SkipSpace();
      if (AtEnd() || Peek() != ':') {
        return Expected("':'");
      }
      Advance();
      SkipSpace();
      if (!ReadValue(member.value, depth)) {
        return false;
      }
      const TextPosition after = here;
      SkipSpace();
      if (!AtEnd() && Peek() == ',') {
        const TextPosition comma = here;
        Advance();
        SkipSpace();
        if (!AtEnd() && Peek() == '}') {
          error =
              JsonError{comma, "JSON: a comma before '}': remove it (JSON has no trailing comma)"};
          return false;
        }
        continue;
      }
      if (!AtEnd() && Peek() == '}') {
        Advance();
        return true;
      }
      return NoSeparator('}', opened, after, member.value.kind == JsonValue::Kind::String);
    }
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
    unit = 0;
    constexpr int HexDigits = 4;
    constexpr char32_t Ten = 10;
    for (int i = 0; i < HexDigits; ++i) {
      if (AtEnd()) {
        return Expected("four hex digits after \\u");
      }
      const char c = Peek();
      char32_t digit = 0;
      if (c >= '0' && c <= '9') {
        digit = static_cast<char32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<char32_t>(c - 'a') + Ten;
      } else if (c >= 'A' && c <= 'F') {
        digit = static_cast<char32_t>(c - 'A') + Ten;
      } else {
        return Expected("four hex digits after \\u");
      }
      unit = unit * 16U + digit;
      Advance();
    }
    return true;
  }

  bool ReadEscape(std::string& out) {
    const TextPosition start = here;
    Advance();  // the backslash
    if (AtEnd()) {
      return Expected("an escape after '\\'");
    }
    const char c = Peek();
    const std::string_view simple = "\"\\/bfnrt";
    const std::string_view meaning = "\"\\/\b\f\n\r\t";
    if (const auto found = simple.find(c); found != std::string_view::npos) {
      out += meaning[found];
      Advance();
      return true;
    }
    if (c != 'u') {
      return Fail(std::string{"JSON: unknown escape '\\"} + c + "'");
    }
    Advance();
    char32_t unit = 0;
    if (!ReadHex(unit)) {
      return false;
    }
    if (unit >= FirstLowSurrogate && unit <= LastSurrogate) {
      error = JsonError{start, "JSON: a \\u escape of a low surrogate without a high one"};
      return false;
    }
    if (unit >= FirstSurrogate && unit < FirstLowSurrogate) {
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
      if (low < FirstLowSurrogate || low > LastSurrogate) {
        error = JsonError{start, "JSON: a \\u escape of a high surrogate without a low one"};
        return false;
      }
      constexpr char32_t Plane = 0x10000;
      unit = Plane + ((unit - FirstSurrogate) << 10U) + (low - FirstLowSurrogate);
    }
    AppendUtf8(out, unit);
    return true;
  }

  /// Reads one UTF-8 sequence, checking it is well formed, and appends it.
  bool ReadUtf8(std::string& out) {
    const auto lead = static_cast<unsigned char>(Peek());
    std::size_t length = 0;
    char32_t point = 0;
    char32_t least = 0;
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
      return Fail("the file is not UTF-8: byte " + std::to_string(lead) + " here");
    }
    if (text.size() - at < length) {
      return Fail("the file is not UTF-8: a character cut off at the end");
    }
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0U) != 0x80U) {
        return Fail("the file is not UTF-8: byte " + std::to_string(next) + " inside a character");
      }
      point = (point << 6U) | (next & 0x3FU);
    }
    if (point < least || point > LastCodePoint ||
        (point >= FirstSurrogate && point <= LastSurrogate)) {
      return Fail("the file is not UTF-8: a malformed character");
    }
    out.append(text.substr(at, length));
    for (std::size_t i = 0; i < length; ++i) {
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
