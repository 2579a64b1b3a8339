// The back stack's recording rules and the navigation buttons' destinations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behaviour/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/factory.h"
#include "support/kit_fixture.h"
#include "ui_kit/go_back.h"
#include "ui_kit/loading.h"
#include "ui_kit/redirects/go_base.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/view_base.h"

using core::GoBack;
using core::SceneHelper;

namespace {

class BackStackTest : public kit_test::KitTest {};

// The first three scenes leave both stacks untouched. "home" empties them and becomes the only
// entry, since there is nothing to go back to beyond it. The match is case-sensitive: "Home" is
// pushed like an ordinary screen.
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
    // The stacks are static, so without this each case would start from what the previous one
    // left.
    GoBack::CleanUp();
    // AddScene records the tab that is current at the moment of the call, so the tab has to be set
    // first. This is how "team" gets 3 and the scene under test gets 1.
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
  // There is no last entry to overwrite; the call must neither fail nor add a tab without a
  // matching scene.
  GoBack::SetLastTab(4);
  EXPECT_TRUE(GoBack::Tabs().empty());
  EXPECT_TRUE(GoBack::Scenes().empty());
}

TEST_F(BackStackTest, CustomActionBeforeChangeViewKeepsTheAction) {
  int ran = 0;
  // The action holds a reference to the local counter, so it has to be removed before this test
  // returns.
  GoBack::StopGoAndRunAction([&] { ++ran; });
  GoBack::CustomActionBeforeChangeView();
  // The second call shows that running the action does not use it up; it stays until it is removed
  // explicitly.
  GoBack::CustomActionBeforeChangeView();
  EXPECT_EQ(ran, 2);
  GoBack::EnableGoAndoRemoveCustomAction();
  GoBack::CustomActionBeforeChangeView();
  EXPECT_EQ(ran, 2);
}

TEST_F(BackStackTest, BackRequestClearsTheLoadedFlagUntilTheTargetOpens) {
  // This target is an engine scene with an empty build function, unlike the two screens added
  // below, so going back to it takes the slower path that loads over several frames.
  engine::Scenes::Register("battles", [] {});
  AddScreen("home");
  AddScreen("team");
  SceneHelper::LoadScene("home");
  ui.Frames(1);
  SceneHelper::LoadScene("battles");
  ui.Frames(5);
  SceneHelper::LoadScene("team");
  ui.Frames(1);
  // The flag has to be true beforehand, or the check after Go would pass without Go having cleared
  // it.
  ASSERT_TRUE(core::ViewBase::SceneLoaded);
  // The stack holds the screens that were left, oldest first. The open one, "team", is not on it,
  // so going back leads to "battles".
  ASSERT_EQ(GoBack::Scenes(), (std::vector<std::string>{"home", "battles"}));
  // The engine scene loads over several frames; until a screen stands nothing is loaded.
  GoBack::Go();
  // Read before any frame runs, so it shows that Go itself clears the flag and not the later load.
  EXPECT_FALSE(core::ViewBase::SceneLoaded);
  ui.Frames(5);
  EXPECT_EQ(Scene(), "battles");
}

// Every navigation button by its registered name: the scene it opens and its overlay.
TEST_F(BackStackTest, DestinationTable) {
  struct Row {
    const char* name;
    const char* scene;
    int overlay;
  };
  // Several buttons may share a scene and differ only in the overlay: GoBattleGame and GoBattles
  // both open "battles", with 2 and 1. An empty scene means the button has no fixed destination
  // after it is added, as with GoCustom and GoNextStep.
  const Row rows[] = {
      {"redirects.GoHome", "home", 2},
      {"redirects.GoPlayersMarketOffers", "marketActiveOffers", 2},
      {"redirects.GoProfile", "userProfile", 2},
      {"redirects.GoStartGame", "startGame", 2},
      {"redirects.GoTeam", "team", 2},
      {"redirects.battles.GoBattleGame", "battles", 2},
      {"redirects.battles.GoBattleReward", "battleRewards", 2},
      {"redirects.battles.GoBattles", "battles", 1},
      {"redirects.battles.GoBattlesRevenge", "battlesRevenge", 2},
      {"redirects.battles.GoBattlesRewardsCollect", "battleRewardsCollect", 2},
      {"redirects.challenges.GoAlarms", "alarms", 2},
      {"redirects.challenges.GoChallenges", "challenges", 2},
      {"redirects.challenges.GoChallengesHistory", "challengesHistory", 2},
      {"redirects.challenges.GoChallengesOnePlayerCountry", "challengesOnePlayerCountry", 2},
      {"redirects.challenges.GoChallengesOnePlayerMap", "challengesOnePlayerMap", 2},
      {"redirects.dailyTrainings.GoApplyTrainings", "applyTrainings", 2},
      {"redirects.dailyTrainings.GoDailyTrainings", "dailyTrainings", 2},
      {"redirects.facilities.GoFacilities", "facilities", 2},
      {"redirects.home.GoAssistant", "assistant", 2},
      {"redirects.intensifiers.GoIntensifiers", "intensifiers", 2},
      {"redirects.notifications.GoNotifications", "notifications", 2},
      {"redirects.notifications.GoNotificationsSetup", "notificationsSetup", 2},
      {"redirects.playerCard.GoPlayerCard", "playerCard", 2},
      {"redirects.playersMarket.GoPlayersMarket", "playersMarket", 2},
      {"redirects.playersMarket.GoPlayersMarketAuction", "playersMarketAuction", 1},
      {"redirects.playersMarket.GoPlayersMarketBuyNow", "playersMarketBuyNow", 1},
      {"redirects.regularSeason.GoGameBoxScore", "gameBoxScore", 2},
      {"redirects.regularSeason.GoGameOrder", "gameOrder", 2},
      {"redirects.regularSeason.GoGym", "gym", 2},
      {"redirects.regularSeason.GoMyMatches", "myMatches", 2},
      {"redirects.regularSeason.GoRegularSeason", "regularSeason", 2},
      {"redirects.regularSeason.GoSchedule", "schedule", 2},
      {"redirects.regularSeason.GoStanding", "standing", 2},
      {"redirects.regularSeason.GoStandingHistorical", "standingHistorical", 2},
      {"redirects.regularSeason.GoStats", "stats", 2},
      {"redirects.regularSeason.GoStatsPlayers", "statsPlayers", 2},
      {"redirects.regularSeason.GoStatsSelector", "statsSelector", 2},
      {"redirects.settings.GoSettings", "settings", 2},
      {"redirects.shop.GoShop", "shop", 2},
      {"redirects.shop.GoShopGems", "shopGems", 1},
      {"redirects.shop.GoShopInjuries", "shopTreatments", 2},
      {"redirects.shop.GoShopMoral", "shopMoral", 2},
      {"redirects.shop.GoShopRests", "shopRests", 2},
      {"redirects.shop.GoShopVideos", "shopVideos", 2},
      {"redirects.signUpLogin.GoLogin", "login", 2},
      {"redirects.signUpLogin.GoSignUp", "signUp", 2},
      {"redirects.signUpLogin.GoSignUpLogIn", "signUpLogIn", 2},
      {"redirects.signUpLogin.GoSignUpSelect", "signUpSelect", 2},
      {"redirects.team.GoCustom", "", 2},
      {"redirects.team.GoGameOrderDefault", "gameOrder", 2},
      {"redirects.team.GoRegSeasonHistory", "regSeasonHistory", 2},
      {"redirects.team.GoRoster", "roster", 1},
      {"redirects.team.GoTasks", "team", 1},
      {"redirects.team.GoTeamCard", "team", 2},
      {"redirects.tutorial.GoNextStep", "", 2},
      {"redirects.warmUps.GoWarmUps", "warmUps", 2},
  };
  // A new button needs its row above and both counts raised, here and in the check of the
  // registry.
  ASSERT_EQ(std::size(rows), 56u);
  engine::Object* host = engine::Object::Create("Host");
  int registered = 0;
  // Counts the registered types under "redirects." whose short name starts with "Go". The two
  // names excluded in the condition have no row in the table, so counting them would give 58.
  for (const engine::BehaviourType* t : engine::TypeRegistry::All())
    if (t->fullName.rfind("redirects.", 0) == 0 && t->shortName.rfind("Go", 0) == 0 &&
        t->fullName != "redirects.regularSeason.GoGameOrderRegSeason" &&
        t->fullName != "redirects.GoToTab")
      ++registered;
  EXPECT_EQ(registered, 56)
      << "a navigation button registered but not in this table, or the reverse";
  // The count alone would miss a renamed button, since the total stays at 56. Adding each one by
  // its name catches that.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The cast gives null for a behaviour that does not derive from GoBase, and the assertion then
    // ends the test before its fields are read.
    auto* go = dynamic_cast<core::GoBase*>(host->AddBehaviour(r.name));
    ASSERT_NE(go, nullptr);
    // No frame runs between adding the behaviour and these checks, so the scene and overlay must
    // already be set once AddBehaviour returns.
    EXPECT_EQ(go->Scene, r.scene);
    EXPECT_EQ(go->LoadingToShowNumber, r.overlay);
  }
}

}  // namespace
