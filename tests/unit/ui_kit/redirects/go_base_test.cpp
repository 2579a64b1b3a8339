// Navigation buttons: every destination by its registered name, and clicks as a player makes them.
#include "ui_kit/redirects/go_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app_core/event_dispatcher.h"
#include "engine/behaviour/registry.h"
#include "engine/platform/preferences.h"
#include "engine/ui/factory.h"
#include "support/kit_fixture.h"
#include "ui_kit/display_warning_message.h"
#include "ui_kit/loading.h"
#include "ui_kit/pooling.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/redirects/log_out.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

using core::Loading;
using core::SceneHelper;

namespace {

// Starts each test on the home screen with three loadable screens and an empty analytics record,
// and offers two ways to place a navigation button: on the screen canvas or inside an open pop-up.
class NavigationButtonsTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Screens are added before LoadScene so that the scenes the tests move between have a template
    // to be built from.
    for (const char* s : {"home", "team", "roster"}) AddScreen(s);
    // The card's stand-in: a plain template, so it leaves the tab it was given alone.
    core::links::ScreenTemplates().push_back(engine::Templates::FromText(
        "tests/playerCard", R"({"name": "playerCard", "rect": {"stretch": true},
          "components": [{"type": "Label", "fields": {"text": "card"}}]})"));
    SceneHelper::LoadScene("home");
    ui.Frames(1);
    // Loading the first scene may leave records of its own. Clearing them lets a test claim that
    // its click sent no event.
    analytics->records.clear();
  }

  // A GoTeamCard in an open general pop-up.
  core::GoBase* AddButtonInPopUp() {
    auto* popUp = engine::Object::Create("Owner")->AddBehaviour<core::ShowPopUp>();
    engine::Object* content = engine::CreateUiObject("Content", nullptr, {600, 300});
    engine::Button* b = engine::CreateButton("Go", content, "Go");
    auto* go = b->GetObject().AddBehaviour<redirects::team::GoTeamCard>();
    // Linked before the pop-up opens and before the frame that starts the behaviour, so the button
    // knows which pop-up to close or keep when it is clicked.
    go->ShowPopUp = popUp;
    popUp->Open(content);
    ui.Frames(1);
    return go;
  }

  template <class T>
  T* AddButton(engine::Object* parent = nullptr) {
    // Without a parent the button goes on the screen canvas. All buttons are named "Go", so a test
    // that adds several must remove the earlier one first.
    engine::Button* b =
        engine::CreateButton("Go", parent ? parent : core::links::ScreenCanvas(), "Go");
    T* go = b->GetObject().AddBehaviour<T>();
    ui.Frames(1);  // the listener is attached when the behaviour starts
    return go;
  }
};

TEST_F(NavigationButtonsTest, ClickOpensItsOverlayAndTheSceneOneFrameLaterWithoutAClickEvent) {
  struct Case {
    const char* name;
    const char* scene;
    const char* overlay;
  };
  // One case for each overlay: GoRoster uses the "Loading" overlay and GoHome "LoadingActions",
  // which the table below lists as numbers 1 and 2.
  const Case cases[] = {{"roster", "roster", "Loading"}, {"home", "home", "LoadingActions"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts from "team", so both destinations are a real change of scene and the check
    // right after the click can tell old from new.
    SceneHelper::LoadScene("team");
    ui.Frames(1);
    if (std::string(c.name) == "roster") {
      AddButton<redirects::team::GoRoster>();
    } else {
      AddButton<redirects::GoHome>();
    }
    ASSERT_TRUE(ui.Click("Go"));
    // Looked up before any frame has run: the overlay must appear within the click itself, while
    // the scene still waits for the next frame.
    EXPECT_NE(engine::FindObject(c.overlay), nullptr);
    EXPECT_EQ(Scene(), "team");
    ui.Frames(1);
    EXPECT_EQ(Scene(), c.scene);
    ui.Frames(2);
    EXPECT_FALSE(Loading::IsOpen());
    EXPECT_TRUE(Events("ActionBase").empty());
    // Removed at once instead of at the end of a frame, so that the next round's click by name
    // cannot hit this button.
    engine::DestroyImmediate(ui.Find("Go"));
  }
}

TEST_F(NavigationButtonsTest, DisabledButtonSendsItsPopUpBackAndOpensNoOverlay) {
  auto* go = AddButtonInPopUp();
  core::ShowPopUp* popUp = go->ShowPopUp.Get();
  // Disables the navigation behaviour, not the Button, so the click is still delivered and the
  // assertion below holds. The pop-up must stay instantiated and the scene unchanged.
  go->SetEnabled(false);
  ASSERT_TRUE(ui.Click("Go"));
  ui.Frames(2);
  EXPECT_FALSE(Loading::IsOpen());
  EXPECT_EQ(Scene(), "home");
  EXPECT_NE(popUp->GetPopUpInstantiated(), nullptr);
}

TEST_F(NavigationButtonsTest, ButtonInAPopUpOpensItsSceneAndThePopUpGoesOneFrameLater) {
  auto* go = AddButtonInPopUp();
  core::ShowPopUp* popUp = go->ShowPopUp.Get();
  // The raw pointer becomes invalid once the owner is destroyed, so its end is observed through a
  // handle.
  engine::Handle<core::ShowPopUp> owner(popUp);
  ASSERT_TRUE(ui.Click("Go"));
  // The clicked button lives in this pop-up's content, and the owner must still exist when the
  // click returns. After one frame the owner is gone and the scene is open, and after a second the
  // root is gone too.
  EXPECT_TRUE(owner);
  ui.Frames(1);
  EXPECT_FALSE(owner);
  EXPECT_EQ(Scene(), "team");
  ui.Frames(1);
  EXPECT_EQ(engine::FindObject("GeneralPopUp"), nullptr);
}

TEST_F(NavigationButtonsTest, TutorialLockSwapsTheButtonForTheWarning) {
  auto* go = AddButton<redirects::GoHome>();
  // The lock destroys this behaviour, so the raw pointer must not be touched afterwards. The
  // button object stays, and the warning behaviour takes the place of the navigation.
  engine::Handle<core::GoBase> handle(go);
  core::EventDispatcher::OnRemoveButtonsTutorial();
  ui.Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_NE(ui.Find("Go")->GetBehaviour<Views::tutorial::Actions::DisplayWarningMessage>(),
            nullptr);
}

TEST_F(NavigationButtonsTest, LogOutMarksTheTokenOpensTheLogInAndEmptiesThePool) {
  auto prefs = std::make_shared<engine::platform::Preferences>(std::filesystem::path{});
  prefs->Set("sessionToken", "tok-1");
  // The current preferences are static. The test keeps its own shared pointer to read the token
  // back, and resets the current one to null at the end.
  engine::platform::Preferences::SetCurrent(prefs);
  AddScreen("login");
  // Leaving "home" parks its view in the pool. This gives the pool something to lose, otherwise
  // the final count of 0 would prove nothing.
  SceneHelper::LoadScene("team");
  ui.Frames(1);
  ASSERT_EQ(core::links::ViewPool()->Count(), 1);  // "home" is parked
  AddButton<repositories::session::LogOut>();
  ASSERT_TRUE(ui.Click("Go"));
  EXPECT_TRUE(Loading::IsOpen());
  EXPECT_EQ(prefs->Get("sessionToken"), "tok-1");  // the task runs one frame after the click
  ui.Frames(1);
  // The token is overwritten with a marker instead of being erased, so code that reads it must
  // tell the marker from a real token.
  EXPECT_EQ(prefs->Get("sessionToken"), "logOut");
  EXPECT_EQ(Scene(), "login");
  EXPECT_EQ(core::links::ViewPool()->Count(), 0);
  // Further frames let the overlay close. Until then it covers the change from the old scene to
  // the log-in.
  ui.Frames(2);
  EXPECT_FALSE(Loading::IsOpen());
  EXPECT_TRUE(Events("ActionBase").empty());
  engine::platform::Preferences::SetCurrent(nullptr);
}

// Every navigation button by its registered name: the scene it opens and its overlay.
TEST_F(NavigationButtonsTest, DestinationTable) {
  // The overlay number is compared with LoadingToShowNumber. Scenes need not be unique or match
  // the button's name: GoBattleGame and GoBattles both open "battles", with different overlays,
  // and GoShopInjuries opens "shopTreatments".
  struct Row {
    const char* name;
    const char* scene;
    int overlay;
  };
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
      {"redirects.dailyTrainings.GoTrainingBlocks", "trainingBlocks", 2},
      {"redirects.facilities.GoFacilities", "facilities", 2},
      {"redirects.home.GoAssistant", "assistant", 2},
      {"redirects.intensifiers.GoIntensifiers", "intensifiers", 2},
      {"redirects.notifications.GoNotifications", "notifications", 2},
      {"redirects.notifications.GoNotificationsSetup", "notificationsSetup", 2},
      {"redirects.playerCard.GoPlayerCard", "playerCard", 2},
      {"redirects.playersMarket.GoPlayersMarket", "playersMarket", 2},
      {"redirects.playersMarket.GoPlayersMarketAuction", "playersMarketAuction", 1},
      {"redirects.playersMarket.GoPlayersMarketBuyNow", "playersMarketBuyNow", 1},
      {"redirects.playersMarket.GoPlayersMarketSearch", "playersMarketSearch", 1},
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
  // Guards the table's own length, while the count below guards the registry. A new navigation
  // button therefore needs a row here and a change to both numbers.
  ASSERT_EQ(std::size(rows), 58u);
  engine::Object* host = engine::Object::Create("Host");
  int registered = 0;
  // Calling rfind with position 0 tests for a prefix, so this counts types in the "redirects."
  // space whose short name starts with "Go". Two are left out by full name and have no row. LogOut
  // is registered elsewhere and is not counted.
  for (const engine::BehaviourType* t : engine::TypeRegistry::All())
    if (t->fullName.rfind("redirects.", 0) == 0 && t->shortName.rfind("Go", 0) == 0 &&
        t->fullName != "redirects.regularSeason.GoGameOrderRegSeason" &&
        t->fullName != "redirects.GoToTab")
      ++registered;
  EXPECT_EQ(registered, 58)
      << "a navigation button registered but not in this table, or the reverse";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Creating the behaviour by its string also proves that the name is registered. The cast gives
    // null for a type that is not a GoBase, and the assertion then stops the test at the traced
    // name.
    auto* go = dynamic_cast<core::GoBase*>(host->AddBehaviour(r.name));
    ASSERT_NE(go, nullptr);
    // No frame runs and nothing is clicked, so these are the values the behaviour has as soon as
    // it is added. That also lets all the rows share one host object.
    EXPECT_EQ(go->Scene, r.scene);
    EXPECT_EQ(go->LoadingToShowNumber, r.overlay);
  }
}

}  // namespace
