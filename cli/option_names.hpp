#pragma once

#include <string_view>

namespace challenges::cli::option {

/// The long names of the options, as messages name them.
inline constexpr std::string_view Game = "--game";
inline constexpr std::string_view Difficulty = "--difficulty";
inline constexpr std::string_view Seed = "--seed";
inline constexpr std::string_view Repeat = "--repeat";
inline constexpr std::string_view Json = "--json";
inline constexpr std::string_view Verbose = "--verbose";
inline constexpr std::string_view Catalogue = "--catalogue";
inline constexpr std::string_view ListGames = "--list-games";
inline constexpr std::string_view Help = "--help";
inline constexpr std::string_view Version = "--version";

/// What each value option accepts, in the words of the messages and the usage text.
inline constexpr std::string_view GameValues =
    "a name from --list-games (any case) or a code 0 to 7";
inline constexpr std::string_view LevelValues = "0 to 7";
inline constexpr std::string_view SeedValues = "a whole number from 0 to 18446744073709551615";
inline constexpr std::string_view RepeatValues = "a whole number from 1 to 1000000";

}  // namespace challenges::cli::option
