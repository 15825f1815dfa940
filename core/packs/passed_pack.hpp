#pragma once

#include <optional>
#include <string_view>

#include "packs/pack.hpp"

namespace challenges::packs {

/// Reads the bytes of a pack file that passed CheckPack before (a record of what passed says so,
/// PassRecord), giving the same pack that CheckPack gives, at a fraction of its cost: it reads the
/// file straight into the pack, with no tree of JSON values, no positions or paths for messages,
/// and none of the checker's warnings.
///
/// It still refuses, with none, every file that it cannot read into a pack the engine draws from
/// without fault: text that is not strict JSON or not UTF-8, a field the format does not have or
/// one twice, a value of the wrong kind, a format other than 1, a game that draws without four
/// non-empty tiers a side, an empty option set, a placeholder that names no option set of its
/// game, more than one placeholder in an entry, a rule without one to three keys of each kind, two
/// games with one id, and any count or length over PackLimits. What it leaves to the record are
/// the checker's rules on the forms of ids and names, control characters in texts, braces in
/// options, the names of built-in games, and every warning; so a file it reads that the checker
/// would refuse can only come from a record that lies, and a front end checks such a file in full.
///
/// It reads format PackFormatVersion as the checker does: a change to the format, or to the pack
/// the checker builds, is made here too (passed_pack_test and the pack fuzz target hold the two to
/// the same pack), with CheckerVersion raised.
[[nodiscard]] std::optional<Pack> ReadPassedPack(std::string_view bytes);

}  // namespace challenges::packs
