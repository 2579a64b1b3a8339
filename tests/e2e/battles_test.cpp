// The battles hub and the list of battles received against the test server: a bag to open and a
// bag filling, the multiplier, a countdown at 0 that must not keep asking, the revenge rows.
#include "challenges/views/battles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/language/language.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/date_helper.h"
#include "challenges/actions/battles_buttons.h"
#include "challenges/redirects/challenges_redirects.h"
#include "challenges/repositories/battle_repository.h"
#include "challenges/views/battle_rewards.h"
#include "challenges/views/battle_rewards_collect.h"
#include "engine/json/json.h"
#include "engine/ui/components.h"
#include "market/server/loaders.h"
#include "server/loaders/server_data_repository.h"
#include "support/client_road_fixture.h"
#include "support/game_clock.h"
#include "support/kit_fixture.h"
#include "team/repositories/player_repository.h"
#include "team/views/player_data_prefab.h"
#include "test_server.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/ui_links.h"

namespace {

using Views::battles::Battles;

// Serves both to replace the answer and to count the requests, so the two cannot drift apart.
constexpr const char* kStatusPath = "/v1/user/challenge/battleStatus";

// Builds a status with no bag to collect, a multiplier of 3 and 302,400 s left, which is three and
// a half days. The fields are pasted in as bare JSON members: the text before them ends in a comma
// and the object is closed after them, so they must not be empty or end in a comma.
std::string Status(const std::string& fields) {
  return R"({"status": true, "result": {"rewardToCollect": null, "multipliers": [)"
         R"({"type": "LAST_CHALLENGE_LOST", "timeToNext": 3600, "multiplier": 3}],)"
         R"("battleRewards": null, "timeToEnd": 302400, "totalBags": 5, )" +
         fields + "}}";
}

// Shared by the hub, the revenge list, the possible rewards and, through BagOpeningTest, the
// opening of a bag. An override has to be set before the scene that reads it is loaded.
class BattlesTest : public ScreensRoadTest {
 protected:
  void SetUp() override {
    ScreensRoadTest::SetUp();
    // Added for the tests that go on to this scene: the multiplier cases leave the hub for it, and
    // a battle back ends on it.
    AddScreen("matchSettings");
  }
  // Loads the hub anew and returns the screen the scene owns. The reference holds until the next
  // LoadScene, so a test that leaves the hub must call this again.
  Battles& OpenHub() {
    core::SceneHelper::LoadScene("battles");
    Settle();
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "battles") << ui.Dump();
    return *core::SceneHelper::GetCurrentSceneView()->GetBehaviour<Battles>();
  }
  // A failed ASSERT here returns from this helper alone: the failure is recorded and the test goes
  // on.
  void Shot(const std::string& name) { ASSERT_TRUE(UiDriver::Screenshot(name + ".png")); }
};

// The test server's own status has a bag waiting, so the hub shows the opening block in place of
// the progress block, never both.
TEST_F(BattlesTest, ABagToOpenLeadsToItsOpening) {
  Battles& hub = OpenHub();
  auto& view = *hub.ObjViewBattles.Get();
  ASSERT_TRUE(view.OpenBagBlock.Get()->ActiveSelf()) << ui.Dump();
  EXPECT_FALSE(view.BattleInfoBlock.Get()->ActiveSelf());
  auto* go = view.OpenBagBlock.Get()->GetBehaviour<redirects::battles::GoBattlesRewardsCollect>();
  ASSERT_NE(go, nullptr);
  // The redirect carries the bag's id to the opening screen, which later sends it back to the
  // server as rewardBattleId.
  EXPECT_EQ(go->BattleRewardsCollectId, 4401);
  // One bag of five. Only the first number is wrapped in the colour tag, so the comparison takes
  // in the markup too.
  EXPECT_EQ(view.ObjViewOpenReward.Get()->CumulatedBagsValues.Get()->Text(),
            "<color=#68E5FFFF>1</color>/5");
  Shot("battles_bag_en");
}

// The bar counts inside the current level, so levelPoints is taken from both numbers: 260 - 200 =
// 60 and 300 - 200 = 100 give 60/100, while level 0 leaves 40/100 untouched. The factor is the
// server's multiplier, or 1 when the list is empty, and the next factor is one more.
TEST_F(BattlesTest, TheBarAndTheMultiplier) {
  struct Case {
    const char* name;
    std::string status;
    const char* bar;
    const char* factor;
    const char* next;
  } cases[] = {
      {"bag level 0: the points of the first bag",
       Status(R"("bagLevel": 0, "points": 40, "pointsNeeded": 100, "levelPoints": 0)"), "40/100",
       "x3", "x4"},
      {"bag level 2: the points inside the level",
       Status(R"("bagLevel": 2, "points": 260, "pointsNeeded": 300, "levelPoints": 200)"), "60/100",
       "x3", "x4"},
      {"no multiplier: x1",
       R"({"status": true, "result": {"rewardToCollect": null, "multipliers": [],
           "battleRewards": null, "timeToEnd": 302400, "bagLevel": 0, "points": 10,
           "pointsNeeded": 100, "levelPoints": 0, "totalBags": 5}})",
       "10/100", "x1", "x2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaced before the hub opens, so that its first request already gets this case's status.
    server_.SetOverride("GET", kStatusPath, {.body = c.status});
    Battles& hub = OpenHub();
    auto& review = *hub.ObjViewBattles.Get()->ObjViewBattleReview.Get();
    // Searched in the dump of the whole screen, so the check does not depend on which label holds
    // the bar's text.
    EXPECT_NE(UiDriver::Dump().find(c.bar), std::string::npos) << c.bar;
    EXPECT_EQ(review.MultipliersFactor.Get()->Text(), c.factor);
    EXPECT_EQ(review.MultipliersNextFactor.Get()->Text(), c.next);
    EXPECT_TRUE(hub.ObjViewBattles.Get()->BattleInfoBlock.Get()->ActiveSelf());
    if (std::string(c.bar) == "60/100") Shot("battles_filling_en");
    // Leaves the hub, so that the next round builds it again and asks for the status of its own
    // case.
    core::SceneHelper::LoadScene("matchSettings");
    Settle();
  }
}

// The contents start hidden and one control turns them on and off, so the test taps it three
// times: open, closed, open again.
TEST_F(BattlesTest, TheRewardsOpenerTogglesTheBagContentsAboveTheScreen) {
  server_.SetOverride(
      "GET", kStatusPath,
      {.body = Status(R"("bagLevel": 0, "points": 40, "pointsNeeded": 100, "levelPoints": 0)")});
  Battles& hub = OpenHub();
  auto& review = *hub.ObjViewBattles.Get()->ObjViewBattleReview.Get();
  engine::Object* contents = review.PopUpRewards.Get();
  ASSERT_NE(contents, nullptr);
  ASSERT_FALSE(contents->ActiveSelf());
  ASSERT_TRUE(ui.Click("Review/RewardsRow/ShowPopUpRewards")) << ui.Dump();
  ui.Frames(2);
  EXPECT_TRUE(contents->ActiveSelf());
  auto* canvas = contents->GetBehaviour<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  // The contents lie deep inside the review, so they need a sorting of their own to be drawn over
  // what comes after them on the screen.
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingOrder, 2);
  // They cover their opener: a tap on them closes them, and the opener opens them again.
  ASSERT_TRUE(ui.Click("Review/RewardsRow/ShowPopUpRewards")) << ui.Dump();
  ui.Frames(2);
  EXPECT_FALSE(contents->ActiveSelf());
  ASSERT_TRUE(ui.Click("Review/RewardsRow/ShowPopUpRewards")) << ui.Dump();
  ui.Frames(2);
  EXPECT_TRUE(contents->ActiveSelf());
}

// A time of 0 would end the countdown at once and refetch, and each answer would arm it again.
TEST_F(BattlesTest, ACountdownAtZeroDoesNotKeepAsking) {
  server_.SetOverride(
      "GET", kStatusPath,
      {.body = R"({"status": true, "result": {"rewardToCollect": null, "multipliers": [
           {"type": "LAST_CHALLENGE_LOST", "timeToNext": 0, "multiplier": 2}],
           "battleRewards": null, "timeToEnd": 0, "bagLevel": 0, "points": 5,
           "pointsNeeded": 100, "levelPoints": 0, "totalBags": 5}})"});
  Battles& hub = OpenHub();
  // Counted after the opening, so that any later request, from either of the two countdowns, shows
  // as a difference.
  const auto asked = RequestsTo(kStatusPath).size();
  // Five seconds of game time at 60 frames a second, ample for a countdown that ended at once to
  // ask again.
  ui.Frames(300);
  Settle();
  EXPECT_EQ(RequestsTo(kStatusPath).size(), asked);
  // The hub's own counter must agree with what the server received: the opening's request and no
  // other.
  EXPECT_EQ(hub.StatusRequests(), 1);
}

// A status stuck at one second left on both countdowns: each end asks again only after a wait
// that grows while the answer stays the same, and no answer completes a loading step it did not
// add (here another action's, still under way).
TEST_F(BattlesTest, ASecondLeftIsAskedForAgainAfterGrowingWaitsAndCompletesNoStrangersStep) {
  server_.SetOverride(
      "GET", kStatusPath,
      {.body = R"({"status": true, "result": {"rewardToCollect": null, "multipliers": [
           {"type": "LAST_CHALLENGE_LOST", "timeToNext": 1, "multiplier": 2}],
           "battleRewards": null, "timeToEnd": 1, "bagLevel": 0, "points": 5,
           "pointsNeeded": 100, "levelPoints": 0, "totalBags": 5}})"});
  Battles& hub = OpenHub();
  EXPECT_FALSE(core::Loading::IsOpen());
  // Stands for the other action: two steps with one already done. A single stray completion from
  // the hub would finish the count and close the overlay too early.
  core::Loading::Open(2);
  core::Loading::SetSteps(1);
  // Each round is the one-second countdown plus its wait, so the requests fall at about 0, 2, 5
  // and 10 s; the next would come near 19 s, after the run has ended.
  game_clock::RunSeconds(14);
  // The opening, then waits of 1, 2, 4 (and 8, past the run): four requests, not 29.
  EXPECT_GE(hub.StatusRequests(), 3);
  // The bounds leave one request of slack on each side of the expected four, as frames and answers
  // do not fall on exact seconds.
  EXPECT_LE(hub.StatusRequests(), 5);
  EXPECT_LE(RequestsTo(kStatusPath).size(), 5u);
  // The wait doubles after each unchanged answer, so after 1, 2 and 4 the next one is at least 8.
  EXPECT_GE(hub.Refetch().Wait(), 8);
  EXPECT_TRUE(core::Loading::IsOpen());
  EXPECT_EQ(core::LoadingOverlayPrefab::Steps(), 1);
  // Only the action that opened the overlay completes its missing step, and then it closes.
  core::Loading::AddStepCompleted();
  Settle();
  EXPECT_FALSE(core::Loading::IsOpen());
}

// An answer about an older request never replaces the status a newer one showed.
TEST_F(BattlesTest, ALateAnswerOfAnOlderRequestIsNotShown) {
  // The hub opens first with the usual status; the two requests that matter are caused later by
  // hiding and showing it again.
  Battles& hub = OpenHub();
  testserver::Override late;
  late.body = Status(R"("bagLevel": 0, "points": 10, "pointsNeeded": 100, "levelPoints": 0)");
  // Half a second keeps this answer on its way while the second request is sent and answered.
  late.delay_ms = 500;
  server_.SetOverride("GET", kStatusPath, late);
  const std::size_t before = RequestsTo(kStatusPath).size();
  // Shown again twice: the first request slow, the second quick.
  hub.GetObject().SetActive(false);
  hub.GetObject().SetActive(true);
  // Runs frames only until the server has received the slow request, for about two seconds at
  // most. Settling here could let its answer arrive, and then there would be no older request left
  // to come late.
  for (int i = 0; i < 400 && RequestsTo(kStatusPath).size() < before + 1; ++i) {
    engine::net::Http().WaitForActivity(std::chrono::milliseconds(5));
    ui.Frames(1);
  }
  ASSERT_EQ(RequestsTo(kStatusPath).size(), before + 1);
  // Must come after the slow request has arrived: set earlier, it would answer both with 70 points
  // and the test could not tell which one was shown.
  server_.SetOverride(
      "GET", kStatusPath,
      {.body = Status(R"("bagLevel": 0, "points": 70, "pointsNeeded": 100, "levelPoints": 0)")});
  hub.GetObject().SetActive(false);
  hub.GetObject().SetActive(true);
  Settle();
  EXPECT_EQ(RequestsTo(kStatusPath).size(), before + 2);
  // 70 belongs to the newer request; 10 would mean that the late answer had overwritten it.
  EXPECT_EQ(hub.Status().Points, 70);
  EXPECT_FALSE(core::Loading::IsOpen());
}

// Reads the table by columns, checks the colours of a won and a lost battle, then starts a battle
// back and follows it to the match settings.
TEST_F(BattlesTest, TheRevengeListAndABattleBack) {
  core::SceneHelper::LoadScene("battlesRevenge");
  Settle();
  ui.Frames(8);
  ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "battlesRevenge") << ui.Dump();
  engine::Object* host = core::SceneHelper::GetCurrentSceneView()->FindDeepChild("scrollTable");
  auto* table = host->GetBehaviour<core::DynamicScroll>();
  ASSERT_NE(table, nullptr);
  // The first cell of each column is its heading and is dropped, so index 0 is the first battle.
  // An empty column stays empty.
  auto column = [&](int c) {
    auto cells = table->Cells(c);
    if (!cells.empty()) cells.erase(cells.begin());
    return cells;
  };
  const auto winners = column(2);
  ASSERT_EQ(winners.size(), 3u) << ui.Dump();
  using core::links::Translate;
  EXPECT_EQ(winners[0]->Row.Get()->Text(), Translate("youWin"));
  EXPECT_EQ(winners[1]->Row.Get()->Text(), Translate("youLose"));
  EXPECT_EQ(column(3)[0]->Row.Get()->Text(), "70 @ 72");
  const auto red = core::utilities::ColorHelper::ToColor(configs::Colors::Red);
  // A lost battle is marked red in its result and its score only; the first column keeps its
  // colour even in that row.
  EXPECT_NE(winners[0]->Row.Get()->color, red);
  EXPECT_EQ(winners[1]->Row.Get()->color, red);
  EXPECT_EQ(column(3)[1]->Row.Get()->color, red);
  EXPECT_NE(column(0)[1]->Row.Get()->color, red);
  // Battles back for the two unprotected entries only.
  const auto actions = host->GetBehavioursInChildren<Actions::battles::SearchTeamToBattleRevenge>();
  // Three battles but two buttons: the protected entry has a text in place of the action.
  ASSERT_EQ(actions.size(), 2u) << ui.Dump();
  EXPECT_EQ(actions[0]->TeamIdToRevenge, 102);
  EXPECT_EQ(actions[1]->TeamIdToRevenge, 107);
  EXPECT_TRUE(actions[0]->EnableLoading);
  EXPECT_NE(UiDriver::Dump().find(Translate("protected")), std::string::npos);
  Shot("battles_revenge_en");

  // Clears what loading the list sent, so that the requests counted below come from the tap.
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("BtnRevenge/Revenge"));
  Settle();
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "matchSettings") << ui.Dump();
  const auto sent = RequestsTo("/v1/user/v2/challenge/configuration");
  ASSERT_EQ(sent.size(), 1u);
  // The first button found belongs to the first unprotected entry, so its team, 102, travels with
  // the revenge type.
  EXPECT_EQ(sent[0].form, (std::vector<std::pair<std::string, std::string>>{
                              {"type", "BATTLEREVENGE"}, {"teamId", "102"}}));
}

TEST_F(BattlesTest, TheRevengeListInSpanish) {
  core::Language::Language::Instance();  // the table first: its reload sets the device's language
  // Set before the scene is loaded, so that the table's cells are written in Spanish.
  core::App::UserLanguage = "es";
  core::SceneHelper::LoadScene("battlesRevenge");
  Settle();
  ui.Frames(8);
  EXPECT_NE(UiDriver::Dump().find("Ganas"), std::string::npos) << ui.Dump();
  Shot("battles_revenge_es");
  core::App::UserLanguage = "en";
}

// The dates read in their short form, the protected cell shows its icon beside its whole text,
// and every column, the dates last, stands whole on the screen, in both languages.
TEST_F(BattlesTest, TheRevengeDatesAndTheProtectedCellReadInBothLanguages) {
  core::Language::Language::Instance();  // the table first: its reload sets the device's language
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    core::App::UserLanguage = language;
    // The second round starts on the revenge list left by the first, so it has to go elsewhere and
    // come back for the table to be built in the new language.
    core::SceneHelper::LoadScene(language == std::string("en") ? "battles" : "home");
    Settle();
    core::SceneHelper::LoadScene("battlesRevenge");
    Settle();
    ui.Frames(8);
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "battlesRevenge") << ui.Dump();
    engine::Object* host = core::SceneHelper::GetCurrentSceneView()->FindDeepChild("scrollTable");
    auto* table = host->GetBehaviour<core::DynamicScroll>();
    ASSERT_NE(table, nullptr);
    auto dates = table->Cells(4);
    ASSERT_FALSE(dates.empty());
    dates.erase(dates.begin());
    const auto history = repositories::battles::BattleRepository::Instance().GetBattleHistory();
    // Fatal, because the loop pairs each date cell with the history entry at the same index. The
    // heading has already been taken off.
    ASSERT_EQ(dates.size(), history.size());
    for (std::size_t i = 0; i < dates.size(); ++i)
      EXPECT_EQ(dates[i]->Row.Get()->Text(),
                core::utilities::DateHelper::DayShortMonthHour(history[i].Date));
    engine::Object* cell = host->FindDeepChild("BtnRevengeWithProtection");
    ASSERT_NE(cell, nullptr) << ui.Dump();
    engine::Object* icon = cell->FindDeepChild("Image");
    engine::Object* text = cell->FindDeepChild("Text");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetBehaviour<engine::Label>()->Text(), core::links::Translate("protected"));
    // Both helpers return the names of the offenders, so comparing with an empty list makes a
    // failure say which boxes collide or which texts are cut.
    EXPECT_EQ(kit_test::OverlappingBoxes({icon, text}), std::vector<std::string>{});
    EXPECT_EQ(kit_test::CutTexts(*cell), std::vector<std::string>{});
    EXPECT_EQ(kit_test::CutTexts(*host), std::vector<std::string>{});
    Shot(std::string("battles_revenge_cells_") + language);
  }
  core::App::UserLanguage = "en";
}

}  // namespace

namespace {

// Adds the way into a bag and a clock in game seconds, since the reveals follow one another on a
// timetable of frames.
class BagOpeningTest : public BattlesTest {
 protected:
  // Enters through the hub's block and not by loading the scene directly, because the block's
  // redirect is what hands over the id of the bag to open.
  Views::battles::BattleRewardsCollect& OpenBag() {
    Battles& hub = OpenHub();
    (void)hub;
    EXPECT_TRUE(ui.Click("OpenBagBlock"));
    Settle();
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "battleRewardsCollect") << ui.Dump();
    return *core::SceneHelper::GetCurrentSceneView()
                ->GetBehaviour<Views::battles::BattleRewardsCollect>();
  }
  // Game time in frames of 1/60 s.
  void Seconds(double s) { ui.Frames(static_cast<int>(s * 60 + 0.5)); }
};

// The bag holds no player here, so the way out cannot wait for a player's reveal: it has to appear
// when the last of the three others ends.
TEST_F(BagOpeningTest, WithoutAPlayerTheWayOutComesWithTheLastReveal) {
  auto& screen = OpenBag();
  EXPECT_EQ(Views::battles::BattleRewardsCollect::BattleRewardsCollectId, 4401);
  ASSERT_TRUE(ui.Click("CollectBattleReward"));
  Settle();
  const auto sent = RequestsTo("/v1/user/challenge/battleCollectReward");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].form,
            (std::vector<std::pair<std::string, std::string>>{{"rewardBattleId", "4401"}}));
  // Coins, gems and intensifiers: the last reveal starts at 3 s and lasts 3 s.
  Seconds(3.5);
  EXPECT_NE(ui.Find("Blocks/Gems"), nullptr);
  EXPECT_NE(ui.Find("Blocks/Intensifiers"), nullptr);
  EXPECT_EQ(ui.Find("Blocks/Player"), nullptr);
  // At 3.5 s the third reveal, which runs from 3 s to 6 s, is still under way; three seconds more
  // bring the clock to 6.5 s, past its end.
  EXPECT_FALSE(screen.Finished());
  Shot("bag_opening_halfway");
  Seconds(3);
  EXPECT_TRUE(screen.Finished());
  EXPECT_NE(ui.Find("NextStepCollect"), nullptr);
  EXPECT_EQ(ui.Read("Blocks/Coins/Quantity"), "2,500");
  EXPECT_EQ(ui.Read("Blocks/Intensifiers/Text"), core::links::Translate("rebSpecialTitle"));
}

// The player-of-the-week block follows the player's market stars (the general rating in steps
// of the market's star value), above six; the bag's own text plays no part.
TEST_F(BagOpeningTest, APlayerOfSevenMarketStarsIsAWeekPlayer) {
  const auto player = repositories::team::PlayerRepository::Instance().GetPlayer(1001, false);
  ASSERT_TRUE(player.has_value());
  const std::int32_t rating = repositories::team::PlayerRepository::GetPlayerGeneralRating(*player);
  // Keeps both star values derived below at 2 or more: a rating of 15 gives 15 / 7 = 2 and 15 / 6
  // + 1 = 3.
  ASSERT_GT(rating, 14);
  // The star values come from the rating, so the cases hold whatever the player's is. With a
  // rating of 70, 70 / 7 = 10 gives seven stars, and 70 / 6 + 1 = 12 gives 5.8, which stays below
  // seven however it is rounded. A star value of 0 must lead to the normal block.
  struct Case {
    const char* name;
    std::int32_t starValue;
    bool week;
  } cases[] = {{"seven stars", rating / 7, true},
               {"six stars", rating / 6 + 1, false},
               {"no star value", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a bag not yet opened, so the later ones restart the fixture by hand. The
    // pairs still match: gtest makes the first SetUp and the last TearDown. The override has to
    // follow, since it belongs to the running server.
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    // In the players entry the quantity is the player's id, 1001, the same player whose rating was
    // read above. That is why the block must read x1 and not x1001.
    server_.SetOverride(
        "POST", "/v1/user/challenge/battleCollectReward",
        {.body = R"({"status": true, "result": {"coins": {"quantity": 1000, "product": "coins"},
             "gems": null, "alarmTime": {"quantity": 7200, "product": "alarm"},
             "intensifiers": null, "players": {"quantity": 1001, "product": "3"}}})"});
    // Loaded only when absent, since the star value is then written into the configuration held in
    // memory. This has to be done before the bag is opened and its blocks are chosen.
    if (!core::App::MarketConfiguration) {
      using namespace repositories::ServerConexion;
      ServerDataRepository::Make<ServerDataMarketConfiguration>()->GetFromServer(false);
      Settle();
    }
    ASSERT_TRUE(core::App::MarketConfiguration);
    core::App::MarketConfiguration->Set("starValue", engine::json::NewInt(c.starValue));
    auto& screen = OpenBag();
    ASSERT_TRUE(ui.Click("CollectBattleReward"));
    Settle();
    Seconds(8.5);
    EXPECT_TRUE(screen.Finished());
    engine::Object* week = ui.Find("Player/ImageBlockWeekPlayer");
    engine::Object* normal = ui.Find("Player/ImageBlock");
    // Exactly one of the two blocks may exist, so each case checks both the one it wants and the
    // absence of the other.
    EXPECT_EQ(week != nullptr, c.week) << ui.Dump();
    EXPECT_EQ(normal != nullptr, !c.week) << ui.Dump();
    EXPECT_EQ(ui.Read("Player/Quantity"), "x1");
    EXPECT_EQ(ui.Find("Blocks/Gems"), nullptr);
    engine::Object* container = ui.Find("Player/PlayerContainer");
    ASSERT_NE(container, nullptr) << ui.Dump();
    // One figure in the container: neither an empty block nor the player drawn twice.
    EXPECT_EQ(container->GetBehavioursInChildren<Views::team::Player>().size(), 1u) << ui.Dump();
    if (c.week) Shot("bag_opening_week_player");
  }
}

// The player leaves while the server is still opening the bag. The opening must still count,
// without being sent a second time, and the hub must show its result.
TEST_F(BagOpeningTest, ASlowOpeningLeftWithBackLandsAndTheHubReReadsItsStatus) {
  const std::string collect = "/v1/user/challenge/battleCollectReward";
  testserver::Override slow;
  slow.delay_ms = 500;
  slow.times = 1;
  // Only delays: the server still gives its real answer, so the bag is truly opened, and with
  // times at 1 just the first request is slowed.
  slow.delay_only = true;
  server_.SetOverride("POST", collect, slow);
  OpenBag();
  ASSERT_TRUE(ui.Click("CollectBattleReward"));
  // Waits for the request to reach the server but not for the answer, because the back key has to
  // be pressed between the two.
  for (int i = 0; i < 200 && RequestsTo(collect).empty(); ++i) {
    engine::net::Http().WaitForActivity(std::chrono::milliseconds(10));
    ui.Frames(1);
  }
  ASSERT_EQ(RequestsTo(collect).size(), 1u);
  // From here on the list holds only what follows the back key, so a repeated opening or the
  // expected refreshes stand out.
  server_.ClearRequests();
  ui.PressBack();
  Settle();
  ui.Frames(5);
  Settle();
  ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "battles") << ui.Dump();
  EXPECT_TRUE(RequestsTo(collect).empty());
  // What the opening changed comes again, and the hub no longer offers the opened bag.
  for (const char* path : {"/v1/user/economy", "/v1/user/teamInfo", "/v1/user/roster"})
    EXPECT_FALSE(RequestsTo(path).empty()) << path;
  EXPECT_EQ(ui.Find("OpenBagBlock"), nullptr) << ui.Dump();
  EXPECT_FALSE(core::Loading::IsOpen());
}

// The refusal is served once. A collect button left busy would ignore the next tap and shut the
// player out of the bag, so after the failure it must be free again.
TEST_F(BagOpeningTest, AFailedOpeningCanBeTriedAgain) {
  server_.SetOverride("POST", "/v1/user/challenge/battleCollectReward",
                      {.status = 400,
                       .body = R"({"status": false, "error": {"code": 0,
                       "message": "No bag to open"}})",
                       .times = 1});
  auto& screen = OpenBag();
  ASSERT_TRUE(ui.Click("CollectBattleReward"));
  Settle();
  auto* collect = screen.ObjViewRewardCollect.Get()->CollectBattleReward.Get();
  ASSERT_NE(collect, nullptr);
  EXPECT_FALSE(collect->Busy());
}

}  // namespace

namespace {

TEST_F(BattlesTest, ThePossibleRewardsWithTheFivePlayersOfTheWeek) {
  core::SceneHelper::LoadScene("battleRewards");
  Settle();
  ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "battleRewards") << ui.Dump();
  // The blocks are read through the screen's view, so hidden ones can be checked too: they exist
  // and are merely inactive.
  auto* screen =
      core::SceneHelper::GetCurrentSceneView()->GetBehaviour<Views::battles::BattleRewards>();
  auto& view = *screen->ObjViewBattleRewards.Get();
  EXPECT_EQ(view.CourtContainer.Get()
                ->GetBehavioursInChildren<Views::battles::ObjViewRewardPlayerContainerPrefab>()
                .size(),
            5u);
  // Each spot stands a figure, the badge inside the figure's data holder.
  const auto figures = view.CourtContainer.Get()->GetBehavioursInChildren<Views::team::Player>();
  EXPECT_EQ(figures.size(), 5u) << ui.Dump();
  for (auto* figure : figures)
    EXPECT_EQ(figure->GetObject().GetBehavioursInChildren<Views::team::PlayerDataPrefab>().size(),
              1u);
  EXPECT_EQ(view.CoinsReward.Get()->ObjViewRewardBounds.Get()->Bounds.Get()->Text(), "1.5K - 250K");
  EXPECT_EQ(view.GemsReward.Get()->ObjViewRewardBounds.Get()->Bounds.Get()->Text(), "500");
  // Blocks with nothing to show are switched off, and the notice about no rewards stays hidden
  // while there are some.
  EXPECT_FALSE(view.IntensifiersReward.Get()->GetObject().ActiveSelf());
  EXPECT_FALSE(view.NoRewardsWon.Get()->GetObject().ActiveSelf());
  Shot("battle_rewards_en");

  // The second half serves a configuration with neither rewards nor players. The screen is left
  // for the hub and loaded again, because it is the loading that brings in the new answer.
  server_.SetOverride("GET", "/v1/user/challenge/battleUserRewardsConfig",
                      {.body = R"({"status": true, "result": {"playersOfTheWeekLevelToWin": 5,
                       "currentBattleRewards": null, "playersOfTheWeek": []}})"});
  core::SceneHelper::LoadScene("battles");
  Settle();
  core::SceneHelper::LoadScene("battleRewards");
  Settle();
  EXPECT_EQ(ui.Read("NoRewardsWon"), core::links::Translate("noRewardsWon")) << ui.Dump();
}

}  // namespace
