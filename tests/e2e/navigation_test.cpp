// Navigation on the real client after a real start-up against the test game server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/menu.h"
#include "engine/behaviour/registry.h"
#include "engine/platform/device.h"
#include "engine/resource/template.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/factory.h"
#include "game_order/views/match_settings.h"
#include "season/redirects/season_redirects.h"
#include "support/client_road_fixture.h"
#include "support/tabs_fixture.h"
#include "team/redirects/go_player_card.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/go_back.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using core::GoBack;
using core::SceneHelper;

// A tab action that makes its tab the newest back-stack tab, as the features' tab actions do.
class RememberTab : public core::ActionBase {
 public:
  // An option matches by its TabName or its Key, and its index in the menu becomes the newest
  // back-stack tab: in the retrace test "c" or "Tab_C" gives 2. A name that matches no option
  // leaves the stack as it is.
  void ChangeTabAction(const std::string& tab) override {
    // The lookup is fixed to the "team" menu, so this action works only after a tabbed screen of
    // that name with a Secondary menu has been added; at() throws when it is absent.
    const configs::Menu::Secondary& options = *kit_test::TabbedScreen::Menus.at("team").Secondary;
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
      if (options[i].TabName == tab || options[i].Key == tab) GoBack::SetLastTab(i);
  }
};

}  // namespace

// Menu options refer to their action by this string, so it has to stay equal to the one passed to
// MenuOptionSecundary in the retrace test.
ENGINE_REGISTER_BEHAVIOUR(RememberTab, "tests.RememberTab")

namespace {

class NavigationTest : public ClientRoadTest {
 protected:
  // The back stacks are static and outlive a test, so they are emptied before each one. The boot
  // is only prepared here: each test calls BootToHome itself, which lets it register scenes or
  // server overrides first.
  void SetUp() override {
    ClientRoadTest::SetUp();
    GoBack::Reset();
    PrepareBoot();
  }
  // The quit handler is global too. The retrace test points it at the frame loop, so it is taken
  // off before the base fixture is torn down.
  void TearDown() override {
    GoBack::Reset();
    engine::platform::SetQuitHandler(nullptr);
    ClientRoadTest::TearDown();
  }

  // Hides the base method and drops the requests made by the start-up, so that the analytics
  // counts see only what the test itself causes.
  void BootToHome() {
    ClientRoadTest::BootToHome();
    server_.ClearRequests();
  }
  // A plain stand-in screen template of that name.
  static void AddStandIn(const std::string& name) {
    // The template goes into the shared list under the scene's own name, so it has to be added
    // before the click that loads that scene.
    core::links::ScreenTemplates().push_back(engine::Templates::FromText(
        "tests/" + name, R"({"name": ")" + name + R"(", "rect": {"stretch": true},
          "components": [{"type": "Image", "fields": {"color": "#DDE3EA"}}]})"));
  }
  template <class T>
  T* AddButton(const std::string& name = "Go", engine::Object* parent = nullptr) {
    // Without a parent the button sits on the screen canvas and not on the current view, so it
    // does not belong to the screen that is showing.
    engine::Button* b =
        engine::CreateButton(name, parent ? parent : core::links::ScreenCanvas(), name);
    T* go = b->GetObject().AddBehaviour<T>();
    // The new behaviour gets one frame before the caller has it; fields such as PlayersId or
    // EnableLoading are set after that frame and before the click.
    ui.Frames(1);
    return go;
  }
  // A button of that class on the current screen, so it is parked with it.
  template <class T>
  T* AddButtonOnScreen(const std::string& name) {
    return AddButton<T>(name, &core::links::CurrentView()->GetObject());
  }
  // A GoTeamCard in an open general pop-up over the screen.
  core::GoBase* AddButtonInPopUp() {
    auto* popUp = engine::Object::Create("Owner")->AddBehaviour<core::ShowPopUp>();
    engine::Object* content = engine::CreateUiObject("Content", nullptr, {600, 300});
    auto* go = AddButton<redirects::team::GoTeamCard>("Go", content);
    // The button is built in code, so its link to the surrounding pop-up is set by hand. The tests
    // reach the pop-up's owner through this same field.
    go->ShowPopUp = popUp;
    popUp->Open(content);
    ui.Frames(1);
    return go;
  }
  // The one active panel of the current screen.
  static std::string ShownTab() {
    // Names of active panels are joined with commas, so two panels showing at once read as
    // "Tab_A,Tab_B" and fail the comparison instead of hiding behind the first; no active panel
    // gives an empty string.
    std::string shown;
    engine::Object& view = core::links::CurrentView()->GetObject();
    for (int i = 0; i < view.ChildCount(); ++i) {
      engine::Object* panel = view.GetChild(i);
      // rfind with position 0 can match only at the start, which makes this a prefix test that
      // passes over the view's other children.
      if (panel->Name().rfind("Tab_", 0) == 0 && panel->ActiveSelf())
        shown += (shown.empty() ? "" : ",") + panel->Name();
    }
    return shown;
  }
  static bool PopUpWindowLifted() {
    // A lifted window is recognised by the Canvas behaviour it carries. The general pop-up must be
    // open, because the found object is used without a null check.
    engine::Object* window = engine::FindObject("GeneralPopUp")->Find("Window");
    return window->GetBehaviour<engine::Canvas>() != nullptr;
  }
  // Analytics posts whose form mentions `text`.
  int AnalyticsMentioning(const std::string& text) const {
    // Every matching form value adds one, so a single post with two matching values counts 2. That
    // is why the tests compare with 0 or with at least 1, not with an exact number of posts.
    int n = 0;
    for (const auto& r : server_.Requests()) {
      if (r.path != "/v1/analytics") continue;
      for (const auto& [key, value] : r.form) n += value.find(text) != std::string::npos;
    }
    return n;
  }
};

TEST_F(NavigationTest, ClickRecordsTheScreenNotTheClickAndThePlayerCardRecordsNothing) {
  BootToHome();
  AddStandIn("team");
  AddStandIn("playerCard");
  AddButton<redirects::GoTeam>();
  ASSERT_TRUE(ui.Click("Go"));
  ui.Frames(1);
  EXPECT_EQ(SceneHelper::CurrentSceneName(), "team");
  Settle();
  EXPECT_EQ(AnalyticsMentioning("ActionBase"), 0);
  EXPECT_GE(AnalyticsMentioning("team"), 1);

  server_.ClearRequests();
  // A copy of the stack from before the click. The player card opens over the screen, so the stack
  // has to be equal to it afterwards.
  const auto scenes = core::GoBack::Scenes();
  AddButton<redirects::playerCard::GoPlayerCard>()->PlayersId = 45;
  ASSERT_TRUE(ui.Click("Go"));
  Settle();
  EXPECT_NE(engine::FindObject("playerCard"), nullptr);
  EXPECT_EQ(core::GoBack::Scenes(), scenes);
  EXPECT_EQ(AnalyticsMentioning("playerCard"), 0);
  EXPECT_EQ(AnalyticsMentioning("ActionBase"), 0);
}

TEST_F(NavigationTest, BackOnHomeAsksToCloseOnceAndTheButtonQuits) {
  BootToHome();
  ui.PressBack();
  ui.Frames(2);
  ASSERT_NE(engine::FindObject("AreYouSureCloseApp"), nullptr);
  ui.PressBack();  // closes the question, as its backdrop would
  ui.Frames(2);
  EXPECT_EQ(engine::FindObject("AreYouSureCloseApp"), nullptr);
  EXPECT_EQ(SceneHelper::CurrentSceneName(), "home");
  ui.PressBack();
  ui.Frames(2);
  // The question was opened, closed and opened again; counting the roots shows that the second
  // opening did not stack on a remnant of the first.
  int roots = 0;
  for (engine::Object* root : engine::Roots()) roots += root->Name() == "GeneralPopUp";
  EXPECT_EQ(roots, 1);
  ui.Frames(40);  // the pop-up's entrance settles
  ASSERT_TRUE(UiDriver::Screenshot("close_app_question.png"));
  // Showing the question must not quit by itself: the count is still 0 here and becomes 1 only
  // through the button.
  EXPECT_EQ(device_->quit_calls, 0);
  ASSERT_TRUE(ui.Click("AreYouSureCloseApp/Button"));
  ui.Frames(2);
  EXPECT_EQ(device_->quit_calls, 1);
}

TEST_F(NavigationTest, LeagueGameOrderButtonOpensTheMatchSettings) {
  using Views::matchSettings::MatchSettings;
  // An empty loader is enough, since the test only needs the scene's name to become current and
  // checks the static match settings instead of a view.
  engine::Scenes::Register("matchSettings", [] {});
  BootToHome();
  auto* go = AddButton<redirects::regularSeason::GoGameOrderRegSeason>();
  go->EnableLoading = true;
  go->SchedulerCentralId = 9;
  ASSERT_TRUE(ui.Click("Go"));
  ui.Frames(2);
  // The match is read after two frames, before Settle waits for the scene: the settings are
  // already filled from the button's fields and the server's next match.
  EXPECT_EQ(MatchSettings::SimulateType, "REGULARSEASON");
  EXPECT_EQ(MatchSettings::SchedulerCentralId, 9);
  ASSERT_NE(MatchSettings::ObjChallengeConfig, nullptr);
  EXPECT_EQ(MatchSettings::ObjChallengeConfig->UserTeam.TeamId,
            core::App::TeamInfo->Get("teamId")->AsInt32());
  EXPECT_NE(MatchSettings::ObjChallengeConfig->OpponentTeam.TeamId,
            MatchSettings::ObjChallengeConfig->UserTeam.TeamId);
  Settle();
  EXPECT_EQ(SceneHelper::CurrentSceneName(), "matchSettings");
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(NavigationTest, LeagueGameOrderButtonWithoutAMatchSaysTheSeasonIsNotReady) {
  using Views::matchSettings::MatchSettings;
  // The answer is a success whose result is empty, so the request itself does not fail and only
  // the match is absent. The override must be in place before the button asks.
  server_.SetOverride("GET", "/v1/user/schedulerNextMatch",
                      {200, R"({"status": true, "result": {}})", "application/json"});
  BootToHome();
  // This static may still hold a match from an earlier test; clearing it makes the later null
  // check prove that this click filled nothing.
  MatchSettings::ObjChallengeConfig.reset();
  auto* go = AddButton<redirects::regularSeason::GoGameOrderRegSeason>();
  go->EnableLoading = true;
  ASSERT_TRUE(ui.Click("Go"));
  ui.Frames(3);
  EXPECT_EQ(MatchSettings::ObjChallengeConfig, nullptr);
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_NE(engine::FindObject("GeneralPopUp"), nullptr);
  EXPECT_EQ(SceneHelper::CurrentSceneName(), "home");
}

// home -> team (moved to its third tab) -> settings, then back three times.
TEST_F(NavigationTest, BackRetracesHomeTeamOnItsTabAndSettingsThenAsksToClose) {
  using configs::Menu;
  BootToHome();
  kit_test::AddTabbedScreen(
      "team",
      {.Primary = Menu::TeamCardPrimary(),
       .Secondary = Menu::Secondary{Menu::MenuOptionSecundary("a", "tests.RememberTab", "Tab_A"),
                                    Menu::MenuOptionSecundary("b", "tests.RememberTab", "Tab_B"),
                                    Menu::MenuOptionSecundary("c", "tests.RememberTab", "Tab_C")},
       .Selected = 1});
  kit_test::AddTabbedScreen("settings", {});
  ASSERT_TRUE(GoBack::Scenes().empty());

  AddButtonOnScreen<redirects::GoTeam>("ToTeam");
  ASSERT_TRUE(ui.Click("ToTeam"));
  Settle();
  ASSERT_EQ(SceneHelper::CurrentSceneName(), "team");
  // Scenes holds the screens behind the current one, while the last entry of Tabs belongs to the
  // current one. On team that is {"home"} and {0}; the tab click turns the 0 into 2, and opening
  // settings adds its own 0, giving {2, 0}. Each back press then removes one entry from both.
  EXPECT_EQ(GoBack::Scenes(), std::vector<std::string>{"home"});
  EXPECT_EQ(GoBack::Tabs(), std::vector<int>{0});
  // The menu button is reached through Tab_A, the panel that is showing at this point.
  ASSERT_TRUE(ui.Click("Tab_A/MenusSecundary/c"));
  Settle();
  EXPECT_EQ(ShownTab(), "Tab_C");
  EXPECT_EQ(GoBack::Tabs(), std::vector<int>{2});
  // The handle lets the test check after the return that it is the same object, not a rebuilt
  // screen with the same name.
  engine::Handle<engine::Object> team(&core::links::CurrentView()->GetObject());

  AddButtonOnScreen<redirects::settings::GoSettings>("ToSettings");
  ASSERT_TRUE(ui.Click("ToSettings"));
  Settle();
  ASSERT_EQ(SceneHelper::CurrentSceneName(), "settings");
  EXPECT_EQ(GoBack::Scenes(), (std::vector<std::string>{"home", "team"}));
  EXPECT_EQ(GoBack::Tabs(), (std::vector<int>{2, 0}));

  ui.PressBack();
  Settle();
  ASSERT_EQ(SceneHelper::CurrentSceneName(), "team");
  EXPECT_EQ(&core::links::CurrentView()->GetObject(), team.Get());  // the parked screen
  EXPECT_EQ(SceneHelper::CurrentTab, 2);
  EXPECT_EQ(ShownTab(), "Tab_C");
  EXPECT_EQ(GoBack::Scenes(), std::vector<std::string>{"home"});
  EXPECT_EQ(GoBack::Tabs(), std::vector<int>{2});

  ui.PressBack();
  Settle();
  ASSERT_EQ(SceneHelper::CurrentSceneName(), "home");
  EXPECT_TRUE(GoBack::Scenes().empty());
  EXPECT_TRUE(GoBack::Tabs().empty());
  EXPECT_EQ(SceneHelper::CurrentTab, 0);

  // The real device's quit goes to the frame loop, as the executable wires it.
  engine::platform::SetQuitHandler([] { engine::FrameLoop::Quit(); });
  // Takes the place of the fixture's device, whose quit_calls another test counts, so that the
  // button's quit runs through the handler set above.
  engine::platform::Device::SetCurrent(std::make_shared<engine::platform::DesktopDevice>());
  ui.PressBack();
  ui.Frames(2);
  ASSERT_NE(engine::FindObject("AreYouSureCloseApp"), nullptr);
  EXPECT_EQ(SceneHelper::CurrentSceneName(), "home");
  // The open question alone must not ask the loop to stop; only the button's click may turn this
  // true.
  EXPECT_FALSE(engine::FrameLoop::QuitRequested());
  ASSERT_TRUE(ui.Click("AreYouSureCloseApp/Button"));
  ui.Frames(2);
  EXPECT_TRUE(engine::FrameLoop::QuitRequested());
}

// The back key closes a screen's pop-up first, as its backdrop would, and only the next press
// leaves the screen: the pop-up, kept across scene loads, is never left over the screen before.
TEST_F(NavigationTest, BackClosesTheScreensPopUpsOneByOneBeforeItLeavesTheScreen) {
  BootToHome();
  kit_test::AddTabbedScreen("team", {});
  AddButton<redirects::GoTeam>();
  ASSERT_TRUE(ui.Click("Go"));
  Settle();
  ASSERT_EQ(SceneHelper::CurrentSceneName(), "team");
  // Shared: a pop-up left open by a failed check closes after the test's end.
  auto closed = std::make_shared<std::vector<std::string>>();
  engine::Object& screen = core::links::CurrentView()->GetObject();
  // Opens a pop-up whose owner is a child of the screen and whose content is named after it, so
  // "First" is found as "FirstContent". The destroy action holds its own copies of the name and
  // the list pointer, because it can run after this lambda has returned.
  const auto open = [&](const std::string& name) {
    auto* popUp = engine::Object::Create(name, &screen)->AddBehaviour<core::ShowPopUp>();
    popUp->OnDestroyAction([closed, name] { closed->push_back(name); });
    popUp->Open(engine::CreateUiObject(name + "Content", nullptr, {600, 300}));
    ui.Frames(1);
  };
  open("First");
  // Set before the second pop-up opens so that the first one stays beneath it; the assertion below
  // confirms that both are there before any key is pressed.
  core::ShowPopUp::DontDestroyIfExists = true;
  open("Second");
  ASSERT_NE(engine::FindObject("FirstContent"), nullptr);

  ui.PressBack();
  Settle();
  EXPECT_EQ(*closed, std::vector<std::string>{"Second"});
  EXPECT_NE(engine::FindObject("FirstContent"), nullptr);
  ui.PressBack();
  Settle();
  EXPECT_EQ(*closed, (std::vector<std::string>{"Second", "First"}));
  EXPECT_EQ(SceneHelper::CurrentSceneName(), "team");
  // Two presses went to the pop-ups, so the back stack still holds home for the third.
  EXPECT_EQ(GoBack::Scenes(), std::vector<std::string>{"home"});

  ui.PressBack();
  Settle();
  EXPECT_EQ(SceneHelper::CurrentSceneName(), "home");
  for (engine::Object* root : engine::Roots()) EXPECT_NE(root->Name(), "GeneralPopUp");
}

TEST_F(NavigationTest, ACustomBackActionRunsOnEveryPressAndTheStacksStay) {
  BootToHome();
  kit_test::AddTabbedScreen("team", {});  // a screen, which reads the back key
  AddButton<redirects::GoTeam>();
  ASSERT_TRUE(ui.Click("Go"));
  Settle();
  ASSERT_EQ(SceneHelper::CurrentSceneName(), "team");
  const auto scenes = GoBack::Scenes();
  const auto tabs = GoBack::Tabs();
  int ran = 0;
  // The action captures a local by reference, so it must be removed before the test returns. The
  // checks that can end the test early all come before this line.
  GoBack::StopGoAndRunAction([&] { ++ran; });
  // Two presses show that the action is not used up by the first: ran goes to 1 and then to 2,
  // with both stacks unchanged.
  for (int press = 1; press <= 2; ++press) {
    ui.PressBack();
    Settle();
    EXPECT_EQ(ran, press);
    EXPECT_EQ(GoBack::Scenes(), scenes);
    EXPECT_EQ(GoBack::Tabs(), tabs);
    EXPECT_EQ(SceneHelper::CurrentSceneName(), "team");
  }
  GoBack::EnableGoAndoRemoveCustomAction();
}

TEST_F(NavigationTest, NavigationButtonsOpenTheirOverlay) {
  BootToHome();
  AddStandIn("roster");
  struct Case {
    const char* scene;
    const char* overlay;  // 1: "Loading", 2: "LoadingActions"
  };
  // The order matters: the second case goes home from the roster screen that the first one opened.
  for (const Case& c : {Case{"roster", "Loading"}, Case{"home", "LoadingActions"}}) {
    SCOPED_TRACE(c.scene);
    if (std::string(c.scene) == "roster") {
      AddButton<redirects::team::GoRoster>();
    } else {
      AddButton<redirects::GoHome>();
    }
    ASSERT_TRUE(ui.Click("Go"));
    // The overlay is looked for right after the click, because by the end of Settle it has closed
    // again.
    EXPECT_NE(engine::FindObject(c.overlay), nullptr);
    Settle();
    EXPECT_EQ(SceneHelper::CurrentSceneName(), c.scene);
    EXPECT_FALSE(core::Loading::IsOpen());
    // The button hangs on the canvas and would outlive the scene change; removing it at once
    // leaves the next round's "Go" as the only one.
    engine::DestroyImmediate(ui.Find("Go"));
  }
}

TEST_F(NavigationTest, ADisabledButtonInAPopUpSendsThePopUpBackAndOpensNoOverlay) {
  BootToHome();
  core::GoBase* go = AddButtonInPopUp();
  // Lifting the window first makes the later check meaningful: the click has to take it from
  // lifted to not lifted.
  go->ShowPopUp->SendToFront();
  ASSERT_TRUE(PopUpWindowLifted());
  go->SetEnabled(false);
  ASSERT_TRUE(ui.Click("Go"));
  EXPECT_FALSE(PopUpWindowLifted());
  EXPECT_FALSE(core::Loading::IsOpen());
  Settle();
  // Checked again after settling, so that an overlay opened some frames later would also be
  // caught.
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_EQ(SceneHelper::CurrentSceneName(), "home");
  EXPECT_NE(engine::FindObject("GeneralPopUp"), nullptr);
}

TEST_F(NavigationTest, AButtonInAPopUpOpensItsScreenAndThePopUpGoesOneFrameLater) {
  BootToHome();
  AddStandIn("team");
  core::GoBase* go = AddButtonInPopUp();
  // The button goes away with its pop-up, so the owner is watched through a handle of its own,
  // which turns false when the owner is destroyed.
  engine::Handle<core::ShowPopUp> owner(go->ShowPopUp.Get());
  ASSERT_TRUE(ui.Click("Go"));
  EXPECT_TRUE(owner);
  ui.Frames(1);
  EXPECT_FALSE(owner);
  EXPECT_EQ(SceneHelper::CurrentSceneName(), "team");
  // The owner goes in the first frame after the click and the GeneralPopUp object by the second,
  // hence the extra frame.
  ui.Frames(1);
  EXPECT_EQ(engine::FindObject("GeneralPopUp"), nullptr);
}

}  // namespace
