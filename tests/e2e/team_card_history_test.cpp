// Firing from the player card, the team card's dashboard and the transfer history against the
// test server.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/language/language.h"
#include "app_core/utilities/json_helper.h"
#include "engine/json/json.h"
#include "engine/platform/culture.h"
#include "engine/ui/components.h"
#include "server/loaders/loaders.h"
#include "server/session/gpgs.h"
#include "support/client_road_fixture.h"
#include "team/redirects/go_player_card.h"
#include "team/views/player_card.h"
#include "team/views/roster.h"
#include "test_server.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/ui_links.h"

namespace {

using Views::playerCard::PlayerCard;
using Views::team::RosterScroll;

// Drives the roster, player card, team card and transfer history screens through real clicks, with
// the test server's answers replaced where a test needs its own data. A firing test serves a short
// roster, opens a card from its row, asks to fire, and then reads the requests and the list's
// data. The answers have to be set before the screen or reload that fetches them. ClearRequests
// marks the point from which requests are counted. Language, culture and the card's opening
// arguments are shared by the whole process, so they are put back after use.
class TeamCardHistoryTest : public ScreensRoadTest {
 protected:
  // The culture and the player card's opening arguments are static and would carry over into the
  // next test, so they are reset before the base fixture takes the client down.
  void TearDown() override {
    engine::platform::Culture::SetCurrent(engine::platform::Culture::EnUs());
    PlayerCard::SetOpening(0, nullptr, nullptr, nullptr);
    ScreensRoadTest::TearDown();
  }
  void Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    Settle();
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), scene) << ui.Dump();
  }
  // Reads the data behind the first roster list in the current view, in list order, and not the
  // drawn rows. The view must hold at least one such list, because front() is called without a
  // check.
  static std::vector<std::int32_t> Ids() {
    std::vector<std::int32_t> ids;
    engine::Object* view = core::SceneHelper::GetCurrentSceneView();
    auto lists = view->GetBehavioursInChildren<RosterScroll>();
    for (const auto& p : lists.front()->Parameters.Data) ids.push_back(p.PlayersId);
    return ids;
  }
  // The roster answer with only these players, in this order.
  void ServeRoster(const std::vector<std::int32_t>& ids) {
    // The players come from the recorded roster answer, so each entry keeps its full set of
    // fields.
    auto full = engine::json::Parse(
        ReadFile(std::string(HOOPREIGN_FIXTURE_DIR) + "/GET/v1/user/roster.json"));
    std::string body = R"({"status": true, "result": [)";
    bool first = true;
    // The outer loop runs over the wanted ids, so the answer follows their order and not the
    // fixture's. An id the fixture lacks adds nothing, and no ids at all give an empty result
    // array.
    for (std::int32_t id : ids) {
      for (const auto& p : full.value->Get("result")->Elements()) {
        if (core::utilities::JsonHelper::GetInt(p, "players_id", 0) != id) continue;
        // The comma goes before every entry except the first one written, so a skipped id leaves
        // no stray comma.
        body += (first ? "" : ",") + engine::json::Write(p);
        first = false;
      }
    }
    testserver::Override o;
    o.body = body + "]}";
    server_.SetOverride("GET", "/v1/user/roster", o);
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The index is the zero-based place in the list: with 1003 and 1008 served, 1 opens the card of
  // 1008. The click lands on the centre of the card's own button, so the row has to exist on the
  // screen.
  void OpenCardOf(int index) {
    engine::Object* view = core::SceneHelper::GetCurrentSceneView();
    RosterScroll* list = view->GetBehavioursInChildren<RosterScroll>().front();
    engine::Object* row = list->Adapter()->RowFor(index);
    ASSERT_NE(row, nullptr);
    auto* card =
        row->GetBehavioursInChildren<Views::roster::ViewObjects::ObjViewPlayerRosterCard>().front();
    ui.ClickAt(ui.CentreOf(card->GoPlayerCardAction.Get()->GetObject()));
    Settle();
    ASSERT_NE(PlayerCard::Open(), nullptr);
  }
  // Goes to the open card's contracts tab and presses the fire button there. It stops at the
  // confirmation question; nothing is confirmed until the caller clicks the pop-up's button.
  void Fire() {
    ASSERT_TRUE(ui.Click("playerCard/ScrollView_Skills/MenusSecundary/contracts"));
    Settle();
    engine::Object* host =
        ui.Find("playerCard/ScrollView_Contracts/FirePlayer/FireButtonContainer");
    ASSERT_NE(host, nullptr) << ui.Dump();
    ui.ClickAt(ui.CentreOf(*host));
    Settle();
  }
};

TEST_F(TeamCardHistoryTest, TheFireQuestionReadsInSpanish) {
  core::Language::Language::Instance();  // the table first: its reload sets the device's language
  core::App::UserLanguage = "es";
  ServeRoster({1003, 1008});
  Open("roster");
  OpenCardOf(1);
  Fire();
  engine::Object* message = ui.Find("MessageText");
  ASSERT_NE(message, nullptr) << ui.Dump();
  const std::string text = message->GetBehaviour<engine::Label>()->Text();
  EXPECT_NE(text.find("Victor Kowalski"), std::string::npos) << text;
  // The name alone would also pass with the English sentence, so the English opening words must be
  // absent too.
  EXPECT_EQ(text.find("Do you want"), std::string::npos) << text;
  ui.Frames(40);
  ASSERT_TRUE(UiDriver::Screenshot("team_fire_confirm_es.png"));
  core::App::UserLanguage = "en";
}

TEST_F(TeamCardHistoryTest, FiringTheSecondOfFiveAsksReloadsClosesAndKeepsTheOthersInOrder) {
  ServeRoster({1003, 1008, 1005, 1001, 1009});
  Open("roster");
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1003, 1008, 1005, 1001, 1009}));
  OpenCardOf(1);
  Fire();
  engine::Object* message = ui.Find("MessageText");
  ASSERT_NE(message, nullptr) << ui.Dump();
  EXPECT_EQ(message->GetBehaviour<engine::Label>()->Text(), "Do you want to fire Victor Kowalski");
  // The shorter roster is served before the confirmation, because the reload that follows the
  // firing has to find 1008 gone. Clearing the log next leaves only the requests caused by the
  // confirmation to be counted.
  ServeRoster({1003, 1005, 1001, 1009});
  server_.ClearRequests();
  ui.Frames(40);  // the pop-up's entrance settles
  ASSERT_TRUE(UiDriver::Screenshot("team_fire_confirm.png"));
  ASSERT_TRUE(ui.Click("AreYouSureFirePlayer/Button"));

  Settle();
  const auto fired = RequestsTo("/v1/user/firePlayer");
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].form,
            (std::vector<std::pair<std::string, std::string>>{{"players_id", "1008"}}));
  // Besides the firing itself, the history, the team information and the roster are each fetched
  // exactly once.
  EXPECT_EQ(RequestsTo("/v1/user/transfersHistory").size(), 1u);
  EXPECT_EQ(RequestsTo("/v1/user/teamInfo").size(), 1u);
  EXPECT_EQ(RequestsTo("/v1/user/roster").size(), 1u);
  EXPECT_EQ(PlayerCard::Open(), nullptr);
  // The list below the card learns of the firing on its next enabling, one frame after.
  engine::Object* view = core::SceneHelper::GetCurrentSceneView();
  // Switching the view off and on forces that enabling while the scene stays the same.
  view->SetActive(false);
  view->SetActive(true);
  ui.Frames(3);
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1003, 1005, 1001, 1009}));
}

TEST_F(TeamCardHistoryTest, ARosterThatLostTwoDropsBothAndOneThatSwappedStaysUntilRebuilt) {
  ServeRoster({1003, 1008, 1005, 1001, 1009});
  Open("roster");
  engine::Object* view = core::SceneHelper::GetCurrentSceneView();
  // Reloads the roster and then enables the view again, the moment at which the list compares
  // itself with the new roster. The three frames give it time to apply the change.
  auto reenable = [&] {
    repositories::SlotReloaders::Reload("Roster");
    view->SetActive(false);
    view->SetActive(true);
    ui.Frames(3);
  };
  // 1012 takes the place of 1009, so the roster still has five players and the shown list is left
  // as it was, 1009 included.
  ServeRoster({1003, 1008, 1005, 1001, 1012});
  reenable();
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1003, 1008, 1005, 1001, 1009}));
  // Now three players are served against five shown. 1008, 1005 and 1009 are missing from the
  // answer and leave the list, while 1012 is not added, since this path only removes.
  ServeRoster({1003, 1001, 1012});
  reenable();
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1003, 1001}));
  // A sort sorts what the list shows now, not the roster of when the screen was made.
  ASSERT_TRUE(ui.Click("View/SecondaryMenu/age"));
  ui.Frames(3);
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{1003, 1001}));
}

TEST_F(TeamCardHistoryTest, DashboardInvariantRatingAndTheLevelInTheCulture) {
  testserver::Override o;
  o.body = R"({"status": true, "result": {"teamName": "Reriv Hoopers", "teamId": 101,
      "teamRatingAvg": 1234, "userGeneralLevel": 12.5, "category": 3, "division": "2",
      "creationTeamDate": "2020-03-05", "usersId": 1, "lastSession": "2026-12-20 18:30:00"}})";
  server_.SetOverride("GET", "/v1/user/teamInfo", o);
  // Set before the screen opens, because the texts are formatted while it is built. The Spanish
  // culture has a decimal comma, which tells culture-bound numbers from invariant ones.
  engine::platform::Culture::SetCurrent(engine::platform::Culture::EsEs());
  Open("team");
  EXPECT_EQ(ui.Read("View/ScrollView_TeamCard/Dashboard/Name"), "Reriv Hoopers");
  // The rating ignores the culture and has no group separator, while the level follows it: 12.5
  // reads as 12,5.
  EXPECT_EQ(ui.Read("View/ScrollView_TeamCard/Dashboard/Rating"), "1234");
  EXPECT_EQ(ui.Read("View/ScrollView_TeamCard/Dashboard/Level"), "12,5");
  EXPECT_EQ(ui.Read("View/ScrollView_TeamCard/Dashboard/Category"), "3");
  // Only the year is checked, which leaves the order and form of day and month open.
  EXPECT_NE(ui.Read("View/ScrollView_TeamCard/Dashboard/DateCreated").find("2020"),
            std::string::npos);
  engine::Object* panel = ui.Find("View/ScrollView_TeamCard/GpgsSignInButtonPanel");
  ASSERT_NE(panel, nullptr) << ui.Dump();
  EXPECT_TRUE(panel->ActiveSelf());
  // The panel's text says what the button does; it does not repeat the button's "Sign in".
  const std::string text = ui.Read("GpgsSignInButtonPanel/GpgsText");
  EXPECT_FALSE(text.empty());
  EXPECT_NE(text, ui.Read("GpgsSignInButtonPanel/GpgsSignInButtonContainer"));
  engine::platform::Culture::SetCurrent(engine::platform::Culture::EnUs());
  ASSERT_TRUE(UiDriver::Screenshot("team_card_dashboard.png"));
}

TEST_F(TeamCardHistoryTest, TheSignInPanelGoesOnceAGameServicesTokenIsStored) {
  // Stored before the screen opens, so the screen is built with the token present; the dashboard
  // test covers the panel without one.
  repositories::session::GpgsRepository::Instance().SavegpgsIdToken("gpgs-token");
  Open("team");
  engine::Object* panel = ui.Find("View/ScrollView_TeamCard/GpgsSignInButtonPanel");
  EXPECT_EQ(panel, nullptr);
}

TEST_F(TeamCardHistoryTest, TransferHistoryAndItsEmptyState) {
  Open("regSeasonHistory");
  engine::Object* holder = core::SceneHelper::GetCurrentSceneView()->FindDeepChild("scrollTable");
  // A missing holder becomes a null table, so the assertion below fails with a dump of the screen
  // instead of a crash.
  auto* table = holder != nullptr ? holder->GetBehaviour<core::DynamicScroll>() : nullptr;
  ASSERT_NE(table, nullptr) << ui.Dump();
  const auto names = table->Cells(0);
  // The first cell is the column's title, so three cells mean two transfers and the first player
  // is at index 1.
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[1]->Row.Get()->Text(), "Kevin Moreau");
  ASSERT_TRUE(UiDriver::Screenshot("team_history.png"));
  testserver::Override o;
  o.body = R"({"status": true, "result": []})";
  server_.SetOverride("GET", "/v1/user/transfersHistory", o);
  // Drops the history already held by the client; otherwise the screen could show it again and not
  // ask for the empty answer.
  core::App::TeamHistory = nullptr;
  core::SceneHelper::LoadScene("regSeasonHistory", true);
  Settle();
  // The scene was loaded anew, so the holder and table are looked up again and the earlier
  // pointers are not reused.
  holder = core::SceneHelper::GetCurrentSceneView()->FindDeepChild("scrollTable");
  table = holder->GetBehaviour<core::DynamicScroll>();
  ASSERT_NE(table, nullptr);
  EXPECT_NE(table->Empty(), nullptr);
  ASSERT_TRUE(UiDriver::Screenshot("team_history_empty.png"));
}

}  // namespace
