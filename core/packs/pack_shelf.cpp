#include "packs/pack_shelf.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "packs/pack_checker.hpp"

namespace challenges::packs {

namespace {

constexpr std::string_view StorageSuffix = ".json";

char Lower(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// True when two names are the same but for letter case: the same file on a file system that
/// ignores case.
bool SameIgnoringCase(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

/// True for a name some systems keep for a device, whatever follows its first dot ("con.json").
bool DeviceName(std::string_view id) {
  constexpr std::array<std::string_view, 4> Plain{"con", "prn", "aux", "nul"};
  const std::string_view stem = id.substr(0, id.find('.'));
  if (std::any_of(Plain.begin(), Plain.end(),
                  [&](std::string_view name) { return SameIgnoringCase(stem, name); })) {
    return true;
  }
  return stem.size() == 4 &&
         (SameIgnoringCase(stem.substr(0, 3), "com") ||
          SameIgnoringCase(stem.substr(0, 3), "lpt")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

/// The name a pack is stored under: its id, which the checker holds to letters, digits, '.', '_'
/// and '-' after a letter or digit (so never "." or ".." or a path), with ".json"; a device name
/// is stored with "pack-" before it.
std::string StorageName(std::string_view id) {
  std::string name = DeviceName(id) ? "pack-" : "";
  name += id;
  name += StorageSuffix;
  return name;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  quoted += '"';
  return quoted;
}

std::string TitleAndVersion(const Pack& pack) {
  return pack.title + " " + pack.version;
}

/// The first line that keeps a checked pack from loading.
std::string FirstError(std::string_view name, const PackCheck& check) {
  const auto error =
      std::find_if(check.problems.begin(), check.problems.end(),
                   [](const PackProblem& p) { return p.severity == Severity::Error; });
  return error != check.problems.end() ? FormatProblem(name, *error) : Summary(name, check);
}

/// Checks a file of which `bytes` were read; a file whose whole size is over the limit is refused
/// with that size, however much of it was read.
PackCheck CheckFile(std::string_view bytes, std::optional<std::size_t> fileSize) {
  const std::size_t size = std::max(bytes.size(), fileSize.value_or(0));
  const std::size_t most = PackLimits{}.mostBytes;
  if (size <= most) {
    return CheckPack(bytes);
  }
  JsonError tooLarge = TooLarge(size, most);
  PackCheck check;
  check.errors = 1;
  check.problems.push_back({Severity::Error, tooLarge.position, std::move(tooLarge.message), ""});
  return check;
}

}  // namespace

std::optional<SharedGameId> FindSharedGameId(const Pack& pack,
                                             const std::vector<const Pack*>& others) {
  for (const PackGame& game : pack.games) {
    for (std::size_t other = 0; other < others.size(); ++other) {
      if (others[other]->Game(game.id) != nullptr) {
        return SharedGameId{game.id, other};
      }
    }
  }
  return std::nullopt;
}

std::string SharedGameIdReason(std::string_view gameId, std::string_view otherName) {
  std::string reason = "has the game id " + Quoted(gameId) + " that ";
  reason += otherName;
  reason += " has too";
  return reason;
}

std::vector<const Pack*> PackShelf::LoadedPacks(const std::vector<std::string>& except) const {
  std::vector<const Pack*> packs;
  for (const Slot& slot : slots) {
    if (slot.pack && std::find(except.begin(), except.end(), slot.name) == except.end()) {
      packs.push_back(slot.pack.get());
    }
  }
  return packs;
}

std::string PackShelf::Refusal(std::string_view fileName, const Pack& pack,
                               const std::vector<std::string>& replaced) const {
  const std::vector<const Pack*> others = LoadedPacks(replaced);
  const auto nameOf = [&](const Pack* other) {
    return std::find_if(slots.begin(), slots.end(),
                        [&](const Slot& s) { return s.pack.get() == other; })
        ->name;
  };
  for (const Pack* other : others) {
    if (other->id == pack.id) {
      return std::string{fileName} + " has the pack id " + Quoted(pack.id) + " that " +
             nameOf(other) + " has too";
    }
  }
  if (const auto shared = FindSharedGameId(pack, others)) {
    return std::string{fileName} + " " +
           SharedGameIdReason(shared->gameId, nameOf(others[shared->other]));
  }
  return {};
}

void PackShelf::Insert(Slot slot) {
  const auto at = std::lower_bound(slots.begin(), slots.end(), slot.name,
                                   [](const Slot& s, const std::string& n) { return s.name < n; });
  slots.insert(at, std::move(slot));
}

void PackShelf::Load(std::vector<StoredPack> stored) {
  std::sort(stored.begin(), stored.end(),
            [](const StoredPack& a, const StoredPack& b) { return a.name < b.name; });
  slots.clear();
  for (StoredPack& file : stored) {
    if (!file.failure.empty()) {
      std::string problem = file.name + ": error: it could not be loaded: " + file.failure;
      slots.push_back({std::move(file.name), nullptr, std::move(problem)});
      continue;
    }
    PackCheck check = CheckFile(file.bytes, file.fileSize);
    Slot slot{std::move(file.name), nullptr, {}};
    if (!check.pack) {
      slot.problem = FirstError(slot.name, check);
    } else if (std::string refused = Refusal(slot.name, *check.pack, {}); !refused.empty()) {
      slot.problem = std::move(refused);
    } else {
      slot.pack = std::make_shared<const Pack>(std::move(*check.pack));
    }
    slots.push_back(std::move(slot));
  }
  ++revision;
}

AddCheck PackShelf::Check(std::string_view fileName, std::string_view bytes,
                          std::optional<std::size_t> fileSize) const {
  std::optional<Pack> unused;
  return Examine(fileName, bytes, fileSize, unused);
}

AddCheck PackShelf::Examine(std::string_view fileName, std::string_view bytes,
                            std::optional<std::size_t> fileSize,
                            std::optional<Pack>& checked) const {
  AddCheck result;
  PackCheck check = CheckFile(bytes, fileSize);
  for (const PackProblem& problem : check.problems) {
    result.lines.push_back(FormatProblem(fileName, problem));
  }
  result.lines.push_back(Summary(fileName, check));
  if (!check.pack) {
    return result;
  }
  const Pack& pack = *check.pack;
  const std::string storageName = StorageName(pack.id);
  std::vector<std::string> descriptions;
  for (const Slot& slot : slots) {
    const bool sameName = SameIgnoringCase(slot.name, storageName);
    if (slot.pack && slot.pack->id == pack.id) {
      result.replaces.push_back(slot.name);
      descriptions.push_back(TitleAndVersion(*slot.pack));
    } else if (sameName && !slot.pack) {
      result.replaces.push_back(slot.name);
      descriptions.push_back(slot.name);
    } else if (sameName) {
      result.lines.push_back(std::string{fileName} + " would be stored as " + storageName +
                             ", where the pack " + Quoted(slot.pack->id) + " is stored");
      result.replaces.clear();
      return result;
    }
  }
  if (std::string refused = Refusal(fileName, pack, result.replaces); !refused.empty()) {
    result.lines.push_back(std::move(refused));
    result.replaces.clear();
    return result;
  }
  result.ok = true;
  result.storageName = storageName;
  if (!descriptions.empty()) {
    result.question = "Replace ";
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
      result.question += (i > 0 ? " and " : "") + descriptions[i];
    }
    // The same version again reads better named by the file it comes from.
    result.question += " with " +
                       (descriptions == std::vector<std::string>{TitleAndVersion(pack)}
                            ? "the copy in " + std::string{fileName}
                            : TitleAndVersion(pack)) +
                       "?";
  }
  checked = std::move(check.pack);
  return result;
}

AddCheck PackShelf::Add(std::string_view fileName, std::string_view bytes,
                        std::optional<std::size_t> fileSize) {
  std::optional<Pack> checked;
  AddCheck result = Examine(fileName, bytes, fileSize, checked);
  if (!result.ok) {
    return result;
  }
  std::erase_if(slots, [&](const Slot& slot) {
    return std::find(result.replaces.begin(), result.replaces.end(), slot.name) !=
           result.replaces.end();
  });
  Insert({result.storageName, std::make_shared<const Pack>(std::move(*checked)), {}});
  ++revision;
  return result;
}

bool PackShelf::Remove(std::string_view name) {
  const auto removed = std::erase_if(slots, [&](const Slot& slot) { return slot.name == name; });
  if (removed == 0) {
    return false;
  }
  ++revision;
  return true;
}

std::string PackShelf::RemoveQuestion(std::string_view name) const {
  const auto slot =
      std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.name == name; });
  if (slot == slots.end()) {
    return {};
  }
  if (!slot->pack) {
    return "Remove " + slot->name + "?";
  }
  const std::size_t games = slot->pack->games.size();
  return "Remove " + TitleAndVersion(*slot->pack) + " and its " + std::to_string(games) +
         (games == 1 ? " game" : " games") +
         "? Their runs are kept and come back when the pack is added again.";
}

std::vector<ShelfEntry> PackShelf::Entries() const {
  std::vector<ShelfEntry> entries;
  entries.reserve(slots.size());
  for (const Slot& slot : slots) {
    ShelfEntry entry;
    entry.name = slot.name;
    if (slot.pack) {
      entry.id = slot.pack->id;
      entry.title = slot.pack->title;
      entry.version = slot.pack->version;
      entry.games = slot.pack->games.size();
      entry.text = TitleAndVersion(*slot.pack) + " · " + std::to_string(entry.games) +
                   (entry.games == 1 ? " game" : " games");
    } else {
      entry.problem = slot.problem;
      entry.text = slot.name + " — " + slot.problem;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<std::shared_ptr<const Pack>> PackShelf::Loaded() const {
  std::vector<std::shared_ptr<const Pack>> packs;
  for (const Slot& slot : slots) {
    if (slot.pack) {
      packs.push_back(slot.pack);
    }
  }
  return packs;
}

std::shared_ptr<const Pack> PackShelf::Find(std::string_view id) const {
  for (const Slot& slot : slots) {
    if (slot.pack && slot.pack->id == id) {
      return slot.pack;
    }
  }
  return nullptr;
}

}  // namespace challenges::packs
