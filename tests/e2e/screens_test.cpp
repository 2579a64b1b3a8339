// The UI kit driven as a player would: clicks, the back key and the frame clock only.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/time/time.h"
#include "engine/ui/components.h"
#include "engine/ui/factory.h"
#include "support/kit_fixture.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/go_back.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

using core::Loading;
using core::SceneHelper;
using kit_test::CountingScreen;
using kit_test::RecordAction;

namespace {

// Tests build small screens and buttons, then step frames by hand. Since nothing advances between
// two calls to ui.Frames, a test can tell what happens within a click from what happens on the
// frame after it.
class ScreensTest : public kit_test::KitTest {
 protected:
  // A button "Act" with a RecordAction on the canvas.
  RecordAction* AddActionButton() {
    // The object's name and its caption are both "Act"; the name is what ui.Click looks up.
    engine::Button* b = engine::CreateButton("Act", core::links::ScreenCanvas(), "Act");
    return b->GetObject().AddBehaviour<RecordAction>();
  }
  // The single frame lets the load finish before the caller looks at the screen.
  void Open(const std::string& scene) {
    SceneHelper::LoadScene(scene);
    ui.Frames(1);
  }
};

TEST_F(ScreensTest, ClickRecordsAtOnceAndActsOneFrameLater) {
  AddActionButton();
  ASSERT_TRUE(ui.Click("Act"));
  // Read before any further frame, as the action's frame is measured from it: a click on frame 10
  // must act on frame 11.
  const int64_t clickFrame = engine::Time::Frame();
  auto clicks = Events("ActionBase");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(std::get<std::string>(clicks[0].parameters[0].value), "RecordAction");
  EXPECT_TRUE(RecordAction::Ran.empty());
  ui.Frames(1);
  ASSERT_EQ(RecordAction::Ran.size(), 1u);
  EXPECT_EQ(RecordAction::Ran[0], clickFrame + 1);
}

TEST_F(ScreensTest, InactiveButtonDoesNothing) {
  // Only the action is disabled, not the button, so the click still lands and returns true; the
  // action itself has to ignore it.
  AddActionButton()->SetEnabled(false);
  ASSERT_TRUE(ui.Click("Act"));
  ui.Frames(2);
  EXPECT_TRUE(Events("ActionBase").empty());
  EXPECT_TRUE(RecordAction::Ran.empty());
  EXPECT_FALSE(Loading::IsOpen());
}

TEST_F(ScreensTest, ClickInAPopUpSendsItBackThenActsAndClosesIt) {
  // The first three flags are the set-up and the last three the expected outcome. "inactive" asks
  // for the overlay yet expects none, which shows that a disabled action stops before opening it.
  struct Case {
    const char* name;
    bool enabled, loading, keepPopUp;
    bool acts, overlay, popUpAfter;
  };
  const Case cases[] = {
      {"inactive", false, true, false, false, false, true},
      {"plain", true, false, false, true, false, false},
      {"with the action overlay", true, true, false, true, true, false},
      {"keeping its pop-up", true, false, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ran is static and the analytics records belong to the whole test, so without clearing them
    // the second case would count the first one's click.
    RecordAction::Ran.clear();
    analytics->records.clear();
    auto* popUp = engine::Object::Create("Owner")->AddBehaviour<core::ShowPopUp>();
    engine::Object* content = engine::CreateUiObject("Content", nullptr, {600, 200});
    engine::Button* b = engine::CreateButton("Act", content, "Act");
    auto* action = b->GetObject().AddBehaviour<RecordAction>();
    action->ShowPopUp = popUp;
    action->EnableLoading = c.loading;
    action->DontDestroyPopUp = c.keepPopUp;
    action->SetEnabled(c.enabled);
    popUp->Open(content);
    popUp->SendToFront();
    ui.Frames(1);
    // The window's own canvas is what SendToFront adds. It is asserted before the click so that
    // its absence afterwards can only come from the click.
    ASSERT_NE(ui.Find("GeneralPopUp/Window")->GetBehaviour<engine::Canvas>(), nullptr);
    ASSERT_TRUE(ui.Click("GeneralPopUp/Window/PopupContent/Content/Act"));
    EXPECT_EQ(ui.Find("GeneralPopUp/Window")->GetBehaviour<engine::Canvas>(),
              nullptr);  // sent to the back
    EXPECT_EQ(Events("ActionBase").size(), c.enabled ? 1u : 0u);
    EXPECT_EQ(ui.Find("LoadingActions") != nullptr, c.overlay);  // the overlay for button actions
    // The overlay and the move to the back are immediate, but the action waits for the next frame,
    // as for a button outside a pop-up.
    EXPECT_TRUE(RecordAction::Ran.empty());
    ui.Frames(1);
    EXPECT_EQ(RecordAction::Ran.size(), c.acts ? 1u : 0u);
    EXPECT_EQ(ui.Find("GeneralPopUp") != nullptr, c.popUpAfter);
    // Two of the cases leave their pop-up open. It and the overlay go before the next case, which
    // builds objects with the same names and would otherwise find the old ones.
    if (engine::Object* open = ui.Find("GeneralPopUp")) engine::Destroy(open);
    core::LoadingOverlayPrefab::Close();
    ui.Frames(1);
  }
}

TEST_F(ScreensTest, BackShowsParkedScreenAsLeftWhileReloadingScreensRefill) {
  AddScreen("home", "team");
  AddScreen("team", "settings");
  AddScreen("settings");
  Open("home");
  ASSERT_TRUE(ui.Click("View/Next"));
  ui.Frames(1);
  ASSERT_EQ(Scene(), "team");
  // Text that no fill would write: if it survives the trip to "settings" and back, the screen was
  // kept rather than built again.
  ui.Find("View/Title")->GetBehaviour<engine::Label>()->SetText("as left");
  ASSERT_TRUE(ui.Click("View/Next"));
  ui.Frames(1);
  ASSERT_EQ(Scene(), "settings");
  ui.PressBack();
  EXPECT_EQ(Scene(), "team");
  EXPECT_EQ(ui.Read("team/Title"), "as left");
  EXPECT_EQ(CountingScreen::Fills["team"], 1);

  // A reloading screen is filled once on opening and once more on the return, hence 2 below where
  // "team" stays at 1.
  AddScreen("regularSeason", "settings", /*reloading=*/true);
  Open("regularSeason");
  Open("settings");
  ui.PressBack();
  EXPECT_EQ(Scene(), "regularSeason");
  EXPECT_EQ(CountingScreen::Fills["regularSeason"], 2);
}

TEST_F(ScreensTest, BackKeyClosesAppOnHomeIgnoresStepsGoesBackElsewhere) {
  AddScreen("home", "team");
  AddScreen("team");
  AddScreen("step4");
  Open("home");
  Open("team");
  ui.PressBack();
  EXPECT_EQ(Scene(), "home");

  ui.PressBack();
  ASSERT_NE(ui.Find("AreYouSureCloseApp"), nullptr);
  ui.PressBack();  // closes the question, as its backdrop would
  EXPECT_EQ(ui.Find("AreYouSureCloseApp"), nullptr);
  EXPECT_EQ(Scene(), "home");
  ui.PressBack();
  // Counts the pop-ups at the root, because asking again after a dismissal must leave one
  // question, not a second stacked on the first.
  int questions = 0;
  for (engine::Object* root : engine::Roots()) questions += root->Name() == "GeneralPopUp" ? 1 : 0;
  EXPECT_EQ(questions, 1);
  ASSERT_TRUE(ui.Click("AreYouSureCloseApp/Button"));
  ui.Frames(1);
  EXPECT_EQ(device->quit_calls, 1);

  // On a step screen the back key neither leaves nor asks; the extra frame would reveal a delayed
  // change of scene.
  Open("step4");
  ui.PressBack();
  ui.Frames(1);
  EXPECT_EQ(Scene(), "step4");
}

TEST_F(ScreensTest, RepeatedRequestKeepsTheBackKeyAlive) {
  AddScreen("home", "team");
  AddScreen("team", "team");  // the screen's own button opens itself
  Open("home");
  Open("team");
  // Requests the scene that is already current. SceneLoaded must end up true, or the back key
  // would stay blocked, and one press must reach "home", so the repeat adds no entry to the
  // history.
  ASSERT_TRUE(ui.Click("View/Next"));
  ui.Frames(1);
  EXPECT_TRUE(core::ViewBase::SceneLoaded);
  ui.PressBack();
  EXPECT_EQ(Scene(), "home");
}

TEST_F(ScreensTest, ScreenLaidOverAnotherGoesBackOnce) {
  AddScreen("home", "team");
  AddScreen("team");
  AddScreen("settings");
  AddScreen("playerCard");
  Open("home");
  Open("team");
  Open("settings");
  // The card lies over "settings" and closes itself on the back key, as the player card does:
  // both screens are enabled, the card is the current one.
  core::ViewBase* under = core::links::CurrentView();
  engine::Handle<engine::Object> card = SceneHelper::InstantiateScene("playerCard");
  ASSERT_TRUE(card);
  // Replaces the normal back step until it has run. It must re-enable that step itself, or the
  // later press could not leave "settings". The handle is captured by value and turns empty once
  // the card is destroyed.
  core::GoBack::StopGoAndRunAction([card, under] {
    engine::Destroy(card.Get());
    core::links::SetCurrentView(under);
    core::GoBack::EnableGoAndoRemoveCustomAction();
  });
  // The card has no data in this world and says so: back closes that pop-up first.
  if (repositories::ServerConexion::ErrorPopUpLauncher::IsOpen()) {
    ui.PressBack();
    EXPECT_FALSE(repositories::ServerConexion::ErrorPopUpLauncher::IsOpen());
    EXPECT_TRUE(card);
  }
  ui.PressBack();
  EXPECT_FALSE(card);
  EXPECT_EQ(Scene(), "settings");
  // The history holds the screens behind the current one. Closing the card took nothing from it,
  // so "team" is still next.
  EXPECT_EQ(core::GoBack::Scenes(), (std::vector<std::string>{"home", "team"}));
  ui.PressBack();
  EXPECT_EQ(Scene(), "team");
}

TEST_F(ScreensTest, ForcedReloadThenBackShowsTheParkedCopy) {
  AddScreen("home", "team");
  AddScreen("team");
  Open("home");
  Open("team");
  // Kept to tell the two copies of "team" apart, since their scene names are equal.
  engine::Object* first = SceneHelper::GetCurrentSceneView();
  SceneHelper::LoadScene("team", /*force=*/true);
  ui.Frames(1);
  EXPECT_NE(SceneHelper::GetCurrentSceneView(), first);
  ui.PressBack();
  EXPECT_EQ(SceneHelper::GetCurrentSceneView(), first);
  EXPECT_FALSE(core::ViewBase::LoadSnapShot);
  // One fill for each copy; going back to the first adds none.
  EXPECT_EQ(CountingScreen::Fills["team"], 2);
  ui.PressBack();
  EXPECT_EQ(Scene(), "home");
}

TEST_F(ScreensTest, OverlayClosesTheFrameAfterItsLastStep) {
  Loading::Open(1);
  Loading::SetSteps(2);
  Loading::AddStepCompleted();
  ui.Frames(1);
  EXPECT_TRUE(Loading::IsOpen());
  Loading::AddStepCompleted();
  // Completing the last step does not close the overlay within the same frame; the next frame
  // does.
  EXPECT_TRUE(Loading::IsOpen());
  ui.Frames(1);
  EXPECT_FALSE(Loading::IsOpen());
}

TEST_F(ScreensTest, OverlayShowsItsCloseButtonAfterFifteenSeconds) {
  const engine::WallTime start = engine::Time::Wall();
  // Each time is counted from the start, not from the previous call, so 14900 and 15000 lie on
  // either side of the fifteen-second limit. The frame afterwards lets the overlay see the new
  // clock.
  auto at = [&](std::chrono::milliseconds later) {
    engine::Time::SetWall({start.utc + later, start.utcOffsetSeconds});
    ui.Frames(1);
  };
  Loading::Open(1);
  Loading::SetSteps(1);
  at(std::chrono::milliseconds(14900));
  EXPECT_EQ(ui.Find("Loading/CloseBtn"), nullptr);
  at(std::chrono::milliseconds(15000));
  ASSERT_NE(ui.Find("Loading/CloseBtn"), nullptr);
  ASSERT_TRUE(ui.Click("Loading/CloseBtn"));
  EXPECT_FALSE(Loading::IsOpen());
}

}  // namespace
