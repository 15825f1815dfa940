#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packs/pack.hpp"
#include "packs/pack_checker.hpp"
#include "packs/pass_record.hpp"

namespace challenges::packs {

/// The first game id of a pack that a game of another pack has too, and that other pack.
struct SharedGameId {
  std::string gameId;
  /// The index of the other pack among those searched.
  std::size_t other = 0;
};

/// The first game of `pack`, in pack order, whose id a game of one of `others` has too. Two packs
/// used together must not share a game id, as a game is named by its id alone.
[[nodiscard]] std::optional<SharedGameId> FindSharedGameId(const Pack& pack,
                                                           const std::vector<const Pack*>& others);

/// Why a pack with a shared game id is refused, after the name of its file: `has the game id
/// "stardew" that farm-life.json has too`.
[[nodiscard]] std::string SharedGameIdReason(std::string_view gameId, std::string_view otherName);

/// A pack as a front end stores it: the name it is stored under and the bytes of its file.
struct StoredPack {
  std::string name;
  std::string bytes;
  /// The size of the whole file when `bytes` holds only its start (a front end reads one byte more
  /// than a pack may have), so that a file too large is listed with its real size.
  std::optional<std::size_t> fileSize = std::nullopt;
  /// When the file was last modified, in milliseconds since 1970, for the record of what passed;
  /// none when the front end cannot tell (the pack is then checked in full at every start).
  std::optional<std::int64_t> modified = std::nullopt;
  /// What went wrong when the front end last had the pack loaded, such as the browser's message
  /// when loading it stopped the page's core; empty for none. A pack with a failure is listed with
  /// it and not checked or loaded.
  std::string failure{};
};

/// One pack of the shelf as the packs list shows it.
struct ShelfEntry {
  /// The name it is stored under ("farm-life.json").
  std::string name;
  /// The pack's id, title and version; empty for a pack that did not load.
  std::string id;
  std::string title;
  std::string version;
  /// The number of its games; 0 for a pack that did not load.
  std::size_t games = 0;
  /// Empty for a loaded pack; otherwise the first line that keeps it from loading.
  std::string problem;
  /// The list text: "Farm life challenges 1.0 · 2 games" (with " · 3 warnings" once the checker's
  /// warnings are known and there are any), or for a pack that did not load its name and problem:
  /// "broken.json — broken.json:3:5: error: …".
  std::string text;
  /// For a loaded pack checked in full, what the checker found, as `challenges --check-pack`
  /// writes it: each warning, then the summary line. Empty for a pack loaded on the record's word
  /// until CheckInFull, and for a pack that did not load.
  std::vector<std::string> lines;
  /// The checker's count of warnings, those past the most it reports included; 0 until known.
  std::size_t warnings = 0;

  /// True when the pack is loaded and its games are playable.
  [[nodiscard]] bool Loaded() const noexcept { return problem.empty(); }

  friend bool operator==(const ShelfEntry&, const ShelfEntry&) = default;
};

/// What checking a file for "Add pack…" found.
struct AddCheck {
  /// True when the pack can be added (warnings or not).
  bool ok = false;
  /// The lines to show: every problem found (as `challenges --check-pack` writes them), the
  /// summary line, then, for a pack that checks out but cannot be added, the reason.
  std::vector<std::string> lines;
  /// The name to store the file under, derived from the pack id ("farm-life.json"); empty when
  /// not ok.
  std::string storageName;
  /// The stored packs it replaces: the one with the same pack id, and a pack that did not load
  /// and is stored under the same name. The front end asks first, and removes those stored under
  /// another name than `storageName`.
  std::vector<std::string> replaces;
  /// The question to ask before replacing ("Replace Farm life challenges 1.0 by version 1.1?");
  /// empty when nothing is replaced.
  std::string question;
};

/// A loaded pack with its PackDigest, which the shelf works out once, or takes from the record of
/// what passed.
struct ShelfPack {
  std::shared_ptr<const Pack> pack;
  std::uint64_t digest = 0;
};

/// What taking up a pack for one run found (PackShelf::Join).
struct JoinCheck {
  /// True when the pack joined the shelf.
  bool ok = false;
  /// What the checker found in the file; its pack, when it has one, is on the shelf or refused.
  PackCheck check;
  /// Why a pack that checks out cannot join the packs before it, after the name of its file:
  /// `has the pack id "farm-life" that farm.json has too`; empty when it joined or has an error.
  std::string refusal;
};

/// The packs a front end keeps (the window in its data folder, the web page in its storage): each
/// checked, loaded whole or listed with its first problem, never half loaded. The shelf reads and
/// writes nothing itself: the front end hands it the stored bytes and stores what it says.
///
/// The command line fills a shelf with the packs of one run instead, with Join alone: each under
/// the name of its file, in the order given, replacing none.
class PackShelf {
 public:
  /// Takes up the pack in a file for this run, after the packs taken up before it and under
  /// `fileName`, as the command line's --pack does. A pack with an error is refused, and so is one
  /// that has the pack id or a game id of a pack already there: two versions of one pack cannot
  /// be told apart by the codes they make, and a game is named by its id alone. `fileSize` is as
  /// for Check. The shelf of Join keeps its packs in the order they joined.
  JoinCheck Join(std::string_view fileName, std::string_view bytes,
                 std::optional<std::size_t> fileSize = std::nullopt);

  /// Replaces the shelf by the stored packs, taken in name order: each is checked, and loaded
  /// when it passes and shares neither its id nor a game id with a pack loaded before it. One
  /// with a failure is listed with it instead: `broken.json: error: it could not be loaded: …`.
  ///
  /// A file that `passed` vouches for (the same name, size, time and bytes, under this checker)
  /// is only read (ReadPassedPack), and checked in full when CheckInFull asks for its warnings;
  /// a file the reader refuses all the same is checked in full at once.
  void Load(std::vector<StoredPack> stored, const PassRecord& passed = {});

  /// Checks in full each pack that Load took on the record's word, so that the packs list can
  /// show its warnings. A pack the checker refuses after all stops loading, listed with its first
  /// problem, and leaves the record. True when the loaded packs changed: then the front end takes
  /// them up again (Loaded) and stores the record.
  bool CheckInFull();

  /// The record of the stored files that passed the checker, to store for the next Load: every
  /// file that Load found passing, and every pack added since whose time Stored gave.
  [[nodiscard]] PassRecord Passed() const;

  /// Tells the shelf the time of the file the front end stored for a pack just added under `name`
  /// (AddCheck::storageName), so that the record of what passed can name it.
  void Stored(std::string_view name, std::int64_t modified);

  /// Checks a file for "Add pack…" against the shelf, changing nothing. A front end that reads no
  /// more of a file than one byte beyond the largest pack gives the file's whole size as
  /// `fileSize`, so that a file too large is refused with its real size.
  [[nodiscard]] AddCheck Check(std::string_view fileName, std::string_view bytes,
                               std::optional<std::size_t> fileSize = std::nullopt) const;
  /// Checks and, when ok, adds the pack, replacing the packs `replaces` names. The front end
  /// stores the bytes under `storageName` when the result is ok.
  AddCheck Add(std::string_view fileName, std::string_view bytes,
               std::optional<std::size_t> fileSize = std::nullopt);
  /// Removes the pack stored under `name`; false when there is none.
  bool Remove(std::string_view name);
  /// The question to ask before removing the pack stored under `name`; empty for none.
  [[nodiscard]] std::string RemoveQuestion(std::string_view name) const;

  /// The packs list, in name order (in the order they joined, for Join).
  [[nodiscard]] std::vector<ShelfEntry> Entries() const;
  /// The loaded packs, in name order (in the order they joined, for Join); each stays valid as
  /// long as a holder keeps it.
  [[nodiscard]] std::vector<std::shared_ptr<const Pack>> Loaded() const;
  /// Loaded, each pack with its PackDigest.
  [[nodiscard]] std::vector<ShelfPack> LoadedWithDigests() const;
  /// The loaded pack with the id `id`, or null.
  [[nodiscard]] std::shared_ptr<const Pack> Find(std::string_view id) const;
  /// Grows by one with every change, so that a front end redraws its lists only when it moved.
  [[nodiscard]] std::size_t Revision() const noexcept { return revision; }

 private:
  struct Slot {
    std::string name{};
    std::shared_ptr<const Pack> pack{};
    std::string problem{};
    /// The file's size, time and digest when it passed the checker (or was read on the record's
    /// word); none for a file that did not, and for one whose time is not known.
    std::optional<FileStamp> passed{};
    /// False while the time in `passed` is not known yet (a pack just added, until Stored).
    bool timed = false;
    /// The PackDigest of the pack, for a file that passed Load or Add.
    std::optional<std::uint64_t> digest{};
    /// The file's bytes, kept while the pack is loaded on the record's word (until CheckInFull).
    std::string unchecked{};
    /// What the checker found in a pack that loaded: the lines and the warnings of ShelfEntry.
    std::vector<std::string> lines{};
    std::size_t warnings = 0;
  };

  /// Checks `bytes` in full into `slot`: its pack, or its first problem.
  void CheckInto(Slot& slot, std::string_view bytes, std::optional<std::size_t> fileSize) const;

  /// The loaded packs other than those stored under `except`.
  [[nodiscard]] std::vector<const Pack*> LoadedPacks(const std::vector<std::string>& except) const;
  /// The reason a checked pack cannot join the shelf (with `replaced` gone), to follow the name of
  /// its file; empty when it can.
  [[nodiscard]] std::string Refusal(const Pack& pack,
                                    const std::vector<std::string>& replaced) const;
  /// Check, giving what the checker found too.
  [[nodiscard]] AddCheck Examine(std::string_view fileName, std::string_view bytes,
                                 std::optional<std::size_t> fileSize, PackCheck& check) const;
  /// Puts a slot in its place by name.
  void Insert(Slot slot);

  std::vector<Slot> slots;
  std::size_t revision = 0;
};

}  // namespace challenges::packs
