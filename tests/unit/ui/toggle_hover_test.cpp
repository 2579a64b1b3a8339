/*
 * Sends clicks and pointer moves through the UI driver and checks which handlers hear of them,
 * then checks which canvas outlives a scene load. Handlers append to a vector owned by the test,
 * and the whole sequence is compared at the end, so a missing, extra or misplaced call shows up.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

TEST_F(UiTest, ToggleFlipsOnClickAndTellsListeners) {
  Object* o = CreateUiObject("Sound", canvas, {120, 120});
  o->AddBehaviour<Image>();
  auto* toggle = o->AddBehaviour<Toggle>();
  Object* mark = CreateUiObject("Check", o, {60, 60});
  toggle->checkmark = mark;
  std::vector<bool> told;
  toggle->onValueChanged.Add([&](bool on) { told.push_back(on); });
  ui.Frames(1);
  EXPECT_FALSE(mark->ActiveSelf());
  ui.Click("Sound");
  ui.Click("Sound");
  toggle->SetIsOn(true, false);  // quietly
  toggle->interactable = false;
  ui.Click("Sound");
  // The quiet change and the click on the non-interactable toggle add nothing, so two real clicks
  // leave true, false.
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(mark->ActiveSelf());
}

struct Hover : UiBehaviour, PointerEnterHandler, PointerExitHandler {
  std::vector<std::string>* log = nullptr;
  uint32_t Roles() const override { return 0; }
  void OnPointerEnter(PointerEvent&) override { log->push_back("enter " + GetObject().Name()); }
  void OnPointerExit(PointerEvent&) override { log->push_back("exit " + GetObject().Name()); }
};

TEST_F(UiTest, PointerEnterAndExitFollowTheTopmostElement) {
  std::vector<std::string> log;
  Image* a = CreateImage("A", canvas, "", {200, 200});
  a->GetRectTransform().SetAnchoredPosition({-300, 0});
  a->GetObject().AddBehaviour<Hover>()->log = &log;
  Image* b = CreateImage("B", canvas, "", {200, 200});
  b->GetRectTransform().SetAnchoredPosition({300, 0});
  b->GetObject().AddBehaviour<Hover>()->log = &log;
  ui.Frames(1);
  // The last point lies on neither image, which is what gives B its exit.
  for (Vec2 p : {ui.CentreOf(a->GetObject()), ui.CentreOf(b->GetObject()), Vec2{5, 5}}) {
    Ui::Queue(InputEvent::Of(InputEvent::Kind::PointerMove, p));
    ui.Frames(1);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A", "enter B", "exit B"}));
}

TEST_F(UiTest, PersistentCanvasSurvivesASceneLoad) {
  Object* kept = CreateCanvas("SystemCanvas", true);
  Scenes::Register("next", {});
  Scenes::Load("next");
  ui.Frames(3);
  EXPECT_EQ(ui.Find("SystemCanvas"), kept);
  EXPECT_EQ(ui.Find("Canvas"), nullptr);
  // With the scene's own canvas gone, the persistent one has become the main canvas.
  EXPECT_EQ(Canvas::Main(), kept->GetBehaviour<Canvas>());
}

}  // namespace
