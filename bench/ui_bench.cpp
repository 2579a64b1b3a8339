#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/painter.h"
#include "engine/render/ui_renderer.h"
#include "engine/resource/template.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/demo.h"
#include "engine/ui/factory.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_runtime.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace {

using namespace engine;

// 1,000 elements: a fitted vertical list of 100 rows, each a horizontal group holding an icon,
// three labels, a bar and its fill, a badge with its label and a spacer (10 objects a row).
void BM_LayoutPass1000Elements(benchmark::State& state) {
  ResetEngine();
  Object* canvas = CreateCanvas("Canvas");
  Object* list = CreateUiObject("List", canvas, {1000, 0});
  auto* v = list->AddBehaviour<VerticalLayoutGroup>();
  v->spacing = 8;
  v->childForceExpandHeight = false;
  list->AddBehaviour<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
  int elements = 2;
  for (int r = 0; r < 100; ++r) {
    Object* row = CreateUiObject("Row" + std::to_string(r), list, {0, 0});
    auto* h = row->AddBehaviour<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->padding = {10, 10, 5, 5};
    CreateImage("Icon", row, "sprites/Ui#Row", {80, 80})
        ->GetObject()
        .AddBehaviour<LayoutElement>()
        ->preferredWidth = 80;
    CreateLabel("Name", row, "Player " + std::to_string(r), 36);
    CreateLabel("Position", row, "Guard", 28);
    CreateLabel("Rating", row, std::to_string(40 + r % 60), 36);
    Object* bar = CreateUiObject("Bar", row, {120, 20});
    CreateImage("Fill", bar, "sprites/Ui#Bar", {60, 20});
    Object* badge = CreateUiObject("Badge", row, {60, 60});
    CreateLabel("Count", badge, "3", 24);
    CreateUiObject("Spacer", row, {10, 10})->AddBehaviour<LayoutElement>()->flexibleWidth = 1;
    elements += 10;
  }
  RunLayoutPass(*canvas);
  for (auto _ : state) RunLayoutPass(*canvas);
  state.counters["elements"] = elements;
  ResetEngine();
}
BENCHMARK(BM_LayoutPass1000Elements)->Unit(benchmark::kMicrosecond);

// A full 1080 x 1920 screen of 300 labels (30 rows of 10) over row backgrounds, drawn by the
// software renderer; texts are rasterised once and then reused, as from frame to frame.
void BM_SoftwareRender300Labels(benchmark::State& state) {
  ResetEngine();
  Object* canvas = CreateCanvas("Canvas");
  for (int r = 0; r < 30; ++r) {
    Image* bg = CreateImage("Row", canvas, "", {1080, 60});
    bg->color = r % 2 ? Color::Rgba8(240, 240, 240) : Color::Rgba8(255, 255, 255);
    bg->GetRectTransform().SetAnchoredPosition({0, 900.f - r * 62});
    for (int c = 0; c < 10; ++c) {
      std::string text = "R";  // appended, not "R" + ...: GCC 12 -Wrestrict false positive
      text += std::to_string(r) + " C" + std::to_string(c);
      Label* l = CreateLabel("Cell", &bg->GetObject(), text, 28, {100, 60});
      l->GetRectTransform().SetAnchoredPosition({-486.f + c * 108, 0});
    }
  }
  const auto& items = Ui::Prepare();
  SoftwareCanvas image(1080, 1920);
  DrawUi(image.painter(), items);
  for (auto _ : state) DrawUi(image.painter(), items);
  state.counters["labels"] = 300;
  ResetEngine();
}
BENCHMARK(BM_SoftwareRender300Labels)->Unit(benchmark::kMillisecond);

// A whole headless frame of the demo screen (layout, draw list, visibility and trigger steps,
// the list adapter and the frame loop's own work), nothing changing.
void BM_UiFrameDemoScreen(benchmark::State& state) {
  ResetEngine();
  InstallUi();
  Templates::Instantiate(UiDemo::kTemplate);
  for (int i = 0; i < 3; ++i) FrameLoop::RunFrame();
  for (auto _ : state) FrameLoop::RunFrame();
  ResetEngine();
}
BENCHMARK(BM_UiFrameDemoScreen)->Unit(benchmark::kMicrosecond);

// A whole headless frame of a home-sized screen idling: 600 objects (60 cards of a background,
// an icon and plain holders in a 4 x 15 grid), 40 labels and 10 trigger areas.
void BM_UiFrameHomeSizedScreen(benchmark::State& state) {
  ResetEngine();
  InstallUi();
  Object* canvas = CreateCanvas("Canvas");
  int objects = 1, labels = 0, areas = 0;
  for (int c = 0; c < 60; ++c) {
    Image* card = CreateImage("Card", canvas, "sprites/Ui#Row", {260, 115});
    card->GetRectTransform().SetAnchoredPosition({-405.f + (c % 4) * 270, 875.f - (c / 4) * 125});
    Object* o = &card->GetObject();
    CreateImage("Icon", o, "sprites/Sprite03#CoinIcon", {80, 80});
    objects += 2;
    if (labels < 40) {
      CreateLabel("Title", o, "Card " + std::to_string(c), 32, {160, 50});
      ++objects;
      ++labels;
    }
    while (objects < (c + 1) * 10 + 1) {
      CreateUiObject("Part", o, {20, 20});
      ++objects;
    }
    if (c % 6 == 0) {
      o->AddBehaviour<TriggerArea>();
      ++areas;
    }
  }
  for (int i = 0; i < 3; ++i) FrameLoop::RunFrame();
  const Ui::PrepareCounts before = Ui::Counts();
  for (auto _ : state) FrameLoop::RunFrame();
  // Passes per frame: 0 when an idle frame skips layout and draw list, as it should.
  state.counters["passes_per_frame"] = benchmark::Counter(
      static_cast<double>(Ui::Counts().passes - before.passes), benchmark::Counter::kAvgIterations);
  state.counters["objects"] = objects;
  state.counters["labels"] = labels;
  state.counters["triggerAreas"] = areas;
  ResetEngine();
}
BENCHMARK(BM_UiFrameHomeSizedScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
