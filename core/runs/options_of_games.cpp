/*
 * Answers for the options of each game by key, taking built-in games from arrays indexed by game
 * code and games of packs from maps. Texts live in the settings, and the exclusions built from
 * them are kept beside them, so a change must update both. A setter first settles whether anything
 * changes, and the revision rises only for a real change, which lets a caller compare it before
 * and after a call.
 */
#include "runs/options_of_games.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "display/catalogue_browser.hpp"
#include "runs/runs_text.hpp"

namespace challenges::runs {

namespace {

/// The code of the built-in game named `key`, or none.
std::optional<std::size_t> BuiltInCode(std::string_view key) noexcept {
  const auto* name = std::find(Bank::GameNames.begin(), Bank::GameNames.end(), key);
  // A key that is no built-in name gives none, and the callers below then treat it as a key of a
  // pack's game.
  if (name == Bank::GameNames.end()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(name - Bank::GameNames.begin());
}

}  // namespace

OptionsOfGames::OptionsOfGames(Settings& stored) : settings(&stored) {
  Rebuild();
}

void OptionsOfGames::Rebuild() {
  for (std::size_t g = 0; g < excluded.size(); ++g) {
    excluded[g] = challenges::Exclusions{settings->exclusions[g]};
  }
  // Cleared first, so that games no longer in the settings leave no exclusions behind.
  packExcluded.clear();
  for (const auto& [key, options] : settings->packOptions) {
    packExcluded.emplace(key, challenges::Exclusions{options.exclusions});
  }
}

bool OptionsOfGames::OneOfAKind(std::string_view key) const noexcept {
  if (const auto code = BuiltInCode(key)) {
    return settings->oneOfAKind[*code];
  }
  const auto found = settings->packOptions.find(key);
  return found != settings->packOptions.end() && found->second.oneOfAKind;
}

void OptionsOfGames::SetOneOfAKind(std::string_view key, bool on) {
  if (const auto code = BuiltInCode(key)) {
    bool& current = settings->oneOfAKind[*code];
    if (current != on) {
      current = on;
      ++revision;
    }
    return;
  }
  const std::string packKey{key};
  // The subscript adds default options for a game that has none, so the change is measured against
  // those; the entry is erased below if it ends up all default.
  GameOptions& options = settings->packOptions[packKey];
  const bool change = options.oneOfAKind != on;
  options.oneOfAKind = on;
  // Erasing ends the life of what `options` refers to, which is why `change` was worked out
  // before.
  if (options.Default()) {
    settings->packOptions.erase(packKey);
  }
  if (change) {
    ++revision;
  }
}

const challenges::Exclusions& OptionsOfGames::Excluded(std::string_view key) const noexcept {
  // Static, so that the reference, and the pointer RequestOptions makes of it, outlives the call.
  static const challenges::Exclusions None;
  if (const auto code = BuiltInCode(key)) {
    return excluded[*code];
  }
  const auto found = packExcluded.find(key);
  return found != packExcluded.end() ? found->second : None;
}

ExclusionsResult OptionsOfGames::SetExclusions(Bank::Game game,
                                               const std::vector<std::string>& texts,
                                               const StoredBytes& storedBytes) {
  const auto code = static_cast<std::int32_t>(game);
  // Checked before the code is used as an index into the names.
  if (!Bank::IsGame(code)) {
    return {false, "No game has the code " + std::to_string(code) + "."};
  }
  return SetExclusions(Bank::GameNames[static_cast<std::size_t>(code)], texts, storedBytes);
}

ExclusionsResult OptionsOfGames::SetExclusions(std::string_view key,
                                               const std::vector<std::string>& texts,
                                               const StoredBytes& storedBytes) {
  const auto code = BuiltInCode(key);
  // A pack's game is judged by the form of its key alone, so options can be set while its pack is
  // not loaded.
  if (!code && !IsPackGameKey(key)) {
    return {false, "No game has the key \u201c" + std::string{key} + "\u201d."};
  }
  std::vector<std::string> kept;
  for (const std::string& text : texts) {
    // A line break could not be stored in the text form, nor typed on one line of a list.
    if (!text.empty() && text.find_first_of("\r\n") == std::string::npos) {
      kept.push_back(text);
    }
  }
  // Every entry a game can have fits; more texts than that name entries of no version of it.
  if (kept.size() > RunsText::MaxExclusions) {
    return {false, "Not left out: a game can leave out at most " +
                       std::to_string(RunsText::MaxExclusions) + " entries, and these are " +
                       std::to_string(kept.size()) + "."};
  }
  // Refers into the settings, so it must not be read once they change below.
  const std::vector<std::string>& current = Exclusions(key);
  // The comparison counts order and repeats: the same texts in another order are a change.
  if (kept == current) {
    return {true, {}};
  }
  // The records of the texts change by what they take; a text the next start would refuse unread
  // would lose everything stored, so a change that grows it beyond that is refused here.
  const std::size_t now = RunsText::ExclusionBytes(key, current);
  const std::size_t then = RunsText::ExclusionBytes(key, kept);
  if (then > now) {
    // Swaps the old records for the new in the total: 1000 bytes stored, 40 of them now and 60
    // then, come to 1020. A change that shrinks or keeps the size skips this, even when the text
    // is already too long.
    const std::size_t stored = storedBytes() - now + then;
    if (stored > RunsText::MaxBytes) {
      return {false, "Not left out: the stored runs would take " + std::to_string(stored) +
                         " bytes, more than the " + std::to_string(RunsText::MaxBytes) +
                         " they can."};
    }
  }
  // Past every refusal, so a refused or unchanged call leaves the revision alone.
  ++revision;
  if (code) {
    // Built from the texts before they are moved into the settings on the next line.
    excluded[*code] = challenges::Exclusions{kept};
    settings->exclusions[*code] = std::move(kept);
    return {true, {}};
  }
  const std::string packKey{key};
  GameOptions& options = settings->packOptions[packKey];
  packExcluded[packKey] = challenges::Exclusions{kept};
  options.exclusions = std::move(kept);
  // With the last text gone and nothing else set, both maps drop the game, and Excluded falls back
  // to its empty exclusions.
  if (options.Default()) {
    settings->packOptions.erase(packKey);
    packExcluded.erase(packKey);
  }
  return {true, {}};
}

const std::vector<std::string>& OptionsOfGames::Exclusions(Bank::Game game) const noexcept {
  static const std::vector<std::string> None;
  const auto code = static_cast<std::int32_t>(game);
  return Bank::IsGame(code) ? settings->exclusions[static_cast<std::size_t>(code)] : None;
}

const std::vector<std::string>& OptionsOfGames::Exclusions(std::string_view key) const {
  static const std::vector<std::string> None;
  if (const auto code = BuiltInCode(key)) {
    return settings->exclusions[*code];
  }
  const auto found = settings->packOptions.find(key);
  return found != settings->packOptions.end() ? found->second.exclusions : None;
}

std::string OptionsOfGames::LeftOutText(std::string_view key) const {
  return display::LeftOutText(Exclusions(key).size());
}

std::vector<std::string> OptionsOfGames::LevelWarnings(const WrittenEntries& entries,
                                                       std::int32_t level,
                                                       std::string_view key) const {
  return FillWarnings(entries, level, Excluded(key));
}

DrawOptions OptionsOfGames::RequestOptions(std::string_view key) const noexcept {
  // `excluded` points into this object's own storage and not at a copy, so a draw must be done
  // with it before the exclusions change.
  return {.oneOfAKind = OneOfAKind(key), .excluded = &Excluded(key)};
}

}  // namespace challenges::runs
