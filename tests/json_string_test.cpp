// JSON strings as the core writes them: quotes, backslashes and controls escaped, the short forms
// where JSON has one, and every other byte as it is; what is written reads back as the text.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "json/json_string.hpp"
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

}  // namespace
}  // namespace challenges::json
