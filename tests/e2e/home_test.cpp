// The home screen against the test server: the readiness check of the season card (ready, not
// ready, a refused request), the badge, the cards, and the marketing income's report.
#include "season/home/home.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app_core/analytics/analytics_events.h"
#include "app_core/app.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/resource/template.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "engine/ui/ui_system.h"
#include "market/repositories/economy_repository.h"
#include "season/home/achievements_badges.h"
#include "season/marketing/collect_coins.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/action_base.h"
#include "ui_kit/animations/collect_item.h"
#include "ui_kit/pop_ups_warning.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

constexpr const char* kMyMatches = "/v1/user/myMatches";

// A club whose match of two days ago is still pending: not ready.
std::string PendingOldMatchAnswer() {
  const std::time_t at = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() -
                                                              std::chrono::hours(48));
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", std::gmtime(&at));
  return std::string(R"({"status": true, "result": [{"date": ")") + date +
         R"(", "game_simulations_id": 7001, "scheduler_central_id": 9901, "home": "Reriv Hoopers",
         "home_score": 0, "home_users_team_id": 101, "away": "Metro Meteors", "away_score": 0,
         "away_users_team_id": 108, "gameOrderConfig": {"isGameOrderSet": false, "warmUps": []}}]})";
}

// The test server's answer to a GET, with `edit` applied to its result.
std::string FixtureAnswer(const std::string& path,
                          const std::function<void(engine::json::Node&)>& edit) {
  std::ifstream in(std::string(HOOPREIGN_FIXTURE_DIR) + "/GET" + path + ".json");
  std::stringstream text;
  text << in.rdbuf();
  engine::json::Node answer = engine::json::ParseOrThrow(text.str());
  engine::json::Node result = answer->Get("result");
  edit(result);
  answer->Set("result", result);
  return engine::json::Write(answer);
}

class HomeTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    Actions::home::CollectCoins::ResetCounter();
    // The server's dates are relative to its start on the real clock.
    engine::Time::SetWall(engine::WallTime{std::chrono::system_clock::now(), 0});
    PrepareBoot();
  }
  void NotReadyUntilCleared() {
    testserver::Override old;
    old.body = PendingOldMatchAnswer();
    server_.SetOverride("GET", kMyMatches, old);
  }
  engine::Object* Card() const { return ui.Find("RegularSeasonCard"); }
  bool CardOpen() const {
    engine::Object* card = Card();
    return card != nullptr &&
           card->GetBehaviour<redirects::regularSeason::GoRegularSeason>() != nullptr &&
           card->GetBehaviour<Actions::warnings::DisplayWarningMessage>() == nullptr;
  }
  bool CardWaiting() const {
    engine::Object* card = Card();
    auto* waiting =
        card != nullptr
            ? card->GetBehaviour<Actions::warnings::DisplayWarningRegularSeasonNotReady>()
            : nullptr;
    return waiting != nullptr && waiting->TextToDisplay == "seasonNotReady" &&
           card->GetBehaviour<redirects::regularSeason::GoRegularSeason>() == nullptr;
  }
  Views::home::Home* Screen() const { return engine::FindBehaviour<Views::home::Home>(); }
  std::size_t Requests(const std::string& path) const { return RequestsTo(path).size(); }
  // A second of game time, with the answers that arrive meanwhile.
  void Seconds(int n) {
    for (int i = 0; i < n * 60; ++i) {
      engine::net::Http().WaitForActivity(std::chrono::milliseconds(1));
      ui.Frames(1);
    }
  }
};

TEST_F(HomeTest, AReadyClubOpensTheCardAtTheFirstCheckAndNeverAsksAgain) {
  BootToHome();
  ASSERT_TRUE(CardOpen()) << ui.Dump();
  server_.ClearRequests();
  Seconds(3);
  EXPECT_TRUE(CardOpen());
  EXPECT_EQ(Requests(kMyMatches), 0u);
  EXPECT_EQ(Requests("/v1/user/standing"), 0u);
  EXPECT_FALSE(Screen()->WaitingForReload());
  EXPECT_EQ(ui.Read("RegularSeasonCard/RoundValue"), "6/14");
  EXPECT_EQ(ui.Read("BattlesCard/ChallengerTeam"), "Coastal Comets");
  EXPECT_EQ(ui.Read("GymCard/TotalPlayers"), "12");
  EXPECT_NE(ui.Find("BattlesCard")->GetBehaviour<redirects::challenges::GoChallenges>(), nullptr);
  EXPECT_NE(ui.Find("GymCard")->GetBehaviour<redirects::regularSeason::GoGym>(), nullptr);
  ASSERT_TRUE(UiDriver::Screenshot("home_card_open.png"));
}

// A newcomer's first run: the demo club reads without one warning on the way to home.
TEST_F(HomeTest, TheDemoClubBootsToHomeWithoutAWarning) {
  std::vector<std::string> warnings;
  engine::LogSink previous =
      engine::SetLogSink([&warnings](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error)
          warnings.emplace_back(message);
      });
  BootToHome();
  engine::SetLogSink(std::move(previous));
  EXPECT_EQ(warnings, std::vector<std::string>{});
}

// Home left alone: once its answers are in and its animations done, a frame writes nothing the
// UI passes read, so it lays nothing out and lists nothing; only the header's countdown changes
// its text, once a second, and each change takes one pass.
TEST_F(HomeTest, AnIdleHomeFrameRunsNoUiPass) {
  BootToHome();
  ui.Frames(120);
  const engine::Ui::PrepareCounts before = engine::Ui::Counts();
  constexpr const char* kCountdown = "AlarmTimeToEnd/TimeContainer";
  ASSERT_NE(ui.Find(kCountdown), nullptr);
  int changes = 0;
  for (int i = 0; i < 180; ++i) {
    const std::string shown = ui.Read(kCountdown);
    ui.Frames(1);
    if (ui.Read(kCountdown) != shown) ++changes;
  }
  EXPECT_LE(changes, 10);
  EXPECT_EQ(engine::Ui::Counts().passes - before.passes, changes);
  EXPECT_EQ(engine::Ui::Counts().skipped - before.skipped, 180 - changes);
}

TEST_F(HomeTest, ANotReadyClubWaitsAsksOncePerAnswerThenOpensAndReloads) {
  NotReadyUntilCleared();
  BootToHome();
  ASSERT_TRUE(CardWaiting()) << ui.Dump();
  app_analytics_->records.clear();
  ASSERT_TRUE(ui.Click("RegularSeasonCard"));
  ui.Frames(3);
  bool recorded = false;
  for (const auto& r : app_analytics_->records) {
    for (const auto& p : r.parameters) {
      const auto* text = std::get_if<std::string>(&p.value);
      recorded = recorded || (r.name == "RegularSeasonAccess" && text && *text == "forbiden");
    }
  }
  EXPECT_TRUE(recorded);
  EXPECT_NE(engine::FindBehaviour<core::ShowWarningAndFadeout>(), nullptr) << ui.Dump();
  ASSERT_TRUE(UiDriver::Screenshot("home_card_waiting.png"));

  server_.ClearRequests();
  // Each answer lets the next tick ask again: the check keeps asking while the club waits.
  ASSERT_TRUE(RunUntil([&] { return Requests(kMyMatches) >= 3; }));
  EXPECT_TRUE(CardWaiting());

  server_.ClearOverride("GET", kMyMatches);
  server_.ClearRequests();
  ASSERT_TRUE(RunUntil([&] { return CardOpen(); })) << ui.Dump();
  Settle();
  EXPECT_TRUE(Screen()->WaitingForReload());
  EXPECT_GE(Requests("/v1/user/standing"), 1u);
  EXPECT_GE(Requests("/v1/user/schedulerInfo"), 1u);
}

TEST_F(HomeTest, ARefusedRequestDoesNotStopTheCheck) {
  NotReadyUntilCleared();
  BootToHome();
  ASSERT_TRUE(CardWaiting());
  testserver::Override refused;
  refused.status = 500;
  refused.body = R"({"status": false, "code": 0})";
  refused.times = 1;
  server_.SetOverride("GET", kMyMatches, refused);
  server_.ClearRequests();
  // After the refusal the next answer is the club's real list: the check must ask again.
  ASSERT_TRUE(RunUntil([&] { return CardOpen(); })) << ui.Dump();
  EXPECT_GE(Requests(kMyMatches), 2u);
}

TEST_F(HomeTest, AtTheSeasonsEndThePreparationBarIsHiddenAndTheRoundsStay) {
  server_.SetOverride("GET", "/v1/user/schedulerNextMatch",
                      {.body = R"({"status": true, "result": {}})"});
  BootToHome();
  ASSERT_NE(Card(), nullptr) << ui.Dump();
  engine::Object* bar = Card()->FindDeepChild("PreparationBar");
  ASSERT_NE(bar, nullptr) << ui.Dump();
  EXPECT_FALSE(bar->ActiveSelf());
  EXPECT_EQ(ui.Read("RegularSeasonCard/RoundValue"), "6/14");
  EXPECT_TRUE(ErrorPopUpsOpen().empty());
}

TEST_F(HomeTest, AWaitingCardKeepsCheckingAfterTheBackKeyBringsHomeBack) {
  NotReadyUntilCleared();
  BootToHome();
  ASSERT_TRUE(CardWaiting());
  core::SceneHelper::LoadScene("roster");
  Settle();
  ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "roster");
  ui.PressBack();
  Settle();
  ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "home");
  server_.ClearOverride("GET", kMyMatches);
  ASSERT_TRUE(RunUntil([&] { return CardOpen(); })) << ui.Dump();
}

TEST_F(HomeTest, ARequestThatKeepsFailingShowsOnePopUpAndAsksLessAndLessOften) {
  NotReadyUntilCleared();
  BootToHome();
  ASSERT_TRUE(CardWaiting());
  server_.SetOverride("GET", kMyMatches, {500, R"({"status": false, "error": {"code": 0}})"});
  server_.ClearRequests();
  app_analytics_->records.clear();
  Seconds(8);
  // Asked at about 1, 3 and 7 seconds (every second before), the player told once.
  EXPECT_GE(Requests(kMyMatches), 2u);
  EXPECT_LE(Requests(kMyMatches), 3u);
  int reported = 0;
  for (const auto& r : app_analytics_->records)
    reported += r.call == "event" && r.name == configs::AnalyticsEvents::ServerExceptions::Action;
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{0});
  EXPECT_TRUE(CardWaiting());
  // The player closes it; the next showing tells them again, once.
  for (engine::Object* root : engine::Roots())
    if (root->Name().rfind("Error-", 0) == 0) engine::Destroy(root);
  ui.Frames(1);
  core::SceneHelper::LoadScene("roster");
  Settle();
  ui.PressBack();
  app_analytics_->records.clear();
  Seconds(20);
  reported = 0;
  for (const auto& r : app_analytics_->records)
    reported += r.call == "event" && r.name == configs::AnalyticsEvents::ServerExceptions::Action;
  EXPECT_EQ(reported, 1);
  EXPECT_LE(ErrorPopUpsOpen().size(), 1u);
}

TEST_F(HomeTest, TheBackKeyAsksWhetherToCloseTheApp) {
  BootToHome();
  ui.PressBack();
  ui.Frames(5);
  EXPECT_NE(ui.Find("AreYouSureCloseApp"), nullptr) << ui.Dump();
}

TEST_F(HomeTest, TheAssistantBadgeAddsUpItsTerms) {
  // A failed task, a reward waiting, three unread notifications, the visit reward collected,
  // one revenge available; no video, no task to do, the marketing income still waiting.
  auto set = [this](const std::string& path, const std::function<void(engine::json::Node&)>& edit) {
    server_.SetOverride("GET", path, {.body = FixtureAnswer(path, edit)});
  };
  // The failed task with its reward waiting, and a task being created.
  set("/v1/user/tasksActive", [](engine::json::Node& tasks) {
    for (std::size_t i = tasks->Count(); i-- > 0;) {
      const std::int32_t id = tasks->At(i)->Get("usersTasksId")->AsInt32();
      if (id != 7703 && id != 7704) tasks->RemoveAt(i);
    }
  });
  set("/v1/user/rewards/video",
      [](engine::json::Node& video) { video->Set("isActive", engine::json::NewBool(false)); });
  set("/v1/gamification/newSession", [](engine::json::Node& visit) {
    visit->Set("isRewardCollectedToday", engine::json::NewBool(true));
  });
  set("/v1/user/challenge/battleHistory", [](engine::json::Node& history) {
    history->RemoveAt(0);
    // The fixture's dates are relative ones only the server resolves.
    for (std::size_t i = 0; i < history->Count(); ++i)
      history->At(i)->Set("date", engine::json::NewText("2026-01-10 08:30:00"));
  });
  Actions::home::CollectCoins::SetTimeToFinish();
  BootToHome();
  EXPECT_EQ(ui.Read("AssistantCard/Badge/AvailableTasks"), "6") << ui.Dump();

  // The daily-tasks badge on the same card: the sum, with the sticker only when something is
  // done or failed.
  engine::Object* card = ui.Find("AssistantCard");
  auto* tasks = card->AddBehaviour<Views::home::SetTasks>();
  tasks->ObjViewAchievements = card->GetBehaviour<Views::home::ObjViewAchievements>();
  struct Case {
    std::int32_t toDo, done;
    const char* shown;
    bool sticker;
  };
  for (const Case& c : {Case{2, 0, "2", false}, Case{2, 1, "3", true}}) {
    tasks->ShowAchievementsInfo(c.toDo, c.done);
    EXPECT_EQ(ui.Read("AssistantCard/Badge/AvailableTasks"), c.shown);
    EXPECT_EQ(card->FindDeepChild("AchievementsSticker")->ActiveSelf(), c.sticker) << c.shown;
  }
}

TEST_F(HomeTest, NoChallengerShowsADash) {
  server_.SetOverride("GET", "/v1/user/challenge/history",
                      {.body = R"({"status": true, "result": []})"});
  BootToHome();
  EXPECT_EQ(ui.Read("BattlesCard/ChallengerTeam"), " - ");
}

class MarketingIncomeTest : public HomeTest {
 protected:
  // A collect button on the home screen with its own waiting block, as the assistant places it.
  Actions::home::CollectCoins* PlaceButton() {
    engine::Object* view = core::SceneHelper::GetCurrentSceneView();
    engine::Object* block = engine::Templates::Instantiate(
        core::links::RegistryTemplate("WaitForMarketingReport"), view);
    block->SetActive(false);
    engine::Object* host = engine::Object::Create("CollectHost", view);
    auto* collect = host->AddBehaviour<Actions::home::CollectCoins>();
    auto* waiting = block->GetBehaviour<Views::home::ObjViewGeneratingIncome>();
    waiting->CollectMarketingBlock = host->GetHandle();
    collect->WaitToCollectBlock = waiting;
    return collect;
  }
  void AnswerCollect(int gain) {
    const int before = repositories::economy::EconomyRepository::Instance().GetCoins();
    testserver::Override answer;
    answer.body = R"({"status": true, "result": {"coins": )" + std::to_string(before + gain) +
                  R"(, "lockedCoins": 0, "bills": 40}})";
    answer.times = 1;
    server_.SetOverride("GET", "/v1/user/economy-collect", answer);
  }
  static int FlyingCoins() {
    int n = 0;
    for (engine::Object* root : engine::Roots())
      for (auto* item : root->GetBehavioursInChildren<core::ItemCollected>()) n += item != nullptr;
    return n;
  }
};

TEST_F(MarketingIncomeTest, TheReportShowsTheGainFliesTheCoinsAndStartsTheWait) {
  BootToHome();
  const int before = repositories::economy::EconomyRepository::Instance().GetCoins();
  AnswerCollect(700);
  auto* collect = PlaceButton();
  collect->OnClick();
  Settle();
  ASSERT_NE(ui.Find("MarketingReport"), nullptr) << ui.Dump();
  EXPECT_EQ(ui.Read("MarketingReport/Window/Amount/MoneyAmount"), "700");
  EXPECT_FALSE(collect->GetObject().ActiveSelf());
  EXPECT_EQ(Actions::home::CollectCoins::GetSecondsToFinishCounter(), 120);
  ASSERT_TRUE(ui.Click("MarketingReport/Window/ExitButton")) << ui.Dump();
  ui.Frames(20);
  EXPECT_GT(FlyingCoins(), 0) << ui.Dump();
  ASSERT_TRUE(UiDriver::Screenshot("marketing_report_flying.png"));
  EXPECT_EQ(repositories::economy::EconomyRepository::Instance().GetCoins(), before + 700);
  server_.ClearRequests();
  Seconds(1);
  EXPECT_NE(ui.Find("MarketingReport"), nullptr);
  Seconds(2);
  Settle();
  EXPECT_EQ(ui.Find("MarketingReport"), nullptr) << ui.Dump();
  EXPECT_GE(Requests("/v1/user/economy"), 1u);
}

// A button shown while the wait runs gives way to the waiting block with the time left; when the
// countdown ends, the button comes back.
TEST_F(MarketingIncomeTest, AButtonShownMidWaitCountsDownBackToItself) {
  BootToHome();
  Actions::home::CollectCoins::SetTimeToFinish();
  const engine::WallTime now = engine::Time::Wall();
  engine::Time::SetWall({now.utc + std::chrono::seconds(60), now.utcOffsetSeconds});
  ASSERT_EQ(Actions::home::CollectCoins::GetSecondsToFinishCounter(), 60);
  auto* collect = PlaceButton();
  Views::home::ObjViewGeneratingIncome* waiting = collect->WaitToCollectBlock.Get();
  ASSERT_NE(waiting, nullptr);
  // Shown again, as when the screen comes back.
  collect->GetObject().SetActive(false);
  collect->GetObject().SetActive(true);
  ui.Frames(1);
  EXPECT_FALSE(collect->GetObject().ActiveSelf());
  EXPECT_TRUE(waiting->GetObject().ActiveSelf());
  EXPECT_EQ(waiting->TimeToWait, 60);
  // A second a frame, on the game's clock and the wall's alike.
  auto run = [](int seconds) {
    engine::Time::UseFixedDelta(1.0);
    for (int i = 0; i < seconds; ++i) {
      const engine::WallTime at = engine::Time::Wall();
      engine::Time::SetWall({at.utc + std::chrono::seconds(1), at.utcOffsetSeconds});
      engine::FrameLoop::RunFrame();
    }
  };
  run(30);
  EXPECT_FALSE(collect->GetObject().ActiveSelf());
  // The countdown ends a little before the wall clock's wait: the block stays until the wait is
  // over, never leaving neither shown.
  int neitherShown = 0;
  for (int i = 0; i < 32; ++i) {
    run(1);
    neitherShown += !collect->GetObject().ActiveSelf() && !waiting->GetObject().ActiveSelf();
  }
  engine::Time::UseFixedDelta(1.0 / 60);
  EXPECT_EQ(neitherShown, 0);
  EXPECT_TRUE(collect->GetObject().ActiveSelf());
  EXPECT_FALSE(waiting->GetObject().ActiveSelf());
}

TEST_F(MarketingIncomeTest, AGainOfZeroStillStartsTheWait) {
  BootToHome();
  AnswerCollect(0);
  auto* collect = PlaceButton();
  collect->OnClick();
  Settle();
  EXPECT_EQ(ui.Read("MarketingReport/Window/Amount/MoneyAmount"), "0") << ui.Dump();
  EXPECT_EQ(Actions::home::CollectCoins::GetSecondsToFinishCounter(), 120);
}

}  // namespace
