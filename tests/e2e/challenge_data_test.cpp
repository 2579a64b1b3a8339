// The challenge buttons against the test server: the configuration each asks for, the statics
// they set for the next screen, the life bought with gems, a refused configuration, the shortage
// pop-ups' buttons, and two configurations in flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/event_dispatcher.h"
#include "challenges/actions/challenge_buttons.h"
#include "challenges/repositories/challenge_match_repository.h"
#include "challenges/repositories/challenge_repository.h"
#include "challenges/views/challenges_config_base.h"
#include "engine/json/json.h"
#include "engine/resource/template.h"
#include "engine/ui/factory.h"
#include "game_order/views/comparison_panel.h"
#include "game_order/views/match_settings.h"
#include "server/loaders/loaders.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using Form = std::vector<std::pair<std::string, std::string>>;
using kit_test::CountingScreen;
using Views::challenges::ChallengesConfigBase;

constexpr const char* kConfigPath = "/v1/user/v2/challenge/configuration";

// Puts a challenge button on a plain test screen, presses it through the real click path, and then
// checks the request the server received and the statics left for the next screen. Answered and
// StepsLeftForTheDestination stand in for Settle where the loading overlay waits for steps that
// the destination screen would complete.
class ChallengeButtonsTest : public KitRoadTest {
 protected:
  void SetUp() override {
    KitRoadTest::SetUp();
    core::App::UserLanguage = "en";
    for (const char* s : {"challenges", "challengesMultiplayerSearch", "challengesRevenge",
                          "matchSettings", "warmUps", "intensifiers", "challengesHistory"})
      AddScreen(s);
    // The fill counts and the configuration are statics that outlive a test. Clearing them here
    // lets a test read a null configuration as "none arrived".
    CountingScreen::Fills.clear();
    Views::challenges::ChallengesConfigBase::ObjChallengeConfig.reset();
  }
  void Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    Settle();
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), scene) << ui.Dump();
  }

 public:
  // A button named "Go" on the current screen carrying T.
  template <class T>
  T* AddButton() {
    // The fixed name puts the button at "View/Go", the path the tests click. A test that adds a
    // second button to the same screen has to destroy the first, or the path would fit both.
    engine::Button* b = engine::CreateButton("Go", core::SceneHelper::GetCurrentSceneView(), "Go");
    T* action = b->GetObject().AddBehaviour<T>();
    ui.Frames(1);
    return action;
  }

 protected:
  // Takes the latest request, so earlier ones need not be cleared. With no request it returns an
  // empty form, which fails the comparison instead of reading past the end.
  Form LastConfigForm() const {
    const auto sent = RequestsTo(kConfigPath);
    return sent.empty() ? Form{} : Form(sent.back().form.begin(), sent.back().form.end());
  }
  // Answers in, without waiting for the overlay that the real destination screen would close.
  void Answered() {
    // The steady clock is not moved by changes to the system time, so the limit stays at eight
    // seconds. When it runs out the loop simply ends, and the test's own checks report what has
    // not arrived.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    // The body runs once before Pending is looked at, so a request that starts during that first
    // frame is still waited for.
    do {
      engine::net::Http().WaitForActivity(std::chrono::milliseconds(10));
      ui.Frames(1);
    } while (engine::net::Http().Pending() != 0 && std::chrono::steady_clock::now() < giveUp);
    ui.Frames(3);
  }
  // The steps left for the destination screen, then completed as it would.
  int StepsLeftForTheDestination() {
    // No overlay counts as zero steps. The number is read before the loop because completing steps
    // changes the overlay's state, and the loop must run as often as was first reported.
    const int steps = core::LoadingOverlayPrefab::Steps().value_or(0);
    for (int i = 0; i < steps; ++i) core::Loading::AddStepCompleted();
    ui.Frames(3);
    return steps;
  }
  void Shot(const std::string& name) { ASSERT_TRUE(UiDriver::Screenshot(name + ".png")); }
};

TEST_F(ChallengeButtonsTest, SearchAsksMultiplayerAndOpensItsSetUpAgain) {
  Open("challengesMultiplayerSearch");
  int stops = 0;
  const auto listener = core::StopCounterActionDelegate::Bind(&stops, [&stops] { ++stops; });
  core::EventDispatcher::StopCounterActionEvent.Add(listener);
  // Opening the scene has already filled it, so the count is remembered here and the test looks
  // for a rise rather than for a fixed number.
  const int fillsBefore = CountingScreen::Fills["challengesMultiplayerSearch"];
  AddButton<Actions::challenge::SearchTeamToChallenge>();
  ASSERT_TRUE(ui.Click("View/Go"));
  Settle();
  // The listener holds a reference to the local counter, so it has to leave the event before the
  // test ends.
  core::EventDispatcher::StopCounterActionEvent.Remove(listener);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(LastConfigForm(), (Form{{"type", "MULTIPLAYER"}, {"teamId", ""}}));
  ASSERT_NE(ChallengesConfigBase::ObjChallengeConfig, nullptr);
  EXPECT_EQ(ChallengesConfigBase::ObjChallengeConfig->OpponentTeam.TeamId, 103);
  EXPECT_EQ(ChallengesConfigBase::SceneType, ChallengesConfigBase::SetUpKind::Search);
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challengesMultiplayerSearch");
  EXPECT_GT(CountingScreen::Fills["challengesMultiplayerSearch"], fillsBefore);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(ChallengeButtonsTest, RevengeAndOnePlayerAskForTheirTeam) {
  Open("challengesHistory");
  AddButton<Actions::challenge::ButtonRevenge>()->TeamId = 104;
  ASSERT_TRUE(ui.Click("View/Go"));
  Answered();
  // The overlay still expects two steps here and one for the single-player match below. Completing
  // them closes it, which the last check of this test relies on.
  EXPECT_EQ(StepsLeftForTheDestination(), 2);
  EXPECT_EQ(LastConfigForm(), (Form{{"type", "REVENGE"}, {"teamId", "104"}}));
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challengesRevenge");
  EXPECT_EQ(ChallengesConfigBase::SceneType, ChallengesConfigBase::SetUpKind::Revenge);

  // The next button takes the same name, so the old one goes at once; otherwise the click on
  // "View/Go" could reach the revenge button.
  engine::DestroyImmediate(ui.Find("View/Go"));
  auto* card = AddButton<Actions::challenge::GetConfigChallengeOnePlayer>();
  card->SetTeamId(3011);
  card->SetMatchOrder(0);
  card->EnableLoading = true;
  ASSERT_TRUE(ui.Click("View/Go"));
  Answered();
  EXPECT_EQ(StepsLeftForTheDestination(), 1);
  EXPECT_EQ(LastConfigForm(), (Form{{"type", "ONEPLAYER"}, {"teamId", "3011"}}));
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "matchSettings");
  // The card was given 0 and the next screen finds 1: the order is counted from zero on the card
  // and from one in the static.
  EXPECT_EQ(Views::challenges::ChallengesConfigOnePlayer::MatchOrder, 1);
  EXPECT_EQ(Views::matchSettings::MatchSettings::SimulateType, "ONEPLAYER");
  ASSERT_NE(Views::matchSettings::MatchSettings::ObjChallengeConfig, nullptr);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(ChallengeButtonsTest, RefusedConfigurationLeavesTheUserWhereHeWas) {
  testserver::Override refuse;
  // The refusal is stated twice, in the HTTP status and in the body's false "status". No limit on
  // uses is set here, in contrast to the override that serves one request.
  refuse.status = 500;
  refuse.body = R"({"status": false, "error": {"code": 500, "message": "down"}})";
  server_.SetOverride("POST", kConfigPath, refuse);
  Open("challenges");
  AddButton<Actions::challenge::SearchTeamToChallenge>();
  ASSERT_TRUE(ui.Click("View/Go"));
  Settle();
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challenges");
  // SetUp left this null, so it shows that the refused answer stored nothing.
  EXPECT_EQ(ChallengesConfigBase::ObjChallengeConfig, nullptr);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(ChallengeButtonsTest, LifeBoughtWithGems) {
  Open("challenges");
  int redraws = 0;
  auto* buy = AddButton<Actions::challenge::EndChallengeCreatingWithGems>();
  buy->EnableLoading = true;
  buy->ReloadCounter = [&redraws] { ++redraws; };
  repositories::challenges::ChallengeRepository::Instance();  // its slots' first load
  const auto livesBefore = RequestsTo("/v1/user/challenge/lives").size();
  ASSERT_TRUE(ui.Click("View/Go"));
  Settle();
  auto lives = RequestsTo("/v1/user/challenge/lives");
  // Cuts off the requests made before the click: with one earlier request, the first entry goes
  // and what remains belongs to the purchase.
  lives.erase(lives.begin(), lives.begin() + static_cast<std::ptrdiff_t>(livesBefore));
  std::vector<std::string> methods;
  for (const auto& r : lives) methods.push_back(r.method);
  // The order matters: the purchase is posted first and the lives are read again afterwards, so
  // the number checked below comes from the server.
  EXPECT_EQ(methods, (std::vector<std::string>{"POST", "GET"}));
  ASSERT_FALSE(lives.empty());
  EXPECT_EQ(Form(lives[0].form.begin(), lives[0].form.end()), (Form{{"teamId", "101"}}));
  EXPECT_EQ(redraws, 2);
  EXPECT_EQ(repositories::challenges::ChallengeRepository::Instance().GetLives().Lives, 4);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(ChallengeButtonsTest, ShortagePopUpButtonsLeadToTheirScene) {
  struct Case {
    const char* name;
    // A lambda without captures converts to this plain function pointer, so the fixture is passed
    // in as an argument. It arrives as the base type, through which a test's derived class may not
    // call protected members; that is why AddButton is public.
    void (*add)(ChallengeButtonsTest&);
    const char* scene;
  } cases[] = {
      {"no warm-ups",
       [](ChallengeButtonsTest& t) { t.AddButton<Actions::challenge::OpenPopUpBuyWarmUps>(); },
       "warmUps"},
      {"no intensifiers",
       [](ChallengeButtonsTest& t) { t.AddButton<Actions::challenge::OpenPopUpBuyIntensifiers>(); },
       "intensifiers"},
      {"no lives",
       [](ChallengeButtonsTest& t) { t.AddButton<Actions::challenge::OpenPopUpBuyLives>(); },
       "challenges"},
      {"no coins",
       [](ChallengeButtonsTest& t) { t.AddButton<Actions::challenge::OpenPopUpNoCoins>(); },
       "challengesHistory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open("challengesHistory");
    c.add(*this);
    ASSERT_TRUE(ui.Click("View/Go"));
    ui.Frames(3);
    engine::Object* popUp = engine::FindObject("GeneralPopUp");
    ASSERT_NE(popUp, nullptr) << ui.Dump();
    std::string shot = std::string("shortage_") + c.name;
    // Only spaces are replaced, so "no warm-ups" is saved as "shortage_no_warm-ups".
    std::replace(shot.begin(), shot.end(), ' ', '_');
    Shot(shot);
    engine::Object* button = popUp->FindDeepChild("Button");
    ASSERT_NE(button, nullptr) << ui.Dump();
    ASSERT_TRUE(ui.Click(button->Path())) << ui.Dump();
    Settle();
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), c.scene);
    // For "no coins" the expected scene is the one the case started in, so there it is the closed
    // pop-up that shows the button did its work.
    EXPECT_EQ(engine::FindObject("GeneralPopUp"), nullptr);
    engine::DestroyImmediate(ui.Find("View/Go"));
  }
}

TEST_F(ChallengeButtonsTest, TwoConfigurationsInFlightReachTheirOwnCaller) {
  using repositories::challenges::ChallengeMatchConfigRepository;
  testserver::Override slow;
  slow.status = 200;
  slow.delay_ms = 300;
  // The delayed answer serves one request; the other gets the server's usual configuration. The
  // two calls therefore receive different level codes, and the second may well finish first.
  slow.times = 1;
  slow.body = R"({"status": true, "result": {"levelCode": "FIRST", "objectives": null,
      "rewards": null, "costs": null, "userTeam": null, "opponentTeam": null,
      "opponentLastSimulated": null}})";
  server_.SetOverride("POST", kConfigPath, slow);
  // Lists instead of single strings, so that a callback run twice or not at all shows in the size.
  std::vector<std::string> first, second;
  repositories::ServerConexion::request::posts::ObjPostChallengeMatchConfig body;
  body.Type = "MULTIPLAYER";
  ChallengeMatchConfigRepository::Instance().GetMatchConfig(
      body, [&first](const auto& c) { first.push_back(c.LevelCode); }, nullptr);
  ChallengeMatchConfigRepository::Instance().GetMatchConfig(
      body, [&second](const auto& c) { second.push_back(c.LevelCode); }, nullptr);
  Settle();
  // Whichever the server answered first, each caller got exactly one answer, and not the same.
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  // Had both callbacks been handed the same answer, the two codes would be equal, whichever
  // request took the delayed one.
  EXPECT_NE(first[0], second[0]);
}

TEST_F(ChallengeButtonsTest, ComparisonPanelComparesWithTheOfferedOpponent) {
  core::App::MarketConfiguration = engine::json::ParseOrThrow(R"({"maxRating": 100})");
  Open("challenges");
  engine::Object* block = engine::Templates::Instantiate("prefabs/TeamsComparison",
                                                         core::SceneHelper::GetCurrentSceneView());
  ASSERT_NE(block, nullptr);
  const auto before = RequestsTo(kConfigPath).size();
  auto* panel = block->AddBehaviour<Views::gameOrder::ComparisonPanel>();
  Answered();
  // Adding the panel is enough to send one request; no button is pressed. The count is taken
  // relative to the requests already made.
  ASSERT_EQ(RequestsTo(kConfigPath).size(), before + 1);
  EXPECT_EQ(LastConfigForm(), (Form{{"type", "MULTIPLAYER"}, {"teamId", ""}}));
  ASSERT_NE(panel->_objChallengeConfig, nullptr);
  const auto& config = *panel->_objChallengeConfig;
  auto text = [block](const char* path) {
    return block->FindDeepChild(path)->GetBehaviour<engine::Label>()->Text();
  };
  EXPECT_EQ(text("UserTeamName"), config.UserTeam.TeamName);
  EXPECT_EQ(text("OpponentTeamName"), config.OpponentTeam.TeamName);
  auto row = [block](const char* name) {
    return block->FindDeepChild(name)->GetBehaviour<Views::challenges::ObjViewTeamComparison>();
  };
  EXPECT_EQ(row("Steals")->LeftScore->Text(), std::to_string(config.UserTeam.GeneralStats.Stl));
  // The steals row shows a number, while these two rows are expected to stay blank.
  EXPECT_EQ(row("DefRebounds")->LeftScore->Text(), "");
  EXPECT_EQ(row("PowerFaults")->LeftScore->Text(), "");
  // Switching the panel off and on makes it ask again, so the total rises from one request to two.
  panel->SetEnabled(false);
  panel->SetEnabled(true);
  Answered();
  EXPECT_EQ(RequestsTo(kConfigPath).size(), before + 2);
}

}  // namespace
