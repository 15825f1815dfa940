// Speed of the window's "Leave out…" list for the largest game a pack may hold, 1,000 entries in
// each of its eight tiers: the dialog made and filled, a search typed and cleared, and one box
// ticked and cleared again, with every box following the core's state. Runs on Qt's offscreen
// platform.

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/catalogue_browser.hpp"
#include "leave_out_dialog.hpp"
#include "packs/pack_checker.hpp"

namespace challenges {
namespace {

/// The entries of a game with every tier full, "Task 3.517".
display::CatalogueBrowser CrowdedGame() {
  const std::size_t perTier = packs::PackLimits{}.mostEntriesPerTier;
  std::string text = R"({"format": 1, "id": "crowded", "title": "Crowded", "version": "1",
    "games": [{"id": "many", "title": "Many entries")";
  for (std::size_t side = 0; side < 2; ++side) {
    text += side == 0 ? R"(, "haveTo": [)" : R"(, "mustNot": [)";
    for (std::size_t tier = 0; tier < TierCount; ++tier) {
      text += tier == 0 ? "[" : ", [";
      for (std::size_t e = 0; e < perTier; ++e) {
        text += e == 0 ? "\"Task " : ", \"Task ";
        text += std::to_string(side * TierCount + tier) + '.' + std::to_string(e) + '"';
      }
      text += "]";
    }
    text += "]";
  }
  text += "}]}";
  const packs::PackCheck check = packs::CheckPack(text);
  return check.pack ? display::CatalogueBrowser::OfPack(check.pack->games.front())
                    : display::CatalogueBrowser::OfPack({});
}

const display::CatalogueBrowser& Crowded() {
  static const display::CatalogueBrowser browser = CrowdedGame();
  return browser;
}

gui::LeaveOutDialog::Apply NoApply() {
  return [](const std::vector<std::string>&) { return std::string{}; };
}

void LeaveOutOpen(benchmark::State& state) {
  for (auto _ : state) {
    gui::LeaveOutDialog dialog(Crowded(), {}, QStringLiteral("Many entries"), NoApply());
    benchmark::DoNotOptimize(&dialog);
  }
}
BENCHMARK(LeaveOutOpen)->Unit(benchmark::kMillisecond);

void LeaveOutSearch(benchmark::State& state) {
  gui::LeaveOutDialog dialog(Crowded(), {}, QStringLiteral("Many entries"), NoApply());
  auto* search = dialog.findChild<QLineEdit*>(QStringLiteral("leaveOutSearch"));
  for (auto _ : state) {
    search->setText(QStringLiteral("task 3.5"));
    search->clear();
  }
}
BENCHMARK(LeaveOutSearch)->Unit(benchmark::kMillisecond);

void LeaveOutTick(benchmark::State& state) {
  gui::LeaveOutDialog dialog(Crowded(), {}, QStringLiteral("Many entries"), NoApply());
  QAbstractItemModel& list =
      *dialog.findChild<QAbstractItemView*>(QStringLiteral("leaveOutList"))->model();
  // Row 0 is the first heading; row 1 its first entry.
  const QModelIndex first = list.index(1, 0);
  for (auto _ : state) {
    list.setData(first, Qt::Unchecked, Qt::CheckStateRole);
    list.setData(first, Qt::Checked, Qt::CheckStateRole);
  }
  if (!dialog.LeftOut().empty()) {
    state.SkipWithError("the box did not come back");
  }
}
BENCHMARK(LeaveOutTick)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace challenges

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
