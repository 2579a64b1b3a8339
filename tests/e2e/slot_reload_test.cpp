// The client started as the executable starts it (boot::StartUp and nothing more) against the
// test server: a screen that reads a store slot without asking for it on opening finds the slot
// reloaded, blocking, when it is empty, and the achievements fill after a restart that kept the
// game-services identity (no sign-in runs, so nothing fetched them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/core/log.h"
#include "market/repositories/achievements_repository.h"
#include "market/views/achievement_tabs.h"
#include "server/session/session.h"
#include "support/client_road_fixture.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"

namespace {

using repositories::achievements::AchievementsRepository;

class SlotReloadTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    AchievementsRepository::AchievementsIcons.reset();
    PrepareBoot();
  }
  void TearDown() override {
    AchievementsRepository::AchievementsIcons.reset();
    ClientRoadTest::TearDown();
  }
  int Count(const std::string& method, const std::string& path) const {
    int n = 0;
    for (const auto& r : server_.Requests()) n += r.method == method && r.path == path;
    return n;
  }
  int Icons() const {
    int n = 0;
    for (const auto& r : server_.Requests()) n += r.path.rfind("/icons/", 0) == 0;
    return n;
  }
  void Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    ASSERT_TRUE(RunUntil([&] {
      return core::SceneHelper::CurrentSceneName() == scene && !core::Loading::IsOpen();
    })) << ui.Dump();
    Settle();
  }
};

// Each slot a screen reads from the store without asking for it on opening: emptied, then its
// screen opened.
TEST_F(SlotReloadTest, AnEmptySlotIsReloadedWhenItsScreenOpens) {
  struct Row {
    const char* slot;
    const char* scene;
    const char* method;
    const char* path;
  };
  const Row rows[] = {
      {"IntensifiersConfig", "intensifiers", "GET", "/v1/user/intensifiers/configs"},
      {"StoreMorale", "shopMoral", "GET", "/v1/user/storeMoraleItems"},
      {"StoreRests", "shopRests", "GET", "/v1/user/storeRestsItems"},
      {"StoreInjuries", "shopTreatments", "GET", "/v1/user/storeInjuriesItems"},
      {"LevelsConfig", "facilities", "GET", "/v1/user/allLevelsConfig"},
      {"StandingHistory", "standingHistorical", "GET", "/v1/user/standingsHistory"},
      {"ChallengeOnePlayerLevels", "challengesOnePlayerMap", "GET",
       "/v1/user/challenge/onePlayer/levels"},
      {"TrainingBlocks", "dailyTrainings", "POST", "/v1/user/trainingsBlocks"},
  };
  BootToHome();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.slot);
    engine::LogCapture log(true);
    *core::App::FindSlot(row.slot) = nullptr;
    server_.ClearRequests();
    ASSERT_NO_FATAL_FAILURE(Open(row.scene));
    EXPECT_FALSE(log.Contains("No reloader")) << row.slot;
    EXPECT_EQ(Count(row.method, row.path), 1);
    EXPECT_TRUE(core::App::IsFilled(*core::App::FindMember(row.slot)));
    EXPECT_TRUE(ErrorPopUpsOpen().empty()) << ui.Dump();
    ASSERT_NO_FATAL_FAILURE(Open("home"));
  }
}

// A restart with the game-services identity kept runs no sign-in, so nothing fetched the
// achievements: the sections ask for them and show them, with their icons.
TEST_F(SlotReloadTest, AchievementsFillAfterARestartThatKeptTheGameServicesIdentity) {
  prefs_->Set(repositories::session::Session::GpgsTokenDatabase, "kept-identity-token");
  engine::LogCapture log(true);
  BootToHome();
  EXPECT_EQ(Count("GET", "/v1/user/getAchievements"), 0);
  ASSERT_NO_FATAL_FAILURE(Open("team"));
  ASSERT_TRUE(ui.Click("View/ScrollView_TeamCard/MenusSecundary/dailyTasks")) << ui.Dump();
  Settle();
  ASSERT_TRUE(ui.Click("ScrollView_Tasks/SectionButtons/AllAchievementsButton")) << ui.Dump();
  Settle();
  EXPECT_EQ(Count("GET", "/v1/user/getAchievements"), 1);
  auto tabs = core::SceneHelper::GetCurrentSceneView()
                  ->GetBehavioursInChildren<Views::team::tabs::ShowTabAllAchievements>(true);
  ASSERT_FALSE(tabs.empty());
  EXPECT_EQ(tabs.front()->Cards().size(), 4u) << ui.Dump();
  EXPECT_GT(Icons(), 0);
  EXPECT_FALSE(log.Contains("No reloader"));
  EXPECT_FALSE(log.Contains("DependencesNotLoaded"));
  EXPECT_TRUE(ErrorPopUpsOpen().empty()) << ui.Dump();
}

}  // namespace
