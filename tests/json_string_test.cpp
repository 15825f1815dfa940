// JSON strings as the core writes them: quotes, backslashes and controls escaped, the short forms
// where JSON has one, and every other byte as it is; what is written reads back as the text. And
// the writer that puts values, keys, arrays and objects around them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "json/json_string.hpp"
#include "json/json_writer.hpp"
#include "packs/json_reader.hpp"

namespace challenges::json {
namespace {

struct EscapeCase {
  const char* name;
  std::string_view text;
  std::string_view written;
};

TEST(JsonString, EscapesWhatJsonRequiresAndNothingElse) {
  using namespace std::string_view_literals;
  const EscapeCase cases[] = {
      {"empty", "", R"("")"},
      {"plain", "Have 2 sons", R"("Have 2 sons")"},
      {"quotes and backslashes", R"(say "a\b")", R"("say \"a\\b\"")"},
      {"short forms", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {"other controls in hex", "\x01\x1f", R"("\u0001\u001f")"},
      {"a zero byte", "a\0b"sv, R"("a\u0000b")"},
      {"escapes at both ends and side by side", "\"\"x\\", R"("\"\"x\\")"},
      {"delete and UTF-8 as they are", "\x7f caf\xC3\xA9 \xE2\x80\x99",
       "\"\x7f caf\xC3\xA9 \xE2\x80\x99\""},
  };
  for (const EscapeCase& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(QuotedString(each.text), each.written);
    std::string appended = "[1,";
    AppendString(appended, each.text);
    EXPECT_EQ(appended, "[1," + std::string{each.written});
  }
}

TEST(JsonString, EveryAsciiByteReadsBack) {
  for (int byte = 0; byte < 0x80; ++byte) {
    // A byte alone, and among plain text, where a run of plain bytes must be copied around it.
    for (const std::string& text : {std::string(1, static_cast<char>(byte)),
                                    "ab" + std::string(2, static_cast<char>(byte)) + "cd"}) {
      const auto read = packs::ReadJson(QuotedString(text));
      ASSERT_TRUE(std::holds_alternative<packs::JsonValue>(read)) << "byte " << byte;
      EXPECT_EQ(std::get<packs::JsonValue>(read).text, text) << "byte " << byte;
    }
  }
}

/// `text` escaped one byte at a time, as JSON asks: what the escaper must write.
std::string EscapedByteByByte(std::string_view text) {
  constexpr std::string_view Hex = "0123456789abcdef";
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const std::string_view shortForm = c == '"'    ? "\\\""
                                       : c == '\\' ? "\\\\"
                                       : c == '\b' ? "\\b"
                                       : c == '\f' ? "\\f"
                                       : c == '\n' ? "\\n"
                                       : c == '\r' ? "\\r"
                                       : c == '\t' ? "\\t"
                                                   : "";
    if (!shortForm.empty()) {
      json += shortForm;
    } else if (byte < 0x20) {
      json += "\\u00";
      json += Hex[byte >> 4U];
      json += Hex[byte & 0xfU];
    } else {
      json += c;
    }
  }
  return json + '"';
}

TEST(JsonString, FindsEveryByteAtEveryPlaceOfALongText) {
  // Long texts are scanned eight bytes at a time: each byte value at each place of two words and
  // a tail, alone among plain bytes and beside a byte just above the controls and just below the
  // top half, which borrows could mistake for one that needs an escape.
  for (int byte = 0; byte < 0x100; ++byte) {
    for (std::size_t at = 0; at < 19; ++at) {
      for (const char around : {'a', '\x20', '\x7f', '\x80'}) {
        std::string text(19, around);
        text[at] = static_cast<char>(byte);
        ASSERT_EQ(QuotedString(text), EscapedByteByByte(text)) << "byte " << byte << " at " << at;
      }
    }
  }
}

TEST(JsonWriter, SeparatesValuesAndMembersAtEveryDepth) {
  std::string text = "x";
  JsonWriter json{text};
  json.BeginObject();
  json.Key<"a">();
  json.Int(-12);
  json.Key<"b">();
  json.BeginArray();
  json.Bool(true);
  json.Bool(false);
  json.BeginObject();
  json.EndObject();
  json.BeginArray();
  json.EndArray();
  json.String("t\"");
  json.DigitString(18446744073709551615ULL);
  json.Written(R"({"w":1})");
  json.EndArray();
  json.Key<"c">();
  json.Int(0);
  json.EndObject();
  EXPECT_EQ(text,
            R"(x{"a":-12,"b":[true,false,{},[],"t\"","18446744073709551615",{"w":1}],"c":0})");
}

}  // namespace
}  // namespace challenges::json
