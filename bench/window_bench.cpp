// Speed of the window's "Leave out…" list for the largest game a pack may hold, 1,000 entries in
// each of its eight tiers (the large pack's first game, grown to that): the dialog made and
// filled, a search typed and cleared, and one box ticked and cleared again, with every box
// following the core's state. Runs on Qt's offscreen platform.

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "display/catalogue_browser.hpp"
#include "leave_out_dialog.hpp"
#include "packs/pack_checker.hpp"
#include "support/large_pack.hpp"

namespace challenges {
namespace {

/// The entries of a game with every tier full: the large pack's first game, a thousand entries a
/// tier, a fill-in in every tenth.
display::CatalogueBrowser CrowdedGame() {
  const packs::PackCheck check = packs::CheckPack(
      testing::LargePack(1, static_cast<int>(packs::PackLimits{}.mostEntriesPerTier)));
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
  if (Crowded().Empty()) {
    state.SkipWithError("the large pack does not load");
    return;
  }
  for (auto _ : state) {
    gui::LeaveOutDialog dialog(Crowded(), {}, QStringLiteral("Many entries"), NoApply());
    benchmark::DoNotOptimize(&dialog);
  }
}
BENCHMARK(LeaveOutOpen)->Unit(benchmark::kMillisecond);

void LeaveOutSearch(benchmark::State& state) {
  if (Crowded().Empty()) {
    state.SkipWithError("the large pack does not load");
    return;
  }
  gui::LeaveOutDialog dialog(Crowded(), {}, QStringLiteral("Many entries"), NoApply());
  auto* search = dialog.findChild<QLineEdit*>(QStringLiteral("leaveOutSearch"));
  for (auto _ : state) {
    search->setText(QStringLiteral("north"));
    search->clear();
  }
}
BENCHMARK(LeaveOutSearch)->Unit(benchmark::kMillisecond);

void LeaveOutTick(benchmark::State& state) {
  if (Crowded().Empty()) {
    state.SkipWithError("the large pack does not load");
    return;
  }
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
