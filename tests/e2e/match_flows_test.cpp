// Matches from their button to their result against the test server, through the real wizard
// and set-up: a battle, a revenge, a one-player match, a multiplayer challenge with a delayed box
// score, a league match saved for the scheduled simulation, and a battle with nothing chosen; the
// challenge result's blocks and its way on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/view_names.h"
#include "app_core/language/language.h"
#include "app_core/utilities/color_helper.h"
#include "challenges/views/battle_result.h"
#include "challenges/views/challenges_config_base.h"
#include "challenges/views/challenges_game_simulation.h"
#include "challenges/views/challenges_one_player_country.h"
#include "challenges/views/challenges_result.h"
#include "challenges/views/intensifiers_warm_ups.h"
#include "challenges/views/match_simulation.h"
#include "engine/behaviour/registry.h"
#include "engine/json/json.h"
#include "engine/ui/factory.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game_order/views/match_settings.h"
#include "season/redirects/season_redirects.h"
#include "season/views/game_box_score.h"
#include "season/views/game_box_score_loaders.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/loading.h"
#include "ui_kit/redirects/go_base.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using Form = std::vector<std::pair<std::string, std::string>>;
using Views::challenges::ObjViewIntensifierWarmUp;

constexpr const char* kSimulationPath = "/v1/user/v1/challenge/simulation";

// A file that cannot be opened gives an empty string and no error, so a wrong name shows up only
// as an answer without a body.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(HOOPREIGN_FIXTURE_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ValueOf(const Form& form, const std::string& key) {
  for (const auto& [k, v] : form) {
    if (k == key) return v;
  }
  return "<none>";
}

// Drives matches through the same buttons a player presses. Tests open a scene, choose on the
// wizard with PlayOnTheWizard, wait with RunUntilScene and then read the posted form and the
// result screen.
class MatchFlowsTest : public ScreensRoadTest {
 protected:
  // Comparing the name after Settle catches a scene that failed to load or that led on to another
  // one.
  void Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    Settle();
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), scene) << ui.Dump();
  }
  // Game time in frames of 1/60 s until the scene opens (bounded), answering requests meanwhile.
  bool RunUntilScene(const std::string& scene, int maxFrames = 1500) {
    // The limit counts frames, not real time: 1500 frames are 25 s of game time. While a request
    // is open, an iteration also waits up to 5 ms for the network, so a slow answer uses up many
    // frames and needs a higher limit.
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

  // The button of the `index`th child of `list`, pressed where it is drawn.
  void PressButtonOf(engine::Object* list, int index) {
    ASSERT_TRUE(list != nullptr && list->ChildCount() > index) << ui.Dump();
    engine::Object* button = list->GetChild(index)->FindDeepChild("Button");
    ASSERT_NE(button, nullptr) << ui.Dump();
    // The click goes to a point on the screen, so a button outside the viewport has to be scrolled
    // in first or the click would land on something else.
    ScrollIntoView(*button);
    ui.ClickAt(ui.CentreOf(*button));
  }
  // The first child of `list` whose button is drawn orange (open, not yet won).
  void PressOrangeButtonIn(engine::Object* list) {
    ASSERT_NE(list, nullptr) << ui.Dump();
    // Entries without a button or without an image on it are passed over. The index is handed to
    // PressButtonOf, which finds the button again and scrolls to it.
    for (int i = 0; i < list->ChildCount(); ++i) {
      engine::Object* button = list->GetChild(i)->FindDeepChild("Button");
      auto* image = button != nullptr ? button->GetBehaviour<engine::Image>() : nullptr;
      if (image != nullptr && image->sprite->find("ButtonOrange") != std::string::npos)
        return PressButtonOf(list, i);
    }
    FAIL() << "no open entry:\n" << ui.Dump();
  }
  // Drags the nearest scroll view above `o` until `o`'s centre lies inside its viewport; the
  // glide after each release is stopped so that one drag moves the content by its length.
  void ScrollIntoView(engine::Object& o) {
    // Climbs from the parent up to the closest scroll view. An object under none cannot be
    // scrolled, and the method leaves it where it is.
    engine::Object* view = o.Parent();
    while (view != nullptr && view->GetBehaviour<engine::ScrollView>() == nullptr)
      view = view->Parent();
    if (view == nullptr) return;
    auto* scroll = view->GetBehaviour<engine::ScrollView>();
    engine::Object* viewport = scroll->viewport ? scroll->viewport.Get() : view;
    // Measures again after each drag, as one drag may fall short. After eight tries it returns
    // without an error, and the caller's click then shows the problem.
    for (int i = 0; i < 8; ++i) {
      const engine::Rect shown = engine::RectTransform::Of(*viewport).WorldRect();
      const engine::Vec2 at = ui.CentreOf(o);
      if (shown.Contains(at)) return;
      // Drags by the distance from the object to the middle of the viewport: with the middle at
      // 900 and the object at 300, the content moves up by 600. Sideways nothing is moved.
      ui.Scroll(view->Path(), {0, shown.Center().y - at.y}, 20);
      scroll->StopMovement();
      ui.Frames(2);
    }
  }
  // One more of `code` on the selector's item of that code, through its plus button.
  void Add(Views::challenges::LoadIntensifiersWarmUps* selector, const std::string& code) {
    ASSERT_NE(selector, nullptr) << ui.Dump();
    ObjViewIntensifierWarmUp* item = nullptr;
    // Items are matched by the code on their own button, so the order in which the selector lists
    // them does not matter.
    for (auto& i : selector->GetAddSelectedIntensifierWarmUpObj())
      if (i && i->AddIntensifierWarmUpButton &&
          i->AddIntensifierWarmUpButton->GetObjWarmUp().Code == code)
        item = i.Get();
    ASSERT_NE(item, nullptr) << "no " << code << " on the selector:\n" << ui.Dump();
    engine::Object* plus = item->GetObject().Find("Plus");
    ASSERT_TRUE(plus != nullptr && plus->ActiveInHierarchy()) << ui.Dump();
    ScrollIntoView(*plus);
    // Comparing the amount before and after the click proves that it reached the button; otherwise
    // the test would fail much later, on the posted form.
    const std::string before = item->SelectedAmount->Text();
    ui.ClickAt(ui.CentreOf(*plus));
    ui.Frames(1);
    ASSERT_NE(item->SelectedAmount->Text(), before) << code << " not added:\n" << ui.Dump();
  }
  // The wizard's match step: the warm-up of `code` added once (none: nothing chosen), then its
  // final button pressed.
  void PlayOnTheWizard(const char* code) {
    // Checked first because the tab path and the view below exist only on this scene.
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "matchSettings") << ui.Dump();
    ASSERT_TRUE(ui.Click("Canvas/View/Tabs/TabMatch")) << ui.Dump();
    Settle();
    auto* match = core::SceneHelper::GetCurrentSceneView()
                      ->GetBehaviour<Views::matchSettings::ObjViewMatchSettings>()
                      ->LoadMatchConfig.Get();
    ASSERT_NE(match, nullptr);
    // A null code skips the selection, which is how tests reach the final button with nothing
    // chosen.
    if (code != nullptr) Add(match->LoadWarmUps.Get(), code);
    ASSERT_NE(match->Button(), nullptr);
    // Takes the path from the button the step itself reports, so the helper serves battles,
    // one-player and league matches alike.
    ASSERT_TRUE(ui.Click(match->Button()->GetObject().Path())) << ui.Dump();
  }
};

TEST_F(MatchFlowsTest, ABattleFromTheHubToItsResult) {
  Open("battles");
  // A leftover -1 must not reach the server: the field still holds -1 once the wizard is open,
  // while the form further down has to carry "0".
  Views::matchSettings::MatchSettings::SchedulerCentralId = -1;  // as a left wizard leaves it
  ASSERT_TRUE(ui.Click("BattleCard"));
  Settle();
  ASSERT_EQ(Views::matchSettings::MatchSettings::SimulateType, "BATTLE");
  EXPECT_EQ(Views::matchSettings::MatchSettings::SchedulerCentralId, -1);
  PlayOnTheWizard("steals");
  ASSERT_TRUE(RunUntilScene("matchSimulation", 300)) << ui.Dump();
  const Form form = LastSimulationForm();
  EXPECT_EQ(ValueOf(form, "type"), "BATTLE");
  EXPECT_EQ(ValueOf(form, "scheduler_central_id"), "0");
  EXPECT_EQ(ValueOf(form, "warmUp[0][code]"), "steals");
  EXPECT_EQ(ValueOf(form, "warmUp[0][number]"), "1");
  // Just one kind was chosen, so there must be no second entry in the form.
  EXPECT_EQ(ValueOf(form, "warmUp[1][code]"), "<none>");
  EXPECT_NE(ValueOf(form, "player[0][players_id]"), "<none>") << ::testing::PrintToString(form);

  // One play every 0.05 s: three frames of 1/60 s each.
  auto* replay =
      core::SceneHelper::GetCurrentSceneView()->GetBehaviour<Views::challenges::MatchSimulation>();
  ASSERT_NE(replay, nullptr);
  // Lets the replay start before the first reading is taken.
  ui.Frames(2);
  const int before = replay->PlayNumber();
  ui.Frames(30);
  // 30 frames at three per play make 10 plays. One more or less is allowed because the count may
  // begin in the middle of a play.
  EXPECT_NEAR(replay->PlayNumber() - before, 10, 1);
  while (replay->PlayNumber() < 180) ui.Frames(3);  // into the third quarter
  // The quarter is read from the scoreboard once play 180 is reached, so this ties the play
  // counter to what is drawn.
  EXPECT_EQ(ui.Read("Scoreboard/Quarter"), "3");
  Shot("match_replay_q3");

  ASSERT_TRUE(RunUntilScene("battleResult", 1200)) << ui.Dump();
  Settle();
  auto* result =
      core::SceneHelper::GetCurrentSceneView()->GetBehaviour<Views::battles::BattleResult>();
  auto& view = *result->ObjViewBattleResult.Get();
  EXPECT_EQ(view.PointsPoints.Get()->Text(), "12");
  EXPECT_EQ(view.MultiplierPoints.Get()->Text(), "x3");
  // The product of the two figures above: 12 points times 3. The match result's +10 is shown on
  // its own and is not part of the 36.
  EXPECT_EQ(view.BattlePointsPoints.Get()->Text(), "36");
  EXPECT_EQ(view.MatchResultPoints.Get()->Text(), "+10");
  EXPECT_EQ(view.MatchResultText.Get()->Text(), core::links::Translate("wonBattle"));
  Shot("battle_result_won");
  engine::Object& stats = view.BtnStats.Get()->GetObject();
  // The button may lie below the visible part, and the click goes by position.
  ScrollIntoView(stats);
  ui.ClickAt(ui.CentreOf(stats));
  Settle();
  // These fields are static and are how the box score screen learns which match to load and from
  // where it was opened. The menu type also decides the menu: its first entry has to be "battle".
  EXPECT_EQ(Views::regularSeason::boxScore::GameBoxScore::MenuType, "BATTLE");
  EXPECT_EQ(Views::regularSeason::boxScore::GameBoxScore::GameSimulationId, 5211);
  ASSERT_EQ(Scene(), "gameBoxScore");
  engine::Object* menu = core::SceneHelper::GetCurrentSceneView()->FindDeepChild("MenusPrimary");
  ASSERT_NE(menu, nullptr);
  ASSERT_GT(menu->ChildCount(), 0);
  EXPECT_EQ(menu->GetChild(0)->Name(), "battle");
}

TEST_F(MatchFlowsTest, ARevengeFromTheListToItsResult) {
  Open("battlesRevenge");
  ui.Frames(8);
  ASSERT_TRUE(ui.Click("BtnRevenge/Revenge")) << ui.Dump();
  Settle();
  EXPECT_EQ(Views::matchSettings::MatchSettings::SimulateType, "BATTLEREVENGE");
  PlayOnTheWizard("steals");
  ASSERT_TRUE(RunUntilScene("matchSimulation", 300)) << ui.Dump();
  EXPECT_EQ(ValueOf(LastSimulationForm(), "type"), "BATTLEREVENGE");
  // Clears the list once the replay is open, so the history request checked at the end must have
  // been made after this point.
  server_.ClearRequests();
  // The replay is not skipped here, so the limit is 2400 frames, or 40 s of game time.
  ASSERT_TRUE(RunUntilScene("battleResult", 2400)) << ui.Dump();
  Settle();
  EXPECT_FALSE(RequestsTo("/v1/user/challenge/battleHistory").empty());
}

TEST_F(MatchFlowsTest, NothingChosenShowsThePopUpAndSendsNothing) {
  Open("battles");
  ASSERT_TRUE(ui.Click("BattleCard"));
  Settle();
  // A battle needs at least one item. The refusal has to come before anything is sent, and the
  // loading cover must not stay over the pop-up; a league match, by contrast, is accepted without
  // any.
  PlayOnTheWizard(nullptr);
  Settle();
  EXPECT_TRUE(RequestsTo(kSimulationPath).empty());
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_NE(UiDriver::Dump().find(core::links::Translate("warmUpNotSelectedForChallenge")),
            std::string::npos)
      << ui.Dump();
}

TEST_F(MatchFlowsTest, AOnePlayerMatchFromTheMapSkippedToItsResult) {
  Open("challengesOnePlayerMap");
  PressButtonOf(ui.Find("Map/Viewport/Content"), 0);  // the open country
  ASSERT_TRUE(RunUntilScene("challengesOnePlayerCountry", 300)) << ui.Dump();
  Settle();
  PressOrangeButtonIn(ui.Find("Cities/Viewport/Content"));  // the next match
  Settle();
  ASSERT_EQ(Views::matchSettings::MatchSettings::SimulateType, "ONEPLAYER");
  PlayOnTheWizard("steals");
  ASSERT_TRUE(RunUntilScene("matchSimulation", 300)) << ui.Dump();
  EXPECT_EQ(ValueOf(LastSimulationForm(), "type"), "ONEPLAYER");
  // The skip button shows once the next play is in the second quarter.
  for (int i = 0; i < 600 && !ui.Find("SkipButton"); ++i) ui.Frames(1);
  // Counting starts at the skip. The single box score request below then shows that skipping asks
  // for it once and that the end of the replay does not ask again.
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
  // The box score travels to the result screen through this static field, so it has to be filled
  // by the time the scene opens.
  ASSERT_TRUE(Views::challenges::ChallengesResult::ObjGameBoxScore.has_value());
  EXPECT_EQ(Views::challenges::ChallengesResult::ObjGameBoxScore->GameSimulationId, 5213);
  Shot("challenge_result_result");
  // The other two tabs draw the result's summary and, once a team is chosen, its box score.
  using Views::regularSeason::boxScore::LoadBoxScore;
  using Views::regularSeason::boxScore::LoadSummary;
  // The loaders of the dashboard and box score tabs are looked up on this same object.
  engine::Object& screen = result->GetObject();
  // Each tab's scroll view has its own copy of the menu, so the paths begin with the tab shown at
  // that moment: result, then dashboard, then boxScore.
  ASSERT_TRUE(ui.Click("ScrollView_result/MenusSecundary/dashboard")) << ui.Dump();
  Settle();
  EXPECT_TRUE(view.ScrollDashboard->ActiveSelf());
  ASSERT_NE(screen.GetBehaviour<LoadSummary>(), nullptr);
  EXPECT_NE(screen.GetBehaviour<LoadSummary>()->SummaryTable(), nullptr) << ui.Dump();
  // Hidden when the screen's texts were translated, the row titles are translated all the same.
  EXPECT_EQ(ui.Read("ScrollView_dashboard/Scroll/Viewport/Content/Comparative/Tc/Center"),
            core::links::Translate("fieldGoalsPercent", true));
  Shot("challenge_result_dashboard");
  ASSERT_TRUE(ui.Click("ScrollView_dashboard/MenusSecundary/stats")) << ui.Dump();
  Settle();
  EXPECT_TRUE(view.ScrollBoxScore->ActiveSelf());
  // Opening the tab is not enough for a table: the team has to be picked first.
  ASSERT_TRUE(ui.Click("TeamSelector/Home")) << ui.Dump();
  Settle();
  ASSERT_NE(screen.GetBehaviour<LoadBoxScore>(), nullptr);
  EXPECT_NE(screen.GetBehaviour<LoadBoxScore>()->Table(), nullptr) << ui.Dump();
  Shot("challenge_result_box_score");
  ASSERT_TRUE(ui.Click("ScrollView_boxScore/MenusSecundary/result")) << ui.Dump();
  Settle();
  ASSERT_TRUE(ui.Click("ContinueButtonContainer"));
  Settle();
  // A one-player result leads back to the map, not to the country the match was chosen in.
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challengesOnePlayerMap") << ui.Dump();
}

TEST_F(MatchFlowsTest, AMultiplayerChallengeFromTheHubWaitsForItsBoxScore) {
  Open("challenges");
  ui.Frames(4);
  ASSERT_TRUE(ui.Click("Multiplayer/Search")) << ui.Dump();
  ASSERT_TRUE(RunUntilScene("challengesMultiplayerSearch", 300)) << ui.Dump();
  Settle();
  using Names = configs::ViewNames::ChallengesMultiplayerSearch;
  // Warm-ups and intensifiers use the same selector type, so the panel's name is what tells them
  // apart. A missing panel or selector gives null, which Add reports.
  auto selector = [](std::string_view panel) -> Views::challenges::LoadIntensifiersWarmUps* {
    engine::Object* found = core::SceneHelper::GetCurrentSceneView()->FindDeepChild(panel);
    if (found == nullptr) return nullptr;
    auto all = found->GetBehavioursInChildren<Views::challenges::LoadIntensifiersWarmUps>();
    return all.empty() ? nullptr : all.front();
  };
  Add(selector(Names::WarmUpsPanel), "steals");
  engine::Object* tab = ui.Find("Tabs/IntensifiersTab");
  ASSERT_NE(tab, nullptr) << ui.Dump();
  // The tab has to be opened before the next Add, which insists that the plus button is active on
  // screen.
  ScrollIntoView(*tab);
  ui.ClickAt(ui.CentreOf(*tab));
  ui.Frames(1);
  Add(selector(Names::IntensifiersPanel), "rebSpecial");
  // Holds the real answer back for 4 s, so that the replay reaches its end first and the screen
  // has to wait.
  server_.SetOverride("POST", "/v1/user/gameBoxScore",
                      {.body = Fixture("POST/v1/user/gameBoxScore@game_simulations_id=5214.json"),
                       .delay_ms = 4000});
  const auto panel =
      core::SceneHelper::GetCurrentSceneView()
          ->GetBehavioursInChildren<Views::challenges::ObjViewTeamPanelMultiplayer>();
  ASSERT_FALSE(panel.empty());
  ASSERT_TRUE(ui.Click(panel.front()->ButtonChallenge->Path())) << ui.Dump();
  ASSERT_TRUE(RunUntilScene("challengesGameSimulation", 300)) << ui.Dump();
  const Form form = LastSimulationForm();
  EXPECT_EQ(ValueOf(form, "type"), "MULTIPLAYER");
  // Steals was chosen first, yet the intensifier takes index 0: the form is ordered by kind and
  // not by the order of the clicks.
  EXPECT_EQ(ValueOf(form, "warmUp[0][code]"), "rebSpecial");  // intensifiers first
  EXPECT_EQ(ValueOf(form, "warmUp[1][code]"), "steals");
  EXPECT_EQ(ValueOf(form, "warmUp[1][number]"), "1");
  auto* replay = core::SceneHelper::GetCurrentSceneView()
                     ->GetBehaviour<Views::challenges::ChallengesGameSimulation>();
  // 370 frames are a little over 6 s, just enough for the fourth row, so the totals cover the
  // whole match.
  ui.Frames(60 * 6 + 10);  // rows at 0, 2, 4 and 6 s
  EXPECT_EQ(replay->HomeTotal(), 81);
  EXPECT_EQ(replay->AwayTotal(), 85);
  Shot("quarter_replay");
  // 550 frames in all, about 9.2 s, which is past the 8.5 s at which the replay could leave (6 +
  // 2.5). Game time runs apart from the server's 4 s delay, and the check needs that answer to be
  // still open.
  ui.Frames(60 * 3);  // the 2.5 s wait is over; the box score is still on its way
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challengesGameSimulation");
  // The high limit is there because frames go by quickly while the delayed answer is awaited in
  // real time.
  ASSERT_TRUE(RunUntilScene("challengesResult", 100000)) << ui.Dump();
  ASSERT_TRUE(Views::challenges::ChallengesResult::ObjGameBoxScore.has_value());
  EXPECT_EQ(Views::challenges::ChallengesResult::ObjGameBoxScore->GameSimulationId, 5214);
  Settle();
  // After a multiplayer challenge the way on is another search, so the button carries that text
  // and not the one-player wording.
  EXPECT_NE(ui.Read("ContinueButtonContainer").find(core::links::Translate("searchTeam")),
            std::string::npos)
      << ui.Dump();
}

// The quarter replay is the only way out of a simulated challenge: a box score that fails still
// leads to the result, without one.
TEST_F(MatchFlowsTest, AFailedBoxScoreBehindTheQuarterReplayStillOpensTheResult) {
  // The replay takes its match from this static field, so filling it by hand replaces the wizard
  // and the simulation request. Starting from an empty value removes what an earlier test left.
  Views::challenges::ChallengesGameSimulation::ObjChallengeSimulated = {};
  auto& summary = Views::challenges::ChallengesGameSimulation::ObjChallengeSimulated.GameSumary;
  summary.GameSimulationId = 5214;
  summary.LocalTeamName = "Harbor Owls";
  summary.VisitorTeamName = "Reriv Hoopers";
  summary.Q1ScoreLocalTeam = 20, summary.Q1ScoreVisitorTeam = 18;
  // Cleared so that the check at the end cannot be misled by a box score from another test.
  Views::challenges::ChallengesResult::ObjGameBoxScore.reset();
  server_.SetOverride("POST", "/v1/user/gameBoxScore", {500, R"({"status": false})"});
  core::SceneHelper::LoadScene("challengesGameSimulation");
  ASSERT_TRUE(RunUntilScene("challengesGameSimulation", 300)) << ui.Dump();
  // 720 frames are 12 s, enough for the rows up to 6 s and the 2.5 s wait after them.
  ASSERT_TRUE(RunUntilScene("challengesResult", 60 * 12)) << ui.Dump();
  // A failed request is not repeated.
  EXPECT_EQ(RequestsTo("/v1/user/gameBoxScore").size(), 1u);
  EXPECT_FALSE(Views::challenges::ChallengesResult::ObjGameBoxScore.has_value());
  // The simulated match is handed from the replay to the result screen even though the box score
  // is missing, so the result still has something to show.
  EXPECT_EQ(Views::challenges::ChallengesResult::ObjChallengeSimulated.GameSumary.GameSimulationId,
            5214);
}

TEST_F(MatchFlowsTest, ALeagueMatchFromMyMatchesSavedForTheSchedule) {
  Open("myMatches");
  ASSERT_TRUE(ui.Click("PendingMatchesStats/MatchToPlay")) << ui.Dump();
  Settle();
  ASSERT_EQ(Views::matchSettings::MatchSettings::SimulateType, "REGULARSEASON");
  // The lists of matches were already loaded on the way here; clearing makes the checks below
  // count only the reload after saving.
  server_.ClearRequests();
  // The same press with nothing chosen that stops a battle is accepted for a league match, since
  // this saves settings for later instead of playing now.
  PlayOnTheWizard(nullptr);
  Settle();
  const Form form = LastSimulationForm();
  EXPECT_EQ(ValueOf(form, "type"), "REGULARSEASON");
  // The id of the scheduled match picked in the list. A battle sends "0" in this field.
  EXPECT_EQ(ValueOf(form, "scheduler_central_id"), "9025");
  EXPECT_GE(RequestsTo("/v1/user/myMatches").size(), 1u);
  EXPECT_GE(RequestsTo("/v1/user/schedulerNextMatch").size(), 1u);
  EXPECT_FALSE(core::Loading::IsOpen()) << ui.Dump();
  const std::string shown = UiDriver::Dump();
  EXPECT_EQ(shown.find(core::links::Translate("warmUpNotSelectedForChallenge")), std::string::npos);
  EXPECT_NE(shown.find(core::links::Translate("youPlayAt")), std::string::npos) << shown;
  // The button of the pop-up that tells when the match is played; pressing it leads to the season
  // screen.
  ASSERT_TRUE(ui.Click("PurchaseAlarmContent/Button"));
  Settle();
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "regularSeason") << ui.Dump();
}

}  // namespace

namespace {

using repositories::challenges::objects::ObjChallengeSimulated;
using Views::challenges::ChallengesResult;

// A finished challenge with one goal met and one missed, one cost and one reward, so that each
// block of the result has something to draw. `type` is the only part that changes between tests.
ObjChallengeSimulated Result(const std::string& type) {
  ObjChallengeSimulated r;
  r.Type = type;
  r.GameSumary.VisitorScore = 81;
  r.GameSumary.LocalScore = 77;
  repositories::challenges::objects::ObjGoal win, rebounds;
  win.Type = "PPP";
  win.OpponentRestriction = 1;
  win.Done = true;
  rebounds.Type = "REB";
  rebounds.Operation = ">";
  // Drawn as ">40 REB": the operation, the value and the type. `Done` is left unset, so this goal
  // has to show the cross.
  rebounds.Value = 40;
  r.Goals = {win, rebounds};
  repositories::challenges::objects::ObjCosts coins;
  coins.Type = "COINS";
  coins.Cost = 500;
  r.Costs = {coins};
  repositories::challenges::objects::ObjReward reward;
  reward.Type = "COINS";
  reward.Reward = 900;
  r.Rewards = {reward};
  return r;
}

// Every text under an object, its own label first, in tree order.
std::vector<std::string> Texts(engine::Object& o) {
  std::vector<std::string> out;
  for (engine::Label* l : o.GetBehavioursInChildren<engine::Label>()) out.push_back(l->Text());
  return out;
}

// Opens the result screen on a hand-made match, without wizard, simulation or replay.
class ChallengeResultTest : public MatchFlowsTest {
 protected:
  Views::challenges::ObjViewChallengeResult& Show(const ObjChallengeSimulated& result) {
    // Both static fields have to be set before the scene opens, because it reads them while it is
    // built. The reference returned belongs to that screen, so after another Show the new one must
    // be used.
    ChallengesResult::ObjChallengeSimulated = result;
    ChallengesResult::ObjGameBoxScore.reset();
    Open("home");  // the result is built anew on each visit
    Open("challengesResult");
    return *core::SceneHelper::GetCurrentSceneView()
                ->GetBehaviour<ChallengesResult>()
                ->ObjViewChallengeResult.Get();
  }
};

TEST_F(ChallengeResultTest, GoalsCostsAndTheFirstReward) {
  auto& view = Show(Result("ONEPLAYER"));
  // The block's title is a label as well, so it comes first in the texts, ahead of the two goals.
  engine::Object& goals = *view.LeftListRectTransform.Get();
  EXPECT_EQ(Texts(goals),
            (std::vector<std::string>{core::links::Translate("goals") + ":",
                                      core::links::Translate("winChallenge"), ">40 REB"}));
  std::vector<std::string> icons;
  // Children without a goal view, such as the title, are skipped, which leaves one icon per goal
  // in the order they were given.
  for (int i = 0; i < goals.ChildCount(); ++i)
    if (auto* row = goals.GetChild(i)->GetBehaviour<Views::challenges::ObjViewGoalToDo>()) {
      EXPECT_EQ(row->GetObject().Name(), "GoalToDo");
      // Keeps what follows the '#': "sheet#name" gives "name". Without a '#', npos + 1 wraps round
      // to 0 and the whole text is kept.
      icons.push_back(row->Icon->sprite->substr(row->Icon->sprite->find('#') + 1));
    }
  using Sprites = configs::Images::Sprites;
  EXPECT_EQ(icons, (std::vector<std::string>{std::string(Sprites::CheckIcon),
                                             std::string(Sprites::CrossIcon)}));
  EXPECT_EQ(Texts(*view.RightListRectTransform.Get()),
            (std::vector<std::string>{core::links::Translate("cost") + ":", "500",
                                      core::links::Translate("reward") + ":", "900"}));
}

TEST_F(ChallengeResultTest, InSpanish) {
  core::Language::Language::Instance();  // the table first: its reload sets the device's language
  core::App::UserLanguage = "es";
  Show(Result("MULTIPLAYER"));
  // Translate follows the current language too, so this finds the Spanish text on the screen, not
  // the English one.
  EXPECT_NE(UiDriver::Dump().find(core::links::Translate("challengeWon")), std::string::npos);
  // Without a box score nothing more is asked and no error covers the result.
  EXPECT_TRUE(RequestsTo("/v1/user/gameBoxScore").empty());
  EXPECT_EQ(ui.Find("GeneralPopUp"), nullptr) << ui.Dump();
  Shot("challenge_result_es");
  // The language is shared by the whole process and has to be put back for whatever runs next.
  core::App::UserLanguage = "en";
}

TEST_F(ChallengeResultTest, SpentItemsAreToldApartByTheirKindsAndNoneHidesThePanel) {
  ObjChallengeSimulated result = Result("MULTIPLAYER");
  // Both kinds arrive in one list and carry only a code and a number, so the panel has to find out
  // from the code which kind each one is.
  repositories::challenges::objects::ObjItemsSpent intensifier, warmUp;
  intensifier.Code = "rebSpecial";
  intensifier.ConsumeNumber = 1;
  warmUp.Code = "steals";
  warmUp.ConsumeNumber = 2;
  result.ItemsSpents = {intensifier, warmUp};
  auto& view = Show(result);
  engine::Object* panel = view.WarmUpsPanel.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ActiveSelf());
  std::vector<Views::challenges::ObjViewUsedWarmUp*> rows;
  // Other children of the panel carry no such view and are not counted.
  for (int i = 0; i < panel->ChildCount(); ++i)
    if (auto* row = panel->GetChild(i)->GetBehaviour<Views::challenges::ObjViewUsedWarmUp>())
      rows.push_back(row);
  ASSERT_EQ(rows.size(), 2u) << ui.Dump();
  using core::utilities::ColorHelper;
  EXPECT_EQ(rows[0]->BackgroundColorImage->color, ColorHelper::ToColor(configs::Colors::White));
  EXPECT_EQ(rows[0]->BackgroundColorImage->sprite,
            configs::Images::Sprites::Intensifiers::IntensifierBgdImg);
  // rfind with position 0 gives 0 only if the text starts with the prefix, so this checks the
  // sprite sheet and leaves the name within it open.
  EXPECT_EQ(rows[0]->IconImage->sprite->rfind(
                configs::Images::Sprites::Intensifiers::IntensifiersSprites, 0),
            0u);
  EXPECT_EQ(rows[1]->BackgroundColorImage->color, ColorHelper::ToColor(configs::Colors::GreyLight));
  EXPECT_EQ(rows[1]->IconImage->sprite->rfind(configs::Images::Sprites::WarmUps::WarmUpsSprites, 0),
            0u);
  EXPECT_EQ(rows[1]->UsedAmount->Text(), "2");

  // A result without spent items must hide the whole panel instead of showing it empty. The screen
  // was rebuilt, so the rows from above are no longer used.
  auto& empty = Show(Result("MULTIPLAYER"));
  ASSERT_NE(empty.WarmUpsPanel.Get(), nullptr);
  EXPECT_FALSE(empty.WarmUpsPanel->ActiveSelf());
}

// In the cases below exactly one of `blocker` and `scene` is set: either a pop-up takes the click
// or the button leads on.
struct ContinueGate {
  const char* type;
  bool owned;
  int lives;
  const char* blocker = nullptr;  // the pop-up action taking the clicks, or none
  const char* scene = nullptr;    // where an open button leads
};

TEST_F(ChallengeResultTest, TheContinueButtonIsGatedByWarmUpsThenLives) {
  // The second case lacks both warm-ups and lives and has to name the warm-ups, which fixes the
  // order of the two checks. The third owns items and so reaches the check on lives. A revenge
  // passes with neither.
  const ContinueGate cases[] = {
      {.type = "ONEPLAYER", .owned = true, .lives = 2, .scene = "challengesOnePlayerMap"},
      {.type = "ONEPLAYER", .owned = false, .lives = 0, .blocker = "OpenPopUpBuyWarmUps"},
      {.type = "ONEPLAYER", .owned = true, .lives = 0, .blocker = "OpenPopUpBuyLives"},
      {.type = "MULTIPLAYER", .owned = false, .lives = 0, .blocker = "OpenPopUpBuyWarmUps"},
      {.type = "REVENGE", .owned = false, .lives = 0, .scene = "challengesHistory"},
  };
  // These settings are shared by the whole application, so they are kept aside here and put back
  // after the last case.
  const engine::json::Node warmUps = core::App::WarmsUpConfig;
  const engine::json::Node intensifiers = core::App::IntensifiersConfig;
  for (const ContinueGate& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.blocker ? c.blocker : ""));
    // An empty list in both settings stands for a club that owns nothing to play with.
    core::App::WarmsUpConfig = c.owned ? warmUps : engine::json::ParseOrThrow("[]");
    core::App::IntensifiersConfig = c.owned ? intensifiers : engine::json::ParseOrThrow("[]");
    core::App::ChallengeLives =
        engine::json::ParseOrThrow(R"({"lives": )" + std::to_string(c.lives) + "}");
    auto& view = Show(Result(c.type));
    engine::Object& host = *view.ContinueButtonContainer.Get();
    const engine::Color shown = host.FindDeepChild("Button")->GetBehaviour<engine::Image>()->color;
    std::vector<std::string> blockers;
    // Goes through the behaviours on the button's container by their registered type names and
    // keeps the part after the last dot. Types that are not registered give null and are skipped.
    for (int i = 0; i < host.BehaviourCount(); ++i) {
      const auto* type = engine::TypeRegistry::Find(typeid(*host.GetBehaviourAt(i)));
      if (type != nullptr && type->fullName.find("OpenPopUpBuy") != std::string::npos)
        blockers.push_back(type->fullName.substr(type->fullName.rfind('.') + 1));
    }
    // Comparing whole lists also rules out both pop-ups being attached at once.
    EXPECT_EQ(blockers,
              c.blocker ? std::vector<std::string>{c.blocker} : std::vector<std::string>{});
    // The colour has to tell the same story as the click: grey when a pop-up stands in the way,
    // orange when the button leads on.
    EXPECT_EQ(shown, core::utilities::ColorHelper::ToColor(c.blocker ? configs::Colors::GrayBtn
                                                                     : configs::Colors::OrangeBtn));
    // Blocked cases end here, since they have no scene to compare.
    if (c.scene == nullptr) continue;
    auto* go = host.GetBehaviour<core::GoBase>();
    ASSERT_NE(go, nullptr) << ui.Dump();
    EXPECT_TRUE(go->Enabled());
    EXPECT_EQ(go->Scene, c.scene);
  }
  core::App::WarmsUpConfig = warmUps;
  core::App::IntensifiersConfig = intensifiers;
}

}  // namespace
