/*
 * Times the opening of a screen with two tab panels while over a thousand sprites can be looked
 * up. A temporary resource root holds links to the real resources plus a generated sheet. Each
 * timed pass loads "team" and runs one frame; the untimed part returns to "home" and drops the
 * screen from the view pool, so that the next pass has to build it again. The analytics and device
 * services are replaced before the loop and reset after it.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app_core/analytics/analytics_manager.h"
#include "app_core/app.h"
#include "app_core/configs/menu.h"
#include "app_core/event_dispatcher.h"
#include "engine/platform/analytics.h"
#include "engine/platform/device.h"
#include "engine/resource/resources.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/ui_runtime.h"
#include "support/tabs_fixture.h"
#include "ui_kit/menus/button_loaders.h"
#include "ui_kit/pooling.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

namespace fs = std::filesystem;

// The resource folder seen through links, with a generated sheet of 1,000 more sprites under
// "sprites/", so the picture look-up searches a large set.
class ResourcesWithManySprites {
 public:
  // The real root is remembered first, for the destructor to restore. If no folder can be made,
  // dir_ stays empty, the root is left alone and Ready() is false.
  ResourcesWithManySprites() : real_(engine::Resources::Root()) {
    char name[] = "/tmp/hoopreign-bench-XXXXXX";
    if (mkdtemp(name) == nullptr) return;
    dir_ = name;
    // "sprites" is not linked but made as a real folder below; through a link, the generated sheet
    // would be written into the real resources.
    for (const fs::directory_entry& e : fs::directory_iterator(real_)) {
      if (e.path().filename() != "sprites")
        fs::create_symlink(e.path(), dir_ / e.path().filename());
    }
    // The real "sprites" folder must have no entry called "generated", or making its link throws.
    fs::create_directories(dir_ / "sprites" / "generated");
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(real_) / "sprites"))
      fs::create_symlink(e.path(), dir_ / "sprites" / e.path().filename());
    std::ofstream sheet(dir_ / "sprites" / "generated" / "Many.json");
    sheet << R"({"sprites": [)";
    for (int i = 0; i < 1000; ++i)
      sheet << (i ? ", " : "") << R"({"name": "Generated)" << i << R"(", "color": "#4068A3"})";
    sheet << "]}";
    // The sheet is flushed and closed when the constructor returns, before the sprite index is
    // built from it.
    engine::Resources::SetRoot(dir_.string());
  }
  ~ResourcesWithManySprites() {
    // The root goes back before the folder disappears. remove_all deletes the links themselves,
    // not the files they point to.
    engine::Resources::SetRoot(real_);
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  bool Ready() const { return !dir_.empty(); }

 private:
  std::string real_;
  fs::path dir_;
};

// Opening "team" anew: a template screen of two tab panels, each with a four-button primary row
// (pictures from the sprite index, built before the timing) and a two-tab secondary row.
void BM_OpenTabbedScreenWith1000Sprites(benchmark::State& state) {
  using configs::Menu;
  // Declared first and so destroyed last: the real root returns only after the engine has been
  // reset.
  ResourcesWithManySprites resources;
  if (!resources.Ready()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  engine::ResetEngine();
  engine::InstallUi();
  core::Garbage::Clean();
  core::App::SystemReferences = nullptr;
  core::EventDispatcher::ClearAll();
  // A copy of the whole link, put back at the end, since Send is cleared on the shared one.
  const core::analytics::ServerAnalyticsLink link = core::analytics::ServerLink();
  core::analytics::ServerLink().Send = nullptr;  // nothing goes to a server
  auto analytics = std::make_shared<engine::platform::RecordingAnalytics>();
  engine::platform::AnalyticsService::SetAppAnalytics(analytics);
  engine::platform::AnalyticsService::SetSocialAppEvents(analytics);
  engine::platform::Device::SetCurrent(std::make_shared<engine::platform::FakeDevice>());
  core::links::EnsureSystemReferences();
  engine::FrameLoop::RunFrame();

  kit_test::AddTabbedScreen(
      "team",
      {.Primary = Menu::TeamCardPrimary(),
       .Secondary = Menu::Secondary{Menu::MenuOptionSecundary("a", "tests.RecordTab", "Tab_A"),
                                    Menu::MenuOptionSecundary("b", "tests.RecordTab", "Tab_B")},
       .Selected = 1});
  kit_test::AddTabbedScreen("home", {});
  // An index built earlier would lack the generated sprites. The look-up after the reset rebuilds
  // it outside the timing, and finding the last generated name proves the sheet was read.
  core::ButtonBase::ResetSpriteIndex();
  if (core::ButtonBase::GetProperSprite("Generated999").empty()) {
    state.SkipWithError("the generated sprites are not in the index");
    return;
  }
  core::SceneHelper::LoadScene("home");
  engine::FrameLoop::RunFrame();

  for (auto _ : state) {
    core::SceneHelper::LoadScene("team");
    engine::FrameLoop::RunFrame();
    state.PauseTiming();
    core::SceneHelper::LoadScene("home");
    core::links::ViewPool()->RemoveExistingSceneNode("team");
    // This frame runs while the timing is paused, so work left over from the removal does not fall
    // into the next timed frame.
    engine::FrameLoop::RunFrame();
    // Both records grow with every opening and are emptied to keep the passes alike.
    kit_test::RecordTab::Told.clear();
    analytics->records.clear();
    state.ResumeTiming();
  }
  // The last pass removed the screen, so it is opened once more to count its buttons.
  core::SceneHelper::LoadScene("team");
  engine::FrameLoop::RunFrame();
  int buttons = 0;
  for (const char* row : {"Tab_A/MenusPrimary", "Tab_A/MenusSecundary", "Tab_B/MenusPrimary",
                          "Tab_B/MenusSecundary"}) {
    // A row that is not found adds nothing, which leaves the sum short of the expected count.
    if (engine::Object* o = core::links::CurrentView()->GetObject().Find(row))
      buttons += o->ChildCount();
  }
  // Each panel has four primary and two secondary buttons, so two panels make 12.
  if (buttons != 12) state.SkipWithError("the screen did not build its rows");
  state.counters["buttons"] = buttons;

  engine::ResetEngine();
  core::Garbage::Clean();
  core::App::SystemReferences = nullptr;
  core::EventDispatcher::ClearAll();
  engine::platform::AnalyticsService::SetAppAnalytics(nullptr);
  engine::platform::AnalyticsService::SetSocialAppEvents(nullptr);
  engine::platform::Device::SetCurrent(nullptr);
  core::analytics::ServerLink() = link;
}
BENCHMARK(BM_OpenTabbedScreenWith1000Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
