/*
 * Gives each kit test a fresh world and builds its screens from JSON text. SetUp resets the engine
 * and the kit's static state, then installs the recording analytics and the fake device before the
 * system references are made; TearDown undoes this. AddScreen only appends a template to the
 * shared list, so it must come before the LoadScene that opens it, as in ShowScreen. CutTexts and
 * OverlappingBoxes prepare the UI first and then measure world rectangles.
 */
#include "support/kit_fixture.h"

#include "app_core/app.h"
#include "app_core/event_dispatcher.h"
#include "app_core/system_references/system_references.h"
#include "engine/behaviour/registry.h"
#include "engine/resource/template.h"
#include "engine/time/time.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "market/views/show_offers_pop_up.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

// AddScreen writes the names of the two screens and of OpenScene into its JSON as component types,
// so a rename has to be made in both places.
ENGINE_REGISTER_BEHAVIOUR(kit_test::CountingScreen, "tests.CountingScreen")
ENGINE_REGISTER_BEHAVIOUR(kit_test::ReloadingScreen, "tests.ReloadingScreen")
ENGINE_REGISTER_BEHAVIOUR(kit_test::OpenScene, "tests.OpenScene")
ENGINE_REGISTER_BEHAVIOUR(kit_test::RecordAction, "tests.RecordAction")

namespace kit_test {

void OpenScene::OnClickAction() {
  core::SceneHelper::LoadScene(Scene);
}
void RecordAction::OnClickAction() {
  Ran.push_back(engine::Time::Frame());
}

void KitTest::SetUp() {
  EngineTest::SetUp();
  core::Garbage::Clean();
  core::App::SystemReferences = nullptr;
  core::EventDispatcher::ClearAll();
  // Both lists are static and outlive the fixture; without this, counts from one test would show
  // up in the next.
  CountingScreen::Fills.clear();
  RecordAction::Ran.clear();
  // As for the client road: the start-up queue's offer pop-ups stay off home unless asked for.
  Views::home::ShowOffersPopUp::_popUpShownThisSeason = true;
  // Analytics and device are in place before EnsureSystemReferences runs, so whatever it sets up
  // already meets the recording ones.
  analytics = std::make_shared<engine::platform::RecordingAnalytics>();
  engine::platform::AnalyticsService::SetAppAnalytics(analytics);
  device = std::make_shared<engine::platform::FakeDevice>();
  engine::platform::Device::SetCurrent(device);
  core::links::EnsureSystemReferences();
  ui.Frames(1);
}

void KitTest::TearDown() {
  // The engine is reset while the recording services are still current; they are taken out last.
  engine::ResetEngine();
  core::Garbage::Clean();
  core::App::SystemReferences = nullptr;
  core::EventDispatcher::ClearAll();
  engine::platform::AnalyticsService::SetAppAnalytics(nullptr);
  engine::platform::Device::SetCurrent(nullptr);
}

// Both names go into the JSON unescaped, so they must not contain quotes or backslashes.
void KitTest::AddScreen(const std::string& name, const std::string& next, bool reloading) {
  std::string button;
  if (!next.empty()) {
    // The fragment starts with its own comma because it follows "Title" in the children array;
    // when it stays empty the array is still valid JSON.
    button = R"(, {"name": "Next", "rect": {"size": [500, 140], "position": [0, -300]},
      "components": [{"type": "Image", "fields": {"color": "#E8702A"}},
                     {"type": "tests.OpenScene", "fields": {"Scene": ")" +
             next + R"("}}],
      "children": [{"name": "Text", "rect": {"stretch": true},
                    "components": [{"type": "Label", "fields": {"text": "Next", "alignment": "MiddleCenter"}}]}]})";
  }
  // The root's Scene field repeats the template's name, so showing "team" counts under
  // Fills["team"].
  const std::string text =
      R"({"name": ")" + name + R"(", "rect": {"stretch": true},
    "components": [{"type": ")" +
      std::string(reloading ? "tests.ReloadingScreen" : "tests.CountingScreen") +
      R"(", "fields": {"Scene": ")" + name + R"("}}],
    "children": [{"name": "Title", "rect": {"size": [800, 100], "position": [0, 600]},
                  "components": [{"type": "Label", "fields": {"text": ")" +
      name + R"("}}]})" + button + "]}";
  engine::TemplateRef t = engine::Templates::FromText("tests/" + name, text);
  core::links::ScreenTemplates().push_back(t);
}

void KitTest::ShowScreen(const std::string& name) {
  AddScreen(name);
  core::SceneHelper::LoadScene(name);
  ui.Frames(1);
}

std::vector<engine::platform::RecordingAnalytics::Record> KitTest::Events(
    std::string_view name) const {
  std::vector<engine::platform::RecordingAnalytics::Record> out;
  for (const auto& r : analytics->records)
    if (r.call == "event" && r.name == name) out.push_back(r);
  return out;
}

std::vector<std::string> KitTest::Screens() const {
  std::vector<std::string> out;
  for (const auto& r : analytics->records)
    if (r.call == "screen") out.push_back(r.name);
  return out;
}

std::vector<std::string> CutTexts(engine::Object& root) {
  engine::Ui::Prepare();
  const engine::Vec2 screen = engine::Canvas::Main()->PixelSize();
  std::vector<std::string> cut;
  for (engine::Label* label : root.GetBehavioursInChildren<engine::Label>()) {
    // Empty, fully transparent and inactive labels show nothing, so they cannot be cut.
    if (label->Text().empty() || label->color->a <= 0 || !label->GetObject().ActiveInHierarchy())
      continue;
    const engine::Rect r = engine::RectTransform::Of(label->GetObject()).WorldRect();
    const engine::TextBlock& block = label->Layout({r.w, r.h});
    // One pixel of slack absorbs rounding: in a box 200 wide, a block of 200.8 fits and one of
    // 201.5 is cut. The screen test gives that slack only at the far edges; an x of -0.5 already
    // counts as off screen.
    const bool fits = block.width <= r.w + 1 && block.height <= r.h + 1;
    const bool onScreen =
        r.x >= 0 && r.y >= 0 && r.XMax() <= screen.x + 1 && r.YMax() <= screen.y + 1;
    if (!fits || !onScreen) cut.push_back(label->GetObject().Name() + ": " + label->Text());
  }
  return cut;
}

std::vector<std::string> OverlappingBoxes(const std::vector<engine::Object*>& objects) {
  engine::Ui::Prepare();
  std::vector<std::string> out;
  // Starting j after i compares each pair once and no entry with itself: three objects give three
  // comparisons.
  for (std::size_t i = 0; i < objects.size(); ++i)
    for (std::size_t j = i + 1; j < objects.size(); ++j) {
      const engine::Rect a = engine::RectTransform::Of(*objects[i]).WorldRect();
      const engine::Rect b = engine::RectTransform::Of(*objects[j]).WorldRect();
      if (a.Overlaps(b)) out.push_back(objects[i]->Path() + " / " + objects[j]->Path());
    }
  return out;
}

std::string KitTest::Scene() {
  return core::SceneHelper::CurrentSceneName();
}

}  // namespace kit_test
