// Tests of the command line's runner: what it does when its output fails, and that it plays a set
// as the window's and the page's model does.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "generation/exclusions.hpp"
#include "output.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"
#include "runner.hpp"
#include "runs/runs.hpp"
#include "sets/daily_set.hpp"
#include "sets/share_code.hpp"

namespace {

using challenges::Side;
using challenges::cli::ExitCode;
using challenges::cli::LineName;
using challenges::cli::Mode;
using challenges::cli::Operation;
using challenges::cli::Output;
using challenges::cli::Request;
using challenges::cli::Runner;
using challenges::cli::SetOperation;

/// Closes a stream.
struct Closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

TEST(RunnerTest, FailedWriteStopsTheRequestsStillToCome) {
  const std::unique_ptr<std::FILE, Closer> full{std::fopen("/dev/full", "w")};
  const std::unique_ptr<std::FILE, Closer> errors{std::tmpfile()};
  ASSERT_TRUE(full) << "no /dev/full to write to";
  ASSERT_TRUE(errors);
  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "json" : "text");
    Output output{full.get()};
    Runner runner{output, errors.get()};
    const Request request{.mode = Mode::Generate,
                          .game = challenges::Bank::Game::CrusaderKings2,
                          .difficulty = 7,
                          .seed = 1,
                          .repeat = Request::MaxRepeat,
                          .json = json};
    EXPECT_EQ(runner.Run(request), ExitCode::Failure);
    // The first write fails once a chunk of output is waiting; a request is well over 64 bytes.
    EXPECT_LE(runner.RequestsDrawn(), Output::ChunkSize / 64);
    EXPECT_GE(runner.RequestsDrawn(), 1U);
  }
}

/// A clock that always says the same moment.
class StillClock final : public challenges::platform::Clock {
 public:
  challenges::platform::DateTime Now() override { return {2026, 12, 23, 4, 5, 6}; }
};

/// Everything read from the start of `file`.
std::string ReadAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    text += static_cast<char>(c);
  }
  return text;
}

/// One operation on a set, as a test names it.
struct Step {
  Operation kind;
  std::vector<LineName> lines;
};

/// Every line of `set` but `left`.
std::vector<LineName> AllBut(const challenges::sets::ChallengeSet& set, LineName left) {
  std::vector<LineName> lines;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    for (std::uint64_t n = 1; n <= set.Of(side).size(); ++n) {
      if (LineName{side, n} != left) {
        lines.push_back({side, n});
      }
    }
  }
  return lines;
}

TEST(RunnerTest, OperationsPlayTheSetAsTheModelDoes) {
  // The same set, seed and operations give the same set on the command line as in the model of
  // the window and the page: rerolls go round a line's entries alike, a kept line keeps what was
  // rerolled away from it, and a deal that finds nothing for a line let go drops it in both.
  using challenges::Bank;
  challenges::platform::NullLog log;
  challenges::platform::PortableRandom bankRandom{1};
  // Built before either draws, so that neither run takes its picks from its own seed.
  const Bank& bank = Bank::Get(bankRandom, log);
  const challenges::sets::ChallengeSet set =
      challenges::sets::Daily(Bank::Game::TheSims2, 7, {2026, 12, 23});
  const LineName have1{Side::HaveTo, 1};
  const LineName have2{Side::HaveTo, 2};
  const LineName must1{Side::MustNot, 1};
  const LineName must2{Side::MustNot, 2};
  struct Case {
    const char* name;
    bool leaveOutAll;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases{
      {"RerollsGoRound",
       false,
       {{Operation::Reroll, {have1}},
        {Operation::Reroll, {have1}},
        {Operation::Reroll, {have1}},
        {Operation::Mark, {must2}},
        {Operation::Reroll, {must2}}}},
      {"KeptLinesKeepWhatWasRerolledAway",
       false,
       {{Operation::Reroll, {have2}},
        {Operation::Mark, {have2}},
        {Operation::Keep, {have2, must2}},
        {Operation::Reroll, {have1}},
        {Operation::Reroll, {have1}},
        {Operation::Keep, {must1}},
        {Operation::Reroll, {must1}}}},
      {"NothingLeftToDeal", true, {{Operation::Keep, AllBut(set, must1)}}},
  };
  const std::string excludeFile = ::testing::TempDir() + "runner_test_leave_out.txt";
  std::vector<std::string> everything;
  {
    std::ofstream file{excludeFile};
    for (const auto& sideRows : challenges::BuiltInEntries(Bank::Game::TheSims2).sides) {
      for (const auto& row : sideRows) {
        for (const std::string& text : row) {
          file << text << '\n';
          everything.push_back(text);
        }
      }
    }
  }
  const std::string code = challenges::sets::EncodeShareCode(set);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    for (const std::uint64_t seed : {3U, 4U, 5U}) {
      Request request{.mode = Mode::FromCode, .seed = seed, .share = true, .code = code};
      if (test.leaveOutAll) {
        request.excludeFile = excludeFile;
      }
      for (const Step& step : test.steps) {
        request.operations.push_back(SetOperation{step.kind, step.lines, "line"});
      }
      const std::unique_ptr<std::FILE, Closer> out{std::tmpfile()};
      const std::unique_ptr<std::FILE, Closer> errors{std::tmpfile()};
      ASSERT_TRUE(out && errors);
      Output output{out.get()};
      Runner runner{output, errors.get()};
      ASSERT_EQ(runner.Run(request), ExitCode::Ok);
      const std::string written = ReadAll(out.get());
      const std::size_t share = written.rfind("Share: ");
      ASSERT_NE(share, std::string::npos) << written;

      challenges::platform::PortableRandom random{seed};
      StillClock clock;
      challenges::runs::Runs model{random, bank, clock};
      if (test.leaveOutAll) {
        ASSERT_TRUE(model.SetExclusions(Bank::Game::TheSims2, everything));
      }
      ASSERT_TRUE(model.OpenCode(code).opened);
      for (const Step& step : test.steps) {
        const challenges::runs::LineRef first{
            step.lines.front().side, static_cast<std::int32_t>(step.lines.front().number) - 1};
        switch (step.kind) {
          case Operation::Reroll:
            model.Reroll(first);
            break;
          case Operation::Mark:
            model.ToggleMark(first);
            break;
          case Operation::Keep: {
            for (const challenges::runs::LineRef pin : std::vector{model.Current()->pins}) {
              model.TogglePin(pin);
            }
            for (const LineName& line : step.lines) {
              model.TogglePin({line.side, static_cast<std::int32_t>(line.number) - 1});
            }
            model.DealRest();
            break;
          }
        }
      }
      EXPECT_EQ(written.substr(share), "Share: " + model.ShareCode() + "\n") << "seed " << seed;
    }
  }
}

}  // namespace
