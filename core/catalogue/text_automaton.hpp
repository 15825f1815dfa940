#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace challenges {

/// Finds many patterns in a text in one pass, in the manner of Aho and Corasick: a state is a
/// beginning of some pattern, and reading a byte moves to the longest such beginning that the
/// text read so far ends with. Every pattern that ends at a place of the text is the state there
/// or one of its shorter states (the chain of `Shorter`), so a search costs one step a byte
/// however many patterns there are.
class TextAutomaton {
 public:
  using State = std::uint32_t;
  /// The state of nothing read: the empty beginning.
  static constexpr State Start = 0;

  /// The automaton of `patterns`; an empty pattern is never found. `reading` is about how many
  /// bytes it will read: when that is many for its size, each state's every move is put in a
  /// table, which makes a step one look-up.
  explicit TextAutomaton(std::span<const std::string_view> patterns, std::size_t reading = 0);

  /// The state after reading `c` in `state`.
  [[nodiscard]] State Step(State state, char c) const noexcept {
    const auto byte = static_cast<unsigned char>(c);
    return moves.empty() ? Follow(state, byte) : moves[state * ByteValues + byte];
  }
  /// The state after reading `text` from `state`.
  [[nodiscard]] State Run(State state, std::string_view text) const noexcept {
    for (const char c : text) {
      state = Step(state, c);
    }
    return state;
  }
  /// The same, calling `visit` with the state after each byte.
  template <typename Visit>
  State Walk(State state, std::string_view text, Visit visit) const {
    for (const char c : text) {
      state = Step(state, c);
      visit(state);
    }
    return state;
  }

  /// The number of states, Start included.
  [[nodiscard]] std::size_t States() const noexcept { return depths.size(); }
  /// The length of the beginning a state stands for.
  [[nodiscard]] std::size_t Depth(State state) const noexcept { return depths[state]; }
  /// The longest beginning of a pattern that is a proper end of the state's text; Start for none.
  [[nodiscard]] State Shorter(State state) const noexcept { return shorter[state]; }
  /// The state at which pattern `pattern` has been read whole.
  [[nodiscard]] State EndOf(std::size_t pattern) const noexcept { return ends[pattern]; }
  /// The patterns that begin with the state's text, in their order (none for Start).
  [[nodiscard]] std::span<const std::uint32_t> Beginning(State state) const noexcept;
  /// The patterns that are the state's text, in their order.
  [[nodiscard]] std::span<const std::uint32_t> Ending(State state) const noexcept;
  /// The longest state that is the state or one of its shorter states and is a whole pattern;
  /// Start for none. Following it and its shorter states gives every pattern that ends here.
  [[nodiscard]] State NextWhole(State state) const noexcept { return nextWhole[state]; }
  /// Every state but Start, shorter texts first: a state's Shorter comes before it.
  [[nodiscard]] std::span<const State> ByLength() const noexcept { return order; }

 private:
  static constexpr std::size_t ByteValues = 256;

  /// The most states whose every move is kept in one table (four MiB of it), which makes a step a
  /// look-up; a larger automaton follows its shorter states at each step instead.
  static constexpr std::size_t MostTabled = 4096;
  /// The bytes to read for each state that make the table worth its making.
  static constexpr std::size_t ReadingPerTabledState = 16;

  [[nodiscard]] State Child(State state, unsigned char c) const noexcept;
  [[nodiscard]] State Follow(State state, unsigned char byte) const noexcept;

  /// Start's moves, one for each byte.
  std::vector<State> fromStart;
  /// Every move of every state, by state then byte, when there are at most MostTabled states.
  std::vector<State> moves;
  /// The moves of every state along the pattern it begins, by state: `edgeBegin[s]` to
  /// `edgeBegin[s + 1]` in `edgeBytes` (in byte order) and `edgeTargets`.
  std::vector<std::uint32_t> edgeBegin;
  std::vector<unsigned char> edgeBytes;
  std::vector<State> edgeTargets;
  std::vector<std::uint32_t> depths;
  std::vector<State> shorter;
  std::vector<State> ends;
  std::vector<State> order;
  /// The patterns that begin with each state's text: `beginningStart[s]` to `beginningStart[s +
  /// 1]`.
  std::vector<std::uint32_t> beginningStart;
  std::vector<std::uint32_t> beginnings;
  /// The patterns that each state is, laid out as the beginnings are.
  std::vector<std::uint32_t> endingStart;
  std::vector<std::uint32_t> endings;
  std::vector<State> nextWhole;
};

}  // namespace challenges
