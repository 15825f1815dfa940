// Feeds the share-code reader arbitrary text, and the writer arbitrary sets. A text either fails
// with a one-line message or opens as a valid set whose code is the text in canonical form; a set
// that can be written opens again as itself exactly when it is valid. Arbitrary sets are also
// rerolled and dealt again, which must never break and keep a valid set valid. Half the inputs do
// the same with the codes and sets of a small pack, whose codes open only with that pack.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "packs/pack_catalogue.hpp"
#include "packs/pack_checker.hpp"
#include "packs/pack_writer.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"
#include "sets/deal.hpp"
#include "sets/reroll.hpp"
#include "sets/set_validity.hpp"
#include "sets/share_code.hpp"

namespace {

using namespace challenges;

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

/// The text as a reader takes it: separators dropped, upper case, I and L as 1, O as 0, grouped.
std::string Canonical(std::string_view text) {
  std::string symbols;
  for (char c : text) {
    if (c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      continue;
    }
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
    symbols += c == 'I' || c == 'L' ? '1' : c == 'O' ? '0' : c;
  }
  std::string code;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    if (i > 0 && i % 4 == 0) {
      code += '-';
    }
    code += symbols[i];
  }
  return code;
}

/// A small pack: a game with fill-ins and a rule across the sides, and one with two messages.
constexpr std::string_view FarmPack = R"({
  "format": 1, "id": "farm", "title": "Farm", "version": "1",
  "games": [
    {
      "id": "valley", "title": "Valley",
      "optionSets": {"crops": ["Parsnips", "Melons", "Pumpkins"]},
      "haveTo": [["Catch 10 fish", "Grow {crops}", "Build a coop"], ["Catch 50 fish", "Reach the mines"],
                 ["Marry", "Build a barn"], ["Restore the centre"]],
      "mustNot": [["Use the bus", "Buy seeds"], ["Fish", "Sell {crops}"], ["Go into the mines"],
                  ["Leave the farm"]],
      "rules": [{"trigger": "fish", "refuseWhenAll": ["fish"], "record": ["fish"]},
                {"trigger": "Fish", "refuseWhenAll": ["fish"], "record": ["fish"]}]
    },
    {"id": "sequel", "title": "Sequel", "messages": {"haveTo": "Another game", "mustNot": "Not yet"}}
  ]
})";

const packs::Pack& Farm() {
  static const packs::Pack pack = [] {
    packs::PackCheck check = packs::CheckPack(FarmPack);
    if (!check.pack.has_value()) {
      Fail("the fuzz pack does not load", FarmPack);
    }
    return std::move(*check.pack);
  }();
  return pack;
}

/// The farm pack's catalogue with the run's picks.
const packs::PackCatalogue& FarmRunning() {
  static const packs::PackCatalogue running = [] {
    packs::PackCatalogue built{Farm()};
    platform::PortableRandom random(1);
    platform::NullLog log;
    built.Build(random, log);
    return built;
  }();
  return running;
}

const sets::PackLookup FarmLookup = [](std::string_view id) -> const packs::Pack* {
  return id == "farm" ? &Farm() : nullptr;
};

/// The catalogue of game `game` of the farm pack.
sets::GameCatalogue FarmGame(std::size_t game) {
  static const std::uint64_t digest = packs::PackDigest(Farm());
  return {Farm(), game, digest, &FarmRunning()};
}

/// True for well-formed UTF-8, which a message must be to be shown or put in JSON.
bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead < 0x80U) {
      length = 1;
    } else if (lead >= 0xC2U && lead < 0xE0U) {
      length = 2;
    } else if (lead >= 0xE0U && lead < 0xF0U) {
      length = 3;
    } else if (lead >= 0xF0U && lead < 0xF5U) {
      length = 4;
    }
    if (length == 0 || at + length > text.size()) {
      return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
      if ((static_cast<unsigned char>(text[at + i]) & 0xC0U) != 0x80U) {
        return false;
      }
    }
    at += length;
  }
  return true;
}

/// Fails unless `failure` is one line of UTF-8.
void CheckRefusal(const sets::DecodeFailure& failure) {
  if (failure.message.empty() || failure.message.find('\n') != std::string::npos) {
    Fail("a refusal is not one line", failure.message);
  }
  if (!IsUtf8(failure.message)) {
    Fail("a refusal is not UTF-8", failure.message);
  }
}

/// A text read with the farm pack loaded: a code of it opens as a valid set of one of its games,
/// written again in canonical form; without the pack it never opens.
void ReadPackText(std::string_view text) {
  const auto opened = sets::DecodeShareCode(text, FarmLookup);
  const auto alone = sets::DecodeShareCode(text);
  if (const auto* failure = std::get_if<sets::DecodeFailure>(&alone)) {
    CheckRefusal(*failure);
  }
  if (const auto* failure = std::get_if<sets::DecodeFailure>(&opened)) {
    CheckRefusal(*failure);
    return;
  }
  const auto& set = std::get<sets::ChallengeSet>(opened);
  if (!set.pack.has_value()) {
    if (!std::holds_alternative<sets::ChallengeSet>(alone)) {
      Fail("a built-in code needs a pack", text);
    }
    return;
  }
  if (std::holds_alternative<sets::ChallengeSet>(alone)) {
    Fail("a pack code opened without its pack", text);
  }
  const sets::GameCatalogue game = FarmGame(set.pack->game);
  if (sets::FindClash(set, game)) {
    Fail("opened a pack set that is not valid", text);
  }
  const std::size_t colon = text.find(':');
  if (sets::EncodeShareCode(set, game) != "farm:" + Canonical(text.substr(colon + 1))) {
    Fail("a pack code opened and written again changed", text);
  }
  if (sets::PackOfCode(text) != sets::PackCodeName{"farm", set.pack->digest}) {
    Fail("a pack code's pack reads otherwise without the pack", text);
  }
}

void ReadText(std::string_view text) {
  const auto opened = sets::DecodeShareCode(text);
  if (const auto* failure = std::get_if<sets::DecodeFailure>(&opened)) {
    CheckRefusal(*failure);
    return;
  }
  const auto& set = std::get<sets::ChallengeSet>(opened);
  if (sets::FindClash(set)) {
    Fail("opened a set that is not valid", text);
  }
  if (sets::EncodeShareCode(set) != Canonical(text)) {
    Fail("a code opened and written again changed", text);
  }
  // Whether one of a kind was on is part of the code: the other setting gives another code, which
  // opens as the same lines with that setting.
  sets::ChallengeSet other = set;
  other.oneOfAKind = !set.oneOfAKind;
  const std::string otherCode = sets::EncodeShareCode(other);
  const auto reopened = sets::DecodeShareCode(otherCode);
  if (otherCode == sets::EncodeShareCode(set) ||
      !std::holds_alternative<sets::ChallengeSet>(reopened) ||
      std::get<sets::ChallengeSet>(reopened) != other) {
    Fail("one of a kind does not round-trip through a code", text);
  }
}

/// Takes one byte, or 0 past the end.
std::uint8_t Take(const std::uint8_t*& data, std::size_t& size) {
  if (size == 0) {
    return 0;
  }
  --size;
  return *data++;
}

/// Rerolls one line of a copy of the set and deals the rest of another around every other line,
/// with the run's picks of `catalogue`.
void Reshuffle(const sets::ChallengeSet& set, const sets::GameCatalogue& catalogue, bool valid,
               std::uint8_t seed) {
  platform::PortableRandom random(seed);
  sets::ChallengeSet rerolled = set;
  const DrawOptions options{.oneOfAKind = (seed & 4U) != 0};
  const sets::RerollOutcome outcome =
      sets::Reroll(rerolled, Side::HaveTo, seed % 4U, random, catalogue, {}, options);
  if (valid && outcome.changed && sets::FindClash(rerolled, catalogue)) {
    Fail("a reroll made a valid set invalid", sets::FindClash(rerolled, catalogue)->reason);
  }
  if (outcome.changed && rerolled.oneOfAKind != options.oneOfAKind) {
    Fail("a reroll did not record whether one of a kind was on", outcome.reason);
  }
  if (!outcome.changed && (outcome.reason.empty() || rerolled != set)) {
    Fail("a reroll that found nothing changed the set or gave no reason", outcome.reason);
  }
  std::vector<std::pair<Side, std::size_t>> kept;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::size_t line = seed % 2U; line < set.Of(side).size(); line += 2) {
      kept.emplace_back(side, line);
    }
  }
  const sets::DealOutcome dealt = sets::DealRest(set, kept, random, catalogue, options);
  if (valid && sets::FindClash(dealt.set, catalogue)) {
    Fail("a deal made a valid set invalid", sets::FindClash(dealt.set, catalogue)->reason);
  }
}

/// The running catalogue of the built-in games.
const Bank& Running() {
  static platform::PortableRandom catalogueRandom(1);
  static platform::NullLog log;
  static const Bank running(catalogueRandom, log);
  return running;
}

void WriteSet(const std::uint8_t* data, std::size_t size, bool pack) {
  sets::ChallengeSet set;
  const std::uint8_t game = Take(data, size);
  set.game = static_cast<Bank::Game>(game % 9U);
  const sets::GameCatalogue catalogue =
      pack ? FarmGame(game % 2U) : sets::GameCatalogue{set.game, &Running()};
  if (pack) {
    set.game = Bank::Game::TheSims3;
    set.pack = catalogue.Ref();
  }
  const std::uint8_t level = Take(data, size);
  set.level = static_cast<std::int32_t>(level % 10U) - 1;
  set.oneOfAKind = level >= 128U;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const std::uint8_t count = Take(data, size) % 28U;
    for (std::uint8_t i = 0; i < count; ++i) {
      sets::Line line;
      line.tier = static_cast<std::int32_t>(Take(data, size) % 6U);
      line.index = static_cast<std::int32_t>(Take(data, size) % 40U);
      line.pick = static_cast<std::int32_t>(Take(data, size) % 41U) - 1;
      line.marked = (Take(data, size) & 1U) != 0;
      set.Of(side).push_back(line);
    }
  }
  const bool valid = !sets::FindClash(set, catalogue).has_value();
  Reshuffle(set, catalogue, valid, Take(data, size));
  const std::string code = sets::EncodeShareCode(set, catalogue);
  if (code.empty()) {
    return;
  }
  const auto opened = sets::DecodeShareCode(code, FarmLookup);
  if (std::holds_alternative<sets::ChallengeSet>(opened) != valid) {
    Fail("a written set opened unlike its validity", code);
  }
  if (valid && std::get<sets::ChallengeSet>(opened) != set) {
    Fail("a written set opened as another", code);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const bool pack = (data[0] & 2U) != 0;
  if ((data[0] & 1U) == 0) {
    const std::string_view text{reinterpret_cast<const char*>(data + 1), size - 1};
    if (pack) {
      ReadPackText(text);
    } else {
      ReadText(text);
    }
  } else {
    WriteSet(data + 1, size - 1, pack);
  }
  return 0;
}
