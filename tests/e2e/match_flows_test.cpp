// Matches from their button to their result against the test server, the wizard and the set-up
// being stand-in screens that carry the play button: a battle, a one-player match, a multiplayer
// challenge with a delayed box score, a league match saved for the scheduled simulation, and a
// battle with nothing chosen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "challenges/actions/simulate_match.h"
#include "challenges/views/battle_result.h"
#include "challenges/views/challenges_config_base.h"
#include "challenges/views/challenges_game_simulation.h"
#include "challenges/views/challenges_result.h"
#include "challenges/views/match_simulation.h"
#include "engine/ui/factory.h"
#include "game_order/views/match_settings.h"
#include "season/redirects/season_redirects.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using Actions::challenge::Selected;
using Actions::challenge::SimulateMatchInputs;
using Form = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kSimulationPath = "/v1/user/v1/challenge/simulation";

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(HOOPREIGN_FIXTURE_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Selected Items(std::string code, int amount) {
  repositories::challenges::objects::ObjViewWarmUpsSelected item;
  item.Code = std::move(code);
  item.Amount = amount;
  return {item};
}

std::string ValueOf(const Form& form, const std::string& key) {
  for (const auto& [k, v] : form) {
    if (k == key) return v;
  }
  return "<none>";
}

class MatchFlowsTest : public ScreensRoadTest {
 protected:
  void SetUp() override {
    ScreensRoadTest::SetUp();
    for (const char* s : {"matchSettings", "challengesMultiplayerSearch", "challengesOnePlayerMap",
                          "regularSeason", "myMatches"})
      AddScreen(s);
    SimulateMatchInputs::WizardWarmUps = [] { return Items("fieldGoals", 1); };
  }
  void TearDown() override {
    SimulateMatchInputs::WizardWarmUps = nullptr;
    SimulateMatchInputs::WizardIntensifiers = nullptr;
    SimulateMatchInputs::SetUpWarmUps = nullptr;
    SimulateMatchInputs::SetUpIntensifiers = nullptr;
    ScreensRoadTest::TearDown();
  }
  void Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    Settle();
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), scene) << ui.Dump();
  }
  // The play button on the current (stand-in) screen, named "Play".
  template <class T>
  T* AddPlay() {
    engine::Button* b =
        engine::CreateButton("Play", core::SceneHelper::GetCurrentSceneView(), "Play");
    T* action = b->GetObject().AddBehaviour<T>();
    ui.Frames(1);
    return action;
  }
  std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig> Config(int opponent) {
    auto config = std::make_shared<repositories::challenges::objects::ObjChallengeConfig>();
    config->OpponentTeam.TeamId = opponent;
    return config;
  }
  // Game time in frames of 1/60 s until the scene opens (bounded), answering requests meanwhile.
  bool RunUntilScene(const std::string& scene, int maxFrames = 1500) {
    for (int i = 0; i < maxFrames; ++i) {
      if (core::SceneHelper::CurrentSceneName() == scene) return true;
      const bool waiting = engine::net::Http().Pending() != 0;
      engine::net::Http().WaitForActivity(std::chrono::milliseconds(waiting ? 5 : 0));
      ui.Frames(1);
    }
    return core::SceneHelper::CurrentSceneName() == scene;
  }
  Form LastSimulationForm() const {
    const auto sent = RequestsTo(kSimulationPath);
    return sent.empty() ? Form{} : Form(sent.back().form.begin(), sent.back().form.end());
  }
  void Shot(const std::string& name) { ASSERT_TRUE(UiDriver::Screenshot(name + ".png")); }
};

TEST_F(MatchFlowsTest, ABattleFromTheHubToItsResult) {
  Open("battles");
  ASSERT_TRUE(ui.Click("BattleCard"));
  Settle();
  ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "matchSettings") << ui.Dump();
  ASSERT_EQ(Views::matchSettings::MatchSettings::SimulateType, "BATTLE");
  auto* play = AddPlay<Actions::challenge::SimulateMatchBattle>();
  play->ObjChallengeConfig = Views::matchSettings::MatchSettings::ObjChallengeConfig;
  ASSERT_TRUE(ui.Click("Play"));
  ASSERT_TRUE(RunUntilScene("matchSimulation", 300)) << ui.Dump();
  const Form form = LastSimulationForm();
  EXPECT_EQ(ValueOf(form, "type"), "BATTLE");
  EXPECT_EQ(ValueOf(form, "scheduler_central_id"), "0");
  EXPECT_EQ(ValueOf(form, "warmUp[0][code]"), "fieldGoals");
  EXPECT_EQ(ValueOf(form, "warmUp[0][number]"), "1");
  EXPECT_NE(ValueOf(form, "player[0][players_id]"), "<none>") << ::testing::PrintToString(form);

  // One play every 0.05 s: three frames of 1/60 s each.
  auto* replay =
      core::SceneHelper::GetCurrentSceneView()->GetBehaviour<Views::challenges::MatchSimulation>();
  ASSERT_NE(replay, nullptr);
  ui.Frames(2);
  const int before = replay->PlayNumber();
  ui.Frames(30);
  EXPECT_NEAR(replay->PlayNumber() - before, 10, 1);
  while (replay->PlayNumber() < 180) ui.Frames(3);  // into the third quarter
  EXPECT_EQ(ui.Read("Scoreboard/Quarter"), "3");
  Shot("match_replay_q3");

  ASSERT_TRUE(RunUntilScene("battleResult", 1200)) << ui.Dump();
  Settle();
  auto* result =
      core::SceneHelper::GetCurrentSceneView()->GetBehaviour<Views::battles::BattleResult>();
  auto& view = *result->ObjViewBattleResult.Get();
  EXPECT_EQ(view.PointsPoints.Get()->Text(), "12");
  EXPECT_EQ(view.MultiplierPoints.Get()->Text(), "x3");
  EXPECT_EQ(view.BattlePointsPoints.Get()->Text(), "36");
  EXPECT_EQ(view.MatchResultPoints.Get()->Text(), "+10");
  EXPECT_EQ(view.MatchResultText.Get()->Text(), core::links::Translate("wonBattle"));
  auto* stats =
      view.BtnStats.Get()->GetObject().GetBehaviour<redirects::regularSeason::GoGameBoxScore>();
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->MenuType, "BATTLE");
  EXPECT_EQ(stats->GameSimulationId, 5211);
  Shot("battle_result_won");
}

TEST_F(MatchFlowsTest, NothingChosenShowsThePopUpAndSendsNothing) {
  SimulateMatchInputs::WizardWarmUps = nullptr;
  Open("matchSettings");
  auto* play = AddPlay<Actions::challenge::SimulateMatchBattle>();
  play->ObjChallengeConfig = Config(103);
  ASSERT_TRUE(ui.Click("Play"));
  Settle();
  EXPECT_TRUE(RequestsTo(kSimulationPath).empty());
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_NE(UiDriver::Dump().find(core::links::Translate("warmUpNotSelectedForChallenge")),
            std::string::npos)
      << ui.Dump();
}

TEST_F(MatchFlowsTest, AOnePlayerMatchSkippedToItsResult) {
  Open("matchSettings");
  auto* play = AddPlay<Actions::challenge::SimulateMatchOnePlayer>();
  play->ObjChallengeConfig = Config(3011);
  ASSERT_TRUE(ui.Click("Play"));
  ASSERT_TRUE(RunUntilScene("matchSimulation", 300)) << ui.Dump();
  // The skip button shows once the next play is in the second quarter.
  for (int i = 0; i < 600 && !ui.Find("SkipButton"); ++i) ui.Frames(1);
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("SkipButton"));
  ASSERT_TRUE(RunUntilScene("challengesResult", 600)) << ui.Dump();
  EXPECT_EQ(RequestsTo("/v1/user/gameBoxScore").size(), 1u);
  Settle();
  auto* result =
      core::SceneHelper::GetCurrentSceneView()->GetBehaviour<Views::challenges::ChallengesResult>();
  auto& view = *result->ObjViewChallengeResult.Get();
  EXPECT_EQ(view.MyTeamScore.Get()->Text(), "81");
  EXPECT_EQ(view.EnemyTeamScore.Get()->Text(), "77");
  EXPECT_EQ(view.ChallengeResultText.Get()->Text(), core::links::Translate("challengeWon"));
  ASSERT_TRUE(Views::challenges::ChallengesResult::ObjGameBoxScore.has_value());
  EXPECT_EQ(Views::challenges::ChallengesResult::ObjGameBoxScore->GameSimulationId, 5213);
  Shot("challenge_result_result");
  ASSERT_TRUE(ui.Click("ContinueButtonContainer"));
  Settle();
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challengesOnePlayerMap") << ui.Dump();
}

TEST_F(MatchFlowsTest, AMultiplayerChallengeWaitsForItsBoxScore) {
  Open("challengesMultiplayerSearch");
  Views::challenges::ChallengesConfigBase::ObjChallengeConfig = Config(103);
  SimulateMatchInputs::SetUpIntensifiers = [] { return Items("rebSpecial", 1); };
  SimulateMatchInputs::SetUpWarmUps = [] { return Items("fieldGoals", 2); };
  server_.SetOverride("POST", "/v1/user/gameBoxScore",
                      {.body = Fixture("POST/v1/user/gameBoxScore@game_simulations_id=5214.json"),
                       .delay_ms = 4000});
  AddPlay<Actions::challenge::SimulateMatchMultiplayer>();
  ASSERT_TRUE(ui.Click("Play"));
  ASSERT_TRUE(RunUntilScene("challengesGameSimulation", 300)) << ui.Dump();
  const Form form = LastSimulationForm();
  EXPECT_EQ(ValueOf(form, "type"), "MULTIPLAYER");
  EXPECT_EQ(ValueOf(form, "warmUp[0][code]"), "rebSpecial");  // intensifiers first
  EXPECT_EQ(ValueOf(form, "warmUp[1][code]"), "fieldGoals");
  auto* replay = core::SceneHelper::GetCurrentSceneView()
                     ->GetBehaviour<Views::challenges::ChallengesGameSimulation>();
  ui.Frames(60 * 6 + 10);  // rows at 0, 2, 4 and 6 s
  EXPECT_EQ(replay->HomeTotal(), 81);
  EXPECT_EQ(replay->AwayTotal(), 85);
  Shot("quarter_replay");
  ui.Frames(60 * 3);  // the 2.5 s wait is over; the box score is still on its way
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challengesGameSimulation");
  ASSERT_TRUE(RunUntilScene("challengesResult", 100000)) << ui.Dump();
  ASSERT_TRUE(Views::challenges::ChallengesResult::ObjGameBoxScore.has_value());
  EXPECT_EQ(Views::challenges::ChallengesResult::ObjGameBoxScore->GameSimulationId, 5214);
  Settle();
  EXPECT_NE(ui.Read("ContinueButtonContainer").find(core::links::Translate("searchTeam")),
            std::string::npos)
      << ui.Dump();
}

TEST_F(MatchFlowsTest, ALeagueMatchSavedForTheSchedule) {
  SimulateMatchInputs::WizardWarmUps = nullptr;
  Open("matchSettings");
  auto* save = AddPlay<Actions::challenge::SaveToSimulateMatchRegularSeason>();
  save->ObjChallengeConfig = Config(102);
  save->SchedulerCentralId = 9025;
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("Play"));
  Settle();
  const Form form = LastSimulationForm();
  EXPECT_EQ(ValueOf(form, "type"), "REGULARSEASON");
  EXPECT_EQ(ValueOf(form, "scheduler_central_id"), "9025");
  EXPECT_GE(RequestsTo("/v1/user/myMatches").size(), 1u);
  EXPECT_GE(RequestsTo("/v1/user/schedulerNextMatch").size(), 1u);
  EXPECT_FALSE(core::Loading::IsOpen()) << ui.Dump();
  const std::string shown = UiDriver::Dump();
  EXPECT_EQ(shown.find(core::links::Translate("warmUpNotSelectedForChallenge")), std::string::npos);
  EXPECT_NE(shown.find(core::links::Translate("youPlayAt")), std::string::npos) << shown;
  ASSERT_TRUE(ui.Click("PurchaseAlarmContent/Button"));
  Settle();
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "regularSeason") << ui.Dump();
}

}  // namespace

namespace {

// The multiplayer countdown's end plays without anything chosen.
TEST_F(MatchFlowsTest, TheCountdownsEndPlaysWithNothingChosen) {
  Open("challengesMultiplayerSearch");
  Views::challenges::ChallengesConfigBase::ObjChallengeConfig = Config(103);
  auto* play = AddPlay<Actions::challenge::SimulateMatchMultiplayer>();
  play->AreWarmUpsNeeded = false;
  play->Run();
  ASSERT_TRUE(RunUntilScene("challengesGameSimulation", 300)) << ui.Dump();
  EXPECT_EQ(ValueOf(LastSimulationForm(), "warmUp[0][code]"), "<none>");
}

}  // namespace
