// The line-up tab drawn the way a window draws it, redrawing each frame only what changed: after
// every frame of a drag across the tab, the drop and a label's new text, the image equals the
// same frame drawn whole, pixel for pixel.
#include <gtest/gtest.h>

#include "engine/render/painter.h"
#include "engine/render/partial_redraw.h"
#include "engine/resource/template.h"
#include "engine/ui/components.h"
#include "engine/ui/input_event.h"
#include "engine/ui/ui_system.h"
#include "game_order/views/game_order_view.h"
#include "game_order/views/line_up.h"
#include "support/client_road_fixture.h"
#include "support/redraw_check.h"
#include "ui_kit/scene_helper.h"

namespace {

using Drawn = engine::PartialRedraw::Drawn;
using Views::gameOrder::GameOrderView;
using Views::gameOrder::ObjViewSlot;

class LineUpRedrawTest : public ScreensRoadTest {
 protected:
  void SetUp() override {
    ScreensRoadTest::SetUp();
    ShowScreen("lineup");
    engine::Object* root = engine::Templates::Instantiate("prefabs/GameOrderView",
                                                          core::SceneHelper::GetCurrentSceneView());
    ASSERT_NE(root, nullptr);
    view = root->GetBehaviour<GameOrderView>();
    ASSERT_NE(view, nullptr);
    view->UseDefaultPaths();
    view->ObjGameOrder = view->GetGameOrder();
    view->LoadLineUp();
    Settle();
  }
  // One frame, then the kept image redrawn over the last one must equal a whole redraw.
  Drawn Frame(const char* what) {
    ui.Frames(1);
    Drawn drawn{};
    EXPECT_TRUE(RedrawsAsWhole(redraw, kept, engine::Ui::LastDrawList(), "lineup", &drawn)) << what;
    return drawn;
  }

  GameOrderView* view = nullptr;
  engine::SoftwareCanvas kept{1080, 1920};
  engine::PartialRedraw redraw;
};

TEST_F(LineUpRedrawTest, ADragAcrossTheTabAndANewTextRedrawAsTheWholeScreen) {
  ASSERT_FALSE(view->GetLineUp()->Slots().empty());
  engine::Object* card =
      view->GetLineUp()->Slots().front()->GetBehaviour<ObjViewSlot>()->PlayerContainer.Get();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(Frame("the tab"), Drawn::Whole);
  const engine::Vec2 start = ui.CentreOf(*card);
  engine::Ui::Queue(engine::InputEvent::Of(engine::InputEvent::Kind::PointerDown, start));
  ui.Frames(1);
  redraw.Draw(kept.painter(), engine::Ui::LastDrawList());
  // Down the court and into the reserve, sideways over the slots, at uneven steps.
  // Held low, the card scrolls the reserve: those frames may be drawn whole.
  engine::Vec2 at = start;
  int parts = 0;
  for (int step = 0; step < 30; ++step) {
    at = {120.f + static_cast<float>((step * 97) % 840), 1750.f - 53.3f * static_cast<float>(step)};
    engine::Ui::Queue(engine::InputEvent::Of(engine::InputEvent::Kind::PointerMove, at));
    parts += Frame("the drag") == Drawn::Damage;
  }
  EXPECT_GE(parts, 20);
  engine::Ui::Queue(engine::InputEvent::Of(engine::InputEvent::Kind::PointerUp, at));
  ui.Frames(1);
  Settle();
  redraw.Draw(kept.painter(), engine::Ui::LastDrawList());
  EXPECT_EQ(Frame("after the drop"), Drawn::Nothing);

  engine::Label* percent = view->GetLineUp()
                               ->Holder()
                               ->ChemistryInfoProgressBar->GetObject()
                               .FindDeepChild("PercentText")
                               ->GetBehaviour<engine::Label>();
  percent->SetText(percent->Text() == "12%" ? "99%" : "12%");
  EXPECT_EQ(Frame("a new text"), Drawn::Damage);
}

}  // namespace
