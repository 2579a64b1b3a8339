// The challenges hub against the test server: the search price and its gate, the protection
// time, the one-player gate and the lives widget; the multiplayer and revenge set-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/language/language.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/date_helper.h"
#include "app_core/utilities/var_helper.h"
#include "challenges/actions/challenge_buttons.h"
#include "challenges/views/challenges_config_base.h"
#include "challenges/views/challenges_history.h"
#include "challenges/views/challenges_hub.h"
#include "engine/behaviour/registry.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/loading.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using configs::Colors;
using Views::challenges::ObjViewMultiplayerChallenge;

// The palette stores configs::Rgba8 while widgets hold engine::Color, so expected colours are
// converted here before they are compared.
engine::Color Colour(configs::Rgba8 c) {
  return core::utilities::ColorHelper::ToColor(c);
}

// Base of the hub, set-up and history fixtures. A test installs its server answers first and then
// calls Open, because the views are read as soon as the scene has settled.
class ChallengesHubTest : public ScreensRoadTest {
 protected:
  // Wraps result in the server's success envelope by plain concatenation, so result must itself be
  // valid JSON: "[]" gives {"status": true, "result": []}. Only GET is overridden; a test that
  // needs another POST answer builds its own Override.
  void Answer(const std::string& path, const std::string& result) {
    testserver::Override o;
    o.body = R"({"status": true, "result": )" + result + "}";
    server_.SetOverride("GET", path, o);
  }
  // Empties both the warm-up and the intensifier lists, which is the state where the gate offers
  // the purchase of warm-ups.
  void NothingOwned() {
    Answer("/v1/user/warmUp/configs", "[]");
    Answer("/v1/user/intensifiers/configs", "[]");
  }
  // Loads the hub, lets it settle and runs four more frames before looking up the view. The scene
  // name is checked with EXPECT because gtest's fatal assertions only compile in functions that
  // return void.
  ObjViewMultiplayerChallenge& Open() {
    core::SceneHelper::LoadScene("challenges");
    Settle();
    ui.Frames(4);
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challenges") << ui.Dump();
    return *core::SceneHelper::GetCurrentSceneView()
                ->FindDeepChild("Multiplayer")
                ->GetBehaviour<ObjViewMultiplayerChallenge>();
  }
  // Gives an empty string when the holder has no "Text" descendant, so a missing label shows up as
  // a failed comparison.
  static std::string ButtonText(engine::Object& holder) {
    engine::Object* text = holder.FindDeepChild("Text");
    return text ? text->GetBehaviour<engine::Label>()->Text() : "";
  }
  // Needs a "Button" descendant with an Image. The tint of that image is what tells an open button
  // (orange) from a closed one (grey).
  static engine::Color ButtonColour(engine::Object& holder) {
    return holder.FindDeepChild("Button")->GetBehaviour<engine::Image>()->color;
  }
};

TEST_F(ChallengesHubTest, PriceWithSeparatorsAndNoProtectionTime) {
  Answer("/v1/user/challenge/multiPlayer/price", R"({"coins": 1500, "hours": 0})");
  auto& hub = Open();
  ASSERT_TRUE(UiDriver::Screenshot("challenges_hub.png"));
  engine::Object& search = *hub.TeamFinderButtonContainer;
  EXPECT_EQ(ButtonText(search), core::links::Translate("searchTeam") + ": " +
                                    core::utilities::VarHelper::ToFormatNumber(1500));
  // The expectation above calls ToFormatNumber itself and would still match if the formatter lost
  // its separator. The literal pins the format: 1500 reads "1,500".
  EXPECT_NE(ButtonText(search).find("1,500"), std::string::npos) << ButtonText(search);
  auto* icon = search.GetBehaviour<core::buttons::CustomButtonIcon>()->GetIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_NE(icon->sprite->find("CoinIcon"), std::string::npos);
  EXPECT_EQ(ButtonColour(search), Colour(Colors::OrangeBtn));
  // Zero hours hides the whole time block and leaves the container without an information button;
  // the next test covers the opposite case.
  EXPECT_FALSE(hub.ChallengeCostTimeBlock->ActiveSelf());
  EXPECT_EQ(hub.MultiplayerInfoContainer->GetBehaviour<core::InfoButton>(), nullptr);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(ChallengesHubTest, TwentyFourHoursOfProtection) {
  // The hours value reaches the label with an "h" appended, so 24 reads "24h", and the block and
  // the information button appear together.
  Answer("/v1/user/challenge/multiPlayer/price", R"({"coins": 1500, "hours": 24})");
  auto& hub = Open();
  EXPECT_TRUE(hub.ChallengeCostTimeBlock->ActiveSelf());
  EXPECT_EQ(hub.ChallengeCostTimeNumber->Text(), "24h");
  EXPECT_NE(hub.MultiplayerInfoContainer->GetBehaviour<core::InfoButton>(), nullptr);
}

TEST_F(ChallengesHubTest, ALifeBoughtWithGemsRedrawsTheWidget) {
  Answer("/v1/user/challenge/lives",
         R"({"lives": 0, "maxLives": 3, "liveIngots": 5, "timeRemainingNextLive": 600})");
  auto& hub = Open();
  auto& lives = *hub.LoadChallengesLives->ObjViewLives;
  // Fixes the starting point: without a proven "0" here, the "2" read at the end would not show
  // that the widget was redrawn.
  ASSERT_EQ(lives.LivesNumber->Text(), "0");
  // Drops the zero-lives answer. From here both the purchase and the reload that follows it must
  // report two lives, otherwise the GET after the POST would draw the old count again.
  server_.ClearOverrides();
  testserver::Override two;
  two.body = R"({"status": true, "result": {"lives": 2, "maxLives": 3, "liveIngots": 5,
      "timeRemainingNextLive": 300}})";
  server_.SetOverride("POST", "/v1/user/challenge/lives", two);
  server_.SetOverride("GET", "/v1/user/challenge/lives", two);
  ASSERT_TRUE(ui.Click("Lives/Buy")) << ui.Dump();
  Settle();
  // The requests made while the hub opened are still in the log, so only the last two are
  // compared: the purchase, then the reload.
  std::vector<std::string> methods;
  for (const auto& r : RequestsTo("/v1/user/challenge/lives")) methods.push_back(r.method);
  // Guards the iterator arithmetic below, since end() - 2 is undefined on a vector with fewer than
  // two elements.
  ASSERT_GE(methods.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(methods.end() - 2, methods.end()),
            (std::vector<std::string>{"POST", "GET"}));
  // lives and hub are the references taken before the purchase, so these checks also require the
  // widget and the play button to be updated in place, without loading the scene again.
  EXPECT_EQ(lives.LivesNumber->Text(), "2");
  EXPECT_EQ(lives.Circle->color, Colour(Colors::OrangeBtn));
  engine::Object& play = *hub.SinglePlayerPlayButtonContainer;
  // With two lives the play button must have lost the behaviour that opens the lives pop-up, as
  // well as its grey colour.
  EXPECT_EQ(play.GetBehaviour<Actions::challenge::OpenPopUpBuyLives>(), nullptr);
  EXPECT_EQ(ButtonColour(play), Colour(Colors::OrangeBtn));
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(ChallengesHubTest, TwoTapsOnBuyLifeInConsecutiveFramesBuyOneLife) {
  Answer("/v1/user/challenge/lives",
         R"({"lives": 3, "maxLives": 5, "liveIngots": 10, "timeRemainingNextLive": 600})");
  Open();
  // Forgets the requests made by opening the hub, so the count below covers the two taps alone.
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("Lives/Buy")) << ui.Dump();
  // There is no Settle between the taps, so the second one comes before the test has waited for
  // the first purchase to finish.
  ASSERT_TRUE(ui.Click("Lives/Buy"));
  Settle();
  int posts = 0;
  // The comparison adds 1 for a POST and 0 for anything else, so the reloads with GET do not
  // disturb the count.
  for (const auto& r : RequestsTo("/v1/user/challenge/lives")) posts += r.method == "POST";
  EXPECT_EQ(posts, 1);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(ChallengesHubTest, AtFullLivesNoLifeIsOffered) {
  // The server still counts down although the lives are full: nothing can be bought.
  Answer("/v1/user/challenge/lives",
         R"({"lives": 5, "maxLives": 5, "liveIngots": 10, "timeRemainingNextLive": 600})");
  // The same 600 seconds start the counter in the one_of_three case, where lives are below the
  // maximum. Here 5 of 5 lives must win over the time that the server sends.
  auto& hub = Open();
  auto& lives = *hub.LoadChallengesLives->ObjViewLives;
  EXPECT_FALSE(lives.Counter->ActiveSelf());
  EXPECT_FALSE(lives.BuyLiveButtonContainer->ActiveInHierarchy());
  EXPECT_EQ(ui.Find("Lives/Buy"), nullptr);
}

// One row of the gate table: the server state (owned, lives) and what both buttons and the widget
// must show for it.
struct GateCase {
  // Used as the suffix of the test's name and in the screenshot's file name, so it must be unique
  // and made of letters, digits and underscores.
  const char* name;
  // False empties the warm-up and intensifier lists; true keeps the test server's own answers for
  // them.
  bool owned;
  const char* lives;
  bool searchOpen;
  // The pop-up that a closed play button opens. The button counts as open only when both are
  // false.
  bool warmUpsPopUp, livesPopUp;
  configs::Rgba8 circle;
  // Stands for two things that go together in these cases: the counter is visible and the buy
  // button has been built.
  bool counting;
};

// Adds gtest's parameter interface to the hub fixture, so one test body can use GetParam together
// with Open and Answer.
class ChallengesHubGateTest : public ChallengesHubTest,
                              public ::testing::WithParamInterface<GateCase> {};

// Runs one row of the table. Comparing "behaviour is present" with a flag checks both directions:
// it must be attached when expected and absent when not.
TEST_P(ChallengesHubGateTest, BothButtonsAndTheLives) {
  using Actions::challenge::OpenPopUpBuyLives;
  using Actions::challenge::OpenPopUpBuyWarmUps;
  const GateCase& c = GetParam();
  if (!c.owned) NothingOwned();
  Answer("/v1/user/challenge/lives", c.lives);
  auto& hub = Open();
  engine::Object& search = *hub.TeamFinderButtonContainer;
  engine::Object& play = *hub.SinglePlayerPlayButtonContainer;
  EXPECT_EQ(ButtonColour(search), Colour(c.searchOpen ? Colors::OrangeBtn : Colors::GrayBtn));
  // A closed search button swaps its action for the pop-up that sells warm-ups, so colour and
  // behaviour have to change together.
  EXPECT_EQ(search.GetBehaviour<OpenPopUpBuyWarmUps>() != nullptr, !c.searchOpen);
  // Derived instead of stored, so a row cannot ask for an open play button and a pop-up at once.
  const bool playOpen = !c.warmUpsPopUp && !c.livesPopUp;
  EXPECT_EQ(ButtonColour(play), Colour(playOpen ? Colors::OrangeBtn : Colors::GrayBtn));
  EXPECT_EQ(play.GetBehaviour<OpenPopUpBuyWarmUps>() != nullptr, c.warmUpsPopUp);
  EXPECT_EQ(play.GetBehaviour<OpenPopUpBuyLives>() != nullptr, c.livesPopUp);
  auto& lives = *hub.LoadChallengesLives->ObjViewLives;
  EXPECT_EQ(lives.Circle->color, Colour(c.circle));
  EXPECT_EQ(lives.Counter->ActiveSelf(), c.counting);
  // The container can exist without a button in it; the icon button is attached only while a life
  // can be bought.
  EXPECT_EQ(
      lives.BuyLiveButtonContainer->GetBehaviour<core::buttons::CustomButtonIcon>() != nullptr,
      c.counting);
  ASSERT_TRUE(UiDriver::Screenshot(std::string("challenges_hub_") + c.name + ".png"));
}

// With nothing owned both buttons are closed, although 3 of 3 lives give a green circle and no
// counter. With 0 of 3 only play is closed, the circle is red and the counter runs. With 1 of 3
// both are open, the circle is orange and the counter runs. The lambda turns each row's name into
// the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChallengesHubGateTest,
    ::testing::Values(
        GateCase{"nothing_owned", false,
                 R"({"lives": 3, "maxLives": 3, "liveIngots": 5, "timeRemainingNextLive": 0})",
                 false, true, false, Colors::GreenBtn, false},
        GateCase{"no_lives", true,
                 R"({"lives": 0, "maxLives": 3, "liveIngots": 5, "timeRemainingNextLive": 900})",
                 true, false, true, Colors::Red, true},
        GateCase{"one_of_three", true,
                 R"({"lives": 1, "maxLives": 3, "liveIngots": 5, "timeRemainingNextLive": 600})",
                 true, false, false, Colors::OrangeBtn, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using Views::challenges::ChallengesConfigBase;
using Views::challenges::ObjViewGoalToDo;
using Views::challenges::ObjViewTeamPanelMultiplayer;
using Views::challenges::ObjViewTeamPanelRevenge;

// Must equal the name under which the behaviour is registered; with any other name Simulate finds
// nothing and returns null.
constexpr const char* kSimulateMultiplayer = "Actions.challenge.SimulateMatchMultiplayer";

// Finds the behaviour on the host itself, not on its children. typeid of the dereferenced pointer
// gives the dynamic type, so the match is exact and a derived class would not count. Returns null
// when the name is not registered or no behaviour matches.
engine::Behaviour* Simulate(engine::Object& host) {
  const engine::BehaviourType* type = engine::TypeRegistry::Find(kSimulateMultiplayer);
  for (int i = 0; type && i < host.BehaviourCount(); ++i)
    if (std::type_index(typeid(*host.GetBehaviourAt(i))) == type->type)
      return host.GetBehaviourAt(i);
  return nullptr;
}

// Flattens a list into "row name:text" strings in child order, so one comparison covers the kind,
// the wording and the order of the rows.
std::vector<std::string> RowTexts(engine::Object& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.ChildCount(); ++i) {
    engine::Object* row = list.GetChild(i);
    // A goal row is tried first and a plain label second. A row with neither is left out, so
    // positions in the result can differ from child indices.
    if (auto* goal = row->GetBehaviour<ObjViewGoalToDo>())
      out.push_back(row->Name() + ":" + goal->GoaText->Text());
    else if (auto* title = row->GetBehaviour<engine::Label>())
      out.push_back(row->Name() + ":" + title->Text());
  }
  return out;
}

class ChallengeSetUpTest : public ChallengesHubTest {
 protected:
  // Reaches the set-up screen the way a player does, through the hub's search button. Loading the
  // scene directly with no configuration ends in an error, as the last test of this group shows.
  ObjViewTeamPanelMultiplayer& OpenSearch() {
    Open();
    EXPECT_TRUE(ui.Click("Multiplayer/Search")) << ui.Dump();
    Settle();
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challengesMultiplayerSearch") << ui.Dump();
    return *core::SceneHelper::GetCurrentSceneView()
                ->FindDeepChild("ChallengeTeam")
                ->GetBehaviour<ObjViewTeamPanelMultiplayer>();
  }
  Views::core::RemainingTimeMinified& Countdown(ObjViewTeamPanelMultiplayer& panel) {
    return *panel.Counter->GetBehaviour<Views::core::RemainingTimeMinified>();
  }
  // Steps one frame at a time until the countdown is at or below the given seconds. The limit is
  // 60 * 45 = 2,700 frames, 45 seconds at 60 frames a second. Reaching it ends the loop silently,
  // so the caller's own expectations have to notice.
  void FramesUntilLeft(ObjViewTeamPanelMultiplayer& panel, int seconds) {
    for (int i = 0; i < 60 * 45 && Countdown(panel).Remaining() > seconds; ++i) ui.Frames(1);
  }
};

TEST_F(ChallengeSetUpTest, MultiplayerBlocksNamesAndButtons) {
  auto& panel = OpenSearch();
  ASSERT_TRUE(UiDriver::Screenshot("challenge_setup_multiplayer.png"));
  using core::links::Translate;
  EXPECT_EQ(
      RowTexts(*panel.LeftList),
      (std::vector<std::string>{"ChallengeCostsTitle:" + Translate("goals") + ":",
                                "GoalToDo:" + Translate("winChallenge"), "GoalToDo:>=25 AST"}));
  // Costs COINS 500, HOURS 0, LIVES 1; rewards STOLEN then COINS 900: only the first shows.
  EXPECT_EQ(
      RowTexts(*panel.RightList),
      (std::vector<std::string>{"ChallengeCostsTitle:" + Translate("cost") + ":", "RewardGoals:500",
                                "RewardToGet:1 " + Translate("challengeSingular"),
                                "ChallengeCostsTitle:" + Translate("reward") + ":",
                                "RewardToGet:" + Translate("coins")}));
  // Child 0 is the cost title, so child 1 is the row that reads 500.
  auto* coins = panel.RightList->GetChild(1)->GetBehaviour<ObjViewGoalToDo>()->Icon.Get();
  EXPECT_NE(coins->sprite->find("CoinIcon"), std::string::npos);
  EXPECT_EQ(panel.Loot->Text(), "18,000");
  EXPECT_EQ(panel.HomeTeamName->color, Colour(Colors::BlueLocalTeam));
  EXPECT_EQ(panel.AwayTeamName->color, Colour(Colors::Yellow));
  // The button that asks for another opponent is grey here but still carries its price.
  EXPECT_EQ(ButtonColour(*panel.ButtonSearch), Colour(Colors::GrayBtn));
  EXPECT_NE(ButtonText(*panel.ButtonSearch).find("1,500"), std::string::npos);
  EXPECT_EQ(ButtonText(*panel.ButtonChallenge), Translate("challengeTeam"));
  engine::Behaviour* play = Simulate(*panel.ButtonChallenge);
  // Fatal, because the fields of this behaviour are dereferenced next.
  ASSERT_NE(play, nullptr) << ui.Dump();
  // The fields are read by their registered names, as the behaviour is only known here through its
  // base class.
  EXPECT_EQ(*Views::challenges::RegisteredField<std::string>(*play, "TypeToSend"), "MULTIPLAYER");
  // True for a press by the player; the automatic start at zero, tested below, carries false.
  EXPECT_TRUE(*Views::challenges::RegisteredField<bool>(*play, "AreWarmUpsNeeded"));
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(ChallengeSetUpTest, MultiplayerInSpanish) {
  core::Language::Language::Instance();  // the table first: its reload sets the device's language
  core::App::UserLanguage = "es";
  auto& panel = OpenSearch();
  EXPECT_EQ(ButtonText(*panel.ButtonChallenge), core::links::Translate("challengeTeam"));
  ASSERT_TRUE(UiDriver::Screenshot("challenge_setup_multiplayer_es.png"));
  // UserLanguage is static and outlives the test, so English is put back for the tests that run
  // after this one.
  core::App::UserLanguage = "en";
}

// Samples the countdown on both sides of ten seconds, at 30 and at 8, and then at zero, where the
// match must start by itself.
TEST_F(ChallengeSetUpTest, CountdownFlagsAtTenAndPlaysAtZero) {
  auto& panel = OpenSearch();
  FramesUntilLeft(panel, 30);
  EXPECT_TRUE(panel.NormalCounter->ActiveSelf());
  EXPECT_FALSE(panel.FlaggedCounter->ActiveSelf());
  ASSERT_TRUE(UiDriver::Screenshot("challenge_setup_30s.png"));
  FramesUntilLeft(panel, 8);
  EXPECT_FALSE(panel.NormalCounter->ActiveSelf());
  EXPECT_TRUE(panel.FlaggedCounter->ActiveSelf());
  engine::Label* time = Countdown(panel).TimeContainer.Get();
  // The same time label is expected inside the flagged counter's container, now in red.
  EXPECT_EQ(time->GetObject().Parent(), panel.CounterContainer.Get());
  EXPECT_EQ(time->color, Colour(Colors::Red));
  EXPECT_EQ(panel.BigText->Text(), core::links::Translate("warmUpNotSelectedForChallenge"));
  EXPECT_EQ(panel.SmallText->Text(), core::links::Translate("warmUpSelectedAleatory"));
  ASSERT_TRUE(UiDriver::Screenshot("challenge_setup_8s_flagged.png"));
  // At eight seconds nothing may have started yet, which makes the behaviour found after zero a
  // result of the countdown ending.
  EXPECT_EQ(Simulate(*core::SceneHelper::GetCurrentSceneView()), nullptr);
  FramesUntilLeft(panel, 0);
  // Two more frames let the screen react to zero. The behaviour is inspected before Settle, while
  // its start is still fresh.
  ui.Frames(2);
  engine::Object& screen = *core::SceneHelper::GetCurrentSceneView();
  // The automatic start hangs on the scene's root and not on the challenge button, so it is looked
  // for there.
  engine::Behaviour* automatic = Simulate(screen);
  ASSERT_NE(automatic, nullptr) << ui.Dump();
  EXPECT_FALSE(*Views::challenges::RegisteredField<bool>(*automatic, "AreWarmUpsNeeded"));
  Settle();
  // Exactly one simulation, even though frames keep running after the countdown has reached zero.
  EXPECT_EQ(RequestsTo("/v1/user/v1/challenge/simulation").size(), 1u);
}

TEST_F(ChallengeSetUpTest, SearchFetchesANewOpponentAndRestartsTheCountdown) {
  auto& first = OpenSearch();
  // Runs the clock down to 25 so that the value of at least 35 checked at the end can only come
  // from a restart.
  FramesUntilLeft(first, 25);
  // Counted just before the tap, because opening the screen may already have asked for a
  // configuration.
  const auto asked = RequestsTo("/v1/user/v2/challenge/configuration").size();
  ASSERT_TRUE(ui.Click("ChallengeTeam/Buttons/ButtonSearch")) << ui.Dump();
  Settle();
  EXPECT_EQ(RequestsTo("/v1/user/v2/challenge/configuration").size(), asked + 1);
  // The panel is looked up again instead of reusing first, so the test does not depend on the old
  // panel surviving the search.
  auto* again = core::SceneHelper::GetCurrentSceneView()
                    ->FindDeepChild("ChallengeTeam")
                    ->GetBehaviour<ObjViewTeamPanelMultiplayer>();
  ASSERT_NE(again, nullptr) << ui.Dump();
  // The bound is a minimum and not an exact figure, since time goes on passing while the screen
  // settles.
  EXPECT_GE(Countdown(*again).Remaining(), 35);
}

TEST_F(ChallengeSetUpTest, RevengeWithoutRewardsShowsTheTitleAlone) {
  Open();
  // Built by hand with one cost and no rewards, so that the reward block has a title and nothing
  // below it.
  auto config = std::make_shared<repositories::challenges::objects::ObjChallengeConfig>();
  config->UserTeam.TeamName = "Home";
  config->OpponentTeam.TeamName = "Rivals";
  config->OpponentTeam.TeamId = 105;
  config->Costs.emplace_back();
  config->Costs.back().Type = "LIVES";
  config->Costs.back().Cost = 3;
  // The screen takes its configuration from this static pointer, so it must be set before the
  // scene is loaded.
  ChallengesConfigBase::ObjChallengeConfig = config;
  core::SceneHelper::LoadScene("challengesRevenge");
  Settle();
  ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "challengesRevenge") << ui.Dump();
  auto& panel = *core::SceneHelper::GetCurrentSceneView()
                     ->FindDeepChild("RevengeTeam")
                     ->GetBehaviour<ObjViewTeamPanelRevenge>();
  ASSERT_TRUE(UiDriver::Screenshot("challenge_setup_revenge.png"));
  using core::links::Translate;
  // Three lives read as the plural "3 challenges", where the multiplayer screen shows its single
  // life in the singular.
  EXPECT_EQ(RowTexts(*panel.RightList),
            (std::vector<std::string>{"ChallengeCostsTitle:" + Translate("cost") + ":",
                                      "RewardToGet:3 challenges",
                                      "ChallengeCostsTitle:" + Translate("reward") + ":"}));
  EXPECT_EQ(panel.AvailableLives->LivesNumber->Text(), "3");
  EXPECT_EQ(ButtonText(*panel.ButtonChallenge), Translate("play"));
  engine::Behaviour* play = Simulate(*panel.ButtonChallenge);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(*Views::challenges::RegisteredField<std::string>(*play, "TypeToSend"), "REVENGE");
}

TEST_F(ChallengeSetUpTest, WithoutAConfigurationTheErrorShowsAndItGoesBack) {
  // Opened first so that the hub is the scene to go back to when the set-up screen fails.
  Open();
  // The pointer is static and may still hold a configuration from an earlier test, so it is
  // emptied explicitly.
  ChallengesConfigBase::ObjChallengeConfig.reset();
  core::SceneHelper::LoadScene("challengesMultiplayerSearch");
  Settle();
  EXPECT_TRUE(repositories::ServerConexion::ErrorPopUpLauncher::IsOpen()) << ui.Dump();
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challenges");
}

}  // namespace

namespace {

using Views::challenges::ObjViewChallengesHistoryFirstRow;

// A tie, a protected challenger and a lost match, in the server's order.
constexpr const char* kThreeChallenges = R"([
    {"challengeHistoryId": 1, "challengerUsersTeamsId": 104, "challengerTeamName": "Coastal Comets",
     "teamId": 101, "date": "2026-12-20 10:05:00", "localScore": 90, "challengerScore": 90,
     "coinsStolen": 1500, "hasAlarmOn": false},
    {"challengeHistoryId": 2, "challengerUsersTeamsId": 106,
     "challengerTeamName": "Northside Knights", "teamId": 101, "date": "2026-12-19 11:05:00",
     "localScore": 95, "challengerScore": 80, "coinsStolen": 0, "hasAlarmOn": true},
    {"challengeHistoryId": 3, "challengerUsersTeamsId": 103, "challengerTeamName": "Granite Giants",
     "teamId": 101, "date": "2026-12-18 12:05:00", "localScore": 70, "challengerScore": 85,
     "coinsStolen": 2500, "hasAlarmOn": false}])";

// Opens the history with a chosen answer and reads the table, which is stored by columns: row n is
// child n of every column container.
class ChallengesHistoryTest : public ChallengesHubTest {
 protected:
  // Takes the result as a JSON array and installs it before the scene loads. The view sits on the
  // scene's root, so no child lookup is needed.
  ObjViewChallengesHistoryFirstRow& OpenHistory(const std::string& history) {
    Answer("/v1/user/challenge/history", history);
    core::SceneHelper::LoadScene("challengesHistory");
    Settle();
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challengesHistory") << ui.Dump();
    return *core::SceneHelper::GetCurrentSceneView()
                ->GetBehaviour<ObjViewChallengesHistoryFirstRow>();
  }
  // Each child of the column must carry its Label directly; the texts come back in row order.
  static std::vector<std::string> Column(engine::Object& column) {
    std::vector<std::string> texts;
    for (int i = 0; i < column.ChildCount(); ++i)
      texts.push_back(column.GetChild(i)->GetBehaviour<engine::Label>()->Text());
    return texts;
  }
  static engine::Object& Cell(engine::Object& column, int row) { return *column.GetChild(row); }
};

TEST_F(ChallengesHistoryTest, EmptyHistoryShowsTheMessageInsteadOfTheTable) {
  auto& view = OpenHistory("[]");
  EXPECT_FALSE(view.TableContainer->ActiveSelf());
  // The message is a sibling of the hidden table, so the search starts from the table's parent.
  engine::Object* empty = view.TableContainer->Parent()->Find("EmptyChallengeHistory");
  ASSERT_NE(empty, nullptr) << ui.Dump();
  EXPECT_EQ(empty->FindDeepChild("Message")->GetBehaviour<engine::Label>()->Text(),
            core::links::Translate("noChallengedYed"));
  ASSERT_TRUE(UiDriver::Screenshot("challenges_history_empty_en.png"));
}

TEST_F(ChallengesHistoryTest, RowsColoursIconsAndRevengeButtons) {
  using core::links::Translate;
  auto& view = OpenHistory(kThreeChallenges);
  ASSERT_TRUE(UiDriver::Screenshot("challenges_history_en.png"));
  ASSERT_TRUE(view.TableContainer->ActiveSelf());
  // Fatal, because the checks below index up to the third row.
  ASSERT_EQ(view.DatesContainer->ChildCount(), 3) << ui.Dump();
  EXPECT_EQ(Column(*view.TeamsContainer),
            (std::vector<std::string>{"Coastal Comets", "Northside Knights", "Granite Giants"}));
  // A tie is lost.
  EXPECT_EQ(
      Column(*view.WinStatusContainer),
      (std::vector<std::string>{Translate("youLose"), Translate("youWin"), Translate("youLose")}));
  // The local score comes first: the third challenge has localScore 70 and challengerScore 85, so
  // it reads "70 @ 85".
  EXPECT_EQ(Column(*view.ResultsContainer),
            (std::vector<std::string>{"90 @ 90", "95 @ 80", "70 @ 85"}));
  EXPECT_EQ(Column(*view.CoinsStolenContainer), (std::vector<std::string>{"1,500", "0", "2,500"}));
  EXPECT_EQ(Column(*view.DatesContainer)[2],
            core::utilities::DateHelper::MonthDayHourHuman(
                core::utilities::DateHelper::ParseServerDateTime("2026-12-18 12:05:00")));
  // A row's texts take the colour of its outcome: red for the tie and the defeat, white for the
  // win in the middle.
  const std::vector<configs::Rgba8> textColours = {Colors::Red, Colors::White, Colors::Red};
  for (int row = 0; row < 3; ++row) {
    for (engine::Object* column : {view.WinStatusContainer.Get(), view.ResultsContainer.Get(),
                                   view.CoinsStolenContainer.Get(), view.DatesContainer.Get()}) {
      EXPECT_EQ(Cell(*column, row).GetBehaviour<engine::Label>()->color,
                Colour(textColours[static_cast<std::size_t>(row)]))
          << column->Name() << " row " << row;
    }
  }
  ASSERT_EQ(view.ColorsContainer->ChildCount(), 3);
  // Neighbouring rows have different backgrounds: light grey for the second and black for the
  // third.
  EXPECT_EQ(Cell(*view.ColorsContainer, 1).GetBehaviour<engine::Image>()->color,
            Colour(Colors::GreyLight));
  EXPECT_EQ(Cell(*view.ColorsContainer, 2).GetBehaviour<engine::Image>()->color,
            Colour(Colors::Black));
  // The team's cell holds more than the name: the alarm icon and the revenge button are looked up
  // inside it.
  auto team = [&](int row) -> engine::Object& { return Cell(*view.TeamsContainer, row); };
  auto button = [&](int row) -> engine::Object& {
    return *team(row).FindDeepChild("RevengeButtonContainer");
  };
  // Only the second challenge has hasAlarmOn set, so only its icon may be active.
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(team(row).FindDeepChild("AlarmIcon")->ActiveSelf(), row == 1) << row;

  // The protected challenger: a grey button that does nothing.
  EXPECT_EQ(ButtonColour(button(1)), Colour(Colors::GreyMenuButton));
  EXPECT_EQ(button(1).GetBehaviour<Actions::challenge::ButtonRevenge>(), nullptr);
  EXPECT_EQ(ButtonText(button(1)), Translate("revenge"));
  const auto asked = RequestsTo("/v1/user/v2/challenge/configuration").size();
  // Every row has a container with the same name, so the tap goes to the centre of one particular
  // button instead of to a path.
  ui.ClickAt(ui.CentreOf(button(1)));
  Settle();
  EXPECT_EQ(RequestsTo("/v1/user/v2/challenge/configuration").size(), asked);
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challengesHistory");

  EXPECT_EQ(ButtonColour(button(2)), Colour(Colors::GreenBtn));
  ui.ClickAt(ui.CentreOf(button(2)));
  Settle();
  const auto configs = RequestsTo("/v1/user/v2/challenge/configuration");
  // asked was counted before the tap on the grey button, so one more request in total means that
  // only the green button sent one.
  ASSERT_EQ(configs.size(), asked + 1);
  const auto& form = configs.back().form;
  // The pairs are searched for, so neither their order nor any further fields in the form matter.
  EXPECT_NE(std::find(form.begin(), form.end(),
                      std::make_pair(std::string("type"), std::string("REVENGE"))),
            form.end());
  // The opponent is 103, the third challenge's challengerUsersTeamsId, and not 101, which is its
  // teamId.
  EXPECT_NE(std::find(form.begin(), form.end(),
                      std::make_pair(std::string("teamId"), std::string("103"))),
            form.end());
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challengesRevenge") << ui.Dump();
}

TEST_F(ChallengesHistoryTest, TheHubLeadsToTheHistory) {
  Open();
  ASSERT_TRUE(ui.Click("History")) << ui.Dump();
  Settle();
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challengesHistory");
}

}  // namespace
