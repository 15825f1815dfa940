#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace challenges::cli {

/// The layout of --help: the synopsis of every form of the command line first, then CLI11's
/// option list and the footer.
class HelpFormatter final : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string name) const override;
};

}  // namespace challenges::cli
