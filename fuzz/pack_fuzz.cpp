// Feeds the pack checker arbitrary bytes: it must give a pack or problems, never a crash, and never
// both a pack and an error. A pack it loads must write out and load again as the same pack, read
// as the same pack without its check (as a pack that passed before is read), and each of its games
// must draw a request that ends, through the draw loop of the built-in games. Whatever the reader
// of passed packs takes from bytes the checker refuses must draw so too.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "generation/draw_engine.hpp"
#include "packs/pack_catalogue.hpp"
#include "packs/pack_checker.hpp"
#include "packs/pack_writer.hpp"
#include "packs/passed_pack.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"

namespace {

using namespace challenges;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "pack: %s\n", what);
  std::abort();
}

/// Draws a request of each game of `pack` at a level `size` picks, failing when one does not end.
void DrawEachGame(const packs::Pack& pack, std::size_t size) {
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the fuzzer hands over bytes
  const std::string_view bytes{reinterpret_cast<const char*>(data), size};
  const packs::PackCheck check = packs::CheckPack(bytes);
  if (check.pack.has_value() != (check.errors == 0)) {
    Fail("a pack together with an error, or neither");
  }
  if (check.problems.size() !=
      std::min(check.errors + check.warnings, packs::PackCheck::MostReported)) {
    Fail("problems counted but not reported");
  }
  const std::optional<packs::Pack> read = packs::ReadPassedPack(bytes);
  if (!check.pack.has_value()) {
    if (read.has_value()) {
      DrawEachGame(*read, size);
    }
    return 0;
  }
  const packs::Pack& pack = *check.pack;
  if (!read.has_value() || *read != pack) {
    Fail("a pack that passes reads otherwise without its check");
  }
  const packs::PackCheck again = packs::CheckPack(packs::WritePack(pack));
  if (!again.pack.has_value() || *again.pack != pack) {
    Fail("the written pack does not load as the same pack");
  }
  DrawEachGame(pack, size);
  return 0;
}
