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
#include "generation/draw.hpp"
#include "generation/manager.hpp"
#include "platform/portable_random.hpp"
#include "support/invariants.hpp"
#include "support/screen_rig.hpp"

namespace {

using namespace challenges;

// Takes the next value from the front of the input and moves `data` and `size` past it. A short
// input is no failure: the value starts zeroed and only the bytes left are copied in, so with 3
// bytes left a 4-byte value keeps one zero byte, and with none left it is 0.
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
  // Aborting is what makes the fuzzer count the input as a crash and keep it.
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto seed = Take<std::uint64_t>(data, size);
  // One byte gives 1 to 8 requests: 255 % 8 + 1 is 8.
  const auto requests = static_cast<int>(Take<std::uint8_t>(data, size) % 8U) + 1;

  platform::PortableRandom random(seed);
  platform::NullLog log;
  testing::ScreenRig rig{random, log};
  const Bank& bank = Bank::Get(random, log);

  for (int request = 0; request < requests; ++request) {
    auto code = Take<std::int32_t>(data, size);
    // Left unreduced, so negative and huge levels reach the generator too.
    const auto level = Take<std::int32_t>(data, size);
    if (request % 2 == 0) {
      // Mostly games that exist; odd requests keep the raw code to reach the guard.
      code = static_cast<std::int32_t>(static_cast<std::uint32_t>(code) % 8U);
    }
    const Draw& draw = rig.Request(code, level);
    // Asks the bank rather than the request's parity, since a raw code may happen to name a game.
    if (Bank::IsGame(code)) {
      const std::string fault = testing::CheckRequest(bank, draw, rig.haveTo.text, rig.mustnt.text);
      if (!fault.empty()) {
        Fail(fault, code, level, seed);
      }
    } else if (rig.haveTo.text != Manager::HaveToHeading ||
               rig.mustnt.text != Manager::MustNotHeading) {
      Fail("a game outside 0 to 7 drew challenges", code, level, seed);
    }
  }
  return 0;
}
