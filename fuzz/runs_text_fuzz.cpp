// Feeds the stored-runs reader arbitrary text, without packs and with a small one: it must give a
// state or a failure, never a crash, and a state it gives must write out and read back as the same
// state and the same text; read with its earlier sets (and the pack) taken up later, it must end
// as read at once. Then the same bytes drive the model as a sequence of user actions, the
// pack's games and the pack going and coming back among them, and after each one what the model
// would store must read back as what it holds; the pack going or coming changes no stored line.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue/bank.hpp"
#include "packs/pack_checker.hpp"
#include "packs/pack_writer.hpp"
#include "platform/log_sink.hpp"
#include "platform/portable_random.hpp"
#include "runs/runs.hpp"
#include "runs/runs_text.hpp"

namespace {

using namespace challenges;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "stored runs: %s\n", what);
  std::abort();
}

/// A clock that moves on a second at every reading.
class TickingClock final : public platform::Clock {
 public:
  platform::DateTime Now() override {
    ++seconds;
    return {2026, 12, 23, 0, seconds / 60 % 60, seconds % 60};
  }

 private:
  std::int32_t seconds = 0;
};

/// A small pack: a game with a fill-in and a rule, and a game with messages.
const runs::LoadedPacks& Farm() {
  static const runs::LoadedPacks packs = [] {
    auto check = packs::CheckPack(R"({"format": 1, "id": "farm", "title": "Farm", "version": "1",
      "games": [{"id": "crops", "title": "Crops", "optionSets": {"c": ["Corn", "Rice", "Oats"]},
        "haveTo": [["Grow {c}", "Fish", "Dig"], ["Mine", "Cook"], ["Build", "Sell"], ["Marry"]],
        "mustNot": [["Sleep", "Fish all day"], ["Buy {c}", "Run"], ["Walk"], ["Talk", "Eat"]],
        "rules": [{"trigger": "Fish", "refuseWhenAll": ["fish"], "record": ["fish"]}]},
       {"id": "later", "title": "Later", "messages": {"haveTo": "Not yet", "mustNot": "Soon"}}]})");
    auto pack = std::make_shared<const packs::Pack>(std::move(*check.pack));
    const std::uint64_t digest = packs::PackDigest(*pack);
    return runs::LoadedPacks{{std::move(pack), digest}};
  }();
  return packs;
}

/// The read and write round trip of one text with some packs.
void CheckRoundTrip(std::string_view text, const runs::LoadedPacks& packs) {
  const runs::ParseOutcome parsed = runs::RunsText::Parse(text, packs);
  if (const auto* state = std::get_if<runs::RunsState>(&parsed)) {
    const std::string written = runs::RunsText::Write(*state, packs);
    const runs::ParseOutcome again = runs::RunsText::Parse(written, packs);
    const auto* reread = std::get_if<runs::RunsState>(&again);
    if (reread == nullptr || *reread != *state) {
      Fail("a state read from a text does not read back after writing");
    }
    if (runs::RunsText::Write(*reread, packs) != written) {
      Fail("writing a state twice gave two texts");
    }
  } else if (std::get<runs::ParseFailure>(parsed).message.empty()) {
    Fail("a failure without a reason");
  }
}

void CheckStored(const runs::Runs& model, const runs::LoadedPacks& packs) {
  const runs::ParseOutcome stored = runs::RunsText::Parse(model.Text(), packs);
  const auto* state = std::get_if<runs::RunsState>(&stored);
  if (state == nullptr) {
    Fail("the model wrote a text it cannot read");
  }
  if (model.CurrentSettings().keep && *state != model.State()) {
    Fail("the model's text reads back as another state");
  }
}

/// Reading a text with its earlier sets left for later, and the pack (when `withPack`) handed
/// over after it, then finishing the read, must end as reading it at once with the pack there: the
/// same failure, or the same state and the same text.
void CheckReadLater(std::string_view text, bool withPack) {
  platform::PortableRandom firstRandom(1);
  platform::PortableRandom laterRandom(1);
  platform::NullLog log;
  TickingClock firstClock;
  TickingClock laterClock;
  runs::Runs first(firstRandom, Bank::Get(firstRandom, log), firstClock);
  runs::Runs later(laterRandom, Bank::Get(laterRandom, log), laterClock);
  const std::vector<std::shared_ptr<const packs::Pack>> pack{Farm()[0].pack};
  if (withPack) {
    first.SetPacks(pack);
  }
  const std::optional<runs::ParseFailure> atOnce = first.Load(text);
  std::optional<runs::ParseFailure> inTwo = later.Load(text, true);
  if (!inTwo) {
    if (withPack) {
      later.SetPacks(pack);
    }
    inTwo = later.FinishLoad(text);
  }
  if (atOnce.has_value() != inTwo.has_value()) {
    Fail("a text read in two steps fails where a text read at once does not, or the other way");
  }
  if (atOnce) {
    // Without the pack both reads see the same lines and fail at the same one; with it, the
    // first read goes without the pack, which keeps the pack's runs unread, so a text with more
    // than one line that does not read may fail at a later line, but for the same kind of reason.
    if (withPack ? atOnce->kind != inTwo->kind : *atOnce != *inTwo) {
      Fail("a text read in two steps fails for another reason");
    }
  } else if (first.State() != later.State() || first.Text() != later.Text()) {
    Fail("a text read in two steps reads as another state");
  }
}

/// The stored lines, in order of their text.
std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip(text, {});
  CheckRoundTrip(text, Farm());
  CheckReadLater(text, false);
  CheckReadLater(text, true);

  platform::PortableRandom random(size);
  platform::NullLog log;
  TickingClock clock;
  runs::Runs model(random, Bank::Get(random, log), clock);
  // The pack is loaded for inputs with an even first byte; the actions add or remove it.
  bool loaded = size > 0 && data[0] % 2 == 0;
  const auto packsNow = [&loaded]() -> const runs::LoadedPacks& {
    static const runs::LoadedPacks none;
    return loaded ? Farm() : none;
  };
  if (loaded) {
    model.SetPacks({Farm()[0].pack});
  }
  (void)model.Load(text);
  // Enough actions to reach every kind of undo step and the history bounds' edges in one input.
  constexpr std::size_t MostActions = 24;
  for (std::size_t i = 0; i < size && i < MostActions; ++i) {
    const std::uint32_t byte = data[i];
    const std::uint32_t high = byte >> 5U;
    const runs::LineRef line{(byte & 8U) != 0 ? Side::MustNot : Side::HaveTo,
                             static_cast<std::int32_t>((byte >> 4U) % 8U)};
    switch (byte % 8U) {
      case 0:
        model.Daily(
            {2026, static_cast<std::int32_t>(1 + byte % 12), static_cast<std::int32_t>(1 + high)});
        break;
      case 1:
        model.Reroll(line);
        break;
      case 2:
        model.TogglePin(line);
        break;
      case 3:
        model.DealRest();
        break;
      case 4:
        model.ToggleMark(line);
        break;
      case 5:
        if (high >= 6U) {
          // The pack goes or comes back: what is stored stays, line for line.
          const std::vector<std::string> before = SortedLines(model.Text());
          loaded = !loaded;
          model.SetPacks(loaded ? std::vector{Farm()[0].pack}
                                : std::vector<std::shared_ptr<const packs::Pack>>{});
          if (SortedLines(model.Text()) != before) {
            Fail("a pack going or coming changed what is stored");
          }
        } else if (high >= 4U) {
          model.SelectGame((byte & 16U) != 0 ? "farm/crops" : "farm/later");
          model.Generate();
        } else if ((byte & 16U) != 0) {
          model.Redo();
        } else {
          model.Undo();
        }
        break;
      case 6:
        if (high == 7U) {
          // The options of the selected game: one of a kind turned over, or the first line of
          // the current set left out (or nothing, without a set).
          if ((byte & 16U) != 0) {
            model.SetOneOfAKind(!model.OneOfAKind());
          } else {
            const std::vector<runs::LineView> lines = model.Lines(Side::HaveTo);
            (void)model.SetExclusions(model.SelectedGame(),
                                      lines.empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{lines.front().text});
          }
        } else if ((byte & 16U) != 0) {
          model.Open(high);
        } else {
          model.Delete(high);
        }
        break;
      default:
        if ((byte & 16U) != 0) {
          model.SelectGame(static_cast<Bank::Game>(high));
        } else {
          model.SelectLevel(static_cast<std::int32_t>(high));
        }
        break;
    }
    CheckStored(model, packsNow());
  }
  return 0;
}
