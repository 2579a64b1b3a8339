// In-app links become the navigation behaviour of their row.
#include "season/redirects/load_go_to_from_url.h"

#include <gtest/gtest.h>

#include <string>

#include "app_core/app.h"
#include "engine/json/json.h"
#include "engine/ui/factory.h"
#include "market/actions/get_agency_player.h"
#include "season/redirects/season_redirects.h"
#include "season/show_pop_up_wait_regular_season.h"
#include "support/kit_fixture.h"
#include "team/redirects/go_player_card.h"
#include "ui_kit/loading.h"
#include "ui_kit/redirects/go_base.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

using core::Loading;
using core::SceneHelper;

namespace {

class LinksTest : public kit_test::KitTest {};

// A case gives its link to a fresh row and then asks the row for the six behaviours a link can
// lead to, so a behaviour that should not be there fails the case as much as a missing one.
TEST_F(LinksTest, LinksBecomeTheirNavigationBehaviour) {
  // The next match, scheduled match 77, for the bare word.
  const char* next =
      R"({"date": "2030-01-02 18:00:00", "game_simulations_id": 0, "scheduler_central_id": 77,
      "home": "A", "home_score": 0, "home_users_team_id": 1, "away": "B", "away_score": 0,
      "away_users_team_id": 2, "gameOrderConfig": null, "home_team_Info": {"teamId": 1},
      "away_team_Info": {"teamId": 2}, "opponentLastSimulated": []})";
  // None means the link leaves the row without any of the behaviours looked up below. Custom means
  // a plain GoBase that carries a scene name.
  enum class Kind { None, BoxScore, PlayerCard, GameOrder, Agency, Custom, Wait };
  struct Case {
    const char* link;
    // Matters only to the bare gameOrderRegSeason link, which has no id of its own: with a next
    // match it takes that match's scheduler_central_id, 77, and with an empty answer it gets the
    // waiting pop-up instead.
    const char* next;  // the next-match answer
    Kind kind;
    // The id expected on the behaviour, left at 0 where the kind has none to compare.
    int id;
    // Compared only for Custom. A bare word is its own scene, as with shop, except for
    // challengeAlarm and battlesHistory, which lead to scenes of other names.
    const char* scene;
  };
  // An id has to be a positive number: abc, -3 and 0 leave the row without navigation. So do an
  // unknown word with an id and a link of three parts, while a single unknown word is taken as a
  // scene name.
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
    // The next match is shared by the whole app, so it is set again for each case; otherwise the
    // match with id 77 would still be there for the case that expects the waiting pop-up.
    core::App::SchedulerNextMatch = engine::json::ParseOrThrow(c.next);
    engine::Object* row = engine::Object::Create("Row");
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
    // Box score and player card are found as GoBase too, so the lookup by base type must succeed
    // for them as well as for Custom. The game order, agency and waiting behaviours must not be
    // found that way.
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
      // The id alone is not enough for the agency link: the behaviour must also have its loading
      // turned on.
      EXPECT_TRUE(agency->EnableLoading);
    }
    if (c.kind == Kind::Custom) {
      EXPECT_EQ(go->Scene, c.scene);
    }
    // Destroyed at once, so that the rows of earlier cases do not pile up while the loop goes on.
    engine::DestroyImmediate(row);
  }
}

// An empty link still gets a GoBase, with an empty scene name, so the row can be clicked. This
// follows the click through and checks that it leads nowhere: same scene, no screen asked for and
// no loading left open.
TEST_F(LinksTest, EmptyLinkRequestsNoScene) {
  ShowScreen("home");
  engine::Button* b = engine::CreateButton("Row", core::links::ScreenCanvas(), "Row");
  b->GetObject().AddBehaviour<redirectsUrl::LoadGoToFromUrl>()->AddGoTo("");
  ui.Frames(1);
  // Dropped here so that what was recorded while home was being shown does not mix with what the
  // click records.
  analytics->records.clear();
  ASSERT_TRUE(ui.Click("Row"));
  // A few frames pass before the checks, so that a scene change begun by the click would have time
  // to show.
  ui.Frames(3);
  EXPECT_EQ(Scene(), "home");
  EXPECT_TRUE(Screens().empty());
  EXPECT_FALSE(Loading::IsOpen());
}

}  // namespace
