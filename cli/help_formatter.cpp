/*
 * Supplies the usage block at the top of CLI11's help as one fixed text, whatever app or name
 * CLI11 passes in.
 */
#include "help_formatter.hpp"

namespace challenges::cli {

std::string HelpFormatter::make_usage(const CLI::App* /*app*/, std::string /*name*/) const {
  // Adjacent literals join, so an output line ends just where a \n stands.
  return "Usage:\n"
         "  challenges --game GAME [--difficulty LEVEL] [--seed N] [--repeat N] [--json] "
         "[--verbose]\n"
         "  challenges --catalogue [--game GAME] [--seed N] [--verbose]\n"
         "  challenges --list-games | --help | --version\n"
         "\n"
         "Deals out random challenges for a play-through of a computer game: what the player has\n"
         "to do and what they must not do, worth more points the higher the difficulty level.\n";
}

}  // namespace challenges::cli
