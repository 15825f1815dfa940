// The built-in games written as a pack and loaded again draw exactly what the built-in games draw:
// the same texts, indices, picks and log lines for the same seed, from the first request of a run
// (which builds the catalogue inside its first attempt) to the ones after it.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/bank.hpp"
#include "generation/builtin_source.hpp"
#include "generation/draw_engine.hpp"
#include "generation/manager.hpp"
#include "packs/pack_catalogue.hpp"
#include "packs/pack_checker.hpp"
#include "packs/pack_writer.hpp"
#include "platform/portable_random.hpp"
#include "support/fakes.hpp"

namespace challenges {
namespace {

using packs::BuiltInPack;
using packs::CheckPack;
using packs::Pack;
using packs::PackCatalogue;
using packs::PackSource;
using packs::WritePack;

/// The built-in pack as a user gets it: written to text and loaded from it.
const Pack& LoadedBuiltIns() {
  static const Pack pack = [] {
    const packs::PackCheck check = CheckPack(WritePack(BuiltInPack()));
    EXPECT_EQ(check.errors, 0U);
    return check.pack.value_or(Pack{});
  }();
  return pack;
}

/// What a run of a few requests gave: every label text, every line drawn, every log line.
struct RunRecord {
  std::vector<std::string> texts;
  /// Each line drawn: its text, tier, index and pick.
  std::vector<std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t>> challenges;
  std::vector<std::string> log;
};

template <typename Source>
void Record(Source& source, std::int32_t level, platform::RandomSource& random,
            testing::RecordingLog& log, RunRecord& record) {
  const DrawnRequest request = DrawRequest(source, level, random, log);
  record.texts.push_back(request.haveToText);
  record.texts.push_back(request.mustNotText);
  for (const SideDraw* side : {&request.draw.haveTo, &request.draw.mustNot}) {
    for (const Challenge& line : side->challenges) {
      record.challenges.emplace_back(line.text, line.tier, line.index, line.pick);
    }
  }
}

constexpr std::int32_t Requests = 3;

RunRecord BuiltInRun(Bank::Game game, std::int32_t level, std::uint64_t seed) {
  platform::PortableRandom random{seed};
  testing::RecordingLog log;
  std::optional<Bank> own;
  BuiltInSource source{game, own};
  RunRecord record;
  for (std::int32_t i = 0; i < Requests; ++i) {
    Record(source, level, random, log, record);
  }
  record.log = log.lines;
  return record;
}

RunRecord PackRun(const Pack& pack, std::size_t game, std::int32_t level, std::uint64_t seed) {
  platform::PortableRandom random{seed};
  testing::RecordingLog log;
  PackCatalogue catalogue{pack};
  PackSource source{catalogue, game};
  RunRecord record;
  for (std::int32_t i = 0; i < Requests; ++i) {
    Record(source, level, random, log, record);
  }
  record.log = log.lines;
  return record;
}

TEST(PackEngine, BuiltInPackDrawsExactlyAsTheBuiltInGames) {
  const Pack& pack = LoadedBuiltIns();
  ASSERT_EQ(pack.games.size(), static_cast<std::size_t>(Bank::GameCount));
  constexpr std::uint64_t Seeds = 40;
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    const auto game = static_cast<Bank::Game>(code);
    if (game == Bank::Game::Spore) {
      continue;
    }
    ASSERT_EQ(pack.games[static_cast<std::size_t>(code)].id, packs::BuiltInGameId(game));
    for (std::int32_t level = -1; level < Manager::LevelCount; ++level) {
      for (std::uint64_t seed = 1; seed <= Seeds; ++seed) {
        const RunRecord expected = BuiltInRun(game, level, seed);
        const RunRecord got = PackRun(pack, static_cast<std::size_t>(code), level, seed);
        ASSERT_EQ(got.texts, expected.texts)
            << Bank::GameNames[static_cast<std::size_t>(code)] << " " << level << " " << seed;
        ASSERT_EQ(got.challenges, expected.challenges);
        ASSERT_EQ(got.log, expected.log);
      }
    }
  }
}

TEST(PackEngine, BuiltInPackKeepsSporeAsItsTwoMessages) {
  const packs::PackGame& spore =
      LoadedBuiltIns().games[static_cast<std::size_t>(Bank::Game::Spore)];
  ASSERT_TRUE(spore.messages.has_value());
  EXPECT_EQ(spore.messages->haveTo, Manager::SporeHaveTo);
  EXPECT_EQ(spore.messages->mustNot, Manager::SporeMustNot);
}

TEST(PackEngine, WrittenPackReadsBackToTheSamePack) {
  const Pack pack = BuiltInPack();
  EXPECT_EQ(LoadedBuiltIns(), pack);
  EXPECT_EQ(WritePack(LoadedBuiltIns()), WritePack(pack));
  EXPECT_EQ(packs::PackDigest(LoadedBuiltIns()), packs::PackDigest(pack));
}

}  // namespace
}  // namespace challenges
