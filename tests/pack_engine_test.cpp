// The built-in games written as a pack and loaded again draw exactly what the built-in games draw:
// the same texts, indices, picks and log lines for the same seed, from the first request of a run
// (which builds the catalogue inside its first attempt) to the ones after it.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

constexpr std::int32_t Requests = 3;

/// What `Requests` requests of `level` drawn from `source` with `seed` give, and their log.
template <typename Source>
RunRecord RunOf(Source& source, std::int32_t level, std::uint64_t seed) {
  platform::PortableRandom random{seed};
  testing::RecordingLog log;
  RunRecord record;
  for (std::int32_t i = 0; i < Requests; ++i) {
    const DrawnRequest request = DrawRequest(source, level, random, log);
    record.texts.push_back(request.haveToText);
    record.texts.push_back(request.mustNotText);
    for (const SideDraw* side : {&request.draw.haveTo, &request.draw.mustNot}) {
      for (const Challenge& line : side->challenges) {
        record.challenges.emplace_back(line.text, line.tier, line.index, line.pick);
      }
    }
  }
  record.log = log.lines;
  return record;
}

RunRecord BuiltInRun(Bank::Game game, std::int32_t level, std::uint64_t seed) {
  std::optional<Bank> own;
  BuiltInSource source{game, own};
  return RunOf(source, level, seed);
}

RunRecord PackRun(const Pack& pack, std::size_t game, std::int32_t level, std::uint64_t seed) {
  PackCatalogue catalogue{pack};
  PackSource source{catalogue, game};
  return RunOf(source, level, seed);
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

TEST(PackEngine, WriterEscapesQuotesAndBackslashesInEveryText) {
  // Each kind of text that may hold '"' and '\': the pack's title and version, a game's title,
  // options, entries, a trigger, keys and messages. Written, they must read back as they were.
  const packs::PackCheck source = CheckPack(R"({"format": 1, "id": "q", "title": "Say \"hi\"",
    "version": "C:\\packs\\", "games": [
    {"id": "g", "title": "A \\ B", "optionSets": {"s": ["\"x\"", "y\\z"]},
     "haveTo": [["Say \"hi\" to {s}"], ["Open C:\\games"], ["c"], ["d"]],
     "mustNot": [["Type \\n"], ["\\\""], ["h"], ["i"]],
     "rules": [{"trigger": "\"hi\"", "refuseWhenAll": ["a\\b"], "record": ["\"q\""]}]},
    {"id": "m", "title": "\"M\"", "messages": {"haveTo": "Back\\slash", "mustNot": "\"Not\""}}]})");
  ASSERT_TRUE(source.pack.has_value()) << source.problems.at(0).message;
  const Pack& pack = *source.pack;
  ASSERT_EQ(pack.version, "C:\\packs\\");
  ASSERT_EQ(pack.games.at(0).mustNot[1].at(0).text, "\\\"");

  const std::string written = WritePack(pack);
  for (const std::string_view line :
       {R"(  "title": "Say \"hi\"",)", R"(  "version": "C:\\packs\\",)",
        R"(      "title": "A \\ B",)", R"(        "s": ["\"x\"", "y\\z"])",
        R"(          "Say \"hi\" to {s}")", R"(          "Open C:\\games")",
        R"(          "Type \\n")", R"(          "\\\"")",
        R"(        {"trigger": "\"hi\"", "refuseWhenAll": ["a\\b"], "record": ["\"q\""]})",
        R"(        "haveTo": "Back\\slash",)", R"(        "mustNot": "\"Not\"")"}) {
    EXPECT_NE(written.find(std::string{line} + "\n"), std::string::npos) << line;
  }
  const packs::PackCheck again = CheckPack(written);
  ASSERT_TRUE(again.pack.has_value()) << written;
  EXPECT_EQ(*again.pack, pack);
  EXPECT_EQ(WritePack(*again.pack), written);
  // The digest is of the written form: pinned, so that a change to the writer is seen in the
  // codes it would break.
  EXPECT_EQ(packs::PackDigest(pack), 12559731611076123496ULL);
}

}  // namespace
}  // namespace challenges
