// The back stack's recording rules.
#include "ui_kit/go_back.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "support/kit_fixture.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/view_base.h"

using core::GoBack;
using core::SceneHelper;

namespace {

class BackStackTest : public kit_test::KitTest {};

// The two stacks change together. "home" drops what was there and starts again with tab 1, the
// names kept out leave both stacks alone, and case matters, so "Home" is pushed like an ordinary
// screen.
TEST_F(BackStackTest, AddSceneRecordsOnlyScreensTheBackKeyReturnsTo) {
  struct Case {
    const char* scene;
    std::vector<std::string> scenes;
    std::vector<int> tabs;
  };
  // The stacks hold ("team", 3) before each case; the current tab is 1.
  const Case cases[] = {
      {"matchSettings", {"team"}, {3}},    {"step4", {"team"}, {3}},
      {"challengesResult", {"team"}, {3}}, {"home", {"home"}, {1}},
      {"Home", {"team", "Home"}, {3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    GoBack::CleanUp();
    // AddScene takes the tab from CurrentTab at the moment of the call, so it is set before each
    // one.
    SceneHelper::CurrentTab = 3;
    GoBack::AddScene("team");
    SceneHelper::CurrentTab = 1;
    GoBack::AddScene(c.scene);
    EXPECT_EQ(GoBack::Scenes(), c.scenes);
    EXPECT_EQ(GoBack::Tabs(), c.tabs);
  }
}

TEST_F(BackStackTest, SetLastTabOnEmptyStacksChangesNothing) {
  GoBack::CleanUp();
  GoBack::SetLastTab(4);
  EXPECT_TRUE(GoBack::Tabs().empty());
  EXPECT_TRUE(GoBack::Scenes().empty());
}

// Running the action does not use it up. It stays until EnableGoAndoRemoveCustomAction, which also
// drops its reference to `ran` before the test ends.
TEST_F(BackStackTest, CustomActionBeforeChangeViewKeepsTheAction) {
  int ran = 0;
  GoBack::StopGoAndRunAction([&] { ++ran; });
  GoBack::CustomActionBeforeChangeView();
  GoBack::CustomActionBeforeChangeView();
  EXPECT_EQ(ran, 2);
  GoBack::EnableGoAndoRemoveCustomAction();
  GoBack::CustomActionBeforeChangeView();
  EXPECT_EQ(ran, 2);
}

TEST_F(BackStackTest, BackRequestClearsTheLoadedFlagUntilTheTargetOpens) {
  engine::Scenes::Register("engineScene", [] {});
  AddScreen("home");
  AddScreen("team");
  SceneHelper::LoadScene("home");
  ui.Frames(1);
  SceneHelper::LoadScene("engineScene");
  ui.Frames(5);
  SceneHelper::LoadScene("team");
  ui.Frames(1);
  ASSERT_TRUE(core::ViewBase::SceneLoaded);
  // The stack holds the scenes that were left, not "team", which is showing, so "engineScene" is
  // on top for Go() to return to.
  ASSERT_EQ(GoBack::Scenes(), (std::vector<std::string>{"home", "engineScene"}));
  // The engine scene loads over several frames; until a screen stands nothing is loaded.
  GoBack::Go();
  // No frame has run since Go(), so the call itself clears the flag.
  EXPECT_FALSE(core::ViewBase::SceneLoaded);
  ui.Frames(5);
  EXPECT_EQ(Scene(), "engineScene");
}

}  // namespace
