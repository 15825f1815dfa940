#pragma once

// Sets of challenges as values: marks and score, validity, share codes, rerolling one line,
// dealing the rest again around kept lines, and the daily set.

#include "sets/challenge_set.hpp"  // IWYU pragma: export
#include "sets/daily_set.hpp"      // IWYU pragma: export
#include "sets/deal.hpp"           // IWYU pragma: export
#include "sets/reroll.hpp"         // IWYU pragma: export
#include "sets/set_validity.hpp"   // IWYU pragma: export
#include "sets/share_code.hpp"     // IWYU pragma: export
