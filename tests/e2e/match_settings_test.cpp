// The wizard's line-up step on the shared game-order view against the test server: the reserve
// completed from the roster once, edits that only replace the kept body, and nothing sent.
#include "game_order/views/match_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "challenges/actions/challenge_buttons.h"
#include "challenges/repositories/challenge_match_repository.h"
#include "engine/resource/template.h"
#include "engine/ui/factory.h"
#include "engine/ui/widgets.h"
#include "game_order/views/game_order_view.h"
#include "game_order/views/line_up.h"
#include "game_order/views/load_match_line_up.h"
#include "game_order/views/load_rival_data.h"
#include "season/next_match/condition_actions.h"
#include "season/next_match/team_vs_info.h"
#include "server/cache/cache_server_data.h"
#include "server/loaders/loaders.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using repositories::challenges::objects::ObjChallengeConfig;
using Views::gameOrder::GameOrderView;
using Views::gameOrder::ObjViewSlot;
using Views::matchSettings::LoadMatchLineUp;

class MatchLineUpStepTest : public ScreensRoadTest {
 protected:
  void SetUp() override {
    ScreensRoadTest::SetUp();
    ShowScreen("matchSettings");
    config = std::make_shared<ObjChallengeConfig>();
    auto& order = config->UserTeam.ObjGameOrder;
    for (int i = 0; i < 5; ++i) {
      order.Starters.push_back({});
      order.Starters.back().Position = i;
      order.Starters.back().PlayerId = 1001 + i;
      order.Bench1.push_back({});
      order.Bench1.back().Position = 5 + i;
      order.Bench1.back().PlayerId = 1006 + i;
    }
    order.Tactics.Offensive = "inside";
    order.Tactics.Speed = "normal";
    order.Tactics.Trap = "normal";
    order.Tactics.Pressure = "normal";
    engine::Object* root = engine::Templates::Instantiate("prefabs/GameOrderView",
                                                          core::SceneHelper::GetCurrentSceneView());
    ASSERT_NE(root, nullptr);
    view = root->GetBehaviour<GameOrderView>();
    step = root->AddBehaviour<LoadMatchLineUp>();
    step->GameOrderView = engine::Handle<GameOrderView>(view);
    step->ObjViewGameOrder = view->ObjViewGameOrder;
  }
  std::vector<std::int32_t> BodyIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& entry : LoadMatchLineUp::ObjPostGameOrder.Player)
      if (entry.Key == "players_id") ids.push_back(std::stoi(entry.Value));
    return ids;
  }
  engine::Object* ReserveSlot(int i) const {
    int n = 0;
    for (const auto& s : view->GetLineUp()->Slots())
      if (s && s->Parent() == view->GetLineUp()->Holder()->ReserveParent.Get() && n++ == i)
        return s.Get();
    return nullptr;
  }
  engine::Object* CourtSlot(int slot) const {
    for (const auto& s : view->GetLineUp()->Slots())
      if (s && s->GetBehaviour<ObjViewSlot>()->SlotPosition == slot &&
          s->Parent() != view->GetLineUp()->Holder()->ReserveParent.Get())
        return s.Get();
    return nullptr;
  }
  std::size_t Saves() const {
    return RequestsTo("/v1/user/gameOrderPositions").size() +
           RequestsTo("/v1/user/gameOrderForMatchPositions").size();
  }

  std::shared_ptr<ObjChallengeConfig> config;
  GameOrderView* view = nullptr;
  LoadMatchLineUp* step = nullptr;
};

TEST_F(MatchLineUpStepTest, TheReserveIsCompletedOnceAndADropOnlyReplacesTheKeptBody) {
  step->Load(config);
  Settle();
  EXPECT_EQ(config->UserTeam.ObjGameOrder.Reserve, (std::vector<std::int32_t>{1011, 1012}));
  const std::vector<std::int32_t> first{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010};
  // In the view's slot-list order, which lists the bench from its last slot.
  auto ids = BodyIds();
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, first);
  EXPECT_EQ(LoadMatchLineUp::ObjPostGameOrder.SchedulerCentralId, 0);
  step->Load(config);
  EXPECT_EQ(config->UserTeam.ObjGameOrder.Reserve.size(), 2u);

  server_.ClearRequests();
  engine::Object* reserve = ReserveSlot(0);
  engine::Object* court = CourtSlot(0);
  ASSERT_NE(reserve, nullptr) << ui.Dump();
  ASSERT_NE(court, nullptr) << ui.Dump();
  const int incoming = reserve->GetBehaviour<Views::gameOrder::SlotHandler>()->currentPlayerID;
  ui.Drag(*reserve->GetBehaviour<ObjViewSlot>()->PlayerContainer.Get(), *court);
  Settle();
  const auto after = BodyIds();
  EXPECT_NE(std::find(after.begin(), after.end(), incoming), after.end());
  EXPECT_EQ(std::find(after.begin(), after.end(), 1001), after.end());
  EXPECT_EQ(Saves(), 0u);
  ASSERT_TRUE(UiDriver::Screenshot("match_settings_line_up.png"));
}

// The rival step's condition block on the demo club, whose line-up has two injured players
// needing three treatments in all.
class RivalConditionsTest : public MatchLineUpStepTest {
 protected:
  Views::matchSettings::ObjViewCondition* Row(engine::Object* parent, const std::string& name) {
    engine::Object* o = engine::CreateUiObject(name, parent, {900, 160});
    auto* row = o->AddBehaviour<Views::matchSettings::ObjViewCondition>();
    row->ButtonContainer = engine::CreateUiObject("ButtonContainer", o, {300, 120})->GetHandle();
    row->Check = engine::CreateUiObject("Check", o, {80, 80})->GetHandle();
    row->ConditionNumber = engine::Handle<engine::Label>(engine::CreateLabel("Number", o, ""));
    row->ButtonBottomText = engine::Handle<engine::Label>(engine::CreateLabel("Bottom", o, ""));
    return row;
  }
  void Build() {
    engine::Object* root =
        engine::CreateUiObject("Conditions", core::SceneHelper::GetCurrentSceneView(), {900, 600});
    block = root->AddBehaviour<Views::matchSettings::ObjViewConditionsRival>();
    block->Injuries = engine::Handle<Views::matchSettings::ObjViewCondition>(Row(root, "Injuries"));
    block->Morales = engine::Handle<Views::matchSettings::ObjViewCondition>(Row(root, "Morales"));
    block->Rests = engine::Handle<Views::matchSettings::ObjViewCondition>(Row(root, "Rests"));
    conditions = root->AddBehaviour<Views::matchSettings::LoadRivalDataConditions>();
    conditions->Run(config, block);
    Settle();
  }
  Views::matchSettings::ObjViewConditionsRival* block = nullptr;
  Views::matchSettings::LoadRivalDataConditions* conditions = nullptr;
};

TEST_F(RivalConditionsTest, TooFewItemsOpenTheirPopUpAndARefusedTreatmentKeepsTheRow) {
  Build();
  auto& injuries = *block->Injuries;
  EXPECT_EQ(injuries.ConditionNumber->Text(), "2");
  EXPECT_TRUE(injuries.ButtonContainer->ActiveSelf());
  EXPECT_FALSE(injuries.Check->ActiveSelf());
  EXPECT_EQ(injuries.ButtonContainer->GetBehaviour<Actions::matchSettings::ApplyRivalConditions>(),
            nullptr);
  EXPECT_NE(injuries.ButtonContainer
                ->GetBehaviour<Actions::regularSeason::conditions::ShowPopUpNotEnoughInjuries>(),
            nullptr);

  // The client is told of three treatments; the server still holds two.
  server_.SetOverride("GET", "/v1/user/conditionItems",
                      {.body = R"({"status": true, "result": {"rests": {"totalItems": 50},
                                   "morales": {"totalItems": 50}, "injuries": {"totalItems": 3}}})"});
  repositories::ServerConexion::CacheServerData::Instance().Clear();
  core::App::ConditionItems = {};
  conditions->Run(config, block);
  auto* apply =
      injuries.ButtonContainer->GetBehaviour<Actions::matchSettings::ApplyRivalConditions>();
  ASSERT_NE(apply, nullptr) << ui.Dump();
  EXPECT_EQ(injuries.ButtonContainer
                ->GetBehaviour<Actions::regularSeason::conditions::ShowPopUpNotEnoughInjuries>(),
            nullptr);
  server_.ClearRequests();
  conditions->ApplyRow(apply->Kind);
  Settle();
  std::vector<std::string> players;
  for (const auto& r : RequestsTo("/v1/user/applyConditionsToPlayer"))
    for (const auto& [k, v] : r.form)
      if (k.find("layer") != std::string::npos) players.push_back(v);
  EXPECT_EQ(players.size(), 2u) << ::testing::PrintToString(players);
  // The server holds two treatments: the first player is healed, the second refused; the row
  // is redrawn from the reloaded roster and keeps its button.
  EXPECT_EQ(injuries.ConditionNumber->Text(), "1");
  EXPECT_FALSE(injuries.Check->ActiveSelf());
  EXPECT_TRUE(injuries.ButtonContainer->ActiveSelf());
}

}  // namespace

namespace {

using Views::matchSettings::MatchSettings;

// The battle configuration with the opponent statistics the strengths table is checked against.
std::string BattleConfiguration() {
  std::ifstream file(std::string(HOOPREIGN_FIXTURE_DIR) +
                     "/POST/v1/user/v2/challenge/configuration.json");
  nlohmann::json answer = nlohmann::json::parse(file);
  answer["result"]["opponentTeam"]["lineUpAvgStats"]["generalStats"] = {
      {"stamina", 80}, {"fitness", 60}, {"fgm", 30}, {"fg3pm", 8}, {"ftm", 12}, {"ofReb", 9},
      {"defReb", 25},  {"ast", 17},     {"stl", 6},  {"blk", 3},   {"tov", 14}, {"pf", 17}};
  // An override is sent as it is: the fixture's date placeholders become fixed dates.
  std::string text = answer.dump();
  const std::regex placeholder(R"(\{\{now-(\d)d@(\d\d:\d\d)\}\})");
  return std::regex_replace(text, placeholder, "2026-12-1$1 $2:00");
}

// The fixture's button: asks for a battle configuration, sets the wizard's statics and opens it.
class OpenBattleWizard : public core::ActionBase {
 protected:
  void OnClickAction() override {
    repositories::ServerConexion::request::posts::ObjPostChallengeMatchConfig body;
    body.Type = "BATTLE";
    repositories::challenges::ChallengeMatchConfigRepository::Instance().GetMatchConfig(
        body,
        [](const ObjChallengeConfig& config) {
          MatchSettings::SimulateType = "BATTLE";
          MatchSettings::ObjChallengeConfig = std::make_shared<ObjChallengeConfig>(config);
          MatchSettings::SchedulerCentralId = -1;
          core::SceneHelper::LoadScene("matchSettings");
        },
        [] {});
  }
};

class BattleWizardTest : public ScreensRoadTest {
 protected:
  void SetUp() override {
    ScreensRoadTest::SetUp();
    server_.SetOverride("POST", "/v1/user/v2/challenge/configuration",
                        {.body = BattleConfiguration()});
    ShowScreen("home");
    engine::Object* button =
        engine::CreateUiObject("OpenWizard", core::SceneHelper::GetCurrentSceneView(), {400, 200});
    button->AddBehaviour<engine::Image>();
    button->AddBehaviour<engine::Button>();
    button->AddBehaviour<OpenBattleWizard>();
    ASSERT_TRUE(ui.Click(button->Path())) << ui.Dump();
    Settle();
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "matchSettings") << ui.Dump();
  }
  engine::Object* Screen() const { return ui.Find("Canvas/View"); }
  std::string Text(std::string_view path) const {
    engine::Object* o = ui.Find(std::string("Canvas/View/") + std::string(path));
    auto* label = o != nullptr ? o->GetBehaviour<engine::Label>() : nullptr;
    return label != nullptr ? label->Text() : "<none>";
  }
  bool Shown(std::string_view path) const {
    engine::Object* o = ui.Find(std::string("Canvas/View/") + std::string(path));
    return o != nullptr && o->ActiveInHierarchy();
  }
};

TEST_F(BattleWizardTest, TheFourStepsSwitchFromTheRivalStep) {
  const std::string rival = "ScrollRival/Viewport/Content/Rival/";
  EXPECT_TRUE(Shown("StepRival")) << ui.Dump();
  EXPECT_TRUE(Shown("ScrollRival"));
  for (const char* other :
       {"StepLineUp", "StepTactics", "StepMatch", "ScrollLineUp", "ScrollMatch"})
    EXPECT_FALSE(Shown(other)) << other;
  EXPECT_EQ(Text("Tabs/TabRival/Text"), core::links::Translate("rival"));
  // Fgm 30, DefReb 25, Ast 17 lead; Blk 3, Stl 6, Fg3Pm 8 trail.
  const std::pair<const char*, const char*> ranked[] = {
      {"Strengths/Characteristic1", "fieldGoalsMade"},
      {"Strengths/Characteristic2", "defRebounds"},
      {"Strengths/Characteristic3", "assist"},
      {"Weakness/Characteristic1", "blocks"},
      {"Weakness/Characteristic2", "gameSteals"},
      {"Weakness/Characteristic3", "3pmGoalsMade"}};
  for (const auto& [label, key] : ranked)
    EXPECT_EQ(Text(rival + "Characteristics/" + label), core::links::Translate(key)) << label;
  EXPECT_EQ(Text(rival + "RewardContent/RewardsValue"), "900");
  engine::Object* results = ui.Find("Canvas/View/" + rival + "NextRivalSummary/DaysResultContent");
  ASSERT_NE(results, nullptr) << ui.Dump();
  EXPECT_EQ(results->ChildCount(), Views::regularSeason::LoadTeamVsInfo::TotalBlocks);
  ASSERT_TRUE(UiDriver::Screenshot("match_settings_rival.png"));

  struct Step {
    const char* Tab;
    const char* Bar;
    const char* Area;
    const char* Shot;
  };
  const Step steps[] = {
      {"Tabs/TabLineUp", "StepLineUp", "ScrollLineUp", "match_settings_step_line_up.png"},
      {"Tabs/TabTactics", "StepTactics", "ScrollLineUp", "match_settings_tactics.png"},
      {"Tabs/TabMatch", "StepMatch", "ScrollMatch", "match_settings_match.png"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Tab);
    ASSERT_TRUE(ui.Click(std::string("Canvas/View/") + step.Tab)) << ui.Dump();
    Settle();
    EXPECT_TRUE(Shown(step.Bar)) << ui.Dump();
    EXPECT_TRUE(Shown(step.Area));
    EXPECT_FALSE(Shown("StepRival"));
    ASSERT_TRUE(UiDriver::Screenshot(step.Shot));
  }
  // Nothing held is selected: the final button is grey "play" and offers the selection pop-up.
  auto* match =
      Screen()->GetBehaviour<Views::matchSettings::ObjViewMatchSettings>()->LoadMatchConfig.Get();
  ASSERT_NE(match, nullptr);
  ASSERT_NE(match->Button(), nullptr);
  EXPECT_NE(match->Button()->GetObject().GetBehaviour<Actions::challenge::OpenPopUpSelecWarmups>(),
            nullptr)
      << ui.Dump();
}

}  // namespace
