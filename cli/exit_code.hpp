#pragma once

namespace challenges::cli {

/// The exit status of a run of the command line.
enum class ExitCode : int {
  /// The request ran and its output was written completely.
  Ok = 0,
  /// The output could not be written, or the run failed on its own.
  Failure = 1,
  /// The command line was not understood; nothing was run.
  Usage = 2,
};

}  // namespace challenges::cli
