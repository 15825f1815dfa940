/*
 * Finds the place where a challenge's JSON is kept, by side, tier and index, and empties it when
 * the text there is a different one, which tells the caller to write it.
 */
#include "repeated_json.hpp"

namespace challenges::cli {

std::string& RepeatedJson::Slot(Side side, const Challenge& challenge) {
  if (challenge.tier < EasyTier || challenge.tier > InsaneTier || challenge.index < 0) {
    loose.clear();
    return loose;
  }
  // Have-to tiers take the first TierCount rows and the other side the next, so its easy tier is
  // rows[TierCount].
  const auto sideRow = side == Side::HaveTo ? std::size_t{0} : std::size_t{TierCount};
  std::vector<Entry>& row = rows[sideRow + static_cast<std::size_t>(challenge.tier - EasyTier)];
  const auto index = static_cast<std::size_t>(challenge.index);
  if (index >= row.size()) {
    row.resize(index + 1);
  }
  Entry& entry = row[index];
  if (entry.source != challenge.text.data() || entry.size != challenge.text.size()) {
    entry.source = challenge.text.data();
    entry.size = challenge.text.size();
    entry.json.clear();
  }
  return entry.json;
}

}  // namespace challenges::cli
