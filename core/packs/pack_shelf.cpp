/*
 * Keeps packs in slots, each with a loaded pack or the reason it did not load, and decides which
 * pack may stand beside the others. Load, Add and Join fill the slots, asking Refusal whether a
 * pack id or game id is taken. Load reads a file the record vouches for without the full check,
 * which CheckInFull makes up later. Add leaves a stamp without a time until Stored supplies it,
 * and Passed records the stamps that have one. Load and Add keep the slots sorted by name while
 * Join appends, so a shelf is filled in one way or the other.
 */
#include "packs/pack_shelf.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "packs/pack_checker.hpp"
#include "packs/pack_writer.hpp"
#include "packs/passed_pack.hpp"

namespace challenges::packs {

namespace {

constexpr std::string_view StorageSuffix = ".json";

// Folds the ASCII letters alone, whatever the locale; other bytes, such as those of UTF-8 text,
// come back as they are.
char Lower(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// True when two names are the same but for letter case: the same file on a file system that
/// ignores case.
bool SameIgnoringCase(std::string_view a, std::string_view b) noexcept {
  // The sizes are compared first because std::equal takes as many characters from b as a has, and
  // would read past the end of a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

/// True for a name some systems keep for a device, whatever follows its first dot ("con.json").
bool DeviceName(std::string_view id) {
  constexpr std::array<std::string_view, 4> Plain{"con", "prn", "aux", "nul"};
  // Without a dot, find gives npos and the stem is the whole id; "con.farm" has the stem "con".
  const std::string_view stem = id.substr(0, id.find('.'));
  if (std::any_of(Plain.begin(), Plain.end(),
                  [&](std::string_view name) { return SameIgnoringCase(stem, name); })) {
    return true;
  }
  // The length test comes first so that stem[3] exists. "com1" and "LPT9" match; "com0" and
  // "com10" do not.
  return stem.size() == 4 &&
         (SameIgnoringCase(stem.substr(0, 3), "com") ||
          SameIgnoringCase(stem.substr(0, 3), "lpt")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

/// The name a pack is stored under: its id, which the checker holds to letters, digits, '.', '_'
/// and '-' after a letter or digit (so never "." or ".." or a path), with ".json"; a device name
/// is stored with "pack-" before it.
std::string StorageName(std::string_view id) {
  // The id "con" gives "pack-con.json", and so does the id "pack-con": two ids can meet in one
  // name, which Examine looks for.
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
  // Warnings are skipped. The list of problems is capped, so it may hold no error although the
  // pack was refused; the summary then stands in.
  const auto error =
      std::find_if(check.problems.begin(), check.problems.end(),
                   [](const PackProblem& p) { return p.severity == Severity::Error; });
  return error != check.problems.end() ? FormatProblem(name, *error) : Summary(name, check);
}

/// The lines of a pack that loaded, under the name it is stored as: its warnings, then the summary.
std::vector<std::string> LinesOf(std::string_view name, const PackCheck& check) {
  std::vector<std::string> lines;
  lines.reserve(check.problems.size() + 1);
  for (const PackProblem& problem : check.problems) {
    lines.push_back(FormatProblem(name, problem));
  }
  lines.push_back(Summary(name, check));
  return lines;
}

/// The size of a stored file, whether its bytes are all of it or its start.
std::size_t SizeOf(const StoredPack& file) {
  // With 1001 bytes read of a file of 5000 this gives 5000, by which Load sees that it holds just
  // the start.
  return std::max(file.bytes.size(), file.fileSize.value_or(0));
}

}  // namespace

// The pack's own games are the outer loop, so its earliest clashing game is the one reported,
// whichever of the others it clashes with.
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

// The pointers are borrowed from the slots and own nothing: they hold until a slot drops its pack.
std::vector<const Pack*> PackShelf::LoadedPacks(const std::vector<std::string>& except) const {
  std::vector<const Pack*> packs;
  for (const Slot& slot : slots) {
    if (slot.pack && std::find(except.begin(), except.end(), slot.name) == except.end()) {
      packs.push_back(slot.pack.get());
    }
  }
  return packs;
}

// Pack ids are compared with all the others before any game id, so a second version of a pack is
// refused as the same pack and not for the games both versions have. The pack asked about must not
// be on the shelf itself, or it would clash with its own id.
std::string PackShelf::Refusal(const Pack& pack, const std::vector<std::string>& replaced) const {
  const std::vector<const Pack*> others = LoadedPacks(replaced);
  // Looks a pack up by address. The result is used without a test for the end, which holds because
  // each pointer passed in was taken from these same slots.
  const auto nameOf = [&](const Pack* other) {
    return std::find_if(slots.begin(), slots.end(),
                        [&](const Slot& s) { return s.pack.get() == other; })
        ->name;
  };
  for (const Pack* other : others) {
    if (other->id == pack.id) {
      return "has the pack id " + Quoted(pack.id) + " that " + nameOf(other) + " has too";
    }
  }
  if (const auto shared = FindSharedGameId(pack, others)) {
    return SharedGameIdReason(shared->gameId, nameOf(others[shared->other]));
  }
  return {};
}

// The binary search needs the slots sorted by name in the byte order that Load sorts by; after
// Join that order is not given.
void PackShelf::Insert(Slot slot) {
  const auto at = std::lower_bound(slots.begin(), slots.end(), slot.name,
                                   [](const Slot& s, const std::string& n) { return s.name < n; });
  slots.insert(at, std::move(slot));
}

void PackShelf::CheckInto(Slot& slot, std::string_view bytes,
                          std::optional<std::size_t> fileSize) const {
  PackCheck check = CheckPackFile(bytes, fileSize);
  // What the slot held is dropped before Refusal runs: CheckInFull passes a slot that is on the
  // shelf, and its old pack would clash with the new reading of itself.
  slot.pack.reset();
  slot.lines.clear();
  slot.warnings = 0;
  if (!check.pack) {
    slot.problem = FirstError(slot.name, check);
    // Without a stamp the file stays out of Passed, so the next Load does not take it on the
    // record's word.
    slot.passed.reset();
    return;
  }
  slot.problem.clear();
  slot.digest = PackDigest(*check.pack);
  // A clash leaves the stamp and the digest in place, since the file itself passed and the clash
  // depends on its neighbours. The next Load asks Refusal again.
  if (std::string refused = Refusal(*check.pack, {}); !refused.empty()) {
    slot.problem = slot.name + " " + refused;
    return;
  }
  // The lines are made while the check still has its pack, which is moved out below.
  slot.lines = LinesOf(slot.name, check);
  slot.warnings = check.warnings;
  slot.pack = std::make_shared<const Pack>(std::move(*check.pack));
}

void PackShelf::Load(std::vector<StoredPack> stored, const PassRecord& passed) {
  // The order decides who wins a clash: if a.json and b.json have the same pack id, a.json loads
  // and b.json is listed with the reason. It also lets the slots be appended without Insert.
  std::sort(stored.begin(), stored.end(),
            [](const StoredPack& a, const StoredPack& b) { return a.name < b.name; });
  slots.clear();
  for (StoredPack& file : stored) {
    if (!file.failure.empty()) {
      std::string problem = file.name + ": error: it could not be loaded: " + file.failure;
      slots.push_back({.name = std::move(file.name), .problem = std::move(problem)});
      continue;
    }
    Slot slot{.name = std::move(file.name)};
    // Only a file read whole and of a known time can be told unchanged at the next start.
    if (file.modified && file.bytes.size() == SizeOf(file)) {
      // The stamp is set ahead of the verdict, as Vouches needs it; CheckInto takes it away again
      // when the checker finds an error.
      slot.passed = FileStamp{file.bytes.size(), *file.modified, FileDigest(file.bytes)};
      slot.timed = true;
    }
    std::optional<Pack> read;
    if (const PassRecord::Passed* vouched =
            slot.passed ? passed.Vouches(slot.name, *slot.passed) : nullptr) {
      read = ReadPassedPack(file.bytes);
      slot.digest = vouched->packDigest;
    }
    if (!read) {
      CheckInto(slot, file.bytes, file.fileSize);
    } else if (std::string refused = Refusal(*read, {}); !refused.empty()) {
      // The stamp stays here too, but the bytes are not kept, so CheckInFull passes over this
      // slot.
      slot.problem = slot.name + " " + refused;
    } else {
      slot.pack = std::make_shared<const Pack>(std::move(*read));
      // Bytes in unchecked mark the slot as still owing its full check.
      slot.unchecked = std::move(file.bytes);
    }
    slots.push_back(std::move(slot));
  }
  ++revision;
}

bool PackShelf::CheckInFull() {
  bool changed = false;
  for (Slot& slot : slots) {
    if (!slot.pack || slot.unchecked.empty()) {
      continue;
    }
    // The bytes are moved to a local because CheckInto reads them while it changes the slot. The
    // clear that follows is needed as a moved-from string need not be empty, and emptiness is what
    // marks the slot as checked.
    const std::string bytes = std::move(slot.unchecked);
    slot.unchecked.clear();
    // Keeps the pack alive through the check, so that it can be compared with the new one and put
    // back.
    const std::shared_ptr<const Pack> read = slot.pack;
    const std::optional<std::uint64_t> recorded = slot.digest;
    slot.pack.reset();
    // No file size is needed: bytes are kept just for files that Load had whole.
    CheckInto(slot, bytes, std::nullopt);
    // The digest is compared besides the content because LoadedWithDigests may already have handed
    // out the recorded one; if that differs from the new one, the caller has to take the packs up
    // again.
    if (slot.pack && slot.digest == recorded && *slot.pack == *read) {
      slot.pack = read;  // the one its holders have
    } else {
      changed = true;
    }
  }
  if (changed) {
    ++revision;
  }
  return changed;
}

// A slot refused for a clash is recorded as well, since its file passed. Slots from Join have no
// stamp and are left out.
PassRecord PackShelf::Passed() const {
  PassRecord record;
  for (const Slot& slot : slots) {
    if (slot.passed && slot.timed) {
      record.Note(slot.name, *slot.passed, slot.digest.value_or(0));
    }
  }
  return record;
}

// Comes after Add. Until then the stamp's time is 0 and Passed omits the pack, so a Load from that
// record would check it in full.
void PackShelf::Stored(std::string_view name, std::int64_t modified) {
  for (Slot& slot : slots) {
    if (slot.name == name && slot.passed) {
      slot.passed->modified = modified;
      slot.timed = true;
    }
  }
}

AddCheck PackShelf::Check(std::string_view fileName, std::string_view bytes,
                          std::optional<std::size_t> fileSize) const {
  PackCheck unused;
  return Examine(fileName, bytes, fileSize, unused);
}

// Gives the check back through `check` so that Add can take the pack from it without checking
// twice. Each early return leaves ok false and storageName, replaces and question empty.
AddCheck PackShelf::Examine(std::string_view fileName, std::string_view bytes,
                            std::optional<std::size_t> fileSize, PackCheck& check) const {
  AddCheck result;
  check = CheckPackFile(bytes, fileSize);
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
    // The same pack id is replaced under whatever name it is stored. The same name is replaced if
    // nothing loaded from it, but stops the adding if another pack did, as storing the file would
    // overwrite that pack.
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
  // The packs to be replaced are left out, so a new version does not clash with the ids of its
  // predecessor.
  if (std::string refused = Refusal(pack, result.replaces); !refused.empty()) {
    result.lines.push_back(std::string{fileName} + " " + refused);
    result.replaces.clear();
    return result;
  }
  result.ok = true;
  result.storageName = storageName;
  if (!descriptions.empty()) {
    // Replacing version 1.0 of "Farm" and an unloaded farm.json by 1.1 may read "Replace Farm 1.0
    // and farm.json with Farm 1.1?".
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
  return result;
}

JoinCheck PackShelf::Join(std::string_view fileName, std::string_view bytes,
                          std::optional<std::size_t> fileSize) {
  JoinCheck result;
  result.check = CheckPackFile(bytes, fileSize);
  if (!result.check.pack) {
    return result;
  }
  result.refusal = Refusal(*result.check.pack, {});
  if (!result.refusal.empty()) {
    return result;
  }
  // Appended, not inserted by name, to keep the order of the calls. Neither stamp nor digest is
  // set; the checker's findings stay with the caller in the result.
  slots.push_back({.name = std::string{fileName},
                   .pack = std::make_shared<const Pack>(std::move(*result.check.pack))});
  // Moving the pack out leaves the optional engaged with a moved-from pack, so it is emptied
  // explicitly.
  result.check.pack.reset();
  result.ok = true;
  ++revision;
  return result;
}

AddCheck PackShelf::Add(std::string_view fileName, std::string_view bytes,
                        std::optional<std::size_t> fileSize) {
  PackCheck check;
  AddCheck result = Examine(fileName, bytes, fileSize, check);
  if (!result.ok) {
    return result;
  }
  // The old slots go before the new one is inserted, as it may have the same name as one of them.
  std::erase_if(slots, [&](const Slot& slot) {
    return std::find(result.replaces.begin(), result.replaces.end(), slot.name) !=
           result.replaces.end();
  });
  // The digest and the lines read the pack, so both come before it is moved into the slot.
  Slot slot{
      .name = result.storageName, .digest = PackDigest(*check.pack), .warnings = check.warnings};
  slot.lines = LinesOf(slot.name, check);
  slot.pack = std::make_shared<const Pack>(std::move(*check.pack));
  // The time of the stored copy comes with Stored, once the front end has written it.
  slot.passed = FileStamp{bytes.size(), 0, FileDigest(bytes)};
  Insert(std::move(slot));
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
      if (slot.warnings > 0) {
        entry.text +=
            " · " + std::to_string(slot.warnings) + (slot.warnings == 1 ? " warning" : " warnings");
      }
      entry.lines = slot.lines;
      entry.warnings = slot.warnings;
    } else {
      // A filled problem is what makes ShelfEntry::Loaded false; the id, title, version and count
      // of games keep their empty defaults.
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

std::vector<ShelfPack> PackShelf::LoadedWithDigests() const {
  std::vector<ShelfPack> packs;
  for (const Slot& slot : slots) {
    if (slot.pack) {
      // A slot from Join has no digest, so it is worked out anew at each call.
      packs.push_back({slot.pack, slot.digest ? *slot.digest : PackDigest(*slot.pack)});
    }
  }
  return packs;
}

// At most one loaded pack can match, as Refusal keeps a second one with the same id from loading.
std::shared_ptr<const Pack> PackShelf::Find(std::string_view id) const {
  for (const Slot& slot : slots) {
    if (slot.pack && slot.pack->id == id) {
      return slot.pack;
    }
  }
  return nullptr;
}

}  // namespace challenges::packs
