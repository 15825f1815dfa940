// challenges_probe: runs exactly one measured piece of work of the core, for instruction counts
// under callgrind, which unlike times repeat exactly from run to run. Everything the probe does
// before and after the measured piece happens outside the functions whose names start with
// "Measured", so that
//
//   valgrind --tool=callgrind --toggle-collect='*Measured*' challenges_probe request 3 7 826275
//
// counts the request alone. The scan mode finds the seed whose request draws the most candidates,
// the folder mode writes the full data folder of the window's start-up measurements, and the
// worst-pack mode writes out one of the packs that cost checking the most (worst_packs.hpp).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "bench_rig.hpp"
#include "catalogue/bank.hpp"
#include "generation/veto.hpp"
#include "packs/pack_checker.hpp"
#include "packs/pack_writer.hpp"
#include "packs/pass_record.hpp"
#include "packs/passed_pack.hpp"
#include "platform/clock.hpp"
#include "runs/runs.hpp"
#include "sets/sets.hpp"
#include "support/large_pack.hpp"
#include "worst_packs.hpp"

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

[[gnu::noinline]] std::string MeasuredEncode(const challenges::sets::ChallengeSet& set) {
  return challenges::sets::EncodeShareCode(set);
}

[[gnu::noinline]] bool MeasuredDecode(const std::string& code) {
  return std::holds_alternative<challenges::sets::ChallengeSet>(
      challenges::sets::DecodeShareCode(code));
}

[[gnu::noinline]] bool MeasuredReroll(challenges::sets::ChallengeSet& set,
                                      challenges::platform::RandomSource& random,
                                      const Bank& running) {
  return challenges::sets::Reroll(set, challenges::Side::HaveTo, 0, random, running).changed;
}

[[gnu::noinline]] std::size_t MeasuredDeal(
    const challenges::sets::ChallengeSet& set,
    std::span<const std::pair<challenges::Side, std::size_t>> kept,
    challenges::platform::RandomSource& random, const Bank& running) {
  return challenges::sets::DealRest(set, kept, random, running).changed.size();
}

// The pack each gives is returned, so that freeing it falls outside the count: a start frees it
// only when the program ends.
[[gnu::noinline]] challenges::packs::PackCheck MeasuredCheck(std::string_view bytes) {
  return challenges::packs::CheckPack(bytes);
}

[[gnu::noinline]] std::uint64_t MeasuredFileDigest(std::string_view bytes) {
  return challenges::packs::FileDigest(bytes);
}

[[gnu::noinline]] std::optional<challenges::packs::Pack> MeasuredReadPassed(
    std::string_view bytes) {
  return challenges::packs::ReadPassedPack(bytes);
}

[[gnu::noinline]] std::uint64_t MeasuredPackDigest(const challenges::packs::Pack& pack) {
  return challenges::packs::PackDigest(pack);
}

/// The large pack read each way a start may read it, each measured on its own: checked in full,
/// its bytes' digest, read as a pack that passed, and the digest of the pack its share codes carry.
int ProbePack() {
  const std::string bytes = challenges::testing::LargePack();
  const challenges::packs::PackCheck checked = MeasuredCheck(bytes);
  const std::uint64_t file = MeasuredFileDigest(bytes);
  const std::optional<challenges::packs::Pack> read = MeasuredReadPassed(bytes);
  if (!checked.pack || !read || *read != *checked.pack) {
    std::fputs("challenges_probe: the pack read is not the pack checked\n", stderr);
    return 1;
  }
  const std::uint64_t pack = MeasuredPackDigest(*read);
  std::printf("%zu bytes, %zu games, file digest %016llx, pack digest %016llx\n", bytes.size(),
              read->games.size(), static_cast<unsigned long long>(file),
              static_cast<unsigned long long>(pack));
  return 0;
}

/// The set of a level-7 request, its code, a reroll of its first have-to line and a deal keeping
/// every other line, each measured on its own.
int ProbeSets(std::int32_t game, std::uint64_t seed) {
  Rig rig(game, 7);
  rig.Reseed(seed);
  rig.screen.GenerateActivated();
  challenges::sets::ChallengeSet set = challenges::sets::FromDraw(rig.screen.Controller().Result());
  // Each piece runs once unmeasured first, so that the count leaves out the table of rule-free
  // texts built on first use and the dynamic linker's first calls into the C library.
  std::vector<std::pair<challenges::Side, std::size_t>> kept;
  for (const challenges::Side side : {challenges::Side::HaveTo, challenges::Side::MustNot}) {
    for (std::size_t line = 0; line < set.Of(side).size(); line += 2) {
      kept.emplace_back(side, line);
    }
  }
  const Bank& running = Bank::Get(rig.random, rig.log);
  {
    challenges::platform::PortableRandom warm(seed);
    challenges::sets::ChallengeSet copy = set;
    (void)challenges::sets::DecodeShareCode(challenges::sets::EncodeShareCode(copy));
    (void)challenges::sets::DealRest(copy, kept, warm, running);
    (void)challenges::sets::Reroll(copy, challenges::Side::HaveTo, 0, warm, running);
  }
  const std::string code = MeasuredEncode(set);
  const bool opened = MeasuredDecode(code);
  const std::size_t dealt = MeasuredDeal(set, kept, rig.random, running);
  const bool rerolled = !set.haveTo.empty() && MeasuredReroll(set, rig.random, running);
  std::printf("%s opened %d, rerolled %d, dealt %zu new lines\n", code.c_str(), opened ? 1 : 0,
              rerolled ? 1 : 0, dealt);
  return 0;
}

/// A clock that stands still, so that the folder's text is the same on every run.
class StillClock final : public challenges::platform::Clock {
 public:
  challenges::platform::DateTime Now() override { return {2026, 12, 23, 4, 5, 6}; }
};

/// Writes `text` as the file `path`; false when it could not be written whole.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(file.flush());
}

/// One field of the shown file: a tab between fields and a line a row, so that a text holds
/// neither; false for one that does.
bool Field(std::string& out, std::string_view text) {
  if (text.find_first_of("\t\n") != std::string_view::npos) {
    return false;
  }
  out += '\t';
  out += text;
  return true;
}

/// What the window's first frame shows of the runs in `text`, read as the window reads them at its
/// start (the earlier sets later, no packs), for form_window to show in the same controls: the
/// selected game's place in the list and the level, the states of the buttons and boxes, the score
/// and share code, and each side's heading and lines with their controls' names.
std::optional<std::string> ShownText(std::string_view text) {
  Rig rig(0, 0);
  StillClock clock;
  challenges::runs::Runs model{rig.random, Bank::Get(rig.random, rig.log), clock};
  if (model.Load(text, true)) {
    return std::nullopt;
  }
  std::string out;
  const auto flag = [](bool on) { return on ? "1" : "0"; };
  const std::vector<challenges::runs::GameChoice> games = model.Games();
  std::size_t place = 0;
  while (place < games.size() && games[place].key != model.SelectedGame()) {
    ++place;
  }
  const challenges::runs::Run* run = model.Current();
  const bool hasLines = run != nullptr && (!run->set.haveTo.empty() || !run->set.mustNot.empty());
  bool ok = true;
  std::string warnings;
  for (const std::string& warning : model.LevelWarnings()) {
    warnings += (warnings.empty() ? "" : " ") + warning;
  }
  for (const auto& [key, value] : std::initializer_list<std::pair<const char*, std::string>>{
           {"game", std::to_string(place)},
           {"level", std::to_string(model.CurrentSettings().level)},
           {"keep", flag(model.CurrentSettings().keep)},
           {"one-of-a-kind", flag(model.OneOfAKind())},
           {"draws", flag(!model.Browser().Empty())},
           {"undo", flag(model.CanUndo())},
           {"redo", flag(model.CanRedo())},
           {"deal", flag(hasLines)},
           {"set", flag(run != nullptr)},
           {"warnings", warnings},
           {"left-out", model.LeftOutText()},
           {"score", model.ScoreLine()},
           {"code", model.ShareCode()},
       }) {
    out += key;
    ok = Field(out, value) && ok;
    out += '\n';
  }
  for (const challenges::Side side : {challenges::Side::HaveTo, challenges::Side::MustNot}) {
    const challenges::runs::SideView view = model.ViewOf(side);
    out += side == challenges::Side::HaveTo ? "side\thave-to" : "side\tmust-not";
    ok = Field(out, view.heading) && ok;
    out += '\n';
    for (std::size_t i = 0; i < view.lines.size(); ++i) {
      const challenges::runs::LineRef ref{side, static_cast<std::int32_t>(i)};
      const challenges::runs::LineView& line = view.lines[i];
      out += "line";
      out += std::string("\t") + flag(line.marked) + flag(line.pinned) + flag(model.Hidden(ref));
      for (const challenges::runs::LineAction action :
           {challenges::runs::LineAction::Mark, challenges::runs::LineAction::Reroll,
            challenges::runs::LineAction::Keep}) {
        ok = Field(out, model.LineName(ref, action)) && ok;
      }
      ok = Field(out, line.text) && ok;
      out += '\n';
    }
  }
  if (!ok) {
    return std::nullopt;
  }
  return out;
}

/// A data folder of the window as full as it gets: a level-7 run of every built-in game with a
/// line marked and one kept, the most earlier sets the runs keep, and the large pack in its packs
/// folder, written into `folder` (which need not exist).
int WriteFullFolder(const std::filesystem::path& folder) {
  Rig rig(static_cast<std::int32_t>(Bank::Game::TheSims2), 7);
  StillClock clock;
  challenges::runs::Runs model{rig.random, Bank::Get(rig.random, rig.log), clock};
  for (std::size_t i = 0; i < challenges::runs::Runs::HistoryLimit + Bank::GameCount; ++i) {
    rig.game.Select(static_cast<std::int32_t>(i % Bank::GameCount));
    rig.screen.GenerateActivated();
    model.Generate(rig.screen.Controller().Result());
    model.ToggleMark({challenges::Side::HaveTo, 0});
    model.TogglePin({challenges::Side::MustNot, 0});
  }
  std::error_code error;
  std::filesystem::create_directories(folder / "packs", error);
  if (error || !WriteFile(folder / "runs.txt", model.Text()) ||
      !WriteFile(folder / "packs" / "large.json", challenges::testing::LargePack())) {
    std::fprintf(stderr, "challenges_probe: %s cannot be written\n", folder.string().c_str());
    return 1;
  }
  // Beside the folder, not in it: what the window shows of it, for `form_window --shown FILE`.
  std::filesystem::path shownPath = folder;
  shownPath += "-shown.txt";
  const std::optional<std::string> shown = ShownText(model.Text());
  if (!shown || !WriteFile(shownPath, *shown)) {
    std::fprintf(stderr, "challenges_probe: %s cannot be written\n", shownPath.string().c_str());
    return 1;
  }
  std::printf("%zu earlier sets and the large pack in %s\n", model.History().size(),
              folder.string().c_str());
  return 0;
}

int Usage() {
  std::fputs(
      "usage: challenges_probe request GAME LEVEL SEED\n"
      "       challenges_probe side POINTS SEED      (CrusaderKings2's must-not side)\n"
      "       challenges_probe catalogue SEED\n"
      "       challenges_probe veto\n"
      "       challenges_probe sets GAME SEED        (a level-7 set: code, reroll, deal)\n"
      "       challenges_probe scan GAME LEVEL SEEDS (the seed below SEEDS with most attempts)\n"
      "       challenges_probe pack                  (the large pack checked, read, digested)\n"
      "       challenges_probe folder DIR            (a full data folder of the window)\n"
      "       challenges_probe worst-pack fill-ins RULES | many-rules | alike (writes the pack "
      "out)\n",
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
    std::printf("%s\n%s\n", rig.haveTo.text.c_str(), rig.mustnt.text.c_str());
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
  if (mode == "sets" && args.size() == 4) {
    return ProbeSets(Small(args[2]), Seed(args[3]));
  }
  if (mode == "worst-pack" && args.size() == 4 && std::string_view{args[2]} == "fill-ins") {
    std::fputs(challenges::bench::FillInPack(1000, 1000, Small(args[3])).c_str(), stdout);
    return 0;
  }
  if (mode == "worst-pack" && args.size() == 3 && std::string_view{args[2]} == "many-rules") {
    std::fputs(challenges::bench::ManyRulesPack(2, 256).c_str(), stdout);
    return 0;
  }
  if (mode == "worst-pack" && args.size() == 3 && std::string_view{args[2]} == "alike") {
    std::fputs(challenges::bench::AlikePack().c_str(), stdout);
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
  if (mode == "pack" && args.size() == 2) {
    return ProbePack();
  }
  if (mode == "folder" && args.size() == 3) {
    return WriteFullFolder(args[2]);
  }
  return Usage();
}
