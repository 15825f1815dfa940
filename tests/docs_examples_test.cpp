// Runs every example of the command line shown in README.md, docs/command-line.md and
// docs/packs.md, and checks that the program still writes exactly what the page shows. An example
// is a line "$ challenges ..." inside a fenced block; the lines after it, up to the next "$" line
// or the end of the block, are what it writes to the terminal (standard output and standard error
// together).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/program_run.hpp"
#include "support/text_difference.hpp"

namespace challenges {
namespace {

constexpr const char* Program = CHALLENGES_CLI;
constexpr const char* SourceDirectory = CHALLENGES_SOURCE_DIR;

/// One example of a page: where it stands, the shell command and what it shows.
struct Example {
  int line = 0;
  std::string command;
  std::string shown;
};

/// The examples of the page at `relative` (to the source tree), in page order.
std::vector<Example> ReadExamples(const std::string& relative) {
  std::vector<Example> examples;
  std::ifstream page{std::filesystem::path{SourceDirectory} / relative};
  bool inBlock = false;
  bool inExample = false;
  int number = 0;
  for (std::string line; std::getline(page, line);) {
    ++number;
    if (line.starts_with("```")) {
      inBlock = !inBlock;
      inExample = false;
    } else if (inBlock && line.starts_with("$ ")) {
      examples.push_back({number, line.substr(2), ""});
      inExample = true;
    } else if (inExample) {
      examples.back().shown += line + "\n";
    }
  }
  return examples;
}

/// Puts the program's folder first on the search path, so that the examples' `challenges` is the
/// one just built.
void FindProgramFirst() {
  const std::string folder = std::filesystem::path{Program}.parent_path().string();
  const char* path = std::getenv("PATH");
  const std::string searched = folder + ":" + (path != nullptr ? path : "/usr/bin:/bin");
  setenv("PATH", searched.c_str(), 1);  // NOLINT(concurrency-mt-unsafe): before any thread
}

class DocsExamplesTest : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    FindProgramFirst();
    // The examples name files of the source tree, such as docs/examples/, from its top.
    std::filesystem::current_path(SourceDirectory);
  }
};

TEST_P(DocsExamplesTest, EveryExampleShowsWhatTheProgramWrites) {
  const std::string page = GetParam();
  const std::vector<Example> examples = ReadExamples(page);
  ASSERT_FALSE(examples.empty()) << page << " shows no example, or cannot be read";
  for (const Example& example : examples) {
    ASSERT_TRUE(example.command.starts_with("challenges"))
        << page << ":" << example.line << ": an example runs something else: " << example.command;
    const testing::ProgramRun run =
        testing::RunProgram("/bin/sh", {"-c", "{ " + example.command + "\n} 2>&1"});
    EXPECT_EQ(run.err, "") << page << ":" << example.line;
    const std::string difference = testing::FirstDifference(example.shown, run.out);
    if (!difference.empty()) {
      ADD_FAILURE() << page << ":" << example.line << ": $ " << example.command
                    << "\nwrites other text than the page shows, at " << difference;
    }
  }
}

/// The test's name for a page.
std::string PageTestName(const ::testing::TestParamInfo<const char*>& page) {
  const std::string name{page.param};
  return name == "README.md" ? "Readme" : name == "docs/packs.md" ? "Packs" : "CommandLine";
}

INSTANTIATE_TEST_SUITE_P(Pages, DocsExamplesTest,
                         ::testing::Values("README.md", "docs/command-line.md", "docs/packs.md"),
                         PageTestName);

}  // namespace
}  // namespace challenges
