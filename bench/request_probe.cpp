// challenges_probe: runs exactly one measured piece of work of the core, for instruction counts
// under callgrind, which unlike times repeat exactly from run to run. Everything the probe does
// before and after the measured piece happens outside the functions whose names start with
// "Measured", so that
//
//   valgrind --tool=callgrind --toggle-collect='*Measured*' challenges_probe request 3 7 826275
//
// counts the request alone. The scan mode finds the seed whose request draws the most candidates.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "bench_rig.hpp"
#include "catalogue/bank.hpp"
#include "generation/veto.hpp"

namespace {

using challenges::Bank;
using challenges::bench::Rig;

/// How the probe was called wrong; the usage goes to the standard error.
constexpr int UsageStatus = 2;

[[gnu::noinline]] void MeasuredRequest(Rig& rig) {
  rig.screen.GenerateActivated();
}

[[gnu::noinline]] std::string MeasuredSide(Rig& rig, std::int32_t points) {
  challenges::Manager& manager = rig.screen.Controller();
  manager.Vetos.clear();
  return manager.GenerateMustNots(points);
}

[[gnu::noinline]] std::size_t MeasuredCatalogue(std::uint64_t seed) {
  challenges::platform::PortableRandom random(seed);
  challenges::platform::NullLog log;
  const Bank bank(random, log);
  return bank.easyHaveTo[0].size();
}

[[gnu::noinline]] bool MeasuredVetoCheck(std::string_view candidate) {
  return challenges::Veto::Check(Bank::Game::Civilization6, candidate);
}

int Usage() {
  std::fputs(
      "usage: challenges_probe request GAME LEVEL SEED\n"
      "       challenges_probe side POINTS SEED      (CrusaderKings2's must-not side)\n"
      "       challenges_probe catalogue SEED\n"
      "       challenges_probe veto\n"
      "       challenges_probe scan GAME LEVEL SEEDS (the seed below SEEDS with most attempts)\n",
      stderr);
  return UsageStatus;
}

std::int64_t Number(const char* text) {
  return std::strtoll(text, nullptr, 10);
}

std::int32_t Small(const char* text) {
  return static_cast<std::int32_t>(Number(text));
}

std::uint64_t Seed(const char* text) {
  return std::strtoull(text, nullptr, 10);
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::span<char*> args(argv, static_cast<std::size_t>(argc));
  if (args.size() < 2) {
    return Usage();
  }
  const std::string_view mode = args[1];
  if (mode == "request" && args.size() == 5) {
    Rig rig(Small(args[2]), Small(args[3]));
    rig.Reseed(Seed(args[4]));
    MeasuredRequest(rig);
    const challenges::Draw& draw = rig.screen.Controller().Result();
    for (const challenges::SideDraw* side : {&draw.haveTo, &draw.mustNot}) {
      std::printf("points %d left %d attempts %lld\n", side->budget, side->left,
                  static_cast<long long>(side->attempts));
    }
    std::printf("%s\n%s\n", rig.haveTo.Text().c_str(), rig.mustnt.Text().c_str());
    return 0;
  }
  if (mode == "side" && args.size() == 4) {
    Rig rig(static_cast<std::int32_t>(Bank::Game::CrusaderKings2), 7);
    rig.Reseed(Seed(args[3]));
    const std::string text = MeasuredSide(rig, Small(args[2]));
    std::printf("attempts %lld%s\n",
                static_cast<long long>(rig.screen.Controller().Result().mustNot.attempts),
                text.c_str());
    return 0;
  }
  if (mode == "catalogue" && args.size() == 3) {
    std::printf("%zu\n", MeasuredCatalogue(Seed(args[2])));
    return 0;
  }
  if (mode == "veto" && args.size() == 2) {
    Rig rig(static_cast<std::int32_t>(Bank::Game::Civilization6), 0);
    rig.screen.Controller().Vetos.clear();
    std::printf("%d\n", MeasuredVetoCheck("Win before year 1000 AD") ? 1 : 0);
    return 0;
  }
  if (mode == "scan" && args.size() == 5) {
    Rig rig(Small(args[2]), Small(args[3]));
    const auto seeds = static_cast<std::uint64_t>(Number(args[4]));
    std::uint64_t hardest = 0;
    std::int64_t most = -1;
    for (std::uint64_t seed = 0; seed < seeds; ++seed) {
      rig.Reseed(seed);
      rig.screen.GenerateActivated();
      if (rig.Attempts() > most) {
        most = rig.Attempts();
        hardest = seed;
      }
    }
    std::printf("seed %llu attempts %lld\n", static_cast<unsigned long long>(hardest),
                static_cast<long long>(most));
    return 0;
  }
  return Usage();
}
