#pragma once

#include <string>
#include <string_view>

#include "catalogue/bank.hpp"
#include "generation/draw.hpp"

namespace challenges::testing {

/// Checks one finished request against the rules every request keeps: the budgets, the points
/// spent on each side, every text from its game's row of its side and tier, no text that is part
/// of an earlier one on its side, no two texts that the veto rules keep apart, and labels that show
/// exactly the drawn challenges. Returns what is wrong, or an empty text.
std::string CheckRequest(const Bank& bank, const Draw& draw, std::string_view haveToLabel,
                         std::string_view mustNotLabel);

}  // namespace challenges::testing
