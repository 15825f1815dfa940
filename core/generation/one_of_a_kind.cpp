#include "generation/one_of_a_kind.hpp"

#include <algorithm>
#include <cstddef>

namespace challenges {

namespace {

bool IsNumber(std::string_view word) noexcept {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// True when one word is the other with "s" or "es" added.
bool PluralOf(std::string_view a, std::string_view b) noexcept {
  if (a.size() > b.size()) {
    std::swap(a, b);
  }
  if (a.empty() || !b.starts_with(a)) {
    return false;
  }
  const std::string_view added = b.substr(a.size());
  return added == "s" || added == "es";
}

/// The next word of `text` from `at`, which moves past it and the blank after it.
std::string_view NextWord(std::string_view text, std::size_t& at) noexcept {
  const std::size_t blank = std::min(text.find(' ', at), text.size());
  const std::string_view word = text.substr(at, blank - at);
  at = blank + 1;
  return word;
}

}  // namespace

bool SameButForNumber(std::string_view a, std::string_view b) noexcept {
  std::size_t atA = 0;
  std::size_t atB = 0;
  bool numbersDiffer = false;
  bool afterNumber = false;
  while (atA <= a.size() && atB <= b.size()) {
    const std::string_view wordA = NextWord(a, atA);
    const std::string_view wordB = NextWord(b, atB);
    const bool numbers = IsNumber(wordA) && IsNumber(wordB);
    if (numbers) {
      numbersDiffer = numbersDiffer || wordA != wordB;
    } else if (wordA != wordB && !(afterNumber && PluralOf(wordA, wordB))) {
      return false;
    }
    afterNumber = numbers;
  }
  // Both texts must run out of words together.
  return atA > a.size() && atB > b.size() && numbersDiffer;
}

bool AnySameButForNumber(std::string_view lines, std::string_view candidate) noexcept {
  std::size_t at = 0;
  while (at < lines.size()) {
    const std::size_t start = lines[at] == '\n' ? at + 1 : at;
    const std::size_t end = std::min(lines.find('\n', start), lines.size());
    if (SameButForNumber(lines.substr(start, end - start), candidate)) {
      return true;
    }
    at = end;
  }
  return false;
}

}  // namespace challenges
