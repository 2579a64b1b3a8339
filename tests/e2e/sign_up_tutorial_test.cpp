// The sign-up tutorial's scenes against the test server, for a club just signed up: each scene
// shows its first bubble, only the lesson's elements lead on, the step posts and their analytics
// come in order, and a restart opens the scene the server recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "challenges/views/battle_result.h"
#include "challenges/views/match_simulation.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/views/game_order_view.h"
#include "game_order/views/line_up.h"
#include "market/actions/get_agency_player.h"
#include "market/views/players_market.h"
#include "sign_up_tutorial_fixture.h"
#include "support/client_road_fixture.h"
#include "team/redirects/go_player_card.h"
#include "team/repositories/team_repository.h"
#include "team/views/player_card.h"
#include "test_server.h"
#include "tutorial/views/line_up_lesson_scene.h"
#include "tutorial/views/market_lesson_scenes.h"
#include "ui_kit/pooling.h"
#include "ui_kit/pop_ups_warning.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_links.h"

namespace {

// Walks the lesson from step1 to step4 by its own buttons. In each scene it reads the texts, and
// in steps 1, 3 and 4 it also taps an element outside the lesson. The requests are left uncleared
// after Boot because the closing checks compare the whole run of posts and events from step1 on.
TEST_F(SignUpTutorialTest, TheWelcomeHomeAndBattlesScenesLeadOnOnlyThroughTheLesson) {
  Boot("step1");
  EXPECT_EQ(ui.Read("AdvicerBubble/BubbleTitle"), "Hi Manager");
  EXPECT_EQ(ui.Read("AdvicerBubble/BubbleText"), "There are some teams searching for a coach");
  EXPECT_EQ(ui.Read("AdvicerButton/CustomButton/Button/Text"), "Next");
  // ExpectLocked taps twice, a few frames apart, and still wants a single warning, so a second tap
  // must not stack another one. It first waits until earlier warnings have gone, which keeps the
  // counts of successive calls apart.
  ExpectLocked("TutorialFooter/ButtonTeam");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step1_en.png"));

  // Next fails the test if the tap misses, if the named scene does not open or if its loading
  // overlay stays up. The reads that follow are therefore made on the new scene, not on the one
  // being left.
  Next("AdvicerBubble/AdvicerButton", "step2");
  EXPECT_EQ(ui.Read("AdvicerBubble/BubbleText"), "Win two battles and get a job in the elite");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step2_en.png"));

  Next("AdvicerBubble/AdvicerButton", "step3");
  EXPECT_EQ(ui.Read("ManagerPanel/ManagerTitle"), "Hey Manager!");
  EXPECT_EQ(ui.Read("ManagerPanel/ManagerText"), "We are searching a team for you");
  EXPECT_EQ(ui.Read("BattlesCard/TitleBattle"), "Battles\nQuick match");
  ExpectLocked("MarketCard");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step3_en.png"));

  Next("BattlesCard", "step4");
  EXPECT_EQ(ui.Read("LicenseReview/ProgressBar/ProgressBar/PercentText"), "0/2");
  EXPECT_EQ(ui.Read("LicenseReview/LicenseObjective"), "Get your manager license");
  ExpectLocked("Cards/RewardsCard");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step4_en.png"));

  // The posted step runs one ahead of the scene: opening step1 posts "2" and opening step4 posts
  // "5". The analytics names carry the scene's own number, so four scenes give "2" to "5" here and
  // TutorialStep1 to TutorialStep4 below.
  EXPECT_EQ(StepsPosted(), (std::vector<std::string>{"2", "3", "4", "5"}));
  EXPECT_EQ(SceneEvents(), (std::vector<std::string>{"TutorialStep1", "TutorialStep2",
                                                     "TutorialStep3", "TutorialStep4"}));
  // The scenes ask the server for nothing but their steps.
  EXPECT_TRUE(RequestsTo("/v1/user/challenge/battleStatus").empty());
}

// The step3 scene has already posted "4" when it opens, so a player who quits there has step4 on
// record. The next boot opens step4 without BattlesCard having been tapped.
TEST_F(SignUpTutorialTest, QuittingDuringTheHomeSceneOpensTheBattlesSceneNextTime) {
  Boot("step1");
  Next("AdvicerBubble/AdvicerButton", "step2");
  Next("AdvicerBubble/AdvicerButton", "step3");
  Drain();
  // The restart is played by dropping the scene state and booting through loadGame again. Drain
  // has to come first, as the new boot depends on what the server has recorded of the old run.
  core::SceneHelper::Reset();
  Boot("step4");
  EXPECT_EQ(ui.Read("LicenseReview/ProgressBar/ProgressBar/PercentText"), "0/2");
}

TEST_F(SignUpTutorialTest, TheFirstBattleSettingsShowTheRivalThenTheLineUpAndPlayLeadsOn) {
  Boot("step1");
  // Drops what the boot itself sent, so the request checks at the end of the test cover just the
  // lesson's scenes.
  server_.ClearRequests();
  Open("step5");
  EXPECT_EQ(ui.Read("Tutorial/Step1/Bubble/BubbleText"),
            "This is a hard rival, but we can beat them");
  EXPECT_TRUE(ui.Find("Tabs/TabRival/RivalTabHightlight") != nullptr);
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step5_en.png"));
  // The pointed element completes the first bubble as its button would.
  ASSERT_TRUE(ui.Click("StepRival/Bottom/ButtonContainer"));
  ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step2/Bubble/BubbleText") != nullptr; }));
  // Comparing with the translation of the key ties the bubble to its entry in the texts; a change
  // of wording there does not break the test.
  EXPECT_EQ(ui.Read("Tutorial/Step2/Bubble/BubbleText"),
            core::links::Translate("uoPrepareYourTeam"));
  EXPECT_TRUE(ui.Find("Tabs/TabLineUp/LineupTabHightlight") != nullptr);
  ASSERT_TRUE(ui.Click("Tutorial/Step2/Bubble/ButtonContainer"));
  ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step2/Bubble") == nullptr; }));
  // No line-up player opens his card.
  for (engine::Object* root : engine::Roots())
    for (auto* card : root->GetBehavioursInChildren<redirects::playerCard::GoPlayerCard>(true))
      ADD_FAILURE() << "a card link on " << card->GetObject().Name();
  EXPECT_EQ(ui.Read("StepLineUp/Bottom/ButtonContainer/CustomButton/Button/Text"), "Play");
  Next("StepLineUp/Bottom/ButtonContainer", "step6");
  // The lesson's Play button must not start or save a real battle: no configuration request goes
  // out, and the line-up positions may be read but not posted. That is why the loop looks at the
  // method and does not demand an empty list.
  EXPECT_TRUE(RequestsTo("/v1/user/v2/challenge/configuration").empty());
  for (const auto& r : RequestsTo("/v1/user/gameOrderPositions")) EXPECT_NE(r.method, "POST");
}

// Plays step6 through to step7. The replay has to supply its own result, go on to the next scene
// without a tap and leave exactly one goal crossed.
TEST_F(SignUpTutorialTest, TheFirstBattleReplaysItsResultAndMarksAllButTheAssists) {
  Boot("step1");
  // This result is static and outlives a single test. Emptying it makes sure that the scores and
  // marks read later come from this run and not from one an earlier test left behind.
  Views::battles::BattleResult::ObjChallengeSimulated = {};
  Open("step6");
  const auto& replayed = Views::challenges::MatchSimulation::ObjChallengeSimulated.GameSumary;
  EXPECT_EQ(replayed.LocalTeamName, "Big Ballers");
  EXPECT_EQ(replayed.VisitorTeamName, "Rookie Team");
  // The new club plays as the visitor, and the team id is what ties it to the account, since the
  // name shown is "Rookie Team" and not the club's own. The away score of 77 against 64 further
  // down is therefore the player's win.
  EXPECT_EQ(replayed.VisitorTeamId, repositories::team::TeamRepository::Instance().GetTeamId());
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step6_en.png"));
  // Cleared once step6 is open and settled, so the counts at the end cover the stretch from the
  // running replay to the settled result scene.
  server_.ClearRequests();
  // No tap is made here: the replay leads on when it is over, which may take up to 60 seconds.
  // This wait looks at the scene name alone; Reaches then also waits for the overlay to close.
  ASSERT_TRUE(RunUntil([] { return core::SceneHelper::CurrentSceneName() == "step7"; },
                       std::chrono::seconds(60)));
  ASSERT_TRUE(Reaches("step7"));
  Settle();
  EXPECT_EQ(ui.Read("AwayScore"), "77");
  EXPECT_EQ(ui.Read("LocalScore"), "64");
  // Ten checks and one cross make eleven goals. The counts cannot tell which goal was missed, so
  // the mark in RowAS is read on its own as well.
  const Marks marks = GoalMarks();
  EXPECT_EQ(marks.checks, 10);
  EXPECT_EQ(marks.crosses, 1);
  EXPECT_EQ(ui.Find("RowAS/Mark")->GetBehaviour<engine::Image>()->sprite, "sprites/Ui#Cross");
  EXPECT_EQ(ui.Read("AdvicerBubble/BubbleText"),
            "We won the game, but our assists can be improved, let's sign a new player");
  EXPECT_EQ(ui.Read("AdvicerButton/CustomButton/Button/Text"), "Go to the Market");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step7_en.png"));
  // The replay's end reloads the roster; nothing else but the step goes out.
  EXPECT_EQ(RequestsTo("/v1/user/roster").size(), 1u);
  EXPECT_TRUE(RequestsTo("/v1/user/v1/challenge/simulation").empty());
  EXPECT_TRUE(RequestsTo("/v1/user/challenge/battleStatus").empty());
}

// Opens step7 without step6 before it and with the stored result emptied, so the scene has no
// replay to draw on. The marks and the away score must equal those seen after the replay.
TEST_F(SignUpTutorialTest, OpeningTheFirstResultFirstRebuildsItsBattle) {
  Boot("step1");
  Views::battles::BattleResult::ObjChallengeSimulated = {};
  Open("step7");
  const Marks marks = GoalMarks();
  EXPECT_EQ(marks.checks, 10);
  EXPECT_EQ(marks.crosses, 1);
  EXPECT_EQ(ui.Read("AwayScore"), "77");
}

TEST_F(SignUpTutorialTest, TheSecondBattleMeetsEveryGoalAndLeadsToTheReward) {
  Boot("step1");
  Open("step12");
  EXPECT_EQ(Views::challenges::MatchSimulation::ObjChallengeSimulated.GameSumary.LocalTeamName,
            "Copper Ravens");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step12_en.png"));
  ASSERT_TRUE(RunUntil([] { return core::SceneHelper::CurrentSceneName() == "step13"; },
                       std::chrono::seconds(60)));
  ASSERT_TRUE(Reaches("step13"));
  Settle();
  // The same eleven goals as in the first battle, where the split was 10 and 1. Now it is 11 and
  // 0, because the assists are met too.
  const Marks marks = GoalMarks();
  EXPECT_EQ(marks.checks, 11);
  EXPECT_EQ(marks.crosses, 0);
  EXPECT_EQ(ui.Read("AdvicerBubble/BubbleText"), "Congratulations!, you are the best.");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step13_en.png"));
  Next("AdvicerBubble/AdvicerButton", "step14");
}

// The last scene's step post is answered "done" late, while other tutorial posts may go out:
// the clean-up runs once.
TEST_F(SignUpTutorialTest, TheFoundingRewardCountsTheGemsUpAndTheTutorialEndsOnce) {
  Boot("step1");
  testserver::Override late;
  late.delay_ms = 300;
  late.delay_only = true;
  // Set after Boot, so that the posts made while reaching step1 are not held back. From here on
  // each answer to a tutorial post comes 300 ms late, which leaves the end of the tutorial waiting
  // while the scene goes on.
  server_.SetOverride("POST", "/v1/user/tutorial", late);
  server_.ClearRequests();
  Open("step14");
  EXPECT_EQ(ui.Read("Tutorial/Step1/Bubble/BubbleText"), "We've found a team for you");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step14_en.png"));
  ASSERT_TRUE(ui.Click("Tutorial/Step1/Bubble/ButtonContainer"));
  ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step2/Bubble/BubbleText") != nullptr; }));
  // The club's name is only part of the sentence, hence a search and not a comparison. It is the
  // team_name given to the fixture's guest account.
  EXPECT_NE(ui.Read("Tutorial/Step2/Bubble/BubbleText").find("Guest Hoopers"), std::string::npos);
  ASSERT_TRUE(ui.Click("Tutorial/Step2/Bubble/ButtonContainer"));
  ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step3/Advicer/GemsReward") != nullptr; }));
  ui.Frames(2);
  EXPECT_EQ(ui.Read("Tutorial/Step3/Advicer/GemsReward"), "+1500");
  EXPECT_EQ(ui.Read("TutorialHeader/HeaderGems"), "0");
  ASSERT_TRUE(ui.Click("Tutorial/Step3/Bubble/ButtonContainer"));
  // Every flight raises the counter by 1500 / 7 without passing 1500; then the balance shows.
  std::vector<std::string> shown;
  // The condition doubles as a recorder: whenever it is polled it notes the counter if the text
  // has changed. In whole numbers 1500 / 7 is 214, so the list runs "0", "214", "428" and so on,
  // and ends with "1,500", the balance written with a comma.
  ASSERT_TRUE(RunUntil([&] {
    const std::string now = ui.Read("TutorialHeader/HeaderGems");
    if (shown.empty() || shown.back() != now) shown.push_back(now);
    return now == "1,500";
  }));
  // The loop below leaves out the last entry, so three entries are the least that give it one pair
  // to compare.
  ASSERT_GE(shown.size(), 3u);
  // The last entry is skipped because std::stoi stops at the comma and would read "1,500" as 1.
  // The remaining pairs must differ by 214, or by less when the rise is cut off at 1500: after
  // seven rises the counter stands at 1498, and one more may add only 2. A jump from 0 to 428
  // fails.
  for (std::size_t i = 1; i + 1 < shown.size(); ++i) {
    const int before = std::stoi(shown[i - 1]);
    const int after = std::stoi(shown[i]);
    EXPECT_TRUE(after - before == 214 || (after == 1500 && after - before < 214)) << shown[i];
    EXPECT_LE(after, 1500);
  }
  ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step5/Bubble/BubbleText") != nullptr; }));
  EXPECT_EQ(ui.Read("Tutorial/Step5/Bubble/BubbleText"),
            "I wait for you in the 'Reriv Ezivaz', see you manager");
  ASSERT_TRUE(ui.Click("Tutorial/Step5/Bubble/ButtonContainer"));
  ASSERT_TRUE(Reaches("home"));
  // The home scene being open does not mean that its reloads have gone out. The rewards request is
  // awaited for up to 20 seconds, and the settling after it gives a repeated clean-up the chance
  // to show in the counts.
  ASSERT_TRUE(
      RunUntil([&] { return !RequestsTo("/v1/user/rewards").empty(); }, std::chrono::seconds(20)));
  Settle();
  for (const char* path :
       {"/v1/user/storeGemsItems", "/v1/user/storeCoinsItems", "/v1/user/warmUp/configs",
        "/v1/user/warmUp/userInfo", "/v1/user/warmUp/creating", "/v1/user/economy",
        "/v1/user/notifications", "/v1/user/settings/notifications", "/v1/user/tasksActive",
        "/v1/user/tasks/activeGroup", "/v1/user/rewards"})
    EXPECT_EQ(RequestsTo(path).size(), 1u) << path;
  // Two rounds of clean-up would show as counts of 2 above, a skipped one as 0. StepsPosted keeps
  // only posts of type "SIGNUP", so tutorial posts of another type do not disturb this comparison.
  EXPECT_EQ(StepsPosted(), (std::vector<std::string>{"15"}));
  // Nothing of the lesson went to the market, the battles or the shop.
  EXPECT_TRUE(RequestsTo("/v1/user/agencyPlayers").empty());
  EXPECT_TRUE(RequestsTo("/v1/user/v1/challenge/simulation").empty());
}

TEST_F(SignUpTutorialTest, TheMarketListShowsThePreparedPlayerFirstAndOnlyHeLeadsOn) {
  Boot("step1");
  server_.ClearRequests();
  Open("step8");
  EXPECT_EQ(ui.Read("Tutorial/Step1/Bubble/BubbleText"), "This is a perfect player");
  auto rows = engine::FindBehaviour<Views::playersMarket::PlayersMarketBuyNow>()->Rows();
  ASSERT_EQ(rows.size(), 13u);
  const auto& first = rows[0]->GetBehaviour<Views::playersMarket::PlayerSale>()->Entry();
  EXPECT_EQ(first.ObjPlayer.PlayerCharacteristics.Name, "Orrin Vellacott");
  EXPECT_EQ(first.Gems, 0);
  EXPECT_EQ(first.RemainingTime, 2590);
  // Starts at 1 because the first row is the one meant to lead on. The others must carry neither
  // the action that gets a player nor the step to the next scene, so a tap on them has nothing to
  // trigger.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->GetBehaviour<Actions::playersMarket::GetAgencyPlayer>(), nullptr) << i;
    EXPECT_EQ(rows[i]->GetBehaviour<redirects::tutorial::GoNextStep>(), nullptr) << i;
  }
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step8_en.png"));
  // The bubble's button only hides it; the first row leads on.
  ASSERT_TRUE(ui.Click("Tutorial/Step1/Bubble/ButtonContainer"));
  ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step1/Bubble") == nullptr; }));
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "step8");
  // The second row is tapped first, since a tap on the first leaves the scene. The five frames
  // give a wrong scene change time to show before the name is compared.
  ui.ClickAt(ui.CentreOf(*rows[1].Get()));
  ui.Frames(5);
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "step8");
  ui.ClickAt(ui.CentreOf(*rows[0].Get()));
  ASSERT_TRUE(Reaches("step9"));
  // The list and its player are prepared on the client: opening the scene and choosing the row
  // must ask the server for neither.
  EXPECT_TRUE(RequestsTo("/v1/user/agencyPlayers").empty());
  EXPECT_TRUE(RequestsTo("/v1/user/agencyPlayerInfo").empty());
}

TEST_F(SignUpTutorialTest, ThePreparedPlayersCardOpensOnItsOffersTabAndTheArrowRuns) {
  Boot("step1");
  server_.ClearRequests();
  Open("step9");
  auto* card = engine::FindBehaviour<Views::tutorial::PlayerCardAdaptor>();
  ASSERT_NE(card, nullptr);
  // The test opens step9 directly, without a tap on the list in step8, so the card's player has to
  // be in place by the scene's own doing.
  ASSERT_NE(Views::playerCard::PlayerCard::ObjPlayer, nullptr);
  EXPECT_EQ(Views::playerCard::PlayerCard::ObjPlayer->PlayerCharacteristics.Name,
            "Orrin Vellacott");
  EXPECT_EQ(core::SceneHelper::CurrentTab, Views::tutorial::PlayerCardAdaptor::OffersTab);
  EXPECT_TRUE(ui.Find("ScrollView_Offers") != nullptr);
  // The arrow loops only once the tab is at its bottom.
  ASSERT_TRUE(RunUntil([&] { return card->Arrow().Loops() >= 2; }));
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step9_en.png"));
  ASSERT_TRUE(ui.Click("TopPlayerBlock/ButtonContainer"));
  ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step2/Bubble/BubbleText") != nullptr; }));
  EXPECT_EQ(ui.Read("Tutorial/Step2/Bubble/BubbleText"),
            "Well Done, your player is already on the team");
  Next("Tutorial/Step2/Bubble/ButtonContainer", "step10");
  // Getting the player is only acted out: the button brings up the next bubble, and no offer is
  // sent.
  EXPECT_TRUE(RequestsTo("/v1/user/makeOffer").empty());
  EXPECT_TRUE(RequestsTo("/v1/user/agencyPlayerInfo").empty());
}

TEST_F(SignUpTutorialTest, TheMarketListInSpanish) {
  Boot("step1");
  // The boot ran in English, so step8 must take the language in force when it opens, not the one
  // the client started with.
  core::App::UserLanguage = "es";
  Open("step8");
  EXPECT_EQ(ui.Read("Tutorial/Step1/Bubble/BubbleText"), core::links::Translate("uoPerfectPlayer"));
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step8_es.png"));
}

TEST_F(SignUpTutorialTest, TheBattlesAtOneOfTwoLeadOnThroughThePointedBattle) {
  Boot("step1");
  Open("step10");
  EXPECT_EQ(ui.Read("LicenseReview/ProgressBar/ProgressBar/PercentText"), "1/2");
  EXPECT_EQ(ui.Read("Tutorial/Step1/Bubble/BubbleText"), "Defeat your next opponet");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step10_en.png"));
  Next("Cards/BattleCard", "step11");
  // Scene 10 records 11; scene 11, once open, records 12.
  const auto posted = StepsPosted();
  // The size is unsigned, so with fewer than two entries size() - 2 would wrap round to a huge
  // index. Only the last two are compared because the requests were not cleared and the step
  // posted by step1 is still at the front.
  ASSERT_GE(posted.size(), 2u);
  EXPECT_EQ(posted[posted.size() - 2], "11");
  EXPECT_EQ(posted.back(), "12");
}

namespace lesson = Views::tutorial;

// The stored roster entries with that id.
int RosterCopies(std::int32_t id) {
  // A roster that is missing or is not an array counts as zero copies, so callers need no check of
  // their own.
  int n = 0;
  if (core::App::Roster && core::App::Roster->IsArray())
    for (const auto& entry : core::App::Roster->Elements())
      if (core::utilities::JsonHelper::GetInt(entry, "players_id", 0) == id) ++n;
  return n;
}

// Follows the whole drag lesson in step11: the prepared copy on the bench, the bubbles, the scroll
// to the marker, the drag itself and the way on to step12. The checks at the end make sure that
// the changed line-up stays on the client.
TEST_F(SignUpTutorialTest, TheSecondBattleTeachesTheDragOfTheNewPointGuardAndSavesNothing) {
  Boot("step1");
  server_.ClearRequests();
  Open("step11");
  const std::int32_t copy = lesson::BattleForTeam2MatchSettingsAdaptor::PlayerSendToFront;
  EXPECT_EQ(ui.Read("Tutorial/Step1/Bubble/BubbleText"), "Let's give them a lesson");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step11_en.png"));
  // The copy sits on the first bench slot; the player he replaced is among the reserves.
  EXPECT_EQ(RosterCopies(copy), 1);
  auto* lineUp = engine::FindBehaviour<lesson::LoadMatchLineUpTutorial>();
  ASSERT_NE(lineUp, nullptr);
  auto* gameOrder = lineUp->GameOrderView.Get();
  ASSERT_NE(gameOrder, nullptr);
  // Positions count from 0 and the starters come first, so the first bench slot has the number of
  // starters as its position. With five starters they would hold 0 to 4 and the bench would begin
  // at 5.
  const std::int32_t starters =
      repositories::gameOrder::GameOrderRepository::Instance().GetStruct().StartersNum;
  const auto& bench = gameOrder->ObjGameOrder.Bench1;
  const auto first = std::find_if(bench.begin(), bench.end(),
                                  [&](const auto& e) { return e.Position == starters; });
  ASSERT_NE(first, bench.end());
  EXPECT_EQ(first->PlayerId, copy);
  const auto& reserve = gameOrder->ObjGameOrder.Reserve;
  EXPECT_NE(std::find(reserve.begin(), reserve.end(), 1006), reserve.end());
  const auto prepared =
      repositories::gameOrder::GameOrderRepository::Instance().GetPlayerById(copy);
  ASSERT_TRUE(prepared.has_value());
  EXPECT_EQ(prepared->PlayerCharacteristics.Name, "Orrin Vellacott");
  auto* view = engine::FindBehaviour<lesson::ObjViewBattleForTeam2MatchSettings>();
  auto* controller = engine::FindBehaviour<lesson::BattleForTeam2MatchSettingsTutorial>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(controller, nullptr);
  // These two are the target and the source of the drag further down, where they are used without
  // another check.
  ASSERT_NE(view->StarterPlayer.Get(), nullptr);
  ASSERT_NE(view->NotStarterPlayer.Get(), nullptr);

  ASSERT_TRUE(ui.Click("StepRival/Bottom/ButtonContainer"));
  ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step2/Bubble/BubbleText") != nullptr; }));
  EXPECT_EQ(ui.Read("Tutorial/Step2/Bubble/BubbleText"), "Align your new Point Guard");
  // The pointed element is the lesson's: no warning.
  ui.Frames(3);
  EXPECT_EQ(Toasts(), 0);
  ASSERT_TRUE(ui.Click("Tutorial/Step2/Bubble/ButtonContainer"));
  ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step3/Bubble/BubbleText") != nullptr; }));
  EXPECT_EQ(ui.Read("Tutorial/Step3/Bubble/BubbleText"),
            "Drag & drop the player to his new position");
  // The list scrolls down and stops at the marker, before its own end; only then the arrow runs.
  ASSERT_TRUE(RunUntil([&] { return controller->Arrow().Running(); }));
  auto* scroll = view->LineUpScrollRect->GetBehaviour<engine::ScrollView>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_LT(scroll->VerticalNormalizedPosition(), 1.f);
  EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.f);
  // Dragging near the edges scrolls nothing during the lesson.
  if (auto* holder = gameOrder->GetObject().GetBehaviour<Views::gameOrder::ObjViewGameOrder>())
    for (auto* area : {holder->HeaderScrollTrigger.Get(), holder->FooterScrollTrigger.Get()})
      if (area != nullptr) {
        EXPECT_FALSE(area->Enabled());
      }
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step11_drag_en.png"));

  // The line-up's own drag and drop puts him on the point-guard slot, in memory only.
  auto* from = view->NotStarterPlayer->GetObject().GetBehaviour<Views::gameOrder::ObjViewSlot>();
  // The drag starts on the player's container inside the bench slot and ends on the starter's
  // slot, through the same handling as a player's own drag.
  ui.Drag(*from->PlayerContainer.Get(), view->StarterPlayer->GetObject());
  Settle();
  // The working order is where the drop shows: position 0, the point guard's, must now hold the
  // copy's id.
  const auto working = gameOrder->WorkingOrder();
  const auto pg = std::find_if(working.Starters.begin(), working.Starters.end(),
                               [](const auto& e) { return e.Position == 0; });
  ASSERT_NE(pg, working.Starters.end());
  EXPECT_EQ(pg->PlayerId, copy);

  ASSERT_TRUE(ui.Click("Tutorial/Step3/Bubble/ButtonContainer"));
  ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step3/Bubble") == nullptr; }));
  EXPECT_TRUE(controller->ArrowStopped());
  EXPECT_EQ(ui.Find("ArrowItem"), nullptr);
  EXPECT_NE(ui.Find("HandShowLineUp"), nullptr);
  // Ninety more frames give a loop that was still under way the time to bring the arrow back,
  // which one look right after the stop would miss.
  ui.Frames(90);
  EXPECT_EQ(ui.Find("ArrowItem"), nullptr);
  Next("StepLineUp/Bottom/ButtonContainer", "step12");
  for (const auto& r : RequestsTo("/v1/user/gameOrderPositions")) EXPECT_NE(r.method, "POST");
  EXPECT_TRUE(RequestsTo("/v1/user/v2/challenge/configuration").empty());
}

// Without a roster player to copy the lesson leaves the new player out and still leads on.
TEST_F(SignUpTutorialTest, TheDragLessonWithoutARosterStillLeadsToTheReplay) {
  Boot("step1");
  // Replaced between the boot and the scene, so step11 opens with a roster that exists but has
  // nobody to copy. The lesson then adds no entry, which the count of 0 confirms.
  core::App::Roster = engine::json::NewArray();
  Open("step11");
  EXPECT_EQ(RosterCopies(lesson::BattleForTeam2MatchSettingsAdaptor::PlayerSendToFront), 0);
  ASSERT_TRUE(ui.Click("StepRival/Bottom/ButtonContainer"));
  ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step2/Bubble/BubbleText") != nullptr; }));
  ASSERT_TRUE(ui.Click("Tutorial/Step2/Bubble/ButtonContainer"));
  ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step3/Bubble/BubbleText") != nullptr; }));
  // No drag is made before this tap: the button alone closes the last bubble, so the lesson cannot
  // leave the player stuck when there is nobody to move.
  ASSERT_TRUE(ui.Click("Tutorial/Step3/Bubble/ButtonContainer"));
  ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step3/Bubble") == nullptr; }));
  Next("StepLineUp/Bottom/ButtonContainer", "step12");
}

TEST_F(SignUpTutorialTest, TheDragLessonInSpanish) {
  Boot("step1");
  core::App::UserLanguage = "es";
  Open("step11");
  EXPECT_EQ(ui.Read("Tutorial/Step1/Bubble/BubbleText"), core::links::Translate("uoGiveALesson"));
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step11_es.png"));
}

TEST_F(SignUpTutorialTest, TheWelcomeInSpanish) {
  Boot("step1");
  core::App::UserLanguage = "es";
  // The scene step1 is already open with its English texts, so it is loaded once more, with true
  // as the second argument, to have them built in the new language.
  core::SceneHelper::LoadScene("step1", true);
  ASSERT_TRUE(Reaches("step1"));
  Settle();
  EXPECT_EQ(ui.Read("AdvicerBubble/BubbleTitle"), core::links::Translate("uoWelcomeManager"));
  // The line above would also pass if the translation fell back to English, as both sides would
  // then be the same. This one rules that out.
  EXPECT_NE(ui.Read("AdvicerBubble/BubbleTitle"), "Hi Manager");
  ASSERT_TRUE(UiDriver::Screenshot("sign_up_step1_es.png"));
}

}  // namespace
