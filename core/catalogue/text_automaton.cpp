#include "catalogue/text_automaton.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace challenges {

namespace {

/// Lays `count` items out by their key (below `keys`) in the order given: `start[k]` to
/// `start[k + 1]` in the result hold the items of key `k`.
template <typename Key, typename Item>
void LayOut(std::size_t keys, std::size_t count, Key key, Item item,
            std::vector<std::uint32_t>& start, std::vector<std::uint32_t>& items) {
  start.assign(keys + 1, 0);
  for (std::size_t i = 0; i < count; ++i) {
    ++start[key(i) + 1];
  }
  for (std::size_t k = 0; k < keys; ++k) {
    start[k + 1] += start[k];
  }
  items.resize(count);
  std::vector<std::uint32_t> filled(start.begin(), start.end() - 1);
  for (std::size_t i = 0; i < count; ++i) {
    items[filled[key(i)]++] = item(i);
  }
}

}  // namespace

TextAutomaton::TextAutomaton(std::span<const std::string_view> patterns, std::size_t reading) {
  // The tree of the patterns' beginnings, built from the patterns in the order of their texts: a
  // pattern shares the states of the one before it as far as the two agree, and every state
  // after that is new. So a state's moves are made in byte order, and no state is looked up.
  std::vector<std::uint32_t> sorted(patterns.size());
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    sorted[p] = static_cast<std::uint32_t>(p);
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return patterns[a] < patterns[b]; });
  std::vector<State> parents{Start};
  std::vector<unsigned char> bytes{0};
  depths.assign(1, 0);
  ends.assign(patterns.size(), Start);
  std::vector<State> path{Start};
  std::string_view previous;
  for (const std::uint32_t p : sorted) {
    const std::string_view pattern = patterns[p];
    const auto agree = static_cast<std::size_t>(
        std::mismatch(pattern.begin(), pattern.end(), previous.begin(), previous.end()).first -
        pattern.begin());
    path.resize(agree + 1);
    for (std::size_t at = agree; at < pattern.size(); ++at) {
      const auto state = static_cast<State>(parents.size());
      parents.push_back(path.back());
      bytes.push_back(static_cast<unsigned char>(pattern[at]));
      depths.push_back(static_cast<std::uint32_t>(at + 1));
      path.push_back(state);
    }
    ends[p] = path[pattern.size()];
    previous = pattern;
  }

  const std::size_t states = parents.size();
  // The moves of each state, in the order they were made, which is byte order.
  std::vector<std::uint32_t> targets;
  LayOut(
      states, states - 1, [&](std::size_t i) { return parents[i + 1]; },
      [](std::size_t i) { return static_cast<std::uint32_t>(i + 1); }, edgeBegin, targets);
  edgeTargets.assign(targets.begin(), targets.end());
  edgeBytes.resize(edgeTargets.size());
  for (std::size_t e = 0; e < edgeTargets.size(); ++e) {
    edgeBytes[e] = bytes[edgeTargets[e]];
  }
  // The patterns through each state and at each state, each in pattern order.
  std::vector<std::pair<State, std::uint32_t>> through;
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    for (State state = ends[p]; state != Start; state = parents[state]) {
      through.emplace_back(state, static_cast<std::uint32_t>(p));
    }
  }
  LayOut(
      states, through.size(), [&](std::size_t i) { return through[i].first; },
      [&](std::size_t i) { return through[i].second; }, beginningStart, beginnings);
  LayOut(
      states, ends.size(), [&](std::size_t p) { return ends[p]; },
      [](std::size_t p) { return static_cast<std::uint32_t>(p); }, endingStart, endings);

  // The shorter states, shorter states first, so that each is known before the states that need
  // it.
  shorter.assign(states, Start);
  fromStart.assign(ByteValues, Start);
  for (std::uint32_t edge = edgeBegin[Start]; edge < edgeBegin[Start + 1]; ++edge) {
    fromStart[edgeBytes[edge]] = edgeTargets[edge];
  }
  std::vector<std::uint32_t> byDepthStart;
  LayOut(
      patterns.empty() ? 1 : std::max_element(depths.begin(), depths.end())[0] + std::size_t{1},
      states - 1, [&](std::size_t i) { return depths[i + 1]; },
      [](std::size_t i) { return static_cast<std::uint32_t>(i + 1); }, byDepthStart, order);
  for (const State state : order) {
    if (parents[state] != Start) {
      shorter[state] = Follow(shorter[parents[state]], bytes[state]);
    }
  }
  if (states <= MostTabled && states * ReadingPerTabledState <= reading) {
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
  const auto begin = edgeBytes.begin() + static_cast<std::ptrdiff_t>(edgeBegin[state]);
  const auto end = edgeBytes.begin() + static_cast<std::ptrdiff_t>(edgeBegin[state + 1]);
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
