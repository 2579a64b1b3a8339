/*
 * Measures the scrolling table with box score data in two ways: loading it and running the frame
 * after, and only re-pinning its fixed parts while the content moves. Both start from the same
 * helper, which resets the engine and puts an empty table on the screen canvas, and both reset the
 * engine at the end. Columns and row cells come from the same table configuration, so their keys
 * match.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "app_core/app.h"
#include "app_core/configs/tables.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/factory.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_runtime.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/ui_links.h"

namespace {

// The first cell of a row names the player and the others hold r + c, where c has already been
// incremented: in row 5 the second cell has c at 2 and reads "7".
core::DynamicScroll::Rows BoxScoreRows(int count) {
  core::DynamicScroll::Rows rows;
  for (int r = 0; r < count; ++r) {
    core::DynamicScroll::RowPairs row;
    int c = 0;
    for (const auto& [title, key] : configs::Tables::GameBoxScore)
      row.emplace_back(std::string(key),
                       c++ == 0 ? "Player " + std::to_string(r) : std::to_string(r + c));
    rows.push_back(std::move(row));
  }
  return rows;
}

// SystemReferences is set to null after the reset so that references into the old engine are not
// reused, then made anew. The returned table belongs to its holder object and is valid only until
// the next ResetEngine.
core::DynamicScroll* TableOnScreen() {
  engine::ResetEngine();
  engine::InstallUi();
  core::Garbage::Clean();
  core::App::SystemReferences = nullptr;
  core::links::EnsureSystemReferences();
  engine::FrameLoop::RunFrame();
  engine::Object* holder =
      engine::CreateUiObject("Table", core::links::ScreenCanvas(), {1080, 1400});
  return holder->AddBehaviour<core::DynamicScroll>();
}

// A box score of 22 columns and 30 rows: Load, then the next frame, in which every data cell is
// made (and the frame's layout and draw list run over them).
void BM_ScrollTableLoadAndCells22x30(benchmark::State& state) {
  core::DynamicScroll* table = TableOnScreen();
  const auto columns = core::DynamicScroll::ColumnsOf(configs::Tables::GameBoxScore);
  const auto rows = BoxScoreRows(30);
  for (auto _ : state) {
    table->Load(columns, rows);
    engine::FrameLoop::RunFrame();
  }
  // The extra row is the title row: 22 columns give 22 * 31 = 682 cells.
  state.counters["cells"] = static_cast<double>(columns.size() * (rows.size() + 1));
  engine::ResetEngine();
  core::Garbage::Clean();
  core::App::SystemReferences = nullptr;
}
BENCHMARK(BM_ScrollTableLoadAndCells22x30)->Unit(benchmark::kMillisecond);

// The per-frame pinning of the frozen column and the 22 title cells of that table.
void BM_ScrollTablePinning22x30(benchmark::State& state) {
  core::DynamicScroll* table = TableOnScreen();
  table->Load(core::DynamicScroll::ColumnsOf(configs::Tables::GameBoxScore), BoxScoreRows(30));
  for (int i = 0; i < 4; ++i) engine::FrameLoop::RunFrame();
  engine::RectTransform content = engine::RectTransform::Of(*table->View()->Content.Get());
  float y = 0;
  for (auto _ : state) {
    // Climbs in steps of 7 up to 504, the first value above 500, then starts again at 0.
    y = y > 500 ? 0 : y + 7;
    // Moving on both axes displaces the frozen column and the titles alike. No frame runs in this
    // loop, so only Pin and the move are timed.
    content.SetAnchoredPosition({-y, y});
    table->Pin();
  }
  engine::ResetEngine();
  core::Garbage::Clean();
  core::App::SystemReferences = nullptr;
}
BENCHMARK(BM_ScrollTablePinning22x30)->Unit(benchmark::kMicrosecond);

}  // namespace
