#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/bank.hpp"
#include "generation/draw.hpp"

namespace challenges::cli {

/// The parts of a run's JSON lines that repeat from one request to the next, each written the first
/// time and copied from then on, and the text the lines are written into: the fields that open a
/// line (the game, the level and the seed of the run), and the object of each challenge (its text
/// escaped, its tier and its mark), the same in every request that draws it, as the catalogue's
/// texts never change within a run.
///
/// A challenge is found by its side, tier and index, and is kept with the place and length of the
/// text it was written from, so that another text at that index, from another game or catalogue,
/// is written anew. Must not outlive the games and catalogues it is given.
class RepeatedJson {
 public:
  /// What the opening of a line is written from: the game (the address of its name or of the pack
  /// game), the level and the seed.
  struct Opening {
    const void* game = nullptr;
    std::int32_t difficulty = 0;
    std::uint64_t seed = 0;

    friend bool operator==(const Opening&, const Opening&) = default;
  };

  /// The opening fields of a line for `of`; `write(json)` appends them to an empty `json` when the
  /// last line opened for something else.
  template <typename Write>
  std::string_view OpeningOf(const Opening& of, Write&& write) {
    if (opening.empty() || openingOf != of) {
      opening.clear();
      openingOf = of;
      std::forward<Write>(write)(opening);
    }
    return opening;
  }

  /// The text a line is written into, emptied, kept with its room from one line to the next so
  /// that a run's lines are not allocated one by one.
  std::string& Line() {
    line.clear();
    return line;
  }

  /// The JSON of `challenge`, drawn for `side`, as written by `write(json)`, which appends it to an
  /// empty `json` when the entry has not been written yet (the formatter writes it after a comma,
  /// for JsonWriter::WrittenAfterComma).
  template <typename Write>
  std::string_view ChallengeOf(Side side, const Challenge& challenge, Write&& write) {
    std::string& json = Slot(side, challenge);
    if (json.empty()) {
      std::forward<Write>(write)(json);
    }
    return json;
  }

 private:
  /// One entry's JSON, and the text it was written from.
  struct Entry {
    const char* source = nullptr;
    std::size_t size = 0;
    std::string json;
  };

  /// Where the JSON of `challenge` is kept: written, or empty to be written.
  std::string& Slot(Side side, const Challenge& challenge);

  Opening openingOf;
  std::string opening;
  /// The entries of each side and tier, have-to first, easy first, by index.
  std::array<std::vector<Entry>, std::size_t{2} * TierCount> rows;
  /// The JSON of a challenge outside every row, which is not kept.
  std::string loose;
  std::string line;
};

}  // namespace challenges::cli
