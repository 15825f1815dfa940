// Feeds the stored-runs reader arbitrary text: it must give a state or a failure, never a crash,
// and a state it gives must write out and read back as the same state and the same text. Then the
// same bytes drive the model as a sequence of user actions, and after each one what the model
// would store must read back as what it holds.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue/bank.hpp"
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

void CheckStored(const runs::Runs& model) {
  const runs::ParseOutcome stored = runs::RunsText::Parse(model.Text());
  const auto* state = std::get_if<runs::RunsState>(&stored);
  if (state == nullptr) {
    Fail("the model wrote a text it cannot read");
  }
  if (model.CurrentSettings().keep && *state != model.State()) {
    Fail("the model's text reads back as another state");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const runs::ParseOutcome parsed = runs::RunsText::Parse(text);
  if (const auto* state = std::get_if<runs::RunsState>(&parsed)) {
    const std::string written = runs::RunsText::Write(*state);
    const runs::ParseOutcome again = runs::RunsText::Parse(written);
    const auto* reread = std::get_if<runs::RunsState>(&again);
    if (reread == nullptr || *reread != *state) {
      Fail("a state read from a text does not read back after writing");
    }
    if (runs::RunsText::Write(*reread) != written) {
      Fail("writing a state twice gave two texts");
    }
  } else if (std::get<runs::ParseFailure>(parsed).message.empty()) {
    Fail("a failure without a reason");
  }

  platform::PortableRandom random(size);
  platform::NullLog log;
  TickingClock clock;
  runs::Runs model(random, Bank::Get(random, log), clock);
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
        if ((byte & 16U) != 0) {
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
            model.SetExclusions(model.CurrentSettings().game,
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
    CheckStored(model);
  }
  return 0;
}
