// Tests of the command line's runner: what it does when its output fails.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "output.hpp"
#include "runner.hpp"

namespace {

using challenges::cli::ExitCode;
using challenges::cli::Mode;
using challenges::cli::Output;
using challenges::cli::Request;
using challenges::cli::Runner;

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

}  // namespace
