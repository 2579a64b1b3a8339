// The tween presets and the collect animation, on game time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/resource/template.h"
#include "engine/time/time.h"
#include "engine/ui/components.h"
#include "engine/ui/factory.h"
#include "engine/ui/rect_transform.h"
#include "support/kit_fixture.h"
#include "ui_kit/animations/animations_helper.h"
#include "ui_kit/animations/collect_item.h"
#include "ui_kit/ui_links.h"

namespace {

using core::AnimationsHelper;

class AnimationsTest : public kit_test::KitTest {
 protected:
  engine::Object* Ui(const char* name, engine::Vec2 at) {
    engine::Object* o = engine::CreateUiObject(name, core::links::ScreenCanvas(), {90, 90});
    engine::RectTransform::Of(*o).SetAnchoredPosition(at);
    return o;
  }
  // Counts the icons in flight under all root objects. One already queued for destruction is left
  // out, so an icon counts as landed in the frame it arrives rather than when the object is gone.
  static int Icons() {
    int n = 0;
    for (engine::Object* root : engine::Roots())
      for (auto* c : root->GetBehavioursInChildren<core::ItemCollected>(false))
        n += c->GetObject().IsDestroyQueued() ? 0 : 1;
    return n;
  }
};

TEST_F(AnimationsTest, CounterStepsAreTruncatedAndCappedAtTheTotal) {
  struct Case {
    int icons, before, add;
    std::vector<std::string> shown;  // after each of the icons + 1 steps
  };
  // Each step adds the whole part of ItemsToAdd / icons. 700 / 7 gives 100, and the eighth step is
  // held at the total of 1,700; 10 / 7 gives 1, so eight steps show 8.
  const Case cases[] = {
      {.icons = 7,
       .before = 1000,
       .add = 700,
       .shown = {"1,100", "1,200", "1,300", "1,400", "1,500", "1,600", "1,700", "1,700"}},
      {.icons = 7, .before = 0, .add = 10, .shown = {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {.icons = 3, .before = 0, .add = 3, .shown = {"1", "2", "3", "3"}},
      // No icons with something to add: one step of the whole amount.
      {.icons = 0, .before = 5, .add = 10, .shown = {"15"}},
      {.icons = 7,
       .before = 50,
       .add = 0,
       .shown = {"50", "50", "50", "50", "50", "50", "50", "50"}},
  };
  for (const Case& c : cases) {
    // Names the failing case in one number: 7 icons adding 700 are traced as 700700.
    SCOPED_TRACE(c.icons * 100000 + c.add);
    engine::Object* counter = Ui("NumCoins", {0, 0});
    auto* label = counter->AddBehaviour<engine::Label>();
    engine::Object* button = Ui("Collect", {0, -400});
    core::ObjCollectItem flight;
    flight.ItemsAnimationExecutions = c.icons;
    flight.ItemsBefore = c.before;
    flight.ItemsToAdd = c.add;
    flight.MoneyCollectAndAnimate = counter->GetHandle();
    flight.CollectItem = button->AddBehaviour<core::CollectItem>();
    auto* animate = button->AddBehaviour<core::CollectItemsAnimate>();
    // Load comes after the flight is filled in. It passes the icon count to the CollectItem, sets
    // up its counting step and puts a MoneyCollectAndAnimate on the counter, as the checks below
    // show.
    animate->Load(flight);
    EXPECT_EQ(flight.CollectItem->ItemsToCreate, c.icons);
    std::vector<std::string> shown;
    for (size_t i = 0; i < c.shown.size(); ++i) {
      // The steps are called by hand, so no frames are needed and the label can be read straight
      // after each.
      flight.CollectItem->CallEveryAnimation();
      shown.push_back(label->Text());
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_NE(counter->GetBehaviour<core::MoneyCollectAndAnimate>(), nullptr);
    // Removed at once, so the next case can build objects of the same names.
    engine::DestroyImmediate(counter);
    engine::DestroyImmediate(button);
  }
}

TEST_F(AnimationsTest, TheStreamRunsOnGameTimeAndEachIconLandsOnTheTarget) {
  engine::Object* start = Ui("CoinIcon", {-300, -600});
  engine::Object* header = Ui("CoinsIcon", {350, 800});
  engine::Object* counter = Ui("NumCoins", {450, 800});
  counter->AddBehaviour<engine::Label>();
  engine::Button* button = engine::CreateButton("Collect", core::links::ScreenCanvas(), "Collect");
  core::ObjCollectItem flight;
  flight.ItemInit = start->GetHandle();
  flight.ItemEnd = header->GetHandle();
  flight.MoneyCollectAndAnimate = counter->GetHandle();
  flight.ItemsAnimationExecutions = 7;
  flight.ItemsBefore = 1000;
  flight.ItemsToAdd = 700;
  flight.ItemPrefab = core::links::RegistryTemplate("CoinsAnimated");
  ASSERT_TRUE(flight.ItemPrefab);
  auto* item = button->GetObject().AddBehaviour<core::CollectItem>();
  flight.CollectItem = item;
  button->GetObject().AddBehaviour<core::CollectItemsAnimate>()->Load(flight);
  int calls = 0;
  // Wrapped after Load, because the counting step must already be there to be copied. The wrapper
  // still calls it; without that the counter would stay still.
  auto count = item->CallEveryAnimation;
  item->CallEveryAnimation = [&calls, count] {
    ++calls;
    count();
  };
  // Time is stopped before the click to show that the first tick comes with the action itself,
  // while the later ones wait for game time.
  engine::Time::SetTimeScale(0);
  ASSERT_TRUE(ui.Click("Collect"));
  ui.Frames(1);  // the action runs, and the first tick with it
  EXPECT_FALSE(button->interactable);
  ui.Frames(30);
  EXPECT_EQ(calls, 1);  // nothing more while time stands still
  EXPECT_EQ(Icons(), 1);
  engine::Time::SetTimeScale(1);

  // 1/60 s frames: icons leave at 0, 0.15, ... 0.9 s, the eighth tick at 1.05 s launches none.
  int launched = 1, frame = 0, lastLaunch = 0, lastLanding = -1;
  // The first icon is already in the air and counted in launched, so just the increases from here
  // on are added.
  int before = Icons();
  while (frame < 200) {
    ui.Frames(1);
    ++frame;
    const int now = Icons();
    // Launches show as a rise in the count. A flight takes about 0.8 s, so the first landing falls
    // between the launches at 0.75 and 0.9 s and does not hide one in the same frame.
    if (now > before) {
      launched += now - before;
      lastLaunch = frame;
    }
    // Launches are 0.15 s apart and flights far longer, so the count first falls to zero when the
    // last icon has landed.
    if (now == 0 && lastLanding < 0) lastLanding = frame;
    before = now;
  }
  EXPECT_EQ(launched, 7);
  EXPECT_EQ(calls, 8);
  EXPECT_NEAR(lastLaunch / 60.0, 0.9, 1.5 / 60);
  // 0.9 s for the last launch plus about 0.8 s of flight, give or take 2.5 frames.
  EXPECT_NEAR(lastLanding / 60.0, 1.7, 2.5 / 60);
  EXPECT_EQ(counter->GetBehaviour<engine::Label>()->Text(), "1,700");
}

TEST_F(AnimationsTest, FadeOutStartsOpaqueAfterTwoSecondsAndMoveToTargetWaitsForItsDelay) {
  engine::Object* panel = Ui("Panel", {0, 0});
  auto* image = panel->AddBehaviour<engine::Image>();
  image->color.Set(&engine::Color::a, 0.3f);
  std::vector<float> alphas;
  bool done = false;
  AnimationsHelper::FadeOut(
      image, nullptr, *panel, [&](float a) { alphas.push_back(a); }, [&] { done = true; });
  // 119 frames are 1.98 s, just short of the two seconds' wait, so no alpha has been reported yet.
  ui.Frames(119);
  EXPECT_TRUE(alphas.empty());
  ui.Frames(3);
  ASSERT_FALSE(alphas.empty());
  // The image was set to 0.3 above, yet the first value is close to 1: the fade starts from opaque
  // and not from the current alpha.
  EXPECT_GT(alphas.front(), 0.95f);
  ui.Frames(30);
  // 152 frames in all, 2.53 s, so the fade is still running; four more bring it to 2.6 s and past
  // its end.
  EXPECT_FALSE(done);
  ui.Frames(4);
  EXPECT_TRUE(done);
  EXPECT_EQ(alphas.back(), 0);

  engine::Object* mover = Ui("Mover", {0, 0});
  engine::Object* target = Ui("Target", {100, 100});
  int arrived = 0;
  AnimationsHelper::MoveToTarget(
      *mover, mover, *target, [&] { ++arrived; }, "linear", true);
  // The target moves before the movement starts: its new place is reached.
  engine::RectTransform::Of(*target).SetAnchoredPosition({400, -200});
  // 0.48 s in, the mover has not stirred. After 91 frames, about 1.5 s, it is on its way, and by
  // 151 it has arrived, with a single callback.
  ui.Frames(29);
  EXPECT_EQ(engine::RectTransform::Of(*mover).AnchoredPosition(), (engine::Vec2{0, 0}));
  ui.Frames(62);
  EXPECT_NE(engine::RectTransform::Of(*mover).AnchoredPosition(), (engine::Vec2{0, 0}));
  EXPECT_EQ(arrived, 0);
  ui.Frames(60);
  EXPECT_EQ(arrived, 1);
  const engine::Vec2 at = engine::RectTransform::Of(*mover).AnchoredPosition();
  EXPECT_NEAR(at.x, 400, 0.01);
  EXPECT_NEAR(at.y, -200, 0.01);
}

TEST_F(AnimationsTest, RepairSetsTheTopCentrePivotAndTheButtonAnimationAddsItsParts) {
  engine::Object* o = Ui("Element", {0, 0});
  o->AddBehaviour<core::RectTransformRepair>();
  o->AddBehaviour<core::ConfigureButtonAnimation>();
  // Both parts are there as soon as the behaviour is added, before any frame; the pivot is read
  // after one.
  EXPECT_NE(o->GetBehaviour<engine::Animator>(), nullptr);
  EXPECT_NE(o->GetBehaviour<engine::Button>(), nullptr);
  ui.Frames(1);
  EXPECT_EQ(engine::RectTransform::Of(*o).Pivot(), (engine::Vec2{0.5f, 1}));
}

}  // namespace
