// Navigation on the real client after a real start-up against the test game server.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app_core/app.h"
#include "boot/init_game.h"
#include "engine/render/ui_renderer.h"
#include "engine/resource/template.h"
#include "engine/scene/scene.h"
#include "engine/ui/factory.h"
#include "engine/ui/ui_runtime.h"
#include "game_order/views/match_settings.h"
#include "season/redirects/season_redirects.h"
#include "server/loaders/server_error_policy.h"
#include "server/session/session.h"
#include "support/server_road_fixture.h"
#include "support/ui_driver.h"
#include "team/redirects/go_player_card.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/go_back.h"
#include "ui_kit/loading.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using core::SceneHelper;

class NavigationTest : public ServerRoadTest {
 protected:
  void SetUp() override {
    ServerRoadTest::SetUp();
    server_.ClearOverrides();
    server_.ResetClubs();
    engine::InstallUi();
    repositories::ServerConexion::ServerErrorPolicy::SetCurrent(
        std::make_shared<repositories::ServerConexion::UiErrorPolicy>());
    SceneHelper::Reset();
    device_->unique_id = "testdevice";
    prefs_->Set(repositories::session::Session::GuestSecretDatabase, "testdevice-guest-secret");
    core::InitGame::RegisterBootScene();
  }
  void TearDown() override {
    SceneHelper::Reset();
    ServerRoadTest::TearDown();
  }

  void BootToHome() {
    engine::Scenes::Load("loadGame");
    ASSERT_TRUE(RunUntil(
        [] { return SceneHelper::CurrentSceneName() == "home" && !core::Loading::IsOpen(); }));
    Settle();
    server_.ClearRequests();
  }
  void Settle() {
    Drain();
    ui.Frames(5);
    Drain();
  }
  // A plain stand-in screen template of that name.
  static void AddStandIn(const std::string& name) {
    core::links::ScreenTemplates().push_back(engine::Templates::FromText(
        "tests/" + name, R"({"name": ")" + name + R"(", "rect": {"stretch": true},
          "components": [{"type": "Image", "fields": {"color": "#DDE3EA"}}]})"));
  }
  template <class T>
  T* AddButton() {
    engine::Button* b = engine::CreateButton("Go", core::links::ScreenCanvas(), "Go");
    T* go = b->GetObject().AddBehaviour<T>();
    ui.Frames(1);
    return go;
  }
  // Analytics posts whose form mentions `text`.
  int AnalyticsMentioning(const std::string& text) const {
    int n = 0;
    for (const auto& r : server_.Requests()) {
      if (r.path != "/v1/analytics") continue;
      for (const auto& [key, value] : r.form) n += value.find(text) != std::string::npos;
    }
    return n;
  }

  UiDriver ui;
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
  ui.PressBack();  // ignored while the question is open
  ui.Frames(2);
  int roots = 0;
  for (engine::Object* root : engine::Roots()) roots += root->Name() == "GeneralPopUp";
  EXPECT_EQ(roots, 1);
  ui.Frames(40);  // the pop-up's entrance settles
  ASSERT_TRUE(engine::TakeScreenshot(::testing::TempDir() + "close_app_question.png"));
  EXPECT_EQ(device_->quit_calls, 0);
  ASSERT_TRUE(ui.Click("AreYouSureCloseApp/Button"));
  ui.Frames(2);
  EXPECT_EQ(device_->quit_calls, 1);
}

TEST_F(NavigationTest, LeagueGameOrderButtonOpensTheMatchSettings) {
  using Views::matchSettings::MatchSettings;
  engine::Scenes::Register("matchSettings", [] {});
  BootToHome();
  auto* go = AddButton<redirects::regularSeason::GoGameOrderRegSeason>();
  go->EnableLoading = true;
  go->SchedulerCentralId = 9;
  ASSERT_TRUE(ui.Click("Go"));
  ui.Frames(2);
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
  server_.SetOverride("GET", "/v1/user/schedulerNextMatch",
                      {200, R"({"status": true, "result": {}})", "application/json"});
  BootToHome();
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

}  // namespace
