#pragma once

// A small pack of two games for the tests of runs and sets of pack games: one drawn from, with an
// option set and rules, and one that shows two messages.

#include <memory>
#include <string>
#include <string_view>

#include "packs/pack.hpp"
#include "packs/pack_checker.hpp"

namespace challenges::testing {

/// The text of the pack "farm-life" in version `version`; versions hold the same games but for
/// one entry, so that each has a digest of its own.
inline std::string FarmPackText(std::string_view version = "1.0") {
  return R"({"format": 1, "id": "farm-life", "title": "Farm life", "version": ")" +
         std::string{version} + R"(", "games": [
    {"id": "stardew", "title": "Stardew Valley",
     "optionSets": {"crops": ["Parsnips", "Melons", "Pumpkins", "Cranberries"]},
     "haveTo": [
       ["Catch 10 fish", "Grow {crops}", "Befriend a villager", "Plant a tree", "Cook a meal"],
       ["Catch 50 fish", "Reach the 40th mine level", "Build a coop", "Ship 100 items"],
       ["Reach the bottom of the mines", "Marry", "Build a deluxe barn", "Restore the bridge"],
       ["Complete the community center", "Catch every legendary fish", "Earn )" +
         std::string{version} + R"( million"]],
     "mustNot": [
       ["Use the bus", "Buy seeds at the shop", "Sleep past midnight", "Skip a festival"],
       ["Fish", "Go into the mines", "Sell {crops}", "Upgrade tools"],
       ["Water crops by hand", "Leave the farm in spring", "Buy animals"],
       ["Use a scarecrow", "Talk to anyone", "Save the game twice a day"]],
     "rules": [{"trigger": "fish", "refuseWhenAll": ["fish"], "record": ["fish"]},
               {"trigger": "Fish", "refuseWhenAll": ["fish"], "record": ["fish"]}]},
    {"id": "farm-sequel", "title": "The farm game's sequel",
     "messages": {"haveTo": "Please, choose another game",
                  "mustNot": "Challenges for this one are still being written"}}]})";
}

/// The pack "farm-life" in version `version`, checked.
inline std::shared_ptr<const packs::Pack> FarmPack(std::string_view version = "1.0") {
  auto check = packs::CheckPack(FarmPackText(version));
  return check.pack ? std::make_shared<const packs::Pack>(std::move(*check.pack)) : nullptr;
}

}  // namespace challenges::testing
