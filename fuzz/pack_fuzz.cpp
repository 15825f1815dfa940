// Feeds the pack checker arbitrary bytes: it must give a pack or problems, never a crash, and never
// both a pack and an error. A pack it loads must write out and load again as the same pack, and
// each of its games must draw a request that ends, through the draw loop of the built-in games.
//
// An input that begins with "#plan" is the plan of a large pack rather than a pack (PlannedPack):
// a few bytes give the fuzzer packs up to the limits, 8 tiers of up to 1000 entries with fill-ins,
// 1000 options, 256 rules, made of the letters it chooses, which is where checking once cost
// entries times options times rules. scripts/fuzz.sh gives such a pack ten seconds at most.
// fuzz/corpus/pack/plan-fill-ins has the shape of the pack of the benchmark BM_CheckFillInPack,
// plan-many-rules that of BM_CheckManyRulesPack, and plan-alike entries that begin much alike.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "generation/draw_engine.hpp"
#include "packs/pack_catalogue.hpp"
#include "packs/pack_checker.hpp"
#include "packs/pack_writer.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"

namespace {

using namespace challenges;

/// The pack a plan describes: after "#plan", a byte each for the entries in a tier (1 to 1000), the
/// options of the one set (1 to 1000), the rules (0 to 255), which entries take a fill-in (none,
/// or every first to sixteenth), and the lengths of the text before the fill-in, after it (0 to
/// 95 each), of an option and of a trigger (1 to 200); the bytes after those are the letters the
/// texts are cut from, in turn. Empty when the input is no plan.
std::string PlannedPack(std::string_view input) {
  constexpr std::string_view Mark = "#plan";
  constexpr std::size_t ShapeBytes = 8;
  if (!input.starts_with(Mark) || input.size() < Mark.size() + ShapeBytes) {
    return {};
  }
  const auto shape = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(input[Mark.size() + at]));
  };
  const unsigned perTier = 1 + shape(0) * 999 / 255;
  const unsigned options = 1 + shape(1) * 999 / 255;
  const unsigned rules = shape(2);
  const unsigned fillInEvery = shape(3) == 0 ? 0 : (shape(3) - 1) % 16 + 1;
  const unsigned before = shape(4) % 96;
  const unsigned after = shape(5) % 96;
  const unsigned optionLength = 1 + shape(6) % 200;
  const unsigned triggerLength = 1 + shape(7) % 200;
  // Letters only, so that every text is sound and the texts and triggers overlap often.
  constexpr std::string_view Alphabet = "aAb -";
  std::string_view letters = input.substr(Mark.size() + ShapeBytes);
  if (letters.empty()) {
    letters = "a";
  }
  std::size_t next = 0;
  const auto text = [&](unsigned length) {
    std::string cut;
    for (unsigned i = 0; i < length; ++i) {
      cut +=
          Alphabet[static_cast<unsigned char>(letters[next++ % letters.size()]) % Alphabet.size()];
    }
    return cut;
  };
  std::string pack =
      R"({"format": 1, "id": "plan", "title": "Plan", "version": "1", "games": [{"id": "plan", )"
      R"("title": "Plan", "optionSets": {"o": [)";
  for (unsigned o = 0; o < options; ++o) {
    pack += (o == 0 ? "\"" : ", \"") + text(optionLength) + "\"";
  }
  pack += "]}";
  unsigned entry = 0;
  for (const char* side : {"haveTo", "mustNot"}) {
    pack += ", \"" + std::string{side} + "\": [";
    for (int tier = 0; tier < 4; ++tier) {
      pack += tier == 0 ? "[" : ", [";
      for (unsigned e = 0; e < perTier; ++e, ++entry) {
        const bool fillIn = fillInEvery != 0 && entry % fillInEvery == 0;
        std::string written = text(before) + (fillIn ? "{o}" : "") + text(after);
        pack += (e == 0 ? "\"" : ", \"") + (written.empty() ? "a" : written) + "\"";
      }
      pack += "]";
    }
    pack += "]";
  }
  pack += R"(, "rules": [)";
  for (unsigned r = 0; r < rules; ++r) {
    pack += (r == 0 ? R"({"trigger": ")" : R"(, {"trigger": ")") + text(triggerLength) +
            R"(", "refuseWhenAll": ["k"], "record": ["k"]})";
  }
  pack += "]}]}";
  return pack;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "pack: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the fuzzer hands over bytes
  const std::string_view input{reinterpret_cast<const char*>(data), size};
  const std::string planned = PlannedPack(input);
  const std::string_view bytes = planned.empty() ? input : std::string_view{planned};
  const packs::PackCheck check = packs::CheckPack(bytes);
  if (check.pack.has_value() != (check.errors == 0)) {
    Fail("a pack together with an error, or neither");
  }
  if (check.problems.size() !=
      std::min(check.errors + check.warnings, packs::PackCheck::MostReported)) {
    Fail("problems counted but not reported");
  }
  if (!check.pack.has_value()) {
    return 0;
  }
  const packs::Pack& pack = *check.pack;
  const packs::PackCheck again = packs::CheckPack(packs::WritePack(pack));
  if (!again.pack.has_value() || *again.pack != pack) {
    Fail("the written pack does not load as the same pack");
  }
  packs::PackCatalogue catalogue{pack};
  platform::NullLog log;
  platform::PortableRandom random{size};
  for (std::size_t game = 0; game < pack.games.size(); ++game) {
    if (pack.games[game].messages.has_value()) {
      continue;
    }
    packs::PackSource source{catalogue, game};
    const DrawnRequest request =
        DrawRequest(source, static_cast<std::int32_t>(size % 8), random, log);
    if (request.draw.haveTo.left > 0 || request.draw.mustNot.left > 0) {
      Fail("a side ended with points left");
    }
  }
  return 0;
}
