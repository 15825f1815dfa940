#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace challenges::packs {

/// What tells a stored pack file from a changed one: its size, the time it was last modified (as
/// the front end tells time, in milliseconds since 1970), and a digest of its bytes (FileDigest).
/// A change the size and the time miss, such as an edit that keeps both, changes the digest.
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  std::uint64_t digest = 0;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

/// The digest of a file's bytes, 64 bits, after FNV-1a (taken eight bytes at a time). Cheap next to
/// reading a pack, and a change of any one byte changes it, which is all "unchanged" needs: it is
/// no defence against a file made to collide on purpose, which could as well come with a record
/// that names it.
[[nodiscard]] std::uint64_t FileDigest(std::string_view bytes) noexcept;

/// The record of the stored pack files that passed the checker, which a front end keeps beside its
/// packs so that a file that passed is not checked again at every start while it stays as it was.
/// It holds, for each file that passed, its name, its FileStamp and the PackDigest of its pack, and
/// the checker's version (CheckerVersion) with the program's: a record another version wrote
/// vouches for nothing, so that a newer checker checks every pack again. It does no I/O: the front
/// end stores Text() and hands what it read to Parse.
class PassRecord {
 public:
  /// One file that passed.
  struct Passed {
    std::string name;
    FileStamp stamp;
    /// The PackDigest of the pack the file holds, which the pack's share codes carry.
    std::uint64_t packDigest = 0;

    friend bool operator==(const Passed&, const Passed&) = default;
  };

  /// An empty record of this checker in this program.
  PassRecord();

  /// Reads a record's text; none when it is not one, in any part (the front end then ignores it
  /// and writes a new one). A record of another checker's version reads, and vouches for nothing.
  [[nodiscard]] static std::optional<PassRecord> Parse(std::string_view text);

  /// The text to store: a heading line, the versions, then one line a file in name order: the
  /// digest of its bytes, its size, its time, its pack's digest and its name. A name that no line
  /// can hold (one with a line break) is left out: that file is checked every time.
  [[nodiscard]] std::string Text() const;

  /// What is noted of the file `name` when it passed this version of the checker with `stamp`;
  /// null otherwise.
  [[nodiscard]] const Passed* Vouches(std::string_view name, const FileStamp& stamp) const;

  /// Notes that the file `name` with `stamp`, whose pack has the PackDigest `packDigest`, passed,
  /// in place of what was noted of that name.
  void Note(std::string_view name, const FileStamp& stamp, std::uint64_t packDigest);

  /// The files noted, in name order.
  [[nodiscard]] const std::vector<Passed>& Files() const noexcept { return files; }

  /// True when the record was written by this checker in this program.
  [[nodiscard]] bool Current() const;

  friend bool operator==(const PassRecord&, const PassRecord&) = default;

 private:
  /// The versions of the checker and of the program that wrote the record.
  std::int32_t checker = 0;
  std::string program;
  std::vector<Passed> files;
};

}  // namespace challenges::packs
