/*
 * Appends JSON piece by piece to the caller's string, with the single flag `afterValue` deciding
 * whether a comma goes first. Writing a value sets it; an opening bracket or a key clears it, so a
 * first element or a keyed value gets no comma. Callers must pair the brackets themselves, as no
 * nesting is tracked.
 */
#include "json/json_writer.hpp"

#include <charconv>

#include "json/json_string.hpp"

namespace challenges::json {

namespace {

/// Room for a comma, the digits of any 64-bit integer with its sign or in quotes.
constexpr std::size_t DigitsRoom = 24;

}  // namespace

void JsonWriter::String(std::string_view value) {
  Separate();
  AppendString(*out, value);
  afterValue = true;
}

void JsonWriter::Written(std::string_view json) {
  Separate();
  *out += json;
  afterValue = true;
}

// `json` must begin with its comma, since the first character is dropped unread when no value
// precedes.
void JsonWriter::WrittenAfterComma(std::string_view json) {
  *out += afterValue ? json : json.substr(1);
  afterValue = true;
}

void JsonWriter::DigitString(std::uint64_t value) {
  // The comma, the quotes and the digits are put together first and copied once.
  std::array<char, DigitsRoom> digits{',', '"'};
  // The end bound keeps a byte for the closing quote; 20 digits at most make 23 of the 24 bytes.
  const auto result = std::to_chars(digits.data() + 2, digits.data() + digits.size() - 1, value);
  *result.ptr = '"';
  const char* start = afterValue ? digits.data() : digits.data() + 1;
  out->append(start, static_cast<std::size_t>(result.ptr + 1 - start));
  afterValue = true;
}

void JsonWriter::Int(std::int64_t value) {
  std::array<char, DigitsRoom> digits{','};
  const auto result = std::to_chars(digits.data() + 1, digits.data() + digits.size(), value);
  const char* start = afterValue ? digits.data() : digits.data() + 1;
  out->append(start, static_cast<std::size_t>(result.ptr - start));
  afterValue = true;
}

void JsonWriter::Bool(bool value) {
  Separate();
  *out += value ? std::string_view{"true"} : std::string_view{"false"};
  afterValue = true;
}

void JsonWriter::Open(char bracket) {
  const std::array<char, 2> written{',', bracket};
  *out +=
      afterValue ? std::string_view{written.data(), 2} : std::string_view{written.data() + 1, 1};
  afterValue = false;
}

void JsonWriter::Close(char bracket) {
  *out += bracket;
  // The closed container is itself a value of its parent: after `[[1]` the next element gets a
  // comma.
  afterValue = true;
}

void JsonWriter::Separate() {
  if (afterValue) {
    *out += ',';
  }
}

}  // namespace challenges::json
