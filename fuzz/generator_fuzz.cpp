// Feeds the generator arbitrary games, levels, seeds and numbers of requests, and checks every
// finished request against the rules all requests keep.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "catalogue/bank.hpp"
#include "generation/screen.hpp"
#include "platform/portable_random.hpp"
#include "support/invariants.hpp"

namespace {

using namespace challenges;

class Selection final : public platform::DropDown {
 public:
  [[nodiscard]] std::int32_t SelectedIndex() const override { return index; }
  std::int32_t index = 0;
};

class Text final : public platform::Label {
 public:
  void SetText(std::string_view value) override { text = value; }
  std::string text;
};

template <class T>
T Take(const std::uint8_t*& data, std::size_t& size) {
  T value{};
  const std::size_t count = size < sizeof value ? size : sizeof value;
  std::memcpy(&value, data, count);
  data += count;
  size -= count;
  return value;
}

[[noreturn]] void Fail(const std::string& fault, std::int32_t game, std::int32_t level,
                       std::uint64_t seed) {
  std::fprintf(stderr, "request broke a rule: %s (game %d, level %d, seed %llu)\n", fault.c_str(),
               game, level, static_cast<unsigned long long>(seed));
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto seed = Take<std::uint64_t>(data, size);
  const auto requests = static_cast<int>(Take<std::uint8_t>(data, size) % 8U) + 1;

  platform::PortableRandom random(seed);
  platform::NullLog log;
  Selection game;
  Selection difficulty;
  Text haveTo;
  Text mustnt;
  Screen screen({&game, &difficulty, &haveTo, &mustnt}, random, log);
  screen.Activate();
  const Bank& bank = Bank::Get(random, log);

  for (int request = 0; request < requests; ++request) {
    game.index = Take<std::int32_t>(data, size);
    difficulty.index = Take<std::int32_t>(data, size);
    if (request % 2 == 0) {
      // Mostly games that exist; odd requests keep the raw code to reach the guard.
      game.index = static_cast<std::int32_t>(static_cast<std::uint32_t>(game.index) % 8U);
    }
    screen.GenerateActivated();
    if (Bank::IsGame(game.index)) {
      const std::string fault =
          testing::CheckRequest(bank, screen.Controller().Result(), haveTo.text, mustnt.text);
      if (!fault.empty()) {
        Fail(fault, game.index, difficulty.index, seed);
      }
    } else if (haveTo.text != Manager::HaveToHeading || mustnt.text != Manager::MustNotHeading) {
      Fail("a game outside 0 to 7 drew challenges", game.index, difficulty.index, seed);
    }
  }
  return 0;
}
