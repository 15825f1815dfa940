// Holds what `challenges` writes for fixed seeds against the files in tests/golden/: the catalogue,
// JSON Lines for every game and level, the text form and the log. Any change to what a seed gives
// fails here; if it is intended, scripts/update-golden.sh rewrites the files and the commit shows
// the difference.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_run.hpp"
#include "support/text_difference.hpp"

namespace challenges {
namespace {

constexpr const char* Program = CHALLENGES_CLI;
constexpr const char* GoldenDirectory = CHALLENGES_GOLDEN_DIR;

/// One golden file and the runs, in order, whose output it holds.
struct GoldenFile {
  std::string name;
  std::vector<std::vector<std::string>> runs;
};

/// Shows a golden file by its name in test listings and failures.
void PrintTo(const GoldenFile& file, std::ostream* stream) {
  *stream << file.name;
}

/// The golden files as tests/golden/requests.txt lists them, in the order of their first line.
std::vector<GoldenFile> ReadRequests() {
  std::vector<GoldenFile> files;
  std::ifstream list{std::filesystem::path{GoldenDirectory} / "requests.txt"};
  for (std::string line; std::getline(list, line);) {
    std::istringstream words{line};
    std::string name;
    if (!(words >> name) || name.starts_with('#')) {
      continue;
    }
    auto file = std::find_if(files.begin(), files.end(),
                             [&](const GoldenFile& known) { return known.name == name; });
    if (file == files.end()) {
      file = files.insert(files.end(), GoldenFile{name, {}});
    }
    file->runs.emplace_back(std::istream_iterator<std::string>{words},
                            std::istream_iterator<std::string>{});
  }
  return files;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream stream{path, std::ios::binary};
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

std::string Joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    line += (line.empty() ? "" : " ") + word;
  }
  return line;
}

class GoldenTest : public ::testing::TestWithParam<GoldenFile> {};

TEST_P(GoldenTest, OutputIsByteForByteTheRecordedOne) {
  const GoldenFile& golden = GetParam();
  const bool fromErrors = golden.name.ends_with(".stderr");
  std::string output;
  for (const std::vector<std::string>& arguments : golden.runs) {
    const testing::ProgramRun run = testing::RunProgram(Program, arguments);
    ASSERT_EQ(run.status, 0) << "challenges " << Joined(arguments) << "\n" << run.err;
    if (!fromErrors) {
      ASSERT_EQ(run.err, "") << "challenges " << Joined(arguments);
    }
    output += fromErrors ? run.err : run.out;
  }
  const std::filesystem::path path = std::filesystem::path{GoldenDirectory} / golden.name;
  ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing";
  const std::string difference = testing::FirstDifference(ReadFile(path), output);
  if (!difference.empty()) {
    ADD_FAILURE() << "tests/golden/" << golden.name
                  << " no longer matches the output of its runs, at " << difference
                  << "\nIf this change to what a seed gives is intended, run "
                     "scripts/update-golden.sh and commit the rewritten files with it.";
  }
}

/// The test's name for a golden file: its name with every character but letters and digits as '_'.
std::string FileTestName(const ::testing::TestParamInfo<GoldenFile>& file) {
  std::string name = file.param.name;
  std::replace_if(
      name.begin(), name.end(),
      [](char letter) { return std::isalnum(static_cast<unsigned char>(letter)) == 0; }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, GoldenTest, ::testing::ValuesIn(ReadRequests()), FileTestName);

TEST(GoldenFilesTest, EveryFileIsListedAndTheListCoversEveryGameAndLevel) {
  const std::vector<GoldenFile> files = ReadRequests();
  std::set<std::string> listed;
  std::set<std::string> requests;
  for (const GoldenFile& file : files) {
    listed.insert(file.name);
    for (const std::vector<std::string>& run : file.runs) {
      requests.insert(Joined(run));
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator{GoldenDirectory}) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "requests.txt" || listed.contains(name))
        << "tests/golden/" << name << " is not named in requests.txt, so nothing checks it";
  }
  // Every game at every level, as JSON, for more than one seed.
  for (const char* game : {"TheSims3", "Spore", "MnBWarband", "CrusaderKings2", "Civilization6",
                           "ProjectZomboid", "MadGamesTycoon", "TheSims2"}) {
    for (int level = 0; level <= 7; ++level) {
      const std::string prefix =
          "-g " + std::string{game} + " -d " + std::to_string(level) + " -s ";
      const auto count =
          std::count_if(requests.begin(), requests.end(), [&](const std::string& run) {
            return run.starts_with(prefix) && run.ends_with("--json");
          });
      EXPECT_GE(count, std::string_view{game} == "Spore" ? 1 : 3) << prefix;
    }
  }
}

}  // namespace
}  // namespace challenges
