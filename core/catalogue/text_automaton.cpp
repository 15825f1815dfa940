#include "catalogue/text_automaton.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace challenges {

TextAutomaton::TextAutomaton(std::span<const std::string_view> patterns) {
  // The patterns as a tree of their beginnings, each state with its moves in byte order.
  std::vector<std::vector<std::pair<unsigned char, State>>> children(1);
  depths.assign(1, 0);
  ends.reserve(patterns.size());
  std::vector<std::pair<State, std::uint32_t>> through;
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    State state = Start;
    for (const char c : patterns[p]) {
      const auto byte = static_cast<unsigned char>(c);
      auto& known = children[state];
      const auto at =
          std::lower_bound(known.begin(), known.end(), byte,
                           [](const auto& move, unsigned char b) { return move.first < b; });
      if (at != known.end() && at->first == byte) {
        state = at->second;
      } else {
        const auto next = static_cast<State>(children.size());
        known.insert(at, {byte, next});
        children.emplace_back();
        depths.push_back(depths[state] + 1);
        state = next;
      }
      through.emplace_back(state, static_cast<std::uint32_t>(p));
    }
    ends.push_back(state);
  }

  const std::size_t states = children.size();
  edgeBegin.assign(states + 1, 0);
  for (std::size_t s = 0; s < states; ++s) {
    edgeBegin[s + 1] = edgeBegin[s] + static_cast<std::uint32_t>(children[s].size());
    for (const auto& [byte, target] : children[s]) {
      edgeBytes.push_back(byte);
      edgeTargets.push_back(target);
    }
  }
  beginningStart.assign(states + 1, 0);
  for (const auto& [state, pattern] : through) {
    ++beginningStart[state + 1];
  }
  for (std::size_t s = 0; s < states; ++s) {
    beginningStart[s + 1] += beginningStart[s];
  }
  beginnings.resize(through.size());
  std::vector<std::uint32_t> filled(beginningStart.begin(), beginningStart.end() - 1);
  for (const auto& [state, pattern] : through) {
    beginnings[filled[state]++] = pattern;
  }

  endingStart.assign(states + 1, 0);
  for (const State end : ends) {
    ++endingStart[end + 1];
  }
  for (std::size_t s = 0; s < states; ++s) {
    endingStart[s + 1] += endingStart[s];
  }
  endings.resize(ends.size());
  filled.assign(endingStart.begin(), endingStart.end() - 1);
  for (std::size_t p = 0; p < ends.size(); ++p) {
    endings[filled[ends[p]]++] = static_cast<std::uint32_t>(p);
  }

  // The shorter states, breadth first, so that each is known before the states that need it.
  shorter.assign(states, Start);
  fromStart.assign(ByteValues, Start);
  order.reserve(states - 1);
  for (const auto& [byte, target] : children[Start]) {
    fromStart[byte] = target;
    order.push_back(target);
  }
  for (std::size_t next = 0; next < order.size(); ++next) {
    const State state = order[next];
    for (const auto& [byte, target] : children[state]) {
      shorter[target] = Follow(shorter[state], byte);
      order.push_back(target);
    }
  }
  if (states <= MostTabled) {
    moves.resize(states * ByteValues);
    std::copy(fromStart.begin(), fromStart.end(), moves.begin());
    // A state's moves are its children's, and elsewhere its shorter state's, known before it.
    for (const State state : order) {
      const auto row = moves.begin() + static_cast<std::ptrdiff_t>(state * ByteValues);
      const auto from = moves.begin() + static_cast<std::ptrdiff_t>(shorter[state] * ByteValues);
      std::copy(from, from + static_cast<std::ptrdiff_t>(ByteValues), row);
      for (std::uint32_t edge = edgeBegin[state]; edge < edgeBegin[state + 1]; ++edge) {
        moves[state * ByteValues + edgeBytes[edge]] = edgeTargets[edge];
      }
    }
  }
  nextWhole.assign(states, Start);
  for (const State state : order) {
    nextWhole[state] =
        endingStart[state + 1] > endingStart[state] ? state : nextWhole[shorter[state]];
  }
}

TextAutomaton::State TextAutomaton::Child(State state, unsigned char c) const noexcept {
  const auto begin = edgeBytes.begin() + edgeBegin[state];
  const auto end = edgeBytes.begin() + edgeBegin[state + 1];
  const auto at = std::lower_bound(begin, end, c);
  return at != end && *at == c ? edgeTargets[static_cast<std::size_t>(at - edgeBytes.begin())]
                               : Start;
}

TextAutomaton::State TextAutomaton::Follow(State state, unsigned char byte) const noexcept {
  while (state != Start) {
    if (const State next = Child(state, byte); next != Start) {
      return next;
    }
    state = shorter[state];
  }
  return fromStart[byte];
}

std::span<const std::uint32_t> TextAutomaton::Beginning(State state) const noexcept {
  return std::span<const std::uint32_t>{beginnings}.subspan(
      beginningStart[state], beginningStart[state + 1] - beginningStart[state]);
}

std::span<const std::uint32_t> TextAutomaton::Ending(State state) const noexcept {
  return std::span<const std::uint32_t>{endings}.subspan(
      endingStart[state], endingStart[state + 1] - endingStart[state]);
}

}  // namespace challenges
