// The match-settings wizard against the test server: the line-up step's kept body, the rival
// step's figures, panel and condition rows, the match step's final button, and the league wizard.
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
#include "app_core/configs/colors.h"
#include "app_core/configs/progress_bar.h"
#include "app_core/language/language.h"
#include "app_core/utilities/color_helper.h"
#include "challenges/actions/challenge_buttons.h"
#include "challenges/actions/simulate_match.h"
#include "challenges/repositories/challenge_match_repository.h"
#include "challenges/views/comparison_bars.h"
#include "engine/resource/template.h"
#include "engine/ui/factory.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game_order/views/game_order_view.h"
#include "game_order/views/line_up.h"
#include "game_order/views/load_match_line_up.h"
#include "game_order/views/load_rival_data.h"
#include "game_server.h"
#include "line_up_look.h"
#include "market/repositories/players_market_repository.h"
#include "season/next_match/condition_actions.h"
#include "season/next_match/team_vs_info.h"
#include "season/redirects/season_redirects.h"
#include "server/cache/cache_server_data.h"
#include "server/loaders/loaders.h"
#include "support/client_road_fixture.h"
#include "team/repositories/player_repository.h"
#include "team/repositories/team_repository.h"
#include "team/views/player_data_prefab.h"
#include "test_server.h"
#include "training/repositories/warm_ups_repository.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using repositories::challenges::objects::ObjChallengeConfig;
using Views::gameOrder::GameOrderView;
using Views::gameOrder::ObjViewSlot;
using Views::matchSettings::LoadMatchLineUp;

// Builds the line-up step by hand instead of opening the wizard: a configuration with ten placed
// players, the game-order prefab, and the step component added to it. SetUp stops short of
// loading, so each test must call Load itself before it reads the kept body or the slots.
class MatchLineUpStepTest : public ScreensRoadTest {
 protected:
  void SetUp() override {
    ScreensRoadTest::SetUp();
    // The view below is instantiated under the current scene view, so a screen has to be showing
    // first.
    ShowScreen("matchSettings");
    config = std::make_shared<ObjChallengeConfig>();
    auto& order = config->UserTeam.ObjGameOrder;
    // Fills positions 0 to 9 without gaps. For i = 2, player 1003 starts at position 2 and player
    // 1008 sits on the bench at position 7. Reserve is left empty so that the step has to complete
    // it.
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
    // A fatal failure here leaves view and step null, so nothing after it may run without the
    // prefab.
    ASSERT_NE(root, nullptr);
    view = root->GetBehaviour<GameOrderView>();
    step = root->AddBehaviour<LoadMatchLineUp>();
    // The step is attached in code, so both references are set by hand, and before Load is first
    // called.
    step->GameOrderView = engine::Handle<GameOrderView>(view);
    step->ObjViewGameOrder = view->ObjViewGameOrder;
  }
  // Collects the player ids of the kept post body in the order of its entries, skipping entries
  // under other keys. The body is a static member, so this reads the latest one whichever step
  // instance wrote it.
  std::vector<std::int32_t> BodyIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& entry : LoadMatchLineUp::ObjPostGameOrder.PlayerPosition)
      if (entry.Key == "players_id") ids.push_back(std::stoi(entry.Value));
    return ids;
  }
  // Finds the i-th slot, counted from 0, that currently hangs under the reserve parent. The
  // counter stands last in the && chain, so it moves on just for reserve slots: with i = 0 the
  // first of them is returned. Null means there are not that many.
  engine::Object* ReserveSlot(int i) const {
    int n = 0;
    for (const auto& s : view->GetLineUp()->Slots())
      if (s && s->Parent() == view->GetLineUp()->Holder()->ReserveParent.Get() && n++ == i)
        return s.Get();
    return nullptr;
  }
  // Finds a slot by its position number among those outside the reserve. The parent check matters
  // because a reserve slot carries a SlotPosition too and could match the same number.
  engine::Object* CourtSlot(int slot) const {
    for (const auto& s : view->GetLineUp()->Slots())
      if (s && s->GetBehaviour<ObjViewSlot>()->SlotPosition == slot &&
          s->Parent() != view->GetLineUp()->Holder()->ReserveParent.Get())
        return s.Get();
    return nullptr;
  }
  // Adds up the requests to both save endpoints, so that zero rules out a save by either route.
  std::size_t Saves() const {
    return RequestsTo("/v1/user/gameOrderPositions").size() +
           RequestsTo("/v1/user/gameOrderForMatchPositions").size();
  }

  std::shared_ptr<ObjChallengeConfig> config;
  GameOrderView* view = nullptr;
  LoadMatchLineUp* step = nullptr;
};

// Loads the step twice on one configuration, then drags a reserve player onto position 0, and
// checks that the body and the configuration change while no save request goes out.
TEST_F(MatchLineUpStepTest, TheReserveIsCompletedOnceAndADropOnlyReplacesTheKeptBody) {
  step->Load(config);
  Settle();
  // Reserve was empty before Load. The two ids are the roster players found in neither Starters
  // nor Bench1.
  EXPECT_EQ(config->UserTeam.ObjGameOrder.Reserve, (std::vector<std::int32_t>{1011, 1012}));
  const std::vector<std::int32_t> first{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010};
  // In the view's slot-list order, which lists the bench from its last slot.
  auto ids = BodyIds();
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, first);
  EXPECT_EQ(LoadMatchLineUp::ObjPostGameOrder.SchedulerCentralId, 0);
  // A second Load on the same configuration must find the reserve already complete. If it appended
  // again, the size would be 4.
  step->Load(config);
  EXPECT_EQ(config->UserTeam.ObjGameOrder.Reserve.size(), 2u);

  // Forgets the requests made while loading, so that Saves() below counts from the drop onwards.
  server_.ClearRequests();
  engine::Object* reserve = ReserveSlot(0);
  engine::Object* court = CourtSlot(0);
  ASSERT_NE(reserve, nullptr) << ui.Dump();
  ASSERT_NE(court, nullptr) << ui.Dump();
  // Read before the drag, because the drop can leave another player in this slot.
  const int incoming = reserve->GetBehaviour<Views::gameOrder::SlotHandler>()->currentPlayerID;
  // The drag starts on the player's container inside the slot, not on the slot itself, and ends on
  // the court slot of position 0, where 1001 stands.
  ui.Drag(*reserve->GetBehaviour<ObjViewSlot>()->PlayerContainer.Get(), *court);
  Settle();
  const auto after = BodyIds();
  EXPECT_NE(std::find(after.begin(), after.end(), incoming), after.end());
  // Finding the newcomer is not enough: 1001 must also be gone, or the drop would have added a
  // player instead of swapping two.
  EXPECT_EQ(std::find(after.begin(), after.end(), 1001), after.end());
  EXPECT_EQ(Saves(), 0u);
  // The configuration's own record holds the new starter.
  const auto& starters = config->UserTeam.ObjGameOrder.Starters;
  // Returns an iterator into the configuration's own list, or end() when the player does not
  // start. The list is captured by reference, so this is the live record and not a copy.
  const auto at = [&starters](std::int32_t id) {
    return std::find_if(starters.begin(), starters.end(),
                        [id](const auto& e) { return e.PlayerId == id; });
  };
  // Checked with ASSERT because the next line dereferences the iterator.
  ASSERT_NE(at(incoming), starters.end());
  EXPECT_EQ(at(incoming)->Position, 0);
  EXPECT_EQ(at(1001), starters.end());
  // The chemistry bar has the look of the other game-order screens.
  Views::ProgressBar* bar = view->ObjViewGameOrder->ChemistryInfoProgressBar.Get();
  EXPECT_EQ(bar->FilledImage()->color,
            core::utilities::ColorHelper::ToColor(configs::ProgressBar::BarGreen));
  // The grey background is looked up by index below, so an empty sprite list has to stop the test
  // first.
  ASSERT_FALSE(bar->BackgroundImg.empty());
  EXPECT_EQ(bar->BackgroundImage()->sprite,
            bar->BackgroundImg[configs::ProgressBar::BackgroundGray]);
  ASSERT_TRUE(UiDriver::Screenshot("match_settings_line_up.png"));
}

// The rival step's condition block on the demo club, whose line-up has two injured players
// needing three treatments in all.
class RivalConditionsTest : public MatchLineUpStepTest {
 protected:
  // Makes one condition row with the parts a run fills in: button container, check mark and two
  // labels. Both labels start empty, so any text a test reads later was written by the run.
  Views::matchSettings::ObjViewCondition* Row(engine::Object* parent, const std::string& name) {
    engine::Object* o = engine::CreateUiObject(name, parent, {900, 160});
    auto* row = o->AddBehaviour<Views::matchSettings::ObjViewCondition>();
    row->ButtonContainer = engine::CreateUiObject("ButtonContainer", o, {300, 120})->GetHandle();
    row->Check = engine::CreateUiObject("Check", o, {80, 80})->GetHandle();
    row->ConditionNumber = engine::Handle<engine::Label>(engine::CreateLabel("Number", o, ""));
    row->ButtonBottomText = engine::Handle<engine::Label>(engine::CreateLabel("Bottom", o, ""));
    return row;
  }
  // Assembles the three rows and runs the conditions on the configuration from SetUp. block and
  // conditions stay null until this has been called, so every test of this fixture begins with it.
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

// Runs the same rows first with too few treatments and then with enough by the client's count, to
// see the button's action swapped and a half-refused treatment shown correctly.
TEST_F(RivalConditionsTest, TooFewItemsOpenTheirPopUpAndARefusedTreatmentKeepsTheRow) {
  Build();
  auto& injuries = *block->Injuries;
  // The row counts injured players, not treatments: two players, though three treatments are
  // needed between them.
  EXPECT_EQ(injuries.ConditionNumber->Text(), "2");
  EXPECT_TRUE(injuries.ButtonContainer->ActiveSelf());
  EXPECT_FALSE(injuries.Check->ActiveSelf());
  // Two treatments are held and three needed, so the button must carry the pop-up action and not
  // the one that applies treatments.
  EXPECT_EQ(injuries.ButtonContainer->GetBehaviour<Actions::matchSettings::ApplyRivalConditions>(),
            nullptr);
  EXPECT_NE(injuries.ButtonContainer
                ->GetBehaviour<Actions::regularSeason::conditions::ShowPopUpNotEnoughInjuries>(),
            nullptr);

  // The client is told of three treatments; the server still holds two.
  server_.SetOverride("GET", "/v1/user/conditionItems",
                      {.body = R"({"status": true, "result": {"rests": {"totalItems": 50},
                                   "morales": {"totalItems": 50}, "injuries": {"totalItems": 3}}})"});
  // Both the cached answers and the app's own copy of the items are dropped. If either survived,
  // the next run could still count two treatments and the override would go unused.
  repositories::ServerConexion::CacheServerData::Instance().Clear();
  core::App::ConditionItems = {};
  // Runs on the same rows again, so the old action has to come off the button before the new one
  // goes on. The checks after it look for both halves of that swap.
  conditions->Run(config, block);
  auto* apply =
      injuries.ButtonContainer->GetBehaviour<Actions::matchSettings::ApplyRivalConditions>();
  ASSERT_NE(apply, nullptr) << ui.Dump();
  EXPECT_EQ(injuries.ButtonContainer
                ->GetBehaviour<Actions::regularSeason::conditions::ShowPopUpNotEnoughInjuries>(),
            nullptr);
  server_.ClearRequests();
  // Applies the row directly with the kind stored on the button's action, without a click, since
  // these hand-made rows are not laid out like the real screen.
  conditions->ApplyRow(apply->Kind);
  Settle();
  std::vector<std::string> players;
  // Gathers the player values from every request. Searching for "layer" leaves out the first
  // letter, so the key matches whether its p is a capital or not.
  for (const auto& r : RequestsTo("/v1/user/applyConditionsToPlayer"))
    for (const auto& [k, v] : r.form)
      if (k.find("layer") != std::string::npos) players.push_back(v);
  // One request goes out per injured player, and the second is sent even though the server then
  // turns it down.
  EXPECT_EQ(players.size(), 2u) << ::testing::PrintToString(players);
  // The server holds two treatments: the first player is healed, the second refused; the row
  // is redrawn from the reloaded roster and keeps its button.
  EXPECT_EQ(injuries.ConditionNumber->Text(), "1");
  EXPECT_FALSE(injuries.Check->ActiveSelf());
  EXPECT_TRUE(injuries.ButtonContainer->ActiveSelf());
}

}  // namespace

namespace {

using Views::challenges::ObjViewIntensifierWarmUp;
using Views::matchSettings::LoadMatchConfig;
using Views::matchSettings::MatchSettings;

// Turns a configured 8-bit colour into the engine's type, so that it can be compared with an
// image's colour.
engine::Color Colour(configs::Rgba8 c) {
  return core::utilities::ColorHelper::ToColor(c);
}

// A fixture answer as an override sends it: its date placeholders become fixed dates.
nlohmann::json FixtureAnswer(const std::string& file) {
  // A file that cannot be opened reads as empty input, and parse then throws, so a wrong name
  // fails the test at once instead of giving an empty answer.
  std::ifstream in(std::string(HOOPREIGN_FIXTURE_DIR) + "/" + file);
  return nlohmann::json::parse(in);
}
// Works on the dumped text, so placeholders are replaced at any depth. {{now-3d@18:30}} becomes
// 2026-12-13 18:30:00 and {{now+2d@20:00}} becomes 2027-01-02 20:00:00. The patterns take a single
// digit for the days; a longer offset would stay in the text as it is.
std::string FixedDates(const nlohmann::json& answer) {
  static const std::regex past(R"(\{\{now-(\d)d@(\d\d:\d\d)\}\})");
  static const std::regex future(R"(\{\{now\+(\d)d@(\d\d:\d\d)\}\})");
  const std::string text = std::regex_replace(answer.dump(), past, "2026-12-1$1 $2:00");
  return std::regex_replace(text, future, "2027-01-0$1 $2:00");
}

// The battle configuration with the opponent statistics the strengths table is checked against
// and an empty bench slot 7 in the opponent's line-up.
std::string BattleConfiguration(bool withRewards = true) {
  nlohmann::json answer = FixtureAnswer("POST/v1/user/v2/challenge/configuration.json");
  nlohmann::json& opponent = answer["result"]["opponentTeam"];
  // The figures are picked so that the ranking has a clear answer. Stamina 80 and fitness 60 are
  // the highest but are not expected among the strengths, and pf ties with ast at 17, so the table
  // has to leave those three out to name fgm, defReb and ast.
  opponent["lineUpAvgStats"]["generalStats"] = {
      {"stamina", 80}, {"fitness", 60}, {"fgm", 30}, {"fg3pm", 8}, {"ftm", 12}, {"ofReb", 9},
      {"defReb", 25},  {"ast", 17},     {"stl", 6},  {"blk", 3},   {"tov", 14}, {"pf", 17}};
  // The entry for position 7 stays in the list with player id 0, so the slot exists but has nobody
  // in it.
  for (auto& entry : opponent["lineUp"]["players"])
    if (entry["position"] == 7) entry["playersId"] = 0;
  // Sends an empty list instead of dropping the key, so the client still finds rewards in the
  // answer.
  if (!withRewards) answer["result"]["rewards"] = nlohmann::json::array();
  return FixedDates(answer);
}

// The fixture's button: asks for a configuration of its kind, sets the wizard's statics as the
// real openers do (the league match's id is left alone) and opens the wizard.
class OpenWizard : public core::ActionBase {
 public:
  // Read twice, at the click and again when the answer arrives, so it must not change in between.
  // It outlives a test, which is why Open sets it on every call.
  static inline std::string Kind = "BATTLE";

 protected:
  void OnClickAction() override {
    repositories::ServerConexion::request::posts::ObjPostChallengeMatchConfig body;
    body.Type = Kind;
    if (Kind != "BATTLE") body.TeamId = 104;
    // The failure callback does nothing: when the request fails the scene stays on "home", and the
    // scene check in ClickOpen reports it.
    repositories::challenges::ChallengeMatchConfigRepository::Instance().GetMatchConfig(
        body,
        [](const ObjChallengeConfig& config) {
          // Both statics are set before the scene loads, because the wizard reads them as it
          // opens. The configuration is copied into a shared object, since the reference handed to
          // the callback need not outlive it.
          MatchSettings::SimulateType = Kind;
          MatchSettings::ObjChallengeConfig = std::make_shared<ObjChallengeConfig>(config);
          core::SceneHelper::LoadScene("matchSettings", Kind == "ONEPLAYER");
        },
        [] {});
  }
};

// Drives the complete wizard through taps, starting from "home" each time. Server answers are
// taken up while the wizard opens, so a test sets its overrides first, then opens, and then looks
// at the screen.
class WizardTest : public ScreensRoadTest {
 protected:
  void SetUp() override {
    ScreensRoadTest::SetUp();
    server_.SetOverride("POST", "/v1/user/v2/challenge/configuration",
                        {.body = BattleConfiguration()});
  }
  // Wraps a result in the server's usual envelope. The result is spliced in as raw JSON, so the
  // caller passes valid JSON text: "[]" gives {"status": true, "result": []}.
  void Answer(const std::string& path, const std::string& result) {
    server_.SetOverride("GET", path, {.body = R"({"status": true, "result": )" + result + "}"});
  }
  // Opens the wizard from "home" through a button carrying `action`.
  template <class Action>
  Action* OpenWith() {
    ShowScreen("home");
    engine::Object* button =
        engine::CreateUiObject("OpenWizard", core::SceneHelper::GetCurrentSceneView(), {400, 200});
    button->AddBehaviour<engine::Image>();
    button->AddBehaviour<engine::Button>();
    // Returned before anything is clicked, so that a caller can still fill in the action's fields,
    // as OpenLeague does with the match id.
    auto* action = button->AddBehaviour<Action>();
    return action;
  }
  // Clicks the button made by OpenWith and waits until the requests and the scene change are
  // through. The scene name is checked here, so a wizard that did not open is reported before the
  // test's own checks fail.
  void ClickOpen() {
    EXPECT_TRUE(ui.Click("OpenWizard")) << ui.Dump();
    Settle();
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "matchSettings") << ui.Dump();
  }
  void Open(const std::string& kind = "BATTLE") {
    OpenWizard::Kind = kind;
    OpenWith<OpenWizard>();
    ClickOpen();
  }
  // Goes through the app's own league action instead of OpenWizard, so the statics are set by the
  // code a player would use.
  void OpenLeague(std::int32_t schedulerCentralId) {
    OpenWith<redirects::regularSeason::GoGameOrderRegSeason>()->SchedulerCentralId =
        schedulerCentralId;
    ClickOpen();
  }
  // Looked up afresh on every call, because reopening the wizard builds a new screen and a kept
  // pointer would go stale.
  engine::Object* Screen() const { return ui.Find("Canvas/View"); }
  std::string Text(std::string_view path) const {
    engine::Object* o = ui.Find(std::string("Canvas/View/") + std::string(path));
    auto* label = o != nullptr ? o->GetBehaviour<engine::Label>() : nullptr;
    return label != nullptr ? label->Text() : "<none>";
  }
  // Asks for activity in the whole hierarchy, so a part counts as hidden when one of its parents
  // is off. A missing object is also reported as not shown, so false does not tell the two cases
  // apart.
  bool Shown(std::string_view path) const {
    engine::Object* o = ui.Find(std::string("Canvas/View/") + std::string(path));
    return o != nullptr && o->ActiveInHierarchy();
  }
  // Clicks by path without scrolling, so it suits the tabs and bars that are already in view. A
  // failed click ends this helper, not the test that called it.
  void Press(std::string_view path) {
    ASSERT_TRUE(ui.Click(std::string("Canvas/View/") + std::string(path))) << ui.Dump();
    Settle();
  }
  // For parts inside a scroll area: brings the object into view first, because the click goes to a
  // screen point and would otherwise land on whatever is drawn there.
  void Press(engine::Object& o) {
    Reveal(o);
    ui.ClickAt(ui.CentreOf(o));
    Settle();
  }
  // Drags the scroll area holding `o` until `o` is in its viewport, as a player would.
  void Reveal(engine::Object& o) {
    engine::ScrollView* scroll = nullptr;
    // Climbs from the object's parent and stops at the nearest scroll view. Without one, the
    // object is not scrolled by anything and there is nothing to do.
    for (engine::Object* up = o.Parent(); up != nullptr && scroll == nullptr; up = up->Parent())
      scroll = up->GetBehaviour<engine::ScrollView>();
    if (scroll == nullptr) return;
    engine::Object& area = scroll->GetObject();
    // Both positions are measured again in each round, because the content has moved since. After
    // four drags it gives up quietly, and the click that follows then shows the problem.
    for (int i = 0; i < 4; ++i) {
      const engine::Rect view = engine::RectTransform::Of(area).WorldRect();
      const engine::Vec2 at = ui.CentreOf(o);
      // The centre alone has to be inside the viewport, since that is the point the clicks go to.
      if (view.Contains(at)) return;
      // Slowly, so that the content does not fly past on its inertia.
      ui.Scroll(area.Path(), {0, view.Center().y - at.y}, 90);
      ui.Frames(60);
    }
  }
  // Dereferences the screen without a check, as do the helpers built on it, so these may be called
  // just while the wizard is open.
  Views::matchSettings::ObjViewMatchSettings& Holder() const {
    return *Screen()->GetBehaviour<Views::matchSettings::ObjViewMatchSettings>();
  }
  LoadMatchConfig& Match() const { return *Holder().LoadMatchConfig.Get(); }
  // The object that carries the click action. Its visible colour belongs to the child named
  // "Button", which is why FinalColour looks one level further down.
  engine::Object& Final() const { return Match().Button()->GetObject(); }
  std::string FinalText() const {
    engine::Object* text = Final().FindDeepChild("Text");
    return text != nullptr ? text->GetBehaviour<engine::Label>()->Text() : "<none>";
  }
  engine::Color FinalColour() const {
    return Final().FindDeepChild("Button")->GetBehaviour<engine::Image>()->color;
  }
  // The match step's item of a warm-up (or intensifier) code.
  ObjViewIntensifierWarmUp* Item(std::string_view code) const {
    // Searches the warm-ups first and the intensifiers after them, skipping handles whose item is
    // gone. The code is read from the item's plus button, which holds the warm-up record.
    for (auto* selector : {Match().LoadWarmUps.Get(), Match().LoadIntensifiers.Get()})
      for (auto& handle : selector->GetAddSelectedIntensifierWarmUpObj())
        if (auto* item = handle.Get())
          if (item->AddIntensifierWarmUpButton->GetObjWarmUp().Code == code) return item;
    return nullptr;
  }
  static std::string Read(const engine::Handle<engine::Label>& label) {
    return label ? label->Text() : "<none>";
  }
  // The first warm-up the user can still spend on this match.
  ObjViewIntensifierWarmUp* Spendable() const {
    for (auto& handle : Match().LoadWarmUps->GetAddSelectedIntensifierWarmUpObj())
      if (auto* item = handle.Get())
        if (item->TotalAmount && std::stoi(item->TotalAmount->Text()) > 0) return item;
    return nullptr;
  }
  template <class T>
  T* FinalAction() const {
    return Final().GetBehaviour<T>();
  }
};

// Opens the battle wizard in SetUp, which means an override made in a test body comes too late for
// the opening. Tests that need other answers use WizardTest and call Open themselves.
class BattleWizardTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    Open();
  }
};

// Checks the rival step the wizard opens on, then walks through the other three tabs and ends on
// the match step's final button.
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
  // The strip of recent results holds a fixed number of blocks, so the count is compared with the
  // loader's own constant.
  EXPECT_EQ(results->ChildCount(), Views::regularSeason::LoadTeamVsInfo::TotalBlocks);
  ASSERT_TRUE(UiDriver::Screenshot("match_settings_rival.png"));

  struct Step {
    const char* Tab;
    const char* Bar;
    const char* Area;
    const char* Shot;
  };
  // Line-up and tactics share one scroll area, so the step bar is what tells them apart. The table
  // therefore names a bar and an area for each tab.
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

// What the first, the line-up and the match steps once showed wrongly: the rival without a
// name, the wizard's badges over one another, the chosen item tab's title white on white.
class WizardLookTest : public WizardTest {
 protected:
  // Goes through the rival, line-up and match steps in one language. The screenshots carry the
  // language in their names, so the two runs do not overwrite each other.
  void Check(const char* language) {
    core::Language::Language::Instance();  // the table first: its reload sets the language
    core::App::UserLanguage = language;
    Open();
    const std::string rival = "ScrollRival/Viewport/Content/Rival/NextRivalSummary/";
    // The expected name comes from the repository's own shortening of the opponent's name, so the
    // check does not depend on how long names are cut.
    const std::string name = repositories::team::TeamRepository::Instance().GetShortTeamName(
        MatchSettings::ObjChallengeConfig->OpponentTeam.TeamName);
    // An empty expected name would equal an empty label, and the comparison below would then prove
    // nothing.
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(Shown(rival + "Shield/OpponentShield1/Shield")) << ui.Dump();
    EXPECT_EQ(Text(rival + "Shield/OpponentShield1/TeamName"), name);
    // rival ends with a slash because paths are appended to it; the last character is cut off to
    // name the block itself.
    engine::Object* summary = ui.Find("Canvas/View/" + rival.substr(0, rival.size() - 1));
    ASSERT_NE(summary, nullptr) << ui.Dump();
    // The helper returns a list of faults. Comparing it with an empty list makes a failure print
    // which texts were cut.
    EXPECT_EQ(kit_test::CutTexts(*summary), std::vector<std::string>{});
    ASSERT_TRUE(UiDriver::Screenshot(std::string("wizard_rival_") + language + ".png"));

    Press("Tabs/TabLineUp");
    auto* holder = Screen()
                       ->FindDeepChild("GameOrderView")
                       ->GetBehaviour<Views::gameOrder::ObjViewGameOrder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(LineUpLookFaults(*holder), std::vector<std::string>{});
    ASSERT_TRUE(UiDriver::Screenshot(std::string("wizard_line_up_") + language + ".png"));

    Press("Tabs/TabMatch");
    // The warm-ups tab comes last, so it is the chosen one in the screenshot after the loop.
    for (const char* tab : {"IntensifiersTab", "WarmUpsTab"}) {
      SCOPED_TRACE(tab);
      engine::Object* button = Screen()->FindDeepChild(tab);
      ASSERT_NE(button, nullptr);
      Press(*button);
      // Read after the press, because the colours that matter are those of the tab while it is
      // chosen.
      const engine::Color back = button->GetBehaviour<engine::Image>()->color;
      for (int i = 0; i < button->ChildCount(); ++i) {
        auto* label = button->GetChild(i)->GetBehaviour<engine::Label>();
        if (label == nullptr) continue;
        EXPECT_NE(label->color, back)
            << label->GetObject().Name() << " \"" << label->Text() << "\" vanishes on its tab";
      }
    }
    ASSERT_TRUE(UiDriver::Screenshot(std::string("wizard_match_") + language + ".png"));
    // The language is a global setting, so it goes back to English for the tests that run
    // afterwards.
    core::App::UserLanguage = "en";
  }
};

TEST_F(WizardLookTest, TheStepsReadInEnglish) {
  Check("en");
}
TEST_F(WizardLookTest, TheStepsReadInSpanish) {
  Check("es");
}

// Checks that the best player is drawn once inside his circle, that his stars follow his rating,
// and that showing the screen again does not add a second figure.
TEST_F(BattleWizardTest, TheBestPlayerHasHisFigureInTheCircle) {
  engine::Object* circle = ui.Find(
      "Canvas/View/ScrollRival/Viewport/Content/Rival/BestPlayer/BestPlayerFrame/"
      "BestPlayerCircle");
  ASSERT_NE(circle, nullptr) << ui.Dump();
  ASSERT_EQ(circle->ChildCount(), 1) << ui.Dump();
  EXPECT_EQ(circle->GetChild(0)->Name(), "PlayerPrefab");
  // His stars stand under his rating, on the market's scale.
  auto* best = ui.Find("Canvas/View/ScrollRival/Viewport/Content/Rival/BestPlayer")
                   ->GetBehaviour<Views::matchSettings::ObjViewBestPlayer>();
  ASSERT_NE(best, nullptr);
  ASSERT_NE(best->BestPlayerLoaderStars2.Get(), nullptr);
  ASSERT_NE(best->BestPlayerLoaderStars2->StarsBlock(), nullptr);
  const auto scale = repositories::playersMarket::PlayersMarketRepository::GetMarketConfig();
  // The star value is the divisor below, so zero has to stop the test here.
  ASSERT_GT(scale.StarValue, 0);
  const int rating = std::stoi(best->BestPlayerRating->Text());
  // Whole-number division, then limits of 1 and 7. With a minimum of 50 and a star value of 10,
  // say, a rating of 78 gives 28 / 10 = 2 stars, while a rating at the minimum gives 0 and is
  // raised to 1.
  EXPECT_EQ(best->BestPlayerLoaderStars2->Stars(),
            std::clamp((rating - scale.MinRating) / scale.StarValue, 1, 7));
  // A second showing replaces the figure rather than adding one.
  engine::Object* screen = Screen();
  // Switching the screen off and on makes its components run their showing code again without
  // reloading the scene.
  screen->SetActive(false);
  screen->SetActive(true);
  Settle();
  EXPECT_EQ(circle->ChildCount(), 1) << ui.Dump();
}

// Opens the rival's line-up panel, compares every slot with the opponent's configuration, measures
// the layout, and then closes and reopens the panel to see that it is not filled twice.
TEST_F(BattleWizardTest, TheRivalLineUpPanelIsFilledOnceWithBenchSlotSevenEmpty) {
  Press("Tabs/TabLineUp");
  EXPECT_EQ(Text("StepLineUp/ShowRivalLineUp/Text"), core::links::Translate("showRivalLineUp"));
  EXPECT_FALSE(Shown("StepLineUp/LineUpRival"));
  Press("StepLineUp/ShowRivalLineUp");
  ASSERT_TRUE(Shown("StepLineUp/LineUpRival")) << ui.Dump();
  EXPECT_EQ(Text("StepLineUp/LineUpRival/Title/CloseRivalLineUp/Text"),
            core::links::Translate("showLineUp"));
  const std::string content = "StepLineUp/LineUpRival/Scroll/Viewport/Content/";
  engine::Object* court = ui.Find("Canvas/View/" + content + "Court");
  engine::Object* bench = ui.Find("Canvas/View/" + content + "Bench");
  ASSERT_NE(court, nullptr);
  ASSERT_NE(bench, nullptr);
  // Five slots on each side, counting the empty one: position 7 has a slot, just no player inside
  // it.
  ASSERT_EQ(court->ChildCount(), 5) << ui.Dump();
  ASSERT_EQ(bench->ChildCount(), 5);
  const auto& opponent = MatchSettings::ObjChallengeConfig->OpponentTeam;
  for (engine::Object* container : {court, bench}) {
    for (int i = 0; i < container->ChildCount(); ++i) {
      engine::Object* slot = container->GetChild(i);
      // The position is taken from the slot and not from the loop index, because the order of the
      // children need not follow the positions.
      const int position = slot->GetBehaviour<Views::gameOrder::ObjViewSlot>()->SlotPosition;
      SCOPED_TRACE(position);
      engine::Object* holder = slot->Find("PlayerContainer");
      // An empty slot must have no player container at all, so the remaining checks do not apply
      // to it.
      if (position == 7) {
        EXPECT_EQ(holder, nullptr) << ui.Dump();
        continue;
      }
      ASSERT_NE(holder, nullptr);
      ASSERT_GT(holder->ChildCount(), 0);
      EXPECT_EQ(holder->GetChild(0)->Name(), "PlayerPrefab");
      // The expected player is worked out from the position: first the id in the opponent's order,
      // then the roster entry with that id, whose name the badge must show.
      const std::int32_t id =
          Views::matchSettings::LoadMatchLineUpRival::GetPlayer(opponent.ObjGameOrder, position);
      const auto player = std::find_if(opponent.Roster->begin(), opponent.Roster->end(),
                                       [&](const auto& p) { return p.PlayersId == id; });
      ASSERT_NE(player, opponent.Roster->end());
      auto* badge = slot->GetBehaviour<Views::matchSettings::ObjViewSlotLineUpRival>();
      auto* badgeView =
          badge->PlayerDataPrefab->GetBehaviour<Views::team::ObjViewPlayerDataPrefab>();
      const std::string& full = player->PlayerCharacteristics.Name;
      // Compares the surname alone, as the badge may shorten the first name. For "Ann Lee" it
      // looks for "Lee". Without a space rfind gives npos, and adding 1 wraps to 0, so the whole
      // name is used.
      EXPECT_NE(badgeView->PlayerName->Text().find(full.substr(full.rfind(' ') + 1)),
                std::string::npos)
          << badgeView->PlayerName->Text() << " for " << full;
    }
  }
  ASSERT_TRUE(UiDriver::Screenshot("match_settings_rival_line_up.png"));
  // The title bar sits above the court, and the whole court and bench are in view at rest, over
  // the step's indicators but not its button.
  engine::Object* title = ui.Find("StepLineUp/LineUpRival/Title");
  engine::Object* floor = ui.Find("Canvas/View/" + content + "CourtFloor");
  engine::Object* next = ui.Find("StepLineUp/Bottom");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(floor, nullptr);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(kit_test::OverlappingBoxes({title, floor}), std::vector<std::string>{});
  EXPECT_EQ(kit_test::OverlappingBoxes({ui.Find("StepLineUp/LineUpRival"), next}),
            std::vector<std::string>{});
  const engine::Rect viewport =
      engine::RectTransform::Of(*ui.Find("StepLineUp/LineUpRival/Scroll/Viewport")).WorldRect();
  for (engine::Object* part : {floor, bench}) {
    const engine::Rect r = engine::RectTransform::Of(*part).WorldRect();
    // The intersection equals the part's own rectangle exactly when the part lies wholly inside
    // the viewport.
    EXPECT_EQ(viewport.Intersect(r), r) << part->Path();
  }

  Press("StepLineUp/LineUpRival/Title/CloseRivalLineUp");
  EXPECT_FALSE(Shown("StepLineUp/LineUpRival"));
  Press("StepLineUp/ShowRivalLineUp");
  EXPECT_TRUE(Shown("StepLineUp/LineUpRival"));
  // Still ten slots after the second opening: filling the panel again would have doubled them. The
  // pointers date from the first opening, so this also relies on the containers being kept.
  EXPECT_EQ(court->ChildCount() + bench->ChildCount(), 10);
  // Left open, the panel is closed when the step shows again.
  Press("Tabs/TabTactics");
  Press("Tabs/TabLineUp");
  EXPECT_FALSE(Shown("StepLineUp/LineUpRival")) << ui.Dump();
}

// Chooses a speed in the tactics step and checks that the choice reaches both the kept body and
// the configuration without a request to either save endpoint.
TEST_F(BattleWizardTest, ATacticChoiceReplacesTheKeptBodyAndSendsNothing) {
  Press("Tabs/TabTactics");
  // Makes sure the speed is something else beforehand, so that the check after the press proves a
  // change.
  ASSERT_NE(LoadMatchLineUp::ObjPostGameOrder.Speed, "fast");
  server_.ClearRequests();
  engine::Object* box = ui.Find("Speed/TeamTacticsConfig/Boxes/Box1");
  ASSERT_NE(box, nullptr) << ui.Dump();
  Press(*box);
  EXPECT_EQ(LoadMatchLineUp::ObjPostGameOrder.Speed, "fast");
  // The configuration's own record takes the choice: the rival step reads it.
  EXPECT_EQ(MatchSettings::ObjChallengeConfig->UserTeam.ObjGameOrder.Tactics.Speed, "fast");
  EXPECT_TRUE(RequestsTo("/v1/user/gameOrderPositions").empty());
  EXPECT_TRUE(RequestsTo("/v1/user/gameOrderForMatchPositions").empty());
}

// With units to spend but none chosen, the button must carry no simulate action, and pressing it
// brings up a request to choose a warm-up.
TEST_F(BattleWizardTest, NothingSelectedIsAGreyPlayThatAsksForASelection) {
  Press("Tabs/TabMatch");
  EXPECT_EQ(FinalText(), core::links::Translate("play"));
  EXPECT_EQ(FinalColour(), Colour(configs::Colors::GrayBtn));
  EXPECT_EQ(FinalAction<Actions::challenge::SimulateMatchBase>(), nullptr);
  Press(Final());
  EXPECT_NE(UiDriver::Dump().find(core::links::Translate("warmUpNotSelectedForChallenge")),
            std::string::npos)
      << ui.Dump();
}

// Adds one unit and takes it away again, to see the button's colour and action follow the
// selection in both directions.
TEST_F(BattleWizardTest, SelectingOneUnitPutsTheBattleActionOnAYellowButton) {
  Press("Tabs/TabMatch");
  ObjViewIntensifierWarmUp* item = Spendable();
  ASSERT_NE(item, nullptr) << ui.Dump();
  Press(item->AddIntensifierWarmUpButton->GetObject());
  EXPECT_EQ(Read(item->SelectedAmount), "1") << ui.Dump();
  EXPECT_EQ(FinalColour(), Colour(configs::Colors::YellowBtn));
  auto* play = FinalAction<Actions::challenge::SimulateMatchBase>();
  ASSERT_NE(play, nullptr);
  // FinalAction would accept any class derived from the base. typeid on the dereferenced pointer
  // gives the real class, so this pins down the battle action.
  EXPECT_EQ(typeid(*play), typeid(Actions::challenge::SimulateMatchBattle));
  // Compares shared pointers, so the action must refer to the same configuration object as the
  // wizard and not to an equal copy.
  EXPECT_EQ(play->ObjChallengeConfig, MatchSettings::ObjChallengeConfig);
  Press(item->RemoveIntensifierWarmUpButton->GetObject());
  EXPECT_EQ(Read(item->SelectedAmount), "0");
  EXPECT_EQ(FinalColour(), Colour(configs::Colors::GrayBtn));
  EXPECT_EQ(FinalAction<Actions::challenge::SimulateMatchBase>(), nullptr);
  EXPECT_NE(FinalAction<Actions::challenge::OpenPopUpSelecWarmups>(), nullptr);
}

// Owning nothing is a different case from choosing nothing: the button is grey in both, but here
// it must lead to the pop-up for buying.
TEST_F(WizardTest, WithNothingHeldTheGreyButtonOffersToBuyWarmUps) {
  // Both lists have to be empty, and both are set before Open, because the wizard asks for them as
  // it loads.
  Answer("/v1/user/warmUp/configs", "[]");
  Answer("/v1/user/intensifiers/configs", "[]");
  Open();
  Press("Tabs/TabMatch");
  EXPECT_EQ(FinalColour(), Colour(configs::Colors::GrayBtn));
  ASSERT_NE(FinalAction<Actions::challenge::OpenPopUpBuyWarmUps>(), nullptr) << ui.Dump();
  Press(Final());
  EXPECT_NE(UiDriver::Dump().find(core::links::Translate("noWarmUps")), std::string::npos)
      << ui.Dump();
}

// When no warm-up is left to spend but an intensifier is, the match step must start on the
// intensifiers panel.
TEST_F(WizardTest, WarmUpsAllCommittedOpenTheIntensifiersPanel) {
  // Three fieldGoals held, all three committed to pending matches; one intensifier held.
  nlohmann::json warmUps = FixtureAnswer("GET/v1/user/warmUp/configs.json")["result"];
  // Every other kind is set to 0, so no other warm-up can be left over and keep the first panel
  // open.
  for (auto& kind : warmUps)
    kind["warmUpCumulative"]["total"] = kind["code"] == "fieldGoals" ? 3 : 0;
  Answer("/v1/user/warmUp/configs", warmUps.dump());
  nlohmann::json intensifiers = FixtureAnswer("GET/v1/user/intensifiers/configs.json")["result"];
  for (auto& kind : intensifiers)
    kind["warmUpCumulative"]["total"] = kind["code"] == "handleSpecial" ? 1 : 0;
  Answer("/v1/user/intensifiers/configs", intensifiers.dump());
  nlohmann::json matches = FixtureAnswer("GET/v1/user/myMatches.json");
  for (auto& match : matches["result"])
    if (match["scheduler_central_id"] == 9029)
      match["gameOrderConfig"]["warmUps"] = {{{"code", "fieldGoals"}, {"number", 1}}};
  // An override is sent as it stands, so the date placeholders of the fixture have to be replaced
  // here.
  server_.SetOverride("GET", "/v1/user/myMatches", {.body = FixedDates(matches)});
  Open();
  auto* container = Match().LoadWarmUps->ObjViewWarmUpsContainer.Get();
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->ShowIntensifierPanel->PanelToEnable->ActiveSelf()) << ui.Dump();
  EXPECT_FALSE(container->ShowWarmUpPanel->PanelToEnable->ActiveSelf());
}

// Pending matches hold more fieldGoals than the one owned: the item shows 0 left, not a negative
// count, and its plus is off.
TEST_F(WizardTest, MoreUnitsHeldByPendingMatchesThanOwnedShowZeroAndNoPlus) {
  // Owns one fieldGoals and two blocks. Match 9029 alone holds two fieldGoals, so the remainder
  // would be 1 - 2 = -1 or lower and must show as 0; blocks is the kind nothing is expected to
  // hold and keeps its 2.
  nlohmann::json warmUps = FixtureAnswer("GET/v1/user/warmUp/configs.json")["result"];
  for (auto& kind : warmUps)
    kind["warmUpCumulative"]["total"] =
        kind["code"] == "fieldGoals" ? 1 : (kind["code"] == "blocks" ? 2 : 0);
  Answer("/v1/user/warmUp/configs", warmUps.dump());
  nlohmann::json matches = FixtureAnswer("GET/v1/user/myMatches.json");
  for (auto& match : matches["result"])
    if (match["scheduler_central_id"] == 9029)
      match["gameOrderConfig"]["warmUps"] = {{{"code", "fieldGoals"}, {"number", 2}}};
  server_.SetOverride("GET", "/v1/user/myMatches", {.body = FixedDates(matches)});
  Open();
  Press("Tabs/TabMatch");
  auto* container = Match().LoadWarmUps->ObjViewWarmUpsContainer.Get();
  ASSERT_NE(container, nullptr);
  // Brings the warm-ups panel forward, whichever panel the step opened with, so that the items can
  // be pressed.
  Press(container->ShowWarmUpPanel->GetObject());
  ObjViewIntensifierWarmUp* held = Item("fieldGoals");
  ObjViewIntensifierWarmUp* free = Item("blocks");
  ASSERT_NE(held, nullptr) << ui.Dump();
  ASSERT_NE(free, nullptr) << ui.Dump();
  EXPECT_EQ(Read(held->TotalAmount), "0");
  EXPECT_EQ(Read(held->SelectedAmount), "0");
  EXPECT_FALSE(held->AddIntensifierWarmUpButton->Enabled());
  EXPECT_EQ(Read(free->TotalAmount), "2");
  // Presses the plus although it is disabled: the selected count must stay at 0, not just the
  // button look switched off.
  Press(held->AddIntensifierWarmUpButton->GetObject());
  EXPECT_EQ(Read(held->SelectedAmount), "0");
  ASSERT_TRUE(UiDriver::Screenshot("match_settings_items_held.png"));
}

// Opens the wizard once per kind in a single test. Open goes back to "home" each time, so the
// second round starts with a new screen.
TEST_F(WizardTest, OnlyAOnePlayerMatchHidesTheRecentResults) {
  const std::string strip = "ScrollRival/Viewport/Content/Rival/NextRivalSummary/DaysResultContent";
  for (const std::string kind : {"BATTLE", "ONEPLAYER"}) {
    SCOPED_TRACE(kind);
    Open(kind);
    EXPECT_EQ(Shown(strip), kind != "ONEPLAYER") << ui.Dump();
  }
}

TEST_F(WizardTest, WithoutRewardsTheRewardBlockIsHidden) {
  // Replaces the answer set in SetUp, and has to come before Open because the configuration is
  // requested there.
  server_.SetOverride("POST", "/v1/user/v2/challenge/configuration",
                      {.body = BattleConfiguration(false)});
  Open();
  EXPECT_FALSE(Shown("ScrollRival/Viewport/Content/Rival/RewardTitle"));
  EXPECT_FALSE(Shown("ScrollRival/Viewport/Content/Rival/RewardContent"));
}

// Opens a league match that already has two units committed, takes both away, and checks that the
// button still saves. It then opens a battle to see that nothing of the league match is carried
// over.
TEST_F(WizardTest, TheLeagueWizardReselectsTheCommittedUnitsAndAlwaysSaves) {
  std::int32_t heldForBattles = 0;
  // Read before the wizard opens, while the two units committed to match 9025 are still left out
  // of the available total.
  for (const auto& kind : repositories::trainings::WarmUpsRepository::Instance().GetAllAvailable())
    if (kind.Code == "fieldGoals") heldForBattles = kind.WarmUpCumulative.Total;
  OpenLeague(9025);
  ASSERT_EQ(MatchSettings::SimulateType, "REGULARSEASON");
  ObjViewIntensifierWarmUp* item = Item("fieldGoals");
  ASSERT_NE(item, nullptr) << ui.Dump();
  EXPECT_EQ(Read(item->SelectedAmount), "2");
  // The units of this very match can be chosen again, so they count as held: with 3 free for
  // battles, the league wizard works with 3 + 2 = 5.
  EXPECT_EQ(item->AddIntensifierWarmUpButton->GetObjWarmUp().WarmUpCumulative.Total,
            heldForBattles + 2);
  Press("Tabs/TabMatch");
  Reveal(item->GetObject());
  ASSERT_TRUE(UiDriver::Screenshot("match_settings_league_match.png"));
  // Every row of items sits above the comparison block (world y grows upwards).
  const auto& items = Match().LoadWarmUps->GetAddSelectedIntensifierWarmUpObj();
  ASSERT_FALSE(items.empty());
  // The item at the back of the list is taken as the lowest row, so if it clears the comparison
  // block the rows above it do too.
  const engine::Rect last = engine::RectTransform::Of(items.back()->GetObject()).WorldRect();
  const engine::Rect bars =
      engine::RectTransform::Of(Match().ObjViewMatchSettingsWarmups->TeamsComparison->GetObject())
          .WorldRect();
  // y is the lower edge, so y + h is the top of the block, and it may touch the last row but not
  // reach into it.
  EXPECT_LE(bars.y + bars.h, last.y);
  EXPECT_EQ(FinalText(), core::links::Translate("save"));
  EXPECT_EQ(FinalColour(), Colour(configs::Colors::YellowBtn));
  auto* save = FinalAction<Actions::challenge::SaveToSimulateMatchRegularSeason>();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->SchedulerCentralId, 9025);
  // Takes away both committed units. A battle would turn the button grey at this point; a league
  // match keeps the yellow "save", so that an emptied selection can be saved as well.
  for (int i = 0; i < 2; ++i) Press(item->RemoveIntensifierWarmUpButton->GetObject());
  EXPECT_EQ(Read(item->SelectedAmount), "0");
  EXPECT_EQ(FinalText(), core::links::Translate("save"));
  EXPECT_EQ(FinalColour(), Colour(configs::Colors::YellowBtn));
  EXPECT_NE(FinalAction<Actions::challenge::SaveToSimulateMatchRegularSeason>(), nullptr);

  // Leaving the wizard must put the match id back to -1. A battle does not set that id, so an old
  // one would still be there in the next wizard.
  core::SceneHelper::LoadScene("home");
  Settle();
  EXPECT_EQ(MatchSettings::SchedulerCentralId, -1);
  Open();
  ObjViewIntensifierWarmUp* again = Item("fieldGoals");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Read(again->SelectedAmount), "0");
  // Counts over all warm-ups, so a unit left selected under another kind would show up too.
  EXPECT_EQ(LoadMatchConfig::GetCount(Match().LoadWarmUps.Get()), 0);
}

// The demo line-up has two injured players needing three treatments; the club holds two.
TEST_F(BattleWizardTest, TooFewTreatmentsOpenTheirPopUp) {
  const std::string row = "ScrollRival/Viewport/Content/Rival/Conditions/Injuries/";
  EXPECT_EQ(Text(row + "ConditionNumber"), "2");
  // The row's number is 2 injured players, while the button shows the 3 treatments they need
  // together.
  EXPECT_EQ(ui.Read("Canvas/View/" + row + "ButtonContainer"), "3");
  Press(*ui.Find("Canvas/View/" + row + "ButtonContainer"));
  EXPECT_NE(UiDriver::Dump().find(core::links::Translate("noInjuries")), std::string::npos)
      << ui.Dump();
  // Requests were not cleared in this test, so the list covers everything since the start: no
  // treatment was sent at any point.
  EXPECT_TRUE(RequestsTo("/v1/user/applyConditionsToPlayer").empty());
}

// Buys enough items first, then treats injuries and morale with one tap each, and checks the
// requests and the redrawn rows.
TEST_F(WizardTest, EnoughTreatmentsHealTheLineUpOneRequestPerPlayer) {
  // The club buys five treatments and twenty morale boosts, more than the line-up needs.
  const std::string token = prefs_->Get("sessionToken");
  // The morale pack is listed twice on purpose: the twenty boosts come from two purchases.
  for (const auto& [path, code] :
       {std::pair{"/v1/user/storeInjuriesItems", "2"}, std::pair{"/v1/user/storeMoraleItems", "3"},
        std::pair{"/v1/user/storeMoraleItems", "3"}}) {
    testserver::HttpRequest buy;
    buy.method = "POST";
    buy.path = path;
    buy.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + token}};
    buy.form = {{"code", code}};
    // Handed straight to the server's game and not sent by the client. It happens before Open, so
    // the wizard loads the larger stock from the start.
    ASSERT_EQ(server_.Game().Handle(buy).status, 200) << path;
  }
  Open();
  const std::string injuries = "ScrollRival/Viewport/Content/Rival/Conditions/Injuries/";
  server_.ClearRequests();
  Press(*ui.Find("Canvas/View/" + injuries + "ButtonContainer"));
  // Two injured players give two requests, although three treatments are used: one request covers
  // all that a player needs.
  EXPECT_EQ(RequestsTo("/v1/user/applyConditionsToPlayer").size(), 2u) << ui.Dump();
  // The items held and the header's counts come again from the server once the players heal.
  EXPECT_EQ(RequestsTo("/v1/user/conditionItems").size(), 1u);
  EXPECT_EQ(Text(injuries + "ConditionNumber"), "0");
  EXPECT_TRUE(Shown(injuries + "Check")) << ui.Dump();
  EXPECT_FALSE(Shown(injuries + "ButtonContainer"));

  const std::string morale = "ScrollRival/Viewport/Content/Rival/Conditions/Morales/";
  // The morale row must still offer its button after the injuries were treated, or the next press
  // would have nothing to hit.
  ASSERT_TRUE(Shown(morale + "ButtonContainer")) << ui.Dump();
  Press(*ui.Find("Canvas/View/" + morale + "ButtonContainer"));
  EXPECT_EQ(Text(morale + "ConditionNumber"), "100%") << ui.Dump();
  EXPECT_TRUE(Shown(morale + "Check"));
}

// Taps twice before the first tap has taken effect, and checks that the treatments are not sent a
// second time.
TEST_F(WizardTest, ADoubleTapOnTreatAllSendsEachTreatmentOnce) {
  const std::string token = prefs_->Get("sessionToken");
  testserver::HttpRequest buy;
  buy.method = "POST";
  buy.path = "/v1/user/storeInjuriesItems";
  buy.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + token}};
  buy.form = {{"code", "2"}};
  ASSERT_EQ(server_.Game().Handle(buy).status, 200);
  Open();
  const std::string injuries = "ScrollRival/Viewport/Content/Rival/Conditions/Injuries/";
  engine::Object& button = *ui.Find("Canvas/View/" + injuries + "ButtonContainer");
  // ClickAt does not scroll, so the button is brought into view beforehand; the requests are
  // cleared afterwards to count the taps alone.
  Reveal(button);
  server_.ClearRequests();
  // Two taps in consecutive frames, the second before the first one's action ran.
  ui.ClickAt(ui.CentreOf(button));
  ui.ClickAt(ui.CentreOf(button));
  Settle();
  // One request for each of the two injured players. If the second tap counted as well, there
  // could be up to four.
  EXPECT_EQ(RequestsTo("/v1/user/applyConditionsToPlayer").size(), 2u) << ui.Dump();
  EXPECT_TRUE(Shown(injuries + "Check"));
}

// The same double tap on the final button: a match must be simulated once, however fast the player
// taps.
TEST_F(BattleWizardTest, ADoubleTapOnPlaySimulatesOnce) {
  Press("Tabs/TabMatch");
  ObjViewIntensifierWarmUp* item = Spendable();
  ASSERT_NE(item, nullptr) << ui.Dump();
  Press(item->AddIntensifierWarmUpButton->GetObject());
  // Makes sure the button really plays. On a grey button the taps would open a pop-up, and the
  // count would say nothing about a double simulation.
  ASSERT_NE(FinalAction<Actions::challenge::SimulateMatchBase>(), nullptr);
  Reveal(Final());
  server_.ClearRequests();
  // The point is worked out once, so both taps land on the same spot even if the first one changes
  // the screen.
  const engine::Vec2 play = ui.CentreOf(Final());
  ui.ClickAt(play);
  ui.ClickAt(play);
  Settle();
  EXPECT_EQ(RequestsTo("/v1/user/v1/challenge/simulation").size(), 1u);
}

// A roster of 13 with 5 starters and 5 on the bench: the other three join the reserve once.
TEST_F(WizardTest, TheReserveTakesTheOtherThreeRosterPlayersOnce) {
  nlohmann::json roster = FixtureAnswer("GET/v1/user/roster.json");
  // Copies the last roster entry and changes just its id, so the thirteenth player is complete in
  // every other field.
  nlohmann::json extra = roster["result"].back();
  extra["players_id"] = 1013;
  roster["result"].push_back(extra);
  server_.SetOverride("GET", "/v1/user/roster", {.body = FixedDates(roster)});
  Open();
  // A reference into the shared configuration, not a copy, so the size checked at the end is the
  // list as it stands after the second showing.
  const auto& reserve = MatchSettings::ObjChallengeConfig->UserTeam.ObjGameOrder.Reserve;
  EXPECT_EQ(reserve, (std::vector<std::int32_t>{1011, 1012, 1013}));
  engine::Object* screen = Screen();
  screen->SetActive(false);
  screen->SetActive(true);
  Settle();
  EXPECT_EQ(reserve.size(), 3u);
}

TEST_F(WizardTest, TheWizardReadsInSpanish) {
  core::Language::Language::Instance();  // the table first: its reload sets the device's language
  core::App::UserLanguage = "es";
  Open();
  Press("Tabs/TabMatch");
  // The Spanish words are written out here. Comparing with Translate would also pass if the table
  // gave the wrong language on both sides.
  EXPECT_EQ(Text("Tabs/TabMatch/Text"), "Partido");
  EXPECT_EQ(Text("StepMatch/Top/StepText"),
            "Selecciona los calentamientos e intensificadores para este partido");
  EXPECT_EQ(FinalText(), "Jugar");
  ASSERT_TRUE(UiDriver::Screenshot("match_settings_match_es.png"));
  // Puts the global language back, so that later tests read English again.
  core::App::UserLanguage = "en";
}

}  // namespace
