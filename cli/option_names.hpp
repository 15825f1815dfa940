/*
 * Holds the option names and the wording of accepted values that the parser's option table, help
 * and error messages share. Names keep their two dashes, because the lookup drops the first two
 * characters before comparing.
 */
#pragma once

#include <string_view>

#include "display/seed_text.hpp"

namespace challenges::cli::option {

/// The long names of the options, as messages name them.
inline constexpr std::string_view Game = "--game";
inline constexpr std::string_view Difficulty = "--difficulty";
inline constexpr std::string_view Seed = "--seed";
inline constexpr std::string_view Repeat = "--repeat";
inline constexpr std::string_view Json = "--json";
inline constexpr std::string_view Verbose = "--verbose";
inline constexpr std::string_view From = "--from";
inline constexpr std::string_view Daily = "--daily";
inline constexpr std::string_view Reroll = "--reroll";
inline constexpr std::string_view Keep = "--keep";
inline constexpr std::string_view Mark = "--mark";
inline constexpr std::string_view Share = "--share";
inline constexpr std::string_view Pack = "--pack";
inline constexpr std::string_view CheckPack = "--check-pack";
inline constexpr std::string_view Catalogue = "--catalogue";
// Refused unless --catalogue is given too.
inline constexpr std::string_view AsPack = "--as-pack";
inline constexpr std::string_view OneOfAKind = "--one-of-a-kind";
inline constexpr std::string_view Exclude = "--exclude";
inline constexpr std::string_view ListGames = "--list-games";
inline constexpr std::string_view Help = "--help";
inline constexpr std::string_view Version = "--version";

/// What each value option accepts, in the words of the messages and the usage text.
inline constexpr std::string_view GameValues =
    "a name from --list-games (any case) or a code 0 to 7";
inline constexpr std::string_view FileValues = "the path of a challenge pack (docs/packs.md)";
inline constexpr std::string_view ExcludeValues = "the path of a text file, one entry a line";
// Wording alone: ParseLevel checks against Manager::LevelCount, so a new count needs this text
// changed as well.
inline constexpr std::string_view LevelValues = "0 to 7";
inline constexpr std::string_view SeedValues = display::SeedValues;
// The limit enforced is Request::MaxRepeat; keep the number here equal to it.
inline constexpr std::string_view RepeatValues = "a whole number from 1 to 1000000";
inline constexpr std::string_view CodeValues = "a share code, as --share or --json shows it";
// Nothing means no value at all: --daily= still hands an empty text to the date parser.
inline constexpr std::string_view DateValues = "a date YYYY-MM-DD, or nothing for today (UTC)";
// For --reroll and --mark, which name one line a use; --keep splits its value at commas, so
// have:1,must:2 gives it two lines. ParseLine refuses have:0.
inline constexpr std::string_view LineValues = "have:N or must:N, N counted from 1";
inline constexpr std::string_view LinesValues =
    "have:N or must:N, N counted from 1, several separated by commas";

}  // namespace challenges::cli::option
