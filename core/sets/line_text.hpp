#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/catalogue_data.hpp"
#include "generation/draw_engine.hpp"
#include "sets/challenge_set.hpp"
#include "sets/game_catalogue.hpp"

// The catalogue as sets read it: a line's entry, the size of its option set, its text.
namespace challenges::sets::detail {

/// The catalogue row of a game, side and tier; empty for Spore, whose rows hold placeholders.
[[nodiscard]] std::span<const catalogue::Entry> RowOf(Bank::Game game, Side side,
                                                      std::int32_t tier) noexcept;

/// The number of picks an entry offers: the size of its option set, 0 for a fixed text.
[[nodiscard]] std::int32_t PickCount(const catalogue::Entry& entry) noexcept;

/// Appends the text of `entry` with `pick` (ignored for a fixed text) to `out`.
void AppendText(std::string& out, const catalogue::Entry& entry, std::int32_t pick);

/// The text of a line that is in the catalogue: a view of the catalogue's own text for a fixed
/// entry, or of `scratch`, which it overwrites, for a fill-in.
[[nodiscard]] std::string_view TextView(Bank::Game game, Side side, const Line& line,
                                        std::string& scratch);

/// True when `options` leave out the entry of `line`, whose text is `text`: the text, or the entry
/// as written with its placeholder, is excluded.
[[nodiscard]] bool LeftOut(const DrawOptions& options, const GameCatalogue& catalogue, Side side,
                           const Line& line, std::string_view text);

/// The enumerator name of a game, or "game N" for a code outside 0 to 7.
[[nodiscard]] std::string GameName(Bank::Game game);

/// "have-to" or "must-not".
[[nodiscard]] std::string_view SideName(Side side) noexcept;

/// A line named for a message: "must-not line 2 “Have sons”", numbered from 1.
[[nodiscard]] std::string DescribeLine(Side side, std::size_t index, std::string_view text);

}  // namespace challenges::sets::detail
