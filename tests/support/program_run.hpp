#pragma once

// Runs a program as a child process and collects what it writes, for the tests that hold the
// command line's output against files.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

extern char** environ;  // NOLINT(readability-redundant-declaration): posix_spawn passes it on

namespace challenges::testing {

/// What one run of a program gave: its exit status (128 + the signal when a signal ended it) and
/// everything it wrote to standard output and standard error.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

namespace detail {

/// Closes a temporary file.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

/// Everything written to `file`, from its start.
inline std::string ReadAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  std::array<char, 4096> buffer{};
  for (std::size_t count = 0; (count = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) {
    text.append(buffer.data(), count);
  }
  return text;
}

}  // namespace detail

/// Runs `executable` with the argument vector `words`, its name first, and the test's own
/// environment, and waits for it to end; standard input reads nothing, and standard output goes
/// to the file `outPath` when one is given (then `out` stays empty). A program that cannot be
/// started gives status -1 and a line on standard error saying so.
inline ProgramRun SpawnProgram(const std::string& executable, std::vector<std::string> words,
                               const char* outPath = nullptr) {
  const std::unique_ptr<std::FILE, detail::FileCloser> out{std::tmpfile()};
  const std::unique_ptr<std::FILE, detail::FileCloser> err{std::tmpfile()};
  ProgramRun run;
  if (!out || !err) {
    run.err = "no temporary files";
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (outPath != nullptr) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath, O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), STDOUT_FILENO);
  }
  posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), STDERR_FILENO);

  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);

  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, executable.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    run.err = "cannot start " + executable;
    return run;
  }
  int status = 0;
  waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = detail::ReadAll(out.get());
  run.err = detail::ReadAll(err.get());
  return run;
}

/// Runs `program` with `arguments`, as SpawnProgram does.
inline ProgramRun RunProgram(const std::string& program,
                             const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return SpawnProgram(program, std::move(words));
}

}  // namespace challenges::testing
