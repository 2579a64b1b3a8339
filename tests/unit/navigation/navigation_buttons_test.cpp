// Navigation buttons clicked as a player would, and the in-app links they come from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/event_dispatcher.h"
#include "engine/json/json.h"
#include "engine/resource/template.h"
#include "engine/ui/factory.h"
#include "market/actions/get_agency_player.h"
#include "season/redirects/load_go_to_from_url.h"
#include "season/redirects/season_redirects.h"
#include "season/show_pop_up_wait_regular_season.h"
#include "support/kit_fixture.h"
#include "team/redirects/go_player_card.h"
#include "team/views/player_card.h"
#include "ui_kit/display_warning_message.h"
#include "ui_kit/go_back.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

using core::GoBack;
using core::Loading;
using core::SceneHelper;

namespace {

// Starts each test on a loaded "home" scene, with "team" and "roster" registered as further
// targets and the analytics log empty.
class NavigationButtonsTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The screens are registered before LoadScene("home") below, so the scene a test starts on and
    // those its buttons lead to are known by then.
    for (const char* s : {"home", "team", "roster"}) AddScreen(s);
    // The card's stand-in: a plain template, so it leaves the tab it was given alone.
    core::links::ScreenTemplates().push_back(engine::Templates::FromText(
        "tests/playerCard", R"({"name": "playerCard", "rect": {"stretch": true},
          "components": [{"type": "Label", "fields": {"text": "card"}}]})"));
    SceneHelper::LoadScene("home");
    ui.Frames(1);
    // Cleared last, so a test doesn't find records left by loading "home".
    analytics->records.clear();
  }

  // A GoTeamCard in an open general pop-up.
  core::GoBase* AddButtonInPopUp() {
    // The pop-up behaviour sits on its own "Owner" object, apart from the content it shows, so a
    // test can follow the owner and the open pop-up separately.
    auto* popUp = engine::Object::Create("Owner")->AddBehaviour<core::ShowPopUp>();
    engine::Object* content = engine::CreateUiObject("Content", nullptr, {600, 300});
    engine::Button* b = engine::CreateButton("Go", content, "Go");
    auto* go = b->GetObject().AddBehaviour<redirects::team::GoTeamCard>();
    // The button gets its pop-up before the frame below runs, so the link is in place when the
    // behaviour starts.
    go->ShowPopUp = popUp;
    popUp->Open(content);
    ui.Frames(1);
    return go;
  }

  // Puts a button named "Go" with behaviour T under the given parent, or on the screen canvas when
  // the parent is null. The behaviour belongs to the button's object, so the returned pointer is
  // good only while that object and the behaviour on it live.
  template <class T>
  T* AddButton(engine::Object* parent = nullptr) {
    engine::Button* b =
        engine::CreateButton("Go", parent ? parent : core::links::ScreenCanvas(), "Go");
    T* go = b->GetObject().AddBehaviour<T>();
    ui.Frames(1);  // the listener is attached when the behaviour starts
    return go;
  }
};

// Follows a click frame by frame: the overlay exists at once, the scene changes after one frame,
// and after two more the overlay is closed.
TEST_F(NavigationButtonsTest, ClickOpensItsOverlayAndTheSceneOneFrameLaterWithoutAClickEvent) {
  struct Case {
    const char* name;
    const char* scene;
    const char* overlay;
  };
  // The two targets differ in overlay: "roster" shows "Loading", while "home" shows
  // "LoadingActions".
  const Case cases[] = {{"roster", "roster", "Loading"}, {"home", "home", "LoadingActions"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases start from "team", which neither leads to, so a change of scene can be told from
    // staying put.
    SceneHelper::LoadScene("team");
    ui.Frames(1);
    if (std::string(c.name) == "roster") {
      AddButton<redirects::team::GoRoster>();
    } else {
      AddButton<redirects::GoHome>();
    }
    ASSERT_TRUE(ui.Click("Go"));
    EXPECT_NE(engine::FindObject(c.overlay), nullptr);
    EXPECT_EQ(Scene(), "team");
    ui.Frames(1);
    EXPECT_EQ(Scene(), c.scene);
    ui.Frames(2);
    EXPECT_FALSE(Loading::IsOpen());
    EXPECT_TRUE(Events("ActionBase").empty());
    // Both cases name their button "Go", so the first is removed before the second case clicks by
    // that name.
    engine::DestroyImmediate(ui.Find("Go"));
  }
}

// Only the navigation behaviour is disabled, not the engine button, so the click still lands. Two
// frames later the scene is unchanged and the pop-up still has its instance.
TEST_F(NavigationButtonsTest, DisabledButtonSendsItsPopUpBackAndOpensNoOverlay) {
  auto* go = AddButtonInPopUp();
  core::ShowPopUp* popUp = go->ShowPopUp.Get();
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
  // The raw popUp pointer can't be used once its object is destroyed. The handle turns false then,
  // so it can be tested after the frame that removes the owner.
  engine::Handle<core::ShowPopUp> owner(popUp);
  ASSERT_TRUE(ui.Click("Go"));
  EXPECT_TRUE(owner);
  // The first frame removes the owner and switches to "team"; "GeneralPopUp" is looked for only
  // after the second.
  ui.Frames(1);
  EXPECT_FALSE(owner);
  EXPECT_EQ(Scene(), "team");
  ui.Frames(1);
  EXPECT_EQ(engine::FindObject("GeneralPopUp"), nullptr);
}

TEST_F(NavigationButtonsTest, TutorialLockSwapsTheButtonForTheWarning) {
  auto* go = AddButton<redirects::GoHome>();
  engine::Handle<core::GoBase> handle(go);
  // Raised with no click: after one frame the handle is false, while the object "Go" remains and
  // carries the warning behaviour instead.
  core::EventDispatcher::OnRemoveButtonsTutorial();
  ui.Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_NE(ui.Find("Go")->GetBehaviour<Views::tutorial::Actions::DisplayWarningMessage>(),
            nullptr);
}

TEST_F(NavigationButtonsTest, PlayerCardIsLaidOverTheScreenWithoutAScreenRequest) {
  SceneHelper::LoadScene("team");
  ui.Frames(1);
  // A copy of the back history, taken before the click, to show that opening the card adds no
  // entry to it.
  const auto scenes = GoBack::Scenes();
  analytics->records.clear();
  auto* go = AddButton<redirects::playerCard::GoPlayerCard>();
  // The click hands both values on to static state: 45 ends up in PlayerCard::PlayersId and 2 in
  // SceneHelper::CurrentTab.
  go->PlayersId = 45;
  go->TabNumberToShow = 2;
  ASSERT_TRUE(ui.Click("Go"));
  ui.Frames(2);
  EXPECT_EQ(Views::playerCard::PlayerCard::PlayersId, 45);
  EXPECT_EQ(SceneHelper::CurrentTab, 2);
  EXPECT_EQ(Scene(), "team");
  EXPECT_EQ(GoBack::Scenes(), scenes);
  EXPECT_TRUE(Screens().empty());
  EXPECT_NE(engine::FindObject("playerCard"), nullptr);
}

// Uses the plain kit set-up, with no screens added, since most link checks only look at which
// behaviours a row receives.
class LinksTest : public kit_test::KitTest {};

TEST_F(LinksTest, LinksBecomeTheirNavigationBehaviour) {
  // The next match, scheduled match 77, for the bare word.
  const char* next =
      R"({"date": "2030-01-02 18:00:00", "game_simulations_id": 0, "scheduler_central_id": 77,
      "home": "A", "home_score": 0, "home_users_team_id": 1, "away": "B", "away_score": 0,
      "away_users_team_id": 2, "gameOrderConfig": null, "home_team_Info": {"teamId": 1},
      "away_team_Info": {"teamId": 2}, "opponentLastSimulated": []})";
  // Names the behaviour a row should end up with. None means none of those looked up, and Custom
  // means a GoBase whose Scene must equal the expected name.
  enum class Kind { None, BoxScore, PlayerCard, GameOrder, Agency, Custom, Wait };
  struct Case {
    const char* link;
    const char* next;  // the next-match answer
    Kind kind;
    int id;
    const char* scene;
  };
  // An id must be a positive number: "abc", "-3" and "0" add nothing, and neither do unknown words
  // or extra segments. The bare "gameOrderRegSeason" takes 77 from the next match, or gives the
  // wait pop-up when that is "{}". Other single words become a scene name, some of them
  // translated, as "challengeAlarm" becomes "alarms".
  const Case cases[] = {
      {"regSesGame/123", "{}", Kind::BoxScore, 123, ""},
      {"playerCard/45", "{}", Kind::PlayerCard, 45, ""},
      {"gameOrderRegSeason/9", "{}", Kind::GameOrder, 9, ""},
      {"agencyPlayer/7", "{}", Kind::Agency, 7, ""},
      {"foo/1", "{}", Kind::None, 0, ""},
      {"shop", "{}", Kind::Custom, 0, "shop"},
      {"", "{}", Kind::Custom, 0, ""},
      {"playerCard/abc", "{}", Kind::None, 0, ""},
      {"playerCard/-3", "{}", Kind::None, 0, ""},
      {"playerCard/0", "{}", Kind::None, 0, ""},
      {"a/b/c", "{}", Kind::None, 0, ""},
      {"gameOrderRegSeason", next, Kind::GameOrder, 77, ""},
      {"gameOrderRegSeason", "{}", Kind::Wait, 0, ""},
      {"challengeAlarm", "{}", Kind::Custom, 0, "alarms"},
      {"battlesHistory", "{}", Kind::Custom, 0, "battlesRevenge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("link \"") + c.link + "\"");
    // Set before AddGoTo, because the bare game-order link looks at the next match while it is
    // being resolved.
    core::App::SchedulerNextMatch = engine::json::ParseOrThrow(c.next);
    engine::Object* row = engine::Object::Create("Row");
    // No frame runs between this call and the lookups, so AddGoTo has to attach the behaviour
    // itself.
    row->AddBehaviour<redirectsUrl::LoadGoToFromUrl>()->AddGoTo(c.link);
    auto* box = row->GetBehaviour<redirects::regularSeason::GoGameBoxScore>();
    auto* card = row->GetBehaviour<redirects::playerCard::GoPlayerCard>();
    auto* order = row->GetBehaviour<redirects::regularSeason::GoGameOrderRegSeason>();
    auto* agency = row->GetBehaviour<Actions::playersMarket::GetAgencyPlayer>();
    auto* wait = row->GetBehaviour<Actions::team::ShowPopUpWaitRegularSeason>();
    auto* go = row->GetBehaviour<core::GoBase>();
    EXPECT_EQ(box != nullptr, c.kind == Kind::BoxScore);
    EXPECT_EQ(card != nullptr, c.kind == Kind::PlayerCard);
    EXPECT_EQ(order != nullptr, c.kind == Kind::GameOrder);
    EXPECT_EQ(agency != nullptr, c.kind == Kind::Agency);
    EXPECT_EQ(wait != nullptr, c.kind == Kind::Wait);
    // The box score, the player card and a custom scene are found through GoBase as well; the game
    // order, agency and wait behaviours are not.
    const bool navigates =
        c.kind == Kind::BoxScore || c.kind == Kind::PlayerCard || c.kind == Kind::Custom;
    EXPECT_EQ(go != nullptr, navigates);
    if (box) {
      EXPECT_EQ(box->GameSimulationId, c.id);
    }
    if (card) {
      EXPECT_EQ(card->PlayersId, c.id);
    }
    if (order) {
      EXPECT_EQ(order->SchedulerCentralId, c.id);
    }
    if (agency) {
      EXPECT_EQ(agency->TransferId, c.id);
      EXPECT_TRUE(agency->EnableLoading);
    }
    if (c.kind == Kind::Custom) {
      EXPECT_EQ(go->Scene, c.scene);
    }
    engine::DestroyImmediate(row);
  }
}

// An empty link still yields a GoBase with an empty Scene, so the row takes the click, but nothing
// may be loaded.
TEST_F(LinksTest, EmptyLinkRequestsNoScene) {
  AddScreen("home");
  SceneHelper::LoadScene("home");
  ui.Frames(1);
  engine::Button* b = engine::CreateButton("Row", core::links::ScreenCanvas(), "Row");
  b->GetObject().AddBehaviour<redirectsUrl::LoadGoToFromUrl>()->AddGoTo("");
  ui.Frames(1);
  analytics->records.clear();
  ASSERT_TRUE(ui.Click("Row"));
  // Three frames are more than the single one a scene change takes in the button tests, so a late
  // request would show.
  ui.Frames(3);
  EXPECT_EQ(Scene(), "home");
  EXPECT_TRUE(Screens().empty());
  EXPECT_FALSE(Loading::IsOpen());
}

}  // namespace
