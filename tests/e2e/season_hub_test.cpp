// The season hub against the test server: the next match with both team blocks, the round, the
// date and the preparation bar; the previous match; the ended-season panel; the team-ready
// panel and its condition buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/language/language.h"
#include "app_core/utilities/color_helper.h"
#include "engine/json/json.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "market/repositories/players_market_repository.h"
#include "season/next_match/for_match_info_content.h"
#include "season/next_match/result_day_prefab.h"
#include "season/next_match/team_vs_info.h"
#include "season/redirects/season_redirects.h"
#include "season/repositories/scheduler_repository.h"
#include "season/repositories/standing_repository.h"
#include "season_screens_fixture.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "support/client_road_fixture.h"
#include "team/repositories/team_repository.h"
#include "test_server.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using repositories::scheduler::SchedulerRepository;

// The tests change the server's answers or the cached JSON in core::App, open the hub and compare
// its labels with the repositories' values. Cached data is reused between openings, so a test
// either edits the cache in place or clears it, and passes through another screen to have the hub
// filled again.
class SeasonHubTest : public SeasonScreensTest {
 protected:
  struct Badge {
    std::string letter;
    float alpha;
    float letterAlpha;
  };
  // Returns the badges in child order, which runs from the oldest match to the newest. Children
  // without the badge behaviour are skipped, and a missing container gives an empty list, so the
  // caller's size check fails instead of the lookup crashing. The block itself must not be null.
  static std::vector<Badge> Badges(engine::Object* block) {
    std::vector<Badge> out;
    engine::Object* content = block->FindDeepChild("DaysResultContent");
    for (int i = 0; content != nullptr && i < content->ChildCount(); ++i) {
      auto* b = content->GetChild(i)->GetBehaviour<Views::regularSeason::ResultDayPrefab>();
      if (b == nullptr) continue;
      out.push_back({b->ObjViewResultDay->Letter->Text(), b->ObjViewResultDay->Background->color->a,
                     b->ObjViewResultDay->Letter->color->a});
    }
    return out;
  }
  // The suffix follows the current language, so call this while the screen under test is in that
  // same language.
  static std::string Place(int n) {
    return std::to_string(n) + core::Language::Language::Instance().GetOrderString(n);
  }
  // Checks the layout before taking the picture. A failed ASSERT leaves only this helper: the
  // picture is skipped, but the calling test goes on.
  void Shot(const std::string& name) {
    EXPECT_EQ(kit_test::CutTexts(*core::SceneHelper::GetCurrentSceneView()),
              std::vector<std::string>{});
    // Each team block's name stands below its shield, never over it.
    for (const char* team : {"LocalTeam", "AwayTeam"}) {
      engine::Object* block = core::SceneHelper::GetCurrentSceneView()->FindDeepChild(team);
      engine::Object* loader = block != nullptr ? block->FindDeepChild("Shield") : nullptr;
      ASSERT_NE(loader, nullptr) << team;
      for (int i = 0; i < loader->ChildCount(); ++i) {
        engine::Object* variant = loader->GetChild(i);
        // The loader can hold several shield variants; hidden ones are not on screen and their
        // boxes do not matter.
        if (!variant->ActiveSelf()) continue;
        EXPECT_EQ(kit_test::OverlappingBoxes(
                      {variant->FindDeepChild("Shield"), variant->FindDeepChild("TeamName")}),
                  std::vector<std::string>{});
      }
      // Its star row stands centred under it, on either side.
      const auto widgets = block->GetBehavioursInChildren<Views::ProgressStars2>();
      ASSERT_EQ(widgets.size(), 1u) << team;
      Views::ProgressStars2* stars = widgets.front();
      engine::Object* row = stars->StarsBlock();
      if (row == nullptr) continue;  // no next match, no rating
      ASSERT_EQ(row->ChildCount(), stars->Stars()) << team;
      // As many as the team's rating is worth on the market's scale.
      const auto scale = repositories::playersMarket::PlayersMarketRepository::GetMarketConfig();
      // Guards the division below against a zero step.
      ASSERT_GT(scale.StarValue, 0) << "no market scale";
      const int rating = std::stoi(Text(block, "RatingValue"));
      // Integer division drops the remainder and the clamp keeps 1 to 7 stars. With a minimum of
      // 50 and 5 points a star, a rating of 72 gives 22 / 5 = 4, and a rating of 52 gives 0,
      // raised to 1.
      EXPECT_EQ(stars->Stars(), std::clamp((rating - scale.MinRating) / scale.StarValue, 1, 7))
          << team;
      // The bounds start inverted so that the first star sets both. The midpoint of the outer
      // edges is then compared with the block's centre, within one unit: stars spanning 100 to 190
      // need a centre near 145.
      float left = 1e9f, right = -1e9f;
      for (int i = 0; i < row->ChildCount(); ++i) {
        const engine::Rect r = engine::RectTransform::Of(*row->GetChild(i)).WorldRect();
        left = std::min(left, r.x);
        right = std::max(right, r.XMax());
      }
      EXPECT_NEAR((left + right) / 2, engine::RectTransform::Of(*block).WorldRect().Center().x, 1)
          << team;
    }
    ASSERT_TRUE(UiDriver::Screenshot(name + ".png"));
  }
};

TEST_F(SeasonHubTest, NextMatchTeamBlocksAndThePreviousMatch) {
  auto& scheduler = SchedulerRepository::Instance();
  // Five played matches of the club; an opponent with two.
  scheduler.GetNextMatchToPlay();
  // This node belongs to the cached answer, which the call above has loaded. Trimming it to two
  // matches changes what the hub will read, and the next match is fetched again further down to
  // pick up the edit.
  engine::json::Node opponent = core::App::SchedulerNextMatch->Get("opponentLastSimulated");
  while (opponent->Count() > 2) opponent->RemoveAt(2);
  // The pending matches come first, then the last played one.
  const auto pending = scheduler.GetMyPendingMatches().size();
  // With eight pending matches, index 8 is the latest played one. It is removed before
  // GetLastPlayedMatch is called, so the expected result and the hub both use the match before it.
  core::App::MyMatches->RemoveAt(pending);
  const auto next = scheduler.GetNextMatchToPlay();
  const auto last = scheduler.GetLastPlayedMatch();

  engine::Object* hub = Open("regularSeason");
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(Text(hub, "RoundValue"), "5/14");
  EXPECT_EQ(Text(hub, "RoundText"), "Match day");
  EXPECT_EQ(Text(hub, "DateNextMatch"), next.DateText);
  engine::Object* local = hub->FindDeepChild("LocalTeam");
  engine::Object* away = hub->FindDeepChild("AwayTeam");
  ASSERT_NE(local, nullptr);
  ASSERT_NE(away, nullptr);
  const auto awayBadges = Badges(away);
  ASSERT_EQ(awayBadges.size(), 5u) << ui.Dump();
  // Opacity by position, oldest first. The opponent has only two matches, so positions 0 to 2 are
  // "-" fillers and the letters stand at 3 and 4, with 0.5 and 1.0.
  const float steps[] = {0.2f, 0.3f, 0.4f, 0.5f, 1.0f};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(awayBadges[i].letter == "-", i < 3);
    EXPECT_FLOAT_EQ(awayBadges[i].alpha, steps[i]);
  }
  const auto localBadges = Badges(local);
  ASSERT_EQ(localBadges.size(), 5u);
  for (const auto& b : localBadges) EXPECT_NE(b.letter, "-");
  // Only the badges fade with age: every letter, the oldest's too, is drawn whole.
  for (const auto& b : localBadges) EXPECT_FLOAT_EQ(b.letterAlpha, 1.0f) << b.letter;
  for (const auto& b : awayBadges) EXPECT_FLOAT_EQ(b.letterAlpha, 1.0f) << b.letter;
  EXPECT_EQ(Text(local, "Position"), Place(next.HomeStandingPosText));
  EXPECT_EQ(Text(local, "RatingValue"), std::to_string(next.HomeTeamInfo.TeamRatingAvg));

  // The demo club has trained today and set the match's game order; its line-up still needs
  // morale, rest and injury items: the floor and two steps of 17.
  EXPECT_EQ(Text(hub->FindDeepChild("PreparationBar"), "PercentText"), "51%");

  EXPECT_EQ(Text(hub, "HomeResult"), std::to_string(last.HomeScore));
  EXPECT_EQ(Text(hub, "AwayResult"), std::to_string(last.AwayScore));
  auto* boxScore =
      hub->FindDeepChild("PreviousMatch")->GetBehaviour<redirects::regularSeason::GoGameBoxScore>();
  // The redirect has to carry the id of the match shown, or the box score would open another game.
  ASSERT_NE(boxScore, nullptr);
  EXPECT_EQ(boxScore->GameSimulationId, last.GameSimulationId);
  Shot("regular_season_en");

  core::App::UserLanguage = "es";
  // Reopening the hub directly would not fill it again; leaving for another screen first makes the
  // texts be written in Spanish.
  hub = Open("standing");
  hub = Open("regularSeason");
  EXPECT_EQ(Text(hub, "RoundText"), "Jornada");
  Shot("regular_season_es");
}

// The previous match's result is green when the club won it and red when it lost it.
TEST_F(SeasonHubTest, ThePreviousMatchIsColouredByTheClubsResult) {
  auto& scheduler = SchedulerRepository::Instance();
  // Called for its effect: it makes sure the cached match list is loaded before the loop below
  // walks it.
  scheduler.GetMyPlayedMatches();
  const auto last = scheduler.GetLastPlayedMatch();
  const std::int32_t club = repositories::team::TeamRepository::Instance().GetTeamId();
  // Ends up referring to the cached match itself, so the scores set later reach the hub without
  // another request. It stays null if no id matches, and the assertion after the loop stops the
  // test.
  engine::json::Node entry;
  for (const auto& m : core::App::MyMatches->Elements())
    if (m->Get("game_simulations_id")->AsInt32() == last.GameSimulationId) entry = m;
  ASSERT_NE(entry, nullptr);
  const bool clubAtHome = entry->Get("home_users_team_id")->AsInt32() == club;
  struct Case {
    const char* name;
    bool won;
    configs::Rgba8 colour;
  } cases[] = {{"won", true, configs::Colors::GreenGameWon}, {"lost", false, configs::Colors::Red}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The home side wins when the club is at home and won, or is away and lost. For a club playing
    // away, "won" gives false, so the score becomes 70-88.
    const bool homeWins = c.won == clubAtHome;
    entry->Set("home_score", engine::json::NewInt(homeWins ? 88 : 70));
    entry->Set("away_score", engine::json::NewInt(homeWins ? 70 : 88));
    engine::Object* hub = Open("regularSeason");
    ASSERT_NE(hub, nullptr);
    engine::Object* previous = hub->FindDeepChild("PreviousMatch");
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(Text(previous, "HomeResult"), homeWins ? "88" : "70");
    // Both scores and the text between them share one colour, that of the club's result, whichever
    // side the club played on.
    for (const char* name : {"HomeResult", "AwayResult", "At"}) {
      engine::Object* label = previous->FindDeepChild(name);
      ASSERT_NE(label, nullptr) << name;
      EXPECT_EQ(label->GetBehaviour<engine::Label>()->color,
                core::utilities::ColorHelper::ToColor(c.colour))
          << name;
    }
    // Leaves the hub so that the next case fills it with the new scores.
    Open("standing");
  }
}
TEST_F(SeasonHubTest, EndedSeasonAndNoPreviousMatch) {
  // Both overrides are in place before the hub first asks: an empty object stands for no next
  // match and an empty list for no matches at all.
  server_.SetOverride("GET", "/v1/user/schedulerNextMatch",
                      {.body = R"({"status": true, "result": {}})"});
  server_.SetOverride("GET", "/v1/user/myMatches", {.body = R"({"status": true, "result": []})"});
  const auto rows =
      repositories::standings::StandingRepository::Instance().GetRegularSeasonStanding();
  engine::Object* hub = Open("regularSeason");
  ASSERT_NE(hub, nullptr);
  EXPECT_FALSE(hub->FindDeepChild("NextGame")->ActiveSelf());
  engine::Object* ended = hub->FindDeepChild("EndedSeason");
  ASSERT_TRUE(ended->ActiveSelf()) << ui.Dump();
  const std::string classified = " " + core::links::Translate("classified", false);
  const char* places[] = {"First", "Second", "Third"};
  for (int place = 1; place <= 3; ++place) {
    SCOPED_TRACE(place);
    // Label names are built from the place: place 1 reads "FirstClassified" and "FirstTeam" and
    // compares the team with row 0 of the standing.
    EXPECT_EQ(Text(ended, std::string(places[place - 1]) + "Classified"),
              Place(place) + classified);
    EXPECT_EQ(Text(ended, std::string(places[place - 1]) + "Team"), rows[place - 1].TeamName);
  }
  EXPECT_EQ(Text(ended, "MyTeamClassified"), Place(3) + classified);
  EXPECT_EQ(Text(ended, "MyTeamTeam"), "Reriv Hoopers");
  for (const char* name : {"HomeResult", "AwayResult", "OpponentName"})
    EXPECT_EQ(Text(hub, name), "-");
  // Without a previous match the redirect must be absent, so a click there has no box score to
  // open.
  EXPECT_EQ(
      hub->FindDeepChild("PreviousMatch")->GetBehaviour<redirects::regularSeason::GoGameBoxScore>(),
      nullptr);
  Shot("regular_season_ended_en");

  // A league without a third place.
  server_.SetOverride("GET", "/v1/user/standing", {.body = R"({"status": true, "result": []})"});
  // The standing read earlier is cached; unless it is dropped, the empty answer set above would
  // never be requested.
  core::App::Standing = nullptr;
  Open("standingHistorical");
  hub = Open("regularSeason");
  ended = hub->FindDeepChild("EndedSeason");
  // With no rows, both the third team and the club's own place fall back to a dash.
  EXPECT_EQ(Text(ended, "ThirdTeam"), "-");
  EXPECT_EQ(Text(ended, "MyTeamClassified"), "-");
}

// The team-ready panel's injuries row: two injured line-up players need three treatments.
class TeamReadyPanelTest : public SeasonHubTest {
 protected:
  // Returns null if either the hub or the panel is missing, and callers must check. The click uses
  // EXPECT because ASSERT cannot be used in a function that returns a value.
  engine::Object* OpenPanel() {
    engine::Object* hub = Open("regularSeason");
    if (hub == nullptr) return nullptr;
    EXPECT_TRUE(ui.Click("NextGame/SetGameOrderForMatchInfo"));
    Settle();
    return ui.Find("ForMatchInfoContent");
  }
  // The club owns two treatments; one more is bought from the shop (one pack of one).
  void BuyOneTreatment() {
    using repositories::ServerConexion::CustomServerData;
    // The address and the form are set before posting, and Settle then lets the answer arrive, so
    // the purchase is complete when this returns.
    auto call = repositories::ServerConexion::ServerDataRepository::Make<CustomServerData>();
    call->SetUrlName(configs::Urls::StoreInjuriesItems());
    call->SetForm({{"code", "1"}});
    call->PostToServerGetJson(false);
    Settle();
  }
  // stoi stops at the percent sign, so "51%" gives 51.
  int BarPercent() {
    return std::stoi(Text(core::SceneHelper::GetCurrentSceneView()->FindDeepChild("PreparationBar"),
                          "PercentText"));
  }
};

TEST_F(TeamReadyPanelTest, TooFewTreatmentsOpenTheShop) {
  // Gives the shop redirect a scene to land on.
  AddScreen("shopTreatments");
  engine::Object* panel = OpenPanel();
  ASSERT_NE(panel, nullptr) << ui.Dump();
  EXPECT_EQ(Text(panel, "LineUpText"), core::links::Translate("checkLineupMessage", true))
      << ui.Dump();
  ASSERT_TRUE(panel->FindDeepChild("Injuries")->ActiveSelf());
  // The button shows how many treatments are needed. Three against the two owned is what sends the
  // click to the shop question.
  EXPECT_EQ(Text(panel->FindDeepChild("InjuriesButton"), "Text"), "3");
  Shot("team_ready_en");
  ASSERT_TRUE(ui.Click("InjuriesButton"));
  Settle();
  ASSERT_NE(ui.Find("NoWarmUpsNeededBuy"), nullptr) << ui.Dump();
  EXPECT_NE(ui.Dump().find(core::links::Translate("noInjuries", true)), std::string::npos);
  EXPECT_NE(ui.Find("ForMatchInfoContent"), nullptr);  // the panel stays under it
  ASSERT_TRUE(ui.Click("NoWarmUpsNeededBuy/Button"));
  Settle();
  EXPECT_EQ(Scene(), "shopTreatments") << ui.Dump();
  // The shortage is found before anything is sent, so no player is treated with the two that are
  // owned.
  EXPECT_TRUE(RequestsTo("/v1/user/applyConditionsToPlayer").empty());
}

TEST_F(TeamReadyPanelTest, TreatingTheLineUp) {
  struct Case {
    const char* name;
    bool refuseOne;
  };
  for (const Case c : {Case{"all treated", false}, Case{"one refused", true}}) {
    SCOPED_TRACE(c.name);
    // The first pass uses up the treatments and heals the players, so the club is restored for the
    // second. The purchase has to follow the reset, and the request log is cleared after it so
    // that only the treatments are counted.
    server_.ResetClubs();
    server_.ClearOverrides();
    BuyOneTreatment();
    server_.ClearRequests();
    if (c.refuseOne) {
      // Limited to one use: the first treatment is refused and the other goes through to the
      // server.
      server_.SetOverride("POST", "/v1/user/applyConditionsToPlayer",
                          {.status = 400,
                           .body = R"({"status": false, "error": {"code": 1600009,
                           "message": "refused"}})",
                           .times = 1});
    }
    // Both were cached before the reset and the purchase; clearing them makes the panel count the
    // current items and injuries.
    core::App::ConditionItems = nullptr;
    core::App::Roster = nullptr;
    Open("standing");  // so the hub is filled afresh
    // A handle rather than a pointer, because the error pop-up can destroy the panel and the check
    // below has to notice that.
    engine::Handle<engine::Object> panel(OpenPanel());
    ASSERT_TRUE(panel) << ui.Dump();
    // Read before the click because the expectation is relative: curing everyone adds one step of
    // 17, while a single refusal adds nothing.
    const int before = BarPercent();
    ASSERT_TRUE(ui.Click("InjuriesButton"));
    Settle();
    // One request for each injured player, in both cases: a refusal does not hold back the other
    // request.
    EXPECT_EQ(RequestsTo("/v1/user/applyConditionsToPlayer").size(), 2u);
    EXPECT_EQ(Views::regularSeason::AppliedConditions::InjuriesApplied, !c.refuseOne);
    EXPECT_EQ(BarPercent(), c.refuseOne ? before : before + 17);
    EXPECT_EQ(ErrorPopUpsOpen().empty(), !c.refuseOne);
    // A refusal's error pop-up takes the team-ready pop-up's place; else the row is gone.
    if (engine::Object* p = panel.Get())
      EXPECT_EQ(p->FindDeepChild("Injuries")->ActiveSelf(), c.refuseOne);
    else
      EXPECT_TRUE(c.refuseOne);
    // Closes what this case left open, including root objects whose name begins with "Error-", so
    // the next case starts with no pop-up and its error check sees only its own.
    core::ShowPopUp::DestroyIfExists();
    for (engine::Object* root : engine::Roots())
      if (root->Name().rfind("Error-", 0) == 0) engine::Destroy(root);
    ui.Frames(2);
  }
}

}  // namespace
