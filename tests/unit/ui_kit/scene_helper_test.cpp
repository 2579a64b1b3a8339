/*
 * Opens screens through SceneHelper and checks what each change leaves in the back stack, the
 * pool, the loading overlay and the canvas. A test first makes its screens known, by AddScreen, a
 * template built from JSON or an engine scene, then asks for them and runs frames before it reads
 * the result. The two behaviours at the top are filled in by those JSON templates and do something
 * awkward while their screen opens: one asks for another screen, the other needs data that cannot
 * be loaded. Much of the state is static, so tests take out the hooks, actions and reloaders they
 * set.
 */
#include "ui_kit/scene_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/repository_base.h"
#include "app_core/system_references/system_references.h"
#include "engine/behaviour/registry.h"
#include "engine/core/uncaught.h"
#include "engine/resource/template.h"
#include "engine/scene/scene.h"
#include "engine/ui/factory.h"
#include "engine/ui/rect_transform.h"
#include "server/loaders/server_error_policy.h"
#include "support/kit_fixture.h"
#include "ui_kit/canvas_helper.h"
#include "ui_kit/go_back.h"
#include "ui_kit/loading.h"
#include "ui_kit/pooling.h"
#include "ui_kit/settings.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

using core::GoBack;
using core::SceneHelper;
using kit_test::CountingScreen;

namespace {

// A screen whose filling asks for another screen, as the error policy does on a 401.
class RedirectingScreen : public core::ViewBase {
 public:
  std::string Next;
  ENGINE_FIELDS_WITH_BASE(core::ViewBase, Next)

 protected:
  // Runs while this screen is itself still being opened, so the new request nests inside the one
  // that created it.
  void OnEnableView() override { SceneHelper::LoadScene(Next); }
};

// A repository over the roster, which the screen below reads while it fills itself.
class RosterReader : public repositories::RepositoryBase<RosterReader> {
 public:
  RosterReader() { DependsOn({"Roster"}); }
};

class RosterScreen : public core::ViewBase {
 protected:
  // The returned reader is not used: the call is there to bring in the "Roster" dependency, which
  // the test has set to null.
  void OnEnableView() override { RosterReader::Instance(); }
};

class SceneHelperTest : public kit_test::KitTest {
 protected:
  // Asks for the screen and runs a single frame. An engine scene or an overlay that has to close
  // needs more, and those tests run the extra frames themselves.
  void Open(const std::string& scene) {
    SceneHelper::LoadScene(scene);
    ui.Frames(1);
  }
  static core::Pooling& Pool() { return *core::App::SystemReferences->Pooling.Get(); }
};

TEST_F(SceneHelperTest, BackStackFollowsTheWorkedExample) {
  for (const char* s : {"home", "team", "settings"}) AddScreen(s);
  Open("home");
  Open("team");
  GoBack::SetLastTab(2);  // the player switched the club card to tab 2
  Open("settings");
  EXPECT_EQ(GoBack::Scenes(), (std::vector<std::string>{"home", "team"}));
  // The tabs stand newest first, the scenes oldest first: 2 belongs to "team" and 0 to "home".
  // Each step back therefore takes the last scene and the first tab, giving "team" with tab 2,
  // then "home" with tab 0.
  EXPECT_EQ(GoBack::Tabs(), (std::vector<int>{2, 0}));
  GoBack::Go();
  ui.Frames(1);
  EXPECT_EQ(Scene(), "team");
  EXPECT_EQ(SceneHelper::CurrentTab, 2);
  GoBack::Go();
  ui.Frames(1);
  EXPECT_EQ(Scene(), "home");
  EXPECT_TRUE(GoBack::Scenes().empty());
  EXPECT_EQ(SceneHelper::CurrentTab, 0);
}

TEST_F(SceneHelperTest, AScreenAskedForWhileAnotherOpensComesOnceThatOneStands) {
  AddScreen("home");
  AddScreen("login");
  core::links::ScreenTemplates().push_back(
      engine::Templates::FromText("tests/profile", R"({"name": "profile", "rect": {"stretch": true},
        "components": [{"type": "tests.RedirectingScreen", "fields": {"Next": "login"}}]})"));
  // The screens shown under the canvas, by their templates.
  auto shown = [] {
    std::vector<std::string> out;
    engine::Object* canvas = core::links::ScreenCanvas();
    for (int i = 0; i < canvas->ChildCount(); ++i)
      if (canvas->GetChild(i)->ActiveInHierarchy())
        out.push_back(canvas->GetChild(i)->TemplatePath());
    return out;
  };
  Open("home");
  Open("profile");
  EXPECT_EQ(Scene(), "login");
  EXPECT_EQ(shown(), std::vector<std::string>{"tests/login"});
  EXPECT_EQ(SceneHelper::GetCurrentSceneView()->TemplatePath(), "tests/login");
  EXPECT_EQ(&core::links::CurrentView()->GetObject(), SceneHelper::GetCurrentSceneView());
  // The profile was replaced within the same opening, yet it is recorded like a screen the player
  // left by hand, between "home" and "login".
  EXPECT_EQ(GoBack::Scenes(), (std::vector<std::string>{"home", "profile"}));
  EXPECT_EQ(Screens(), (std::vector<std::string>{"home", "profile", "login"}));

  GoBack::Go();
  ui.Frames(1);
  // Coming back does not send the player on to "login" again: after the frame the profile is still
  // the current screen.
  EXPECT_EQ(Scene(), "profile");
  EXPECT_EQ(shown(), std::vector<std::string>{"tests/profile"});
  GoBack::Go();
  ui.Frames(1);
  EXPECT_EQ(Scene(), "home");
  EXPECT_EQ(shown(), std::vector<std::string>{"tests/home"});
}

// The roster is missing and its reload fails: the screen opens as far as it got, the overlay
// closes, one error pop-up tells the player, nothing escapes into the frame, and the back key
// answers.
TEST_F(SceneHelperTest, AScreenWhoseDataCannotBeReloadedOpensWithOnePopUp) {
  AddScreen("home");
  core::links::ScreenTemplates().push_back(
      engine::Templates::FromText("tests/roster", R"({"name": "roster", "rect": {"stretch": true},
        "components": [{"type": "tests.RosterScreen"}]})"));
  struct Case {
    const char* reload;  // how the reload ends
    bool ownPopUp;       // the failed request showed its pop-up
    int popUp;           // the one pop-up shown, by code
  };
  for (const Case c : {Case{"refused", true, 500}, Case{"timed out", false, 0}}) {
    SCOPED_TRACE(c.reload);
    // The reloader returns without filling App::Roster, which is how the reload fails. It holds a
    // copy of the case because it stays registered after the loop variable is gone, until the call
    // below the loop removes it.
    repositories::SlotReloaders::Register("Roster", [c] {
      if (c.ownPopUp)
        repositories::ServerConexion::ServerErrorPolicy::Current().DefaultRequestKo(
            {500, "boom", "/v1/user/roster"});
    });
    int escaped = 0;
    // Setting a handler returns the one before it, so this first call only fetches the old
    // handler. It is put back after the frames, since the counting handler refers to a local of
    // this pass.
    engine::UncaughtHandler previous = engine::SetUncaughtHandler(nullptr);
    engine::SetUncaughtHandler([&](std::exception_ptr) { ++escaped; });
    core::App::Roster = nullptr;
    Open("home");
    // One step is left open on purpose: the overlay closes only if the failed opening still
    // completes it.
    core::Loading::Open(1);
    Open("roster");
    ui.Frames(2);
    engine::SetUncaughtHandler(previous);
    EXPECT_EQ(escaped, 0);
    EXPECT_EQ(Scene(), "roster");
    EXPECT_FALSE(core::Loading::IsOpen());
    std::vector<std::string> popUps;
    // Searching backwards from position 0 can match only at the start of the name, so this
    // collects the roots that begin with "Error-". The comparison below then demands exactly one,
    // "Error-500" or "Error-0".
    for (engine::Object* root : engine::Roots())
      if (root->Name().rfind("Error-", 0) == 0) popUps.push_back(root->Name());
    EXPECT_EQ(popUps, std::vector<std::string>{"Error-" + std::to_string(c.popUp)});
    // Cleared so that the second case counts only its own pop-up.
    for (engine::Object* root : engine::Roots())
      if (root->Name().rfind("Error-", 0) == 0) engine::Destroy(root);
    GoBack::Go();
    ui.Frames(1);
    EXPECT_EQ(Scene(), "home");
  }
  repositories::SlotReloaders::Unregister("Roster");
}

TEST_F(SceneHelperTest, ScenesNeverRecordedAndCustomBackAction) {
  for (const char* s : {"home", "matchSettings", "step3", "team"}) AddScreen(s);
  Open("home");
  Open("matchSettings");
  Open("step3");
  Open("team");
  // Leaving "home" records it, but leaving "matchSettings" and "step3" does not, so a step back
  // from "team" would skip both.
  EXPECT_EQ(GoBack::Scenes(), std::vector<std::string>{"home"});
  int closed = 0;
  // While a custom action is set, going back runs it and takes nothing off the stack: two calls
  // give two runs and "home" is still recorded.
  GoBack::StopGoAndRunAction([&] { ++closed; });
  GoBack::Go();
  GoBack::Go();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(GoBack::Scenes().size(), 1u);
  // The action refers to the local counter, so it must be gone before the test returns.
  GoBack::EnableGoAndoRemoveCustomAction();
}

TEST_F(SceneHelperTest, PoolKeepsOneScreenPerNameIgnoringCase) {
  for (const char* s : {"home", "team", "settings"}) AddScreen(s);
  Open("home");
  Open("team");
  // A handle, not a pointer, because the object is destroyed later in the test and the handle then
  // reads as empty.
  engine::Handle<engine::Object> firstTeam = SceneHelper::GetCurrentSceneView();
  Open("settings");
  Open("team");  // forward: a new copy, the parked one stays until the new one is parked
  EXPECT_NE(SceneHelper::GetCurrentSceneView(), firstTeam.Get());
  EXPECT_EQ(CountingScreen::Fills["team"], 2);
  Open("home");
  ui.Frames(1);
  EXPECT_FALSE(firstTeam);       // replaced when the second copy was parked
  EXPECT_EQ(Pool().Count(), 3);  // the first "home", "settings" and the second "team"
  EXPECT_NE(Pool().GetFromPool("TEAM"), nullptr);
  Pool().CleanUp();
  ui.Frames(1);
  EXPECT_EQ(Pool().Count(), 0);
}

TEST_F(SceneHelperTest, TemplateNameIgnoresCaseAndTasksSkipPublicScenes) {
  AddScreen("Team");
  AddScreen("login");
  std::vector<std::string> checked;
  // The hook's lambda captures nothing and reaches the local vector through this static pointer.
  // The hook is reset at the end because the vector dies with the test.
  static std::vector<std::string>* sink = nullptr;
  sink = &checked;
  SceneHelper::CheckOnclickTask = [](const std::string& s) { sink->push_back(s); };
  Open("team");
  EXPECT_NE(SceneHelper::GetCurrentSceneView(), nullptr);
  EXPECT_EQ(SceneHelper::GetCurrentSceneView()->Name(), "View");
  Open("login");
  // "login" was opened too but never reached the hook. "team" arrives as it was asked for, not as
  // the template spells it.
  EXPECT_EQ(checked, std::vector<std::string>{"team"});
  EXPECT_EQ(Screens(), (std::vector<std::string>{"team", "login"}));
  SceneHelper::CheckOnclickTask = nullptr;
}

TEST_F(SceneHelperTest, EngineSceneLoadCompletesTheOverlayStep) {
  int built = 0;
  engine::Scenes::Register("engineScene", [&] { ++built; });
  Open("engineScene");
  // One frame is not enough for an engine scene: the overlay is still up here and closes within
  // the next five.
  EXPECT_TRUE(core::Loading::IsOpen());
  ui.Frames(5);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(engine::Scenes::ActiveName(), "engineScene");
  EXPECT_EQ(Scene(), "engineScene");
  EXPECT_FALSE(core::Loading::IsOpen());

  // Engine scenes are never parked: going back loads the scene again.
  AddScreen("team");
  Open("team");
  EXPECT_EQ(Pool().GetFromPool("engineScene"), nullptr);
  GoBack::Go();
  ui.Frames(5);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(Scene(), "engineScene");
}

TEST_F(SceneHelperTest, ScreensFitTheSafeArea) {
  engine::Canvas* canvas = core::App::SystemReferences->Canvas.Get();
  canvas->SetSafeArea({0, 96, 1080, 1920 - 96 - 120});
  AddScreen("home");
  Open("home");
  const engine::RectTransform rt = engine::RectTransform::Of(*SceneHelper::GetCurrentSceneView());
  // On a canvas 1920 high the safe area runs from 96 to 1800, so the anchors are 96 / 1920 = 0.05
  // and 1800 / 1920 = 0.9375.
  EXPECT_FLOAT_EQ(rt.AnchorMin().y, 96.f / 1920.f);
  EXPECT_FLOAT_EQ(rt.AnchorMax().y, (1920.f - 120.f) / 1920.f);
}

TEST_F(SceneHelperTest, AccessGateAddsOneBlockerAndSizesAddUp) {
  engine::Button* b = engine::CreateButton("Act", core::links::ScreenCanvas(), "Act");
  auto* action = b->GetObject().AddBehaviour<kit_test::RecordAction>();
  using Blocker = Actions::warnings::DisplayWarningMessage;
  core::UiHelper::ConfigButtonAccess<Blocker>(*action, false, false);
  // With the last argument true the refusal also throws, but the blocker from the first call is
  // not doubled.
  EXPECT_THROW(core::UiHelper::ConfigButtonAccess<Blocker>(*action, false, true),
               core::exceptions::NoButtonAccessException);
  EXPECT_EQ(b->GetObject().GetBehaviours<Blocker>().size(), 1u);
  EXPECT_FALSE(action->Enabled());
  core::UiHelper::ConfigButtonAccess<Blocker>(*action, true, false);
  EXPECT_TRUE(b->GetObject().GetBehaviours<Blocker>().empty());
  EXPECT_TRUE(action->Enabled());

  engine::Object* parent =
      engine::CreateUiObject("Parent", core::links::ScreenCanvas(), {400, 400});
  engine::Object* child = engine::CreateUiObject("Child", parent, {200, 100});
  engine::RectTransform rt = engine::RectTransform::Of(*child);
  rt.SetAnchors({0, 1}, {0, 1});
  rt.SetPivot({0, 1});
  rt.SetAnchoredPosition({0, -40});
  // Anchored and pivoted at the top left, the child starts 40 below the parent's top and is 100
  // high, so its lower edge lies at 140. The expected height is 15 more.
  EXPECT_FLOAT_EQ(core::UiHelper::GetParentMinHeight(*child), 155);
}

TEST_F(SceneHelperTest, SettingsScreenTitlesItsPanels) {
  const std::string label = R"({"type": "Label"})";
  engine::TemplateRef t = engine::Templates::FromText(
      "tests/settings", R"({"name": "settings", "rect": {"stretch": true},
    "components": [{"type": "core.Settings"},
                   {"type": "core.LoadSettings", "fields": {"SettingsPanelTitle": {"ref": "Panel"},
                     "SettingsSectionTitle": {"ref": "Section"}, "NotificationsSection": {"ref": "Notifications"}}}],
    "children": [{"name": "Panel", "components": [)" +
                            label + R"(]}, {"name": "Section", "components": [)" + label +
                            R"(]},
                 {"name": "Notifications", "components": [)" +
                            label + "]}]}");
  core::links::ScreenTemplates().push_back(t);
  struct Case {
    const char* language;
    const char* settings;
    const char* notifications;
  };
  for (const Case c :
       {Case{"en", "Settings", "Notifications"}, {"es", "Ajustes", "Notificaciones"}}) {
    SCOPED_TRACE(c.language);
    core::App::UserLanguage = c.language;
    // In the second pass "settings" is already the current screen, so the load is forced to have
    // the titles written again in the new language.
    SceneHelper::LoadScene("settings", /*force=*/true);
    ui.Frames(1);
    EXPECT_EQ(ui.Read("View/Panel"), c.settings);
    EXPECT_EQ(ui.Read("View/Section"), c.settings);
    EXPECT_EQ(ui.Read("View/Notifications"), c.notifications);
  }
}

}  // namespace

// These names are the "type" values in the JSON templates above and must match them exactly.
ENGINE_REGISTER_BEHAVIOUR(RedirectingScreen, "tests.RedirectingScreen")
ENGINE_REGISTER_BEHAVIOUR(RosterScreen, "tests.RosterScreen")
