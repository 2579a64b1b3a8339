/*
 * Drives pop-ups through simulated frames and checks which one replaces, stacks over or outlives
 * another. A test typically adds a ShowPopUp to an owner object, opens it with fresh content, runs
 * frames so that queued destruction takes effect, then counts the live roots and the closing
 * callbacks. The text, gems and tutorial warning variants are driven the same way, with real
 * clicks where a button or backdrop is involved. The keep flag and the build event are static, so
 * they are shared by the tests here.
 */
#include "ui_kit/pop_ups.h"

#include <gtest/gtest.h>

#include <vector>

#include "app_core/event_dispatcher.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/resource/template.h"
#include "engine/ui/components.h"
#include "engine/ui/factory.h"
#include "engine/ui/rect_transform.h"
#include "support/kit_fixture.h"
#include "ui_kit/display_warning_message.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/pop_ups_shop_gems.h"
#include "ui_kit/pop_ups_warning.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

using core::ShowPopUp;

namespace {

class PopUpsTest : public kit_test::KitTest {
 protected:
  static engine::Object* Content() {
    return engine::CreateUiObject("Content", nullptr, {600, 200});
  }
  // Counts scene roots by name. A root queued for destruction can still be listed among the roots,
  // so it is left out and the count covers the pop-ups that will survive the frame.
  static int OpenPopUps() {
    int n = 0;
    for (engine::Object* root : engine::Roots())
      n += root->Name() == "GeneralPopUp" && !root->IsDestroyQueued() ? 1 : 0;
    return n;
  }
  // Each call makes a new owner object, so two calls give two competing owners. The closing action
  // is attached before Open and keeps the raw pointer, so the counter must outlive the owner.
  ShowPopUp* OpenOn(const char* owner, int* closed) {
    auto* popUp = engine::Object::Create(owner)->AddBehaviour<ShowPopUp>();
    popUp->OnDestroyAction([closed] { ++*closed; });
    popUp->Open(Content());
    return popUp;
  }
};

TEST_F(PopUpsTest, NewPopUpReplacesTheOpenOneAndItsClosingActionRunsOnce) {
  int firstClosed = 0, secondClosed = 0;
  // A handle instead of a raw pointer: it turns false once the behaviour is destroyed, so it can
  // still be asked after the frame.
  engine::Handle<ShowPopUp> first = OpenOn("A", &firstClosed);
  OpenOn("B", &secondClosed);
  ui.Frames(1);
  EXPECT_FALSE(first);
  EXPECT_EQ(firstClosed, 1);
  EXPECT_EQ(secondClosed, 0);
  EXPECT_EQ(OpenPopUps(), 1);
}

TEST_F(PopUpsTest, KeepFlagStacksUntilAnyPopUpCloses) {
  int closed = 0;
  OpenOn("A", &closed);
  // Set between the two openings, since it is the second one that must spare the first. Closing a
  // pop-up puts the flag back to false, as checked below.
  ShowPopUp::DontDestroyIfExists = true;
  engine::Handle<ShowPopUp> second = OpenOn("B", &closed);
  ui.Frames(1);
  EXPECT_EQ(OpenPopUps(), 2);
  // Destroying the owning behaviour is enough to take its root away: two open pop-ups become one.
  engine::Destroy(second.Get());
  ui.Frames(1);
  EXPECT_FALSE(ShowPopUp::DontDestroyIfExists);
  EXPECT_EQ(OpenPopUps(), 1);
}

// A stack's pop-ups each close by their own owner: a later pop-up opens over them instead of
// replacing the oldest, and the topmost is the one drawn last (order, then the later root).
TEST_F(PopUpsTest, AStacksPopUpsAreNotReplacedAndTheTopmostIsTheOneDrawnLast) {
  int closed = 0;
  engine::Object* host = engine::Object::Create("Launcher");
  std::vector<engine::Object*> stack;
  for (int i = 0; i < 2; ++i) {
    // One host carries both owners: the first is added plainly, the second through AddOver.
    ShowPopUp* popUp = i == 0 ? host->AddBehaviour<ShowPopUp>() : ShowPopUp::AddOver(*host);
    popUp->OnDestroyAction([&closed] { ++closed; });
    popUp->OpenStacked(Content());
    stack.push_back(popUp->GetPopUpInstantiated());
  }
  // Stacking works without the keep flag, so a later ordinary pop-up is not affected by a flag
  // left on.
  EXPECT_FALSE(ShowPopUp::DontDestroyIfExists);
  EXPECT_EQ(ShowPopUp::Topmost(), stack[1]);
  int messageClosed = 0;
  // Opened with plain Open, which elsewhere replaces the pop-up already there. Here both stacked
  // ones stay: 2 + 1 = 3 roots, and no closing action of the stack has run.
  engine::Handle<ShowPopUp> message = OpenOn("Message", &messageClosed);
  ui.Frames(1);
  EXPECT_EQ(OpenPopUps(), 3);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(ShowPopUp::Topmost(), message->GetPopUpInstantiated());

  // A pop-up drawn above the others is on top whatever its age.
  stack[0]->GetBehaviour<engine::Canvas>()->sortingOrder = 1000;
  EXPECT_EQ(ShowPopUp::Topmost(), stack[0]);
  // The closing order is now stack[0], message, stack[1], so the counters go closed 1,
  // messageClosed 1, closed 2. The fourth call finds nothing and returns false. A frame runs after
  // each close so that its closing action and removal are done before the checks.
  EXPECT_TRUE(ShowPopUp::CloseTopmost());
  ui.Frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ShowPopUp::Topmost(), message->GetPopUpInstantiated());
  EXPECT_TRUE(ShowPopUp::CloseTopmost());
  ui.Frames(1);
  EXPECT_EQ(messageClosed, 1);
  EXPECT_EQ(ShowPopUp::Topmost(), stack[1]);
  EXPECT_TRUE(ShowPopUp::CloseTopmost());
  ui.Frames(1);
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(ShowPopUp::CloseTopmost());
  EXPECT_EQ(OpenPopUps(), 0);
}

TEST_F(PopUpsTest, OpeningTwiceLeavesOneOwnedPopUp) {
  int closed = 0;
  ShowPopUp* popUp = OpenOn("A", &closed);
  // The same owner opens again: its earlier root is replaced, but the owner itself lives on. The
  // closing action belongs to the owner, so the count stays 0 until the owner is destroyed, then
  // becomes 1.
  popUp->Open(Content());
  ui.Frames(1);
  EXPECT_EQ(OpenPopUps(), 1);
  EXPECT_EQ(closed, 0);
  engine::Destroy(popUp);
  ui.Frames(1);
  EXPECT_EQ(OpenPopUps(), 0);
  EXPECT_EQ(closed, 1);
}

TEST_F(PopUpsTest, BackdropClosesTheTextPopUpAndItsOpener) {
  engine::Object* owner = engine::Object::Create("Owner");
  owner->AddBehaviour<core::ShowPopUpInfo>()->Open("someKey");
  ui.Frames(1);
  EXPECT_EQ(ui.Read("MessageText"), "someKey");  // a missing key shows itself
  engine::Object* backdrop = ui.Find("GeneralPopUp/BackTransparentImage");
  ASSERT_NE(backdrop, nullptr);
  const engine::Rect r = engine::RectTransform::Of(*backdrop).WorldRect();
  ui.ClickAt({r.x + 20, r.y + 20});  // beside the window
  ui.Frames(1);
  EXPECT_EQ(OpenPopUps(), 0);
  // Only the two behaviours are removed. The owner object survives the close, which is why its raw
  // pointer can still be used here.
  EXPECT_EQ(owner->GetBehaviour<core::ShowPopUpInfo>(), nullptr);
  EXPECT_EQ(owner->GetBehaviour<ShowPopUp>(), nullptr);
}

TEST_F(PopUpsTest, AButtonOnTheRootPlacesThePopUpAgain) {
  std::vector<engine::Object*> built;
  // The listener writes to a local vector by reference while the event is static, so it has to be
  // cleared before the test returns.
  core::EventDispatcher::BuildPopUpEvent.Add(core::Delegate<engine::Object*>::Bind(
      &built, [&](engine::Object* parent) { built.push_back(parent); }));
  auto* popUp = engine::Object::Create("Owner")->AddBehaviour<ShowPopUp>();
  // The root is itself a button, and the controller component points at the child that receives
  // the content. Without that controller Open would build nothing, as the next test shows.
  popUp->SetPopUpScheme(engine::Templates::FromText("tests/ButtonRoot", R"({"name": "ButtonRoot",
    "rect": {"stretch": true},
    "components": [{"type": "ClickReceiver"}, {"type": "Image", "fields": {"color": "#00000080"}},
                   {"type": "Button"},
                   {"type": "core.ViewObjectsGeneralPopUpPrefab",
                    "fields": {"PopupContent": {"ref": "PopupContent"}}}],
    "children": [{"name": "PopupContent", "rect": {"size": [300, 200]}}]})"));
  popUp->Open(Content());
  ui.Frames(1);
  ASSERT_EQ(built.size(), 1u);
  engine::Object* root = popUp->GetPopUpInstantiated();
  // Shifts the stretched root away from its place so that placing it again is visible: the offset
  // must go from (40, 40) back to (0, 0). The click raises the build event a second time with the
  // root's parent, without creating a second root.
  engine::RectTransform::Of(*root).SetOffsetMin({40, 40});
  const engine::Rect r = engine::RectTransform::Of(*root).WorldRect();
  ui.ClickAt({r.x + 20, r.y + 20});  // the root, beside its content
  EXPECT_EQ(built.size(), 2u);
  EXPECT_EQ(built.back(), root->Parent());
  EXPECT_EQ(engine::RectTransform::Of(*root).OffsetMin(), engine::Vec2(0, 0));
  EXPECT_EQ(OpenPopUps(), 1);
  core::EventDispatcher::BuildPopUpEvent.Clear();
}

TEST_F(PopUpsTest, PopUpWithoutContentBuildsNothing) {
  auto* popUp = engine::Object::Create("A")->AddBehaviour<ShowPopUp>();
  // Missing content is rejected by an exception before anything is instantiated, so there is no
  // root to tidy up afterwards.
  EXPECT_THROW(popUp->Open(nullptr), core::exceptions::ContentPrefabIsMissingException);
  EXPECT_EQ(popUp->GetPopUpInstantiated(), nullptr);
  EXPECT_EQ(OpenPopUps(), 0);

  // A scheme without the pop-up's controller: neither a root nor the content is left over.
  popUp->SetPopUpScheme(
      engine::Templates::FromText("tests/NoController", R"({"name": "NoController"})"));
  // Open takes over the content even when it fails: the handle must be false after the frame, so a
  // caller cannot reuse what it passed in.
  engine::Handle<engine::Object> content = Content();
  popUp->Open(content.Get());
  ui.Frames(1);
  EXPECT_EQ(popUp->GetPopUpInstantiated(), nullptr);
  EXPECT_EQ(ui.Find("NoController"), nullptr);
  EXPECT_FALSE(content);
}

TEST_F(PopUpsTest, WarningIsOpaqueFromHalfASecondToTwoAndAHalfAndGoneAfterThree) {
  ShowScreen("home");
  // The warning is placed beside the current view, under the same parent, so a screen has to be
  // shown first.
  engine::Handle<core::ShowWarningAndFadeout> warning = core::ShowWarningAndFadeout::Create(
      *core::links::CurrentView()->GetObject().Parent(), "completeTheTutorial", true);
  ASSERT_TRUE(warning);
  auto alpha = [&] {
    return ui.Find("TutorialWarning/Background")->GetBehaviour<engine::Image>()->color->a;
  };
  struct Sample {
    // The samples sit close to the edges of the opaque span: frame 24 is 0.4 s, 33 is 0.55 s, 147
    // is 2.45 s and 159 is 2.65 s.
    int frame;  // 60 a second
    bool opaque;
  };
  int at = 0;
  for (const Sample s : {Sample{24, false}, {33, true}, {90, true}, {147, true}, {159, false}}) {
    SCOPED_TRACE(s.frame);
    // Sample frames count from the start, so only the difference is run: from 24 to 33 that is 9
    // frames.
    ui.Frames(s.frame - at);
    at = s.frame;
    ASSERT_TRUE(warning);
    EXPECT_EQ(alpha() >= 0.999f, s.opaque) << alpha();
  }
  ui.Frames(186 - at);  // 3.1 s
  EXPECT_FALSE(warning);
}

TEST_F(PopUpsTest, GemsPopUpFillsTheContentItMade) {
  AddScreen("shopGems");  // where the button leads; an unknown name would open the error pop-up
  // Another purchase content already live in the scene must stay as it is.
  engine::Object* other =
      engine::Templates::Instantiate(core::links::RegistryTemplate("PurchaseAlarmContent"));
  // Renamed so that the two contents can be addressed apart. A lookup by name alone inside the
  // pop-up code would risk filling this one.
  other->SetName("Other");
  engine::Object* owner = engine::Object::Create("Error-140003");
  owner->AddBehaviour<core::ShopGemsPopup>()->Open();
  ui.Frames(1);
  EXPECT_EQ(ui.Read("Other/MessageText"), "");
  EXPECT_EQ(ui.Read("PurchaseAlarmContent/MessageText"), "You don't have enough gems");
  EXPECT_EQ(ui.Read("PurchaseAlarmContent/Button"), "Get it");
  ASSERT_TRUE(ui.Click("PurchaseAlarmContent/Button"));
  ui.Frames(2);
  EXPECT_EQ(OpenPopUps(), 0);
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "shopGems");
}

TEST_F(PopUpsTest, TutorialTurnsButtonsIntoOneWarningAtATime) {
  AddScreen("home");
  core::SceneHelper::LoadScene("home");
  engine::Button* b = engine::CreateButton("Act", core::links::ScreenCanvas(), "Act");
  // Stands in for the button's real action. It must be removed by the tutorial lock, so its Ran
  // list stays empty through both clicks.
  b->GetObject().AddBehaviour<kit_test::RecordAction>();
  ui.Frames(1);
  core::EventDispatcher::OnRemoveButtonsTutorial();
  ui.Frames(1);
  // Raised twice on purpose: a button that already shows the warning must not get a second
  // DisplayWarningMessage.
  core::EventDispatcher::OnRemoveButtonsTutorial();
  ui.Frames(1);
  EXPECT_EQ(b->GetObject().GetBehaviour<kit_test::RecordAction>(), nullptr);
  EXPECT_EQ(b->GetObject().GetBehaviours<Views::tutorial::Actions::DisplayWarningMessage>().size(),
            1u);
  ASSERT_TRUE(ui.Click("Act"));
  ui.Frames(1);
  // Clicked again while the first warning is still on screen, where a second one would overlap it.
  ASSERT_TRUE(ui.Click("Act"));
  ui.Frames(1);
  EXPECT_TRUE(kit_test::RecordAction::Ran.empty());
  size_t toasts = 0;
  // Searches below every root, because the warning is parented inside the scene instead of being a
  // root.
  for (engine::Object* root : engine::Roots())
    toasts += root->GetBehavioursInChildren<core::ShowWarningAndFadeout>().size();
  EXPECT_EQ(toasts, 1u);
  EXPECT_EQ(ui.Read("TutorialWarning/Message"), "Complete the tutorial to unlock this feature");
  // Four seconds, comfortably past the three-second life of a warning.
  ui.Frames(60 * 4);
  EXPECT_EQ(engine::FindBehaviour<core::ShowWarningAndFadeout>(), nullptr);
}

}  // namespace
