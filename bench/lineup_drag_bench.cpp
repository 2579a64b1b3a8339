// A card dragged across the whole line-up tab of a 22-player club (ten line-up slots and twelve
// reserve slots): the pointer moves every frame and every slot tests its overlap each frame;
// the software variant also draws each frame into a 1080 x 1920 image, redrawing only what the
// frame changed (`redrawn`: the share of the screen drawn again per frame).
#include <benchmark/benchmark.h>

#include <string>

#include "app_core/app.h"
#include "app_core/language/language.h"
#include "engine/json/json.h"
#include "engine/render/painter.h"
#include "engine/render/partial_redraw.h"
#include "engine/render/ui_renderer.h"
#include "engine/resource/template.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/driver.h"
#include "engine/ui/input_event.h"
#include "engine/ui/ui_runtime.h"
#include "engine/ui/ui_system.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/views/game_order_view.h"
#include "game_order/views/line_up.h"
#include "ui_kit/ui_links.h"

namespace {

// Builds the roster as a JSON array. Player i has id 1001 + i, general 60 + i and position i % 5:
// for i = 7 that is id 1008, general 67, position 2.
std::string Club(int players) {
  std::string text = "[";
  for (int i = 0; i < players; ++i) {
    text += (i ? "," : "") + std::string(R"({"players_id": )") + std::to_string(1001 + i) +
            R"(, "team": {"teamId": 101, "teamName": "Reriv Hoopers"}, "name": "Marcus Reyes",
    "skin": "white", "tshirt": "TShirtRed", "hair": 1, "eyes": 1, "beard": 1, "mouth": 1,
    "team_spirit": 7, "fg3pm": 2, "fg3pa": 5, "fg3pper": 40, "general": )" +
            std::to_string(60 + i) + R"(, "positions": [)" + std::to_string(i % 5) + R"(],
    "conditions": {"injuries": {"quantity": 0}, "morales": {"quantity": 90},
                   "rests": {"quantity": 85}}})";
  }
  return text + "]";
}

// Fills ten slots, five starters and five on the bench, with ids 1001 to 1010. These must be ids
// that Club hands out; with 22 players, 1011 to 1022 stay outside the line-up as the twelve
// reserves.
std::string Order() {
  std::string players;
  for (int slot = 0; slot < 10; ++slot)
    players += (slot ? "," : "") + std::string(R"({"position": )") + std::to_string(slot) +
               R"(, "playersId": )" + std::to_string(1001 + slot) + "}";
  return R"({"lineUp": {"startersNum": 5, "startersPositions": 5, "benchNum": 5, "players": [)" +
         players +
         R"(]}, "teamConfig": {"shooter1PlayerId": 0, "shooter2PlayerId": 0,
         "shooter3PlayerId": 0, "offensive": "inside", "speed": "normal", "trap": "normal",
         "pressure": "normal"}})";
}

// Only queues the event; each use below is followed by a RunFrame.
void Queue(engine::InputEvent::Kind kind, engine::Vec2 at) {
  engine::Ui::Queue(engine::InputEvent::Of(kind, at));
}

// Shared body of both variants. Everything up to the pointer going down is untimed set-up: the App
// slots are filled before the view is instantiated, and the view gets its game order before it
// loads the line-up.
void DragAcrossTheTab(benchmark::State& state, bool draw) {
  engine::ResetEngine();
  engine::InstallUi();
  core::Language::Language::Instance();
  core::App::UserLanguage = "en";
  core::App::SystemReferences = nullptr;
  core::links::EnsureSystemReferences();
  core::App::TeamInfo = engine::json::ParseOrThrow(R"({"teamId": 101})");
  core::App::Roster = engine::json::ParseOrThrow(Club(22));
  core::App::GameOrderConfig = engine::json::ParseOrThrow(Order());
  // The repository has a static of its own for the order, set here before GetGameOrder is called
  // on it.
  repositories::gameOrder::GameOrderRepository::GameOrderConfig = core::App::GameOrderConfig;
  engine::FrameLoop::RunFrame();
  engine::Object* root =
      engine::Templates::Instantiate("prefabs/GameOrderView", core::links::ScreenCanvas());
  auto* view = root->GetBehaviour<Views::gameOrder::GameOrderView>();
  view->ObjGameOrder = repositories::gameOrder::GameOrderRepository::Instance().GetGameOrder();
  view->LoadLineUp();
  for (int i = 0; i < 4; ++i) engine::FrameLoop::RunFrame();
  engine::Object* card = view->GetLineUp()
                             ->Slots()
                             .front()
                             ->GetBehaviour<Views::gameOrder::ObjViewSlot>()
                             ->PlayerContainer.Get();
  const engine::Vec2 start = engine::Driver::CentreOf(*card);
  // The press and its frame come before the loop, so that the timed frames hold only pointer
  // moves.
  Queue(engine::InputEvent::Kind::PointerDown, start);
  engine::FrameLoop::RunFrame();
  engine::SoftwareCanvas image(1080, 1920);
  engine::PartialRedraw redraw;
  // The first draw has no earlier frame to build on. Done here, it stays out of both the timing
  // and the redrawn share.
  if (draw) redraw.Draw(image.painter(), engine::Ui::LastDrawList());
  double redrawn = 0;
  int frame = 0;
  for (auto _ : state) {
    // Down the tab and back, 120 frames each way.
    const float t = static_cast<float>(frame % 240) / 120.0f;
    // y runs from 1800 to 100 and back: frame 60 gives t = 0.5 and y = 950, frame 120 gives 100,
    // frame 180 gives 950 again.
    const float y = t < 1 ? 1800 - 1700 * t : 100 + 1700 * (t - 1);
    // x goes from 120 to 912 in steps of 8, then jumps back. Its period of 100 frames and the 240
    // of y coincide only every 1,200 frames, so the pointer takes many different paths over the
    // slots.
    Queue(engine::InputEvent::Kind::PointerMove,
          {120.0f + 8.0f * static_cast<float>(frame % 100), y});
    engine::FrameLoop::RunFrame();
    if (draw) {
      redraw.Draw(image.painter(), engine::Ui::LastDrawList());
      // Each rectangle adds its share of the screen: one of 540 x 192 adds 0.05. Rectangles that
      // overlap would be counted once each.
      for (const engine::Rect& r : redraw.Damage()) redrawn += r.w * r.h / (1080.0 * 1920.0);
    }
    ++frame;
  }
  state.counters["slots"] = static_cast<double>(view->GetLineUp()->Slots().size());
  // The sum becomes an average per frame; the test avoids dividing by zero when no frame ran.
  if (draw) state.counters["redrawn"] = frame ? redrawn / frame : 0;
  // The pointer is released where it was pressed, and a frame runs, so the engine is not reset in
  // the middle of a drag.
  Queue(engine::InputEvent::Kind::PointerUp, start);
  engine::FrameLoop::RunFrame();
  engine::ResetEngine();
  // These slots outlive the benchmark, so they are emptied for whichever one runs next in the
  // process.
  core::App::Roster = nullptr;
  core::App::TeamInfo = nullptr;
  core::App::GameOrderConfig = nullptr;
  core::App::SystemReferences = nullptr;
}

// Leaves out the painting; set against the software variant, it shows what drawing adds to a
// frame.
void BM_LineUpDragFrameHeadless(benchmark::State& state) {
  DragAcrossTheTab(state, false);
}
BENCHMARK(BM_LineUpDragFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_LineUpDragFrameSoftware(benchmark::State& state) {
  DragAcrossTheTab(state, true);
}
BENCHMARK(BM_LineUpDragFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
