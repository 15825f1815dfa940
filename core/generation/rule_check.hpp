#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace challenges {

/// The veto rules' judgement of one candidate, for the built-in rule tables and for the rules of a
/// pack alike. A rule has a `trigger` and ranges of `tests` and `records` keys; an empty key ends
/// its range (the built-in tables pad theirs with empty slots).
///
/// Every rule whose trigger the candidate contains tests the register as it stood before this
/// candidate was taken up; the first one whose test keys are all recorded refuses it. An allowed
/// candidate appends the record keys of its matching rules, in rule order; a refused one records
/// nothing. The keys are appended as they are found and taken back on a refusal, so that the
/// judgement needs no buffer of its own.
template <typename Rule>
bool CheckRules(std::span<const Rule> rules, std::string_view str,
                std::vector<std::string>& vetos) {
  const std::size_t before = vetos.size();
  const auto recorded = [&](std::string_view key) {
    const auto end = vetos.begin() + static_cast<std::ptrdiff_t>(before);
    return std::find(vetos.begin(), end, key) != end;
  };
  for (const Rule& rule : rules) {
    if (str.find(rule.trigger) == std::string_view::npos) {
      continue;
    }
    bool all = true;
    for (const auto& key : rule.tests) {
      if (std::string_view{key}.empty()) {
        break;
      }
      if (!recorded(key)) {
        all = false;
        break;
      }
    }
    if (all) {
      vetos.resize(before);
      return false;
    }
    for (const auto& key : rule.records) {
      if (!std::string_view{key}.empty()) {
        vetos.emplace_back(key);
      }
    }
  }
  return true;
}

}  // namespace challenges
