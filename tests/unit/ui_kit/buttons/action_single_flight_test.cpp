// Button actions whose work is under way: a tap while the same action's work runs does nothing,
// whatever kind of work it is (a hold, the overlay it asked for, the frame before it runs).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/factory.h"
#include "engine/ui/rect_transform.h"
#include "support/kit_fixture.h"
#include "ui_kit/action_base.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

namespace {

// Counts its runs; a single-flight one keeps a hold until the test releases it.
class CountedWrite : public core::ActionBase {
 public:
  int Runs = 0;
  bool Hold = true;
  std::optional<Work> Pending;

 protected:
  void OnClickAction() override {
    ++Runs;
    if (Hold) Pending = HoldWork();
  }
};

class ActionSingleFlightTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ShowScreen("team");
  }
  CountedWrite* AddAction(const std::string& name, bool singleFlight) {
    engine::Button* b = engine::CreateButton(name, core::links::ScreenCanvas(), name);
    auto* action = b->GetObject().AddBehaviour<CountedWrite>();
    action->SingleFlight = singleFlight;
    ui.Frames(1);
    return action;
  }
};

TEST_F(ActionSingleFlightTest, TapsInConsecutiveFramesRunTheActionOnce) {
  auto* action = AddAction("Save", true);
  ASSERT_TRUE(ui.Click("Save"));
  ASSERT_TRUE(ui.Click("Save"));
  ASSERT_TRUE(ui.Click("Save"));
  ui.Frames(2);
  EXPECT_EQ(action->Runs, 1);
  EXPECT_EQ(Events("ActionBase").size(), 1u);
  EXPECT_TRUE(action->WorkUnderWay());
}

TEST_F(ActionSingleFlightTest, TheWorkDoneFreesTheButton) {
  auto* action = AddAction("Save", true);
  ASSERT_TRUE(ui.Click("Save"));
  ui.Frames(1);
  ASSERT_EQ(action->Runs, 1);
  action->Pending->Done();
  ASSERT_TRUE(ui.Click("Save"));
  ui.Frames(1);
  EXPECT_EQ(action->Runs, 2);
}

TEST_F(ActionSingleFlightTest, AHoldDroppedUnansweredFreesTheButton) {
  auto* action = AddAction("Save", true);
  ASSERT_TRUE(ui.Click("Save"));
  ui.Frames(1);
  // A request that ends without calling back drops its callbacks, and with them the hold.
  action->Pending.reset();
  EXPECT_FALSE(action->WorkUnderWay());
  ASSERT_TRUE(ui.Click("Save"));
  ui.Frames(1);
  EXPECT_EQ(action->Runs, 2);
}

TEST_F(ActionSingleFlightTest, AnActionThatWritesNothingTakesEveryTap) {
  auto* action = AddAction("Tab", false);
  ASSERT_TRUE(ui.Click("Tab"));
  ASSERT_TRUE(ui.Click("Tab"));
  ui.Frames(1);
  EXPECT_EQ(action->Runs, 2);
}

TEST_F(ActionSingleFlightTest, WithTheOverlayTheButtonWaitsForItsClose) {
  auto* action = AddAction("Buy", false);
  action->EnableLoading = true;
  action->Hold = false;
  ASSERT_TRUE(ui.Click("Buy"));
  ui.Frames(1);
  ASSERT_EQ(action->Runs, 1);
  ASSERT_TRUE(core::Loading::IsOpen());
  // Straight to the action, as a tap that the overlay did not catch would come.
  action->OnClick();
  ui.Frames(1);
  EXPECT_EQ(action->Runs, 1);
  core::Loading::AddStepCompleted();
  ui.Frames(2);
  ASSERT_FALSE(core::Loading::IsOpen());
  ASSERT_TRUE(ui.Click("Buy"));
  ui.Frames(1);
  EXPECT_EQ(action->Runs, 2);
}

TEST_F(ActionSingleFlightTest, TheOverlayTakesTapsFromTheFrameItOpens) {
  auto* buy = AddAction("Buy", false);
  buy->EnableLoading = true;
  buy->Hold = false;
  auto* other = AddAction("Other", false);
  engine::RectTransform::Of(other->GetObject()).SetAnchoredPosition({0, -400});
  ui.Frames(1);
  ASSERT_TRUE(ui.Click("Other"));
  ASSERT_EQ(other->Runs, 0);
  ui.Frames(1);
  ASSERT_EQ(other->Runs, 1);
  ASSERT_TRUE(ui.Click("Buy"));
  ASSERT_TRUE(ui.Click("Other"));
  ui.Frames(1);
  EXPECT_EQ(buy->Runs, 1);
  EXPECT_EQ(other->Runs, 1);
}

TEST_F(ActionSingleFlightTest, AButtonHiddenBeforeItsActionRanTakesTapsWhenShownAgain) {
  auto* action = AddAction("Save", true);
  ASSERT_TRUE(ui.Click("Save"));
  action->GetObject().SetActive(false);
  ui.Frames(1);
  action->GetObject().SetActive(true);
  ui.Frames(1);
  EXPECT_EQ(action->Runs, 0);
  ASSERT_TRUE(ui.Click("Save"));
  ui.Frames(1);
  EXPECT_EQ(action->Runs, 1);
}

}  // namespace
