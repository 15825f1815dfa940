#include "packs/pass_record.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "packs/pack_checker.hpp"

namespace challenges::packs {

namespace {

/// The first line of a record, which names its own form.
constexpr std::string_view Heading = "challenges-packs-passed 1";
constexpr std::string_view CheckerWord = "checker ";
/// The program's version, which a record names beside the checker's.
constexpr std::string_view ProgramVersion = CHALLENGES_VERSION;
constexpr std::size_t Hex = 16;

/// Takes the next line off `text`, without its line feed; none when no line feed ends it.
std::optional<std::string_view> NextLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end + 1);
  return line;
}

/// Reads a number that takes up the whole of `word`, in `base`.
template <typename Number>
bool ReadNumber(std::string_view word, Number& out, int base = 10) {
  if (word.empty() || word.front() == '+') {
    return false;
  }
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, out, base);
  return error == std::errc{} && stop == end;
}

/// Reads a digest written as 16 hex digits.
bool ReadDigest(std::string_view word, std::uint64_t& out) {
  constexpr int Base = 16;
  return word.size() == Hex && ReadNumber(word, out, Base);
}

/// A digest as 16 hex digits.
std::string DigestText(std::uint64_t digest) {
  std::array<char, Hex + 1> text{};
  std::snprintf(text.data(), text.size(), "%016llx", static_cast<unsigned long long>(digest));
  return {text.data(), Hex};
}

/// Takes the next word off `line`, up to a blank; none when no blank follows it.
std::optional<std::string_view> NextWord(std::string_view& line) {
  const std::size_t end = line.find(' ');
  if (end == std::string_view::npos || end == 0) {
    return std::nullopt;
  }
  const std::string_view word = line.substr(0, end);
  line.remove_prefix(end + 1);
  return word;
}

/// True for a name a line of the record can hold.
bool Writable(std::string_view name) {
  return !name.empty() && name.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace

std::uint64_t FileDigest(std::string_view bytes) noexcept {
  // FNV-1a's step taken over eight bytes at a time, read as a little-endian number on every
  // machine, then over the bytes left one by one: each step is a bijection of the digest, so that
  // two files that differ in one word always differ in it, at an eighth of the steps of FNV-1a.
  constexpr std::uint64_t Basis = 0xcbf29ce484222325ULL;
  constexpr std::uint64_t Prime = 0x100000001b3ULL;
  constexpr std::size_t Word = 8;
  constexpr unsigned Bits = 8;
  std::uint64_t digest = Basis;
  std::size_t at = 0;
  for (; bytes.size() - at >= Word; at += Word) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&word, bytes.data() + at, Word);
    } else {
      for (std::size_t i = Word; i-- > 0;) {
        word = (word << Bits) | static_cast<unsigned char>(bytes[at + i]);
      }
    }
    digest = (digest ^ word) * Prime;
  }
  for (; at < bytes.size(); ++at) {
    digest = (digest ^ static_cast<unsigned char>(bytes[at])) * Prime;
  }
  return digest;
}

PassRecord::PassRecord() : checker(CheckerVersion), program(ProgramVersion) {}

std::optional<PassRecord> PassRecord::Parse(std::string_view text) {
  PassRecord record;
  const std::optional<std::string_view> heading = NextLine(text);
  std::optional<std::string_view> versions = NextLine(text);
  if (heading != Heading || !versions || !versions->starts_with(CheckerWord)) {
    return std::nullopt;
  }
  versions->remove_prefix(CheckerWord.size());
  const std::optional<std::string_view> checker = NextWord(*versions);
  if (!checker || !ReadNumber(*checker, record.checker) || !Writable(*versions) ||
      versions->find(' ') != std::string_view::npos) {
    return std::nullopt;
  }
  record.program = *versions;
  while (!text.empty()) {
    std::optional<std::string_view> line = NextLine(text);
    if (!line) {
      return std::nullopt;
    }
    const std::optional<std::string_view> digest = NextWord(*line);
    const std::optional<std::string_view> size = digest ? NextWord(*line) : std::nullopt;
    const std::optional<std::string_view> modified = size ? NextWord(*line) : std::nullopt;
    const std::optional<std::string_view> pack = modified ? NextWord(*line) : std::nullopt;
    Passed passed{std::string{*line}, {}, 0};
    if (!pack || !ReadDigest(*digest, passed.stamp.digest) ||
        !ReadNumber(*size, passed.stamp.size) || !ReadNumber(*modified, passed.stamp.modified) ||
        !ReadDigest(*pack, passed.packDigest) || !Writable(passed.name)) {
      return std::nullopt;
    }
    // The lines stand in name order, each name once: anything else was not written by Text.
    if (!record.files.empty() && record.files.back().name >= passed.name) {
      return std::nullopt;
    }
    record.files.push_back(std::move(passed));
  }
  return record;
}

std::string PassRecord::Text() const {
  std::string text{Heading};
  text += '\n';
  text += CheckerWord;
  text += std::to_string(checker) + " " + program + "\n";
  for (const Passed& passed : files) {
    if (!Writable(passed.name)) {
      continue;
    }
    text += DigestText(passed.stamp.digest) + " " + std::to_string(passed.stamp.size) + " " +
            std::to_string(passed.stamp.modified) + " " + DigestText(passed.packDigest) + " " +
            passed.name + "\n";
  }
  return text;
}

bool PassRecord::Current() const {
  return checker == CheckerVersion && program == ProgramVersion;
}

const PassRecord::Passed* PassRecord::Vouches(std::string_view name, const FileStamp& stamp) const {
  if (!Current()) {
    return nullptr;
  }
  const auto found =
      std::lower_bound(files.begin(), files.end(), name,
                       [](const Passed& p, std::string_view n) { return p.name < n; });
  return found != files.end() && found->name == name && found->stamp == stamp ? &*found : nullptr;
}

void PassRecord::Note(std::string_view name, const FileStamp& stamp, std::uint64_t packDigest) {
  const auto at = std::lower_bound(files.begin(), files.end(), name,
                                   [](const Passed& p, std::string_view n) { return p.name < n; });
  if (at != files.end() && at->name == name) {
    at->stamp = stamp;
    at->packDigest = packDigest;
  } else {
    files.insert(at, {std::string{name}, stamp, packDigest});
  }
}

}  // namespace challenges::packs
