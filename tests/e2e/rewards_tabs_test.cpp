// The team card's achievement and daily-task sections against the test server: the visit
// reports of opened screens, the cards in their order with their buttons, the claims and their
// reloads, the badges, the discard, the countdown's reload and the icons on the cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/event_dispatcher.h"
#include "engine/net/default_client.h"
#include "engine/render/sprites.h"
#include "engine/ui/components.h"
#include "market/actions/reward_buttons.h"
#include "market/repositories/achievements_repository.h"
#include "market/repositories/rewards_repository.h"
#include "market/server/loaders.h"
#include "market/views/achievement_cards.h"
#include "market/views/achievement_tabs.h"
#include "season/redirects/load_go_to_from_url.h"
#include "support/client_road_fixture.h"
#include "support/game_clock.h"
#include "support/screen_texts.h"
#include "test_server.h"
#include "ui_kit/redirects/go_base.h"
#include "ui_kit/scene_helper.h"

namespace {

using repositories::achievements::AchievementsRepository;
using Views::team::tabs::ShowTabAllAchievements;
using Views::team::tabs::ShowTabMyAchievements;
using Views::team::tabs::ShowTabMyDailyTasks;
using Views::team::viewsObj::ObjViewAchievement;
using Views::team::viewsObj::ObjViewTaskBlock;

class RewardsTabsTest : public ScreensRoadTest {
 protected:
  void SetUp() override {
    ScreensRoadTest::SetUp();
    AchievementsRepository::AchievementsIcons.reset();
  }
  void TearDown() override {
    AchievementsRepository::AchievementsIcons.reset();
    core::App::UserLanguage = "en";
    ScreensRoadTest::TearDown();
  }
  void Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    Settle();
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), scene) << ui.Dump();
  }
  // The team card on its daily-tasks tab.
  void OpenTasksTab() {
    Open("team");
    ASSERT_TRUE(ui.Click("View/ScrollView_TeamCard/MenusSecundary/dailyTasks")) << ui.Dump();
    Settle();
  }
  void ShowSection(const std::string& button) {
    ASSERT_TRUE(ui.Click("ScrollView_Tasks/SectionButtons/" + button)) << ui.Dump();
    Settle();
  }
  template <class Tab>
  Tab* TabOf() {
    auto tabs = core::SceneHelper::GetCurrentSceneView()->GetBehavioursInChildren<Tab>(true);
    return tabs.empty() ? nullptr : tabs.front();
  }
  template <class Tab>
  std::vector<engine::Object*> Cards() {
    std::vector<engine::Object*> cards;
    if (Tab* tab = TabOf<Tab>())
      for (const auto& card : tab->Cards())
        if (engine::Object* o = card.Get(); o != nullptr && !o->IsDestroyQueued())
          cards.push_back(o);
    return cards;
  }
  static std::string Text(engine::Object* card, const char* path) {
    engine::Object* o = card->FindDeepChild(path);
    auto* label = o != nullptr ? o->GetBehaviour<engine::Label>() : nullptr;
    return label != nullptr ? label->Text() : "<none>";
  }
  std::vector<std::string> Paths(std::size_t from = 0) const {
    std::vector<std::string> out;
    const auto log = server_.Requests();
    for (std::size_t i = from; i < log.size(); ++i)
      if (log[i].path.rfind("/icons/", 0) != 0) out.push_back(log[i].method + " " + log[i].path);
    return out;
  }
  std::size_t Count(const std::string& methodAndPath) const {
    const auto all = Paths();
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), methodAndPath));
  }
  std::string FormOf(const std::string& path) const {
    std::string form;
    for (const auto& r : server_.Requests()) {
      if (r.path != path || r.method != "POST") continue;
      for (const auto& [k, v] : r.form) form += k + "=" + v + ";";
    }
    return form;
  }
  // The card of a task, by its title's text key.
  engine::Object* TaskCard(const std::string& code) {
    const std::string title = Views::team::AchievementsPrefabBase::BuildTitleLabel(code);
    for (engine::Object* card : Cards<ShowTabMyDailyTasks>())
      if (Text(card, "Title") == title) return card;
    return nullptr;
  }
  // The click on a card's button, as the button calls it (the card may be scrolled out).
  template <class Action>
  static void Press(engine::Object* card) {
    ASSERT_NE(card, nullptr);
    auto actions = card->GetBehavioursInChildren<Action>(true);
    ASSERT_FALSE(actions.empty());
    actions.front()->OnClick();
  }
};

TEST_F(RewardsTabsTest, OpeningAScreenReportsItsVisitTaskOnce) {
  Open("team");
  server_.ClearRequests();
  Open("roster");
  EXPECT_EQ(Count("POST /v1/user/tasks/done"), 1u);
  EXPECT_EQ(FormOf("/v1/user/tasks/done"), "usersTasksId=7701;");  // not the standing's one
  server_.ClearRequests();
  Open("login");
  EXPECT_EQ(Count("POST /v1/user/tasks/done"), 0u);
}

TEST_F(RewardsTabsTest, AllAchievementsInOrderAndTheirClaim) {
  OpenTasksTab();
  ShowSection("AllAchievementsButton");
  EXPECT_EQ(ui.Read("ScrollView_AllAchievements/AchievementsHeader/TitleText"), "Achievements");
  EXPECT_EQ(ui.Read("ScrollView_AllAchievements/AchievementsHeader/AmountText"), "2/6");
  std::vector<engine::Object*> cards = Cards<ShowTabAllAchievements>();
  std::vector<std::string> names;
  for (engine::Object* card : cards) names.push_back(Text(card, "Title"));
  // To collect, then to do: the hidden one is skipped, the one in both lists shows twice.
  EXPECT_EQ(names, (std::vector<std::string>{"Achievement 2", "Achievement 2", "Achievement 3",
                                             "Achievement 6"}))
      << ui.Dump();
  ASSERT_EQ(cards.size(), 4u);
  // The claim card has no bar; the others show their steps.
  EXPECT_TRUE(cards[0]->FindDeepChild("ReclaimButton")->ActiveSelf());
  EXPECT_FALSE(cards[0]->FindDeepChild("ProgressBar")->ActiveSelf());
  EXPECT_FALSE(cards[2]->FindDeepChild("ReclaimButton")->ActiveSelf());
  EXPECT_EQ(Text(cards[2], "PercentText"), "3/8");
  EXPECT_EQ(Text(cards[3], "PercentText"), "7/9");
  EXPECT_EQ(Text(cards[2], "RewardValue"), "3,000");
  EXPECT_EQ(Text(cards[2], "XperienceValue"), "300");
  ASSERT_TRUE(UiDriver::Screenshot("rewards_all_achievements_en.png"));

  engine::Object* tab = ui.Find("View/ScrollView_Tasks");
  auto badge = [&](const char* name) {
    return tab->FindDeepChild(name)->GetBehaviour<engine::Label>();
  };
  // The badges count the claims offered: the hidden achievement's reward and the failed task's
  // (which can only be discarded) are none, the achievement in both lists is one.
  EXPECT_EQ(badge("AchievementsAlertsAmount")->Text(), "1");
  EXPECT_EQ(badge("TasksAlertsAmount")->Text(), "1");
  badge("AchievementsAlertsAmount")->SetText("3");
  badge("TasksAlertsAmount")->SetText("4");
  const std::size_t before = server_.Requests().size();
  ASSERT_TRUE(
      ui.Click("ScrollView_AllAchievements/List/Viewport/Content/AchievementPrefab/"
               "ReclaimButton"))
      << ui.Dump();
  Settle();
  EXPECT_EQ(FormOf("/v1/user/rewards"), "usersRewardsId=9802;");
  // After the claim's answer: the header's economy and the four reloads, sent together; they
  // travel on parallel connections, so the log has them in the order they arrived.
  std::vector<std::string> after = Paths(before);
  after.erase(after.begin(),
              std::find(after.begin(), after.end(), std::string("POST /v1/user/rewards")) + 1);
  std::erase(after, std::string("POST /v1/analytics"));
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, (std::vector<std::string>{"GET /v1/user/economy", "GET /v1/user/getAchievements",
                                             "GET /v1/user/getAchievementsDoneAndCollected",
                                             "GET /v1/user/rewards", "GET /v1/user/tasksActive"}));
  // The claimed card goes, and its twin from the to-do list with it: no claim is offered twice.
  names.clear();
  for (engine::Object* card : Cards<ShowTabAllAchievements>()) names.push_back(Text(card, "Title"));
  EXPECT_EQ(names, (std::vector<std::string>{"Achievement 3", "Achievement 6"}));
  EXPECT_EQ(badge("AchievementsAlertsAmount")->Text(), "2");
  EXPECT_EQ(badge("TasksAlertsAmount")->Text(), "4");
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_TRUE(ErrorPopUpsOpen().empty());
}

// A task claim answered late and an achievement claim made meanwhile: each answer runs the
// steps of its own claim, once.
TEST_F(RewardsTabsTest, TwoClaimsInFlightEachEndOnTheirOwnCard) {
  OpenTasksTab();
  testserver::Override late;
  late.delay_ms = 800;
  late.delay_only = true;
  late.times = 1;
  server_.SetOverride("POST", "/v1/user/rewards", late);
  repositories::rewards::RewardsRepository::Instance();  // the slot start-up has loaded
  AchievementsRepository::Instance();                    // the section's list, loaded before
  server_.ClearRequests();
  Press<Actions::team::ReclaimTaskReward>(TaskCard("trainings_history"));
  ui.Frames(2);
  // The player closes the overlay by its own button and turns to the achievements.
  core::LoadingOverlayPrefab::Close();
  ui.Frames(1);
  ASSERT_TRUE(ui.Click("ScrollView_Tasks/SectionButtons/AllAchievementsButton")) << ui.Dump();
  ui.Frames(5);
  ASSERT_GT(engine::net::Http().Pending(), 0u) << "the task's answer came before the second claim";
  engine::Object* tab = ui.Find("View/ScrollView_Tasks");
  auto* badge = tab->FindDeepChild("AchievementsAlertsAmount")->GetBehaviour<engine::Label>();
  badge->SetText("3");
  std::vector<engine::Object*> achievements = Cards<ShowTabAllAchievements>();
  ASSERT_FALSE(achievements.empty());
  Press<Actions::team::ReclaimReward>(achievements.front());
  Settle();
  EXPECT_EQ(FormOf("/v1/user/rewards"), "usersRewardsId=9901;usersRewardsId=9802;");
  // The achievement's steps once (its reloads, one reward event) ...
  EXPECT_EQ(Count("GET /v1/user/getAchievements"), 1u);
  EXPECT_EQ(Count("GET /v1/user/rewards"), 1u);
  EXPECT_EQ(badge->Text(), "2");
  // ... and the task's own: the configs its reward may change, and the tab without its claim.
  EXPECT_EQ(Count("GET /v1/user/intensifiers/configs"), 1u);
  EXPECT_EQ(Count("GET /v1/user/tasksActive"), 1u);  // the achievement's reload
  EXPECT_FALSE(core::Loading::IsOpen());
  ShowSection("DailyTasksButton");  // the tab loads as it shows
  // The claimed task has ended: its card no longer offers the claim its gems were paid for.
  EXPECT_EQ(TaskCard("trainings_history"), nullptr);
  EXPECT_NE(TaskCard("goTo_teamStats"), nullptr);  // the tab is drawn
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_TRUE(ErrorPopUpsOpen().empty());
}

TEST_F(RewardsTabsTest, ABadgeCountsItsOwnKindDownAndHidesAtZero) {
  OpenTasksTab();
  engine::Object* tab = ui.Find("View/ScrollView_Tasks");
  engine::Object* sticker = tab->FindDeepChild("AchievementsSticker");
  auto* amount = tab->FindDeepChild("AchievementsAlertsAmount")->GetBehaviour<engine::Label>();
  struct Case {
    const char* shown;
    const char* claimed;
    const char* after;
    bool visible;
  } cases[] = {{"3", "ACHIEVEMENT", "2", true},
               {"3", "TASK", "3", true},
               {"1", "ACHIEVEMENT", "0", false},
               {"x", "ACHIEVEMENT", "-1", false}};
  for (const Case& c : cases) {
    sticker->SetActive(true);
    amount->SetText(c.shown);
    core::EventDispatcher::OnRewardClaimed(c.claimed);
    EXPECT_EQ(amount->Text(), c.after) << c.shown << " " << c.claimed;
    EXPECT_EQ(sticker->ActiveSelf(), c.visible) << c.shown << " " << c.claimed;
  }
}

TEST_F(RewardsTabsTest, MyAchievementsShowOnlyTheUnlockedOnes) {
  OpenTasksTab();
  ShowSection("MyAchievementsButton");
  EXPECT_EQ(ui.Read("ScrollView_MyAchievements/AchievementsHeader/TitleText"), "My achievements");
  EXPECT_EQ(ui.Read("ScrollView_MyAchievements/AchievementsHeader/AmountText"), "2/6");
  const auto cards = Cards<ShowTabMyAchievements>();
  ASSERT_EQ(cards.size(), 1u) << ui.Dump();
  EXPECT_EQ(Text(cards[0], "Title"), "Achievement 4");
  EXPECT_FALSE(ui.Find("View/ScrollView_Tasks")->FindDeepChild("TasksContent")->ActiveSelf());
  ASSERT_TRUE(UiDriver::Screenshot("rewards_my_achievements_en.png"));
}

TEST_F(RewardsTabsTest, TheIconsAreFetchedOnceAndShownOnTheCards) {
  // The content server has lost one achievement's icons.
  for (const char* icon : {"/icons/ach6_revealed.png", "/icons/ach6_unlocked.png"})
    server_.SetOverride("GET", icon, {404, "Not found"});
  repositories::ServerConexion::ServerDataRepository::Make<
      repositories::ServerConexion::ServerDataAchievements>()
      ->GetFromServer(false);
  for (int i = 0; i < 200 && !AchievementsRepository::AchievementsIcons; ++i) Settle();
  ASSERT_TRUE(AchievementsRepository::AchievementsIcons.has_value());
  Settle();
  auto icons = [&] {
    std::size_t n = 0;
    for (const auto& r : server_.Requests()) n += r.path.rfind("/icons/", 0) == 0;
    return n;
  };
  EXPECT_EQ(icons(), 12u);
  OpenTasksTab();
  ShowSection("AllAchievementsButton");
  const auto cards = Cards<ShowTabAllAchievements>();
  ASSERT_EQ(cards.size(), 4u);
  auto shown = [&](std::size_t i) {
    return cards[i]->GetBehaviour<ObjViewAchievement>()->Image->GetSprite();
  };
  EXPECT_EQ(shown(2)->name, "ach3_revealed");
  EXPECT_FALSE(shown(2)->Placeholder());
  // Its icons answered 404: the default icon.
  EXPECT_EQ(shown(3)->name, "DefaultAchievement");
  ASSERT_TRUE(UiDriver::Screenshot("rewards_all_achievements_icons.png"));
  // The claim's reload of the achievements fetches no icon again.
  ASSERT_TRUE(
      ui.Click("ScrollView_AllAchievements/List/Viewport/Content/AchievementPrefab/"
               "ReclaimButton"));
  Settle();
  EXPECT_GE(Count("GET /v1/user/getAchievements"), 2u);
  EXPECT_EQ(icons(), 12u);
}

TEST_F(RewardsTabsTest, TheDailyTasksCardsAndTheirButtons) {
  OpenTasksTab();
  // The 1-second task's countdown ended at once and reloaded the tab: the server now reports it
  // unlocked, as a task card.
  EXPECT_EQ(Count("GET /v1/user/tasksActive"), 2u);
  EXPECT_FALSE(core::Loading::IsOpen());
  const auto cards = Cards<ShowTabMyDailyTasks>();
  ASSERT_EQ(cards.size(), 8u) << ui.Dump();
  std::size_t creating = 0;
  for (engine::Object* card : cards)
    creating += card->GetBehaviour<Views::team::TaskCreatingPrefab>() != nullptr;
  EXPECT_EQ(creating, 1u);
  EXPECT_NE(TaskCard("challenge_alarm"), nullptr);

  engine::Object* failed = TaskCard("players_transfer_offers");
  ASSERT_NE(failed, nullptr);
  EXPECT_TRUE(failed->FindDeepChild("FailedTaskOverlay")->ActiveSelf());
  EXPECT_FALSE(failed->FindDeepChild("ProgressBar")->ActiveSelf());
  EXPECT_EQ(Text(failed, "FailedText"), "Failed");
  EXPECT_EQ(Text(failed->FindDeepChild("ButtonContainer"), "Text"), "Discard");
  engine::Object* claim = TaskCard("trainings_history");
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(Text(claim, "PercentText"), "1/1");
  EXPECT_EQ(Text(claim, "RewardValue"), "5 Gems");
  engine::Object* go = TaskCard("goTo_teamStats");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(Text(go, "PercentText"), "0/1");
  EXPECT_EQ(Text(go, "RewardValue"), "500 Coins");
  EXPECT_EQ(Text(TaskCard("goTo_teamCard"), "RewardValue"), "1 Coin");
  EXPECT_EQ(Text(TaskCard("gameorder_next_match"), "RewardValue"), "3 Intensifiers Magician");
  ASSERT_TRUE(UiDriver::Screenshot("rewards_daily_tasks_en.png"));
  ASSERT_TRUE(ui.Scroll("TasksContent/List", {0, 450})) << ui.Dump();
  ui.Frames(10);
  ASSERT_TRUE(UiDriver::Screenshot("rewards_daily_tasks_more_en.png"));

  // Discard: the request, then the tab's reload without the task.
  server_.ClearRequests();
  Press<Actions::team::DiscardTask>(failed);
  Settle();
  EXPECT_EQ(FormOf("/v1/user/tasks/discarded"), "usersTasksId=7703;");
  EXPECT_EQ(Count("GET /v1/user/tasksActive"), 1u);
  EXPECT_EQ(TaskCard("players_transfer_offers"), nullptr);
  EXPECT_FALSE(core::Loading::IsOpen());

  // A task claim: the reward, then the economy, the three config reloads and the tab (in the
  // order they arrived); no rewards reload.
  server_.ClearRequests();
  Press<Actions::team::ReclaimTaskReward>(TaskCard("trainings_history"));
  Settle();
  EXPECT_EQ(FormOf("/v1/user/rewards"), "usersRewardsId=9901;");
  std::vector<std::string> sent = Paths();
  std::erase(sent, std::string("POST /v1/analytics"));
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), "POST /v1/user/rewards");
  std::sort(sent.begin() + 1, sent.end());
  EXPECT_EQ(sent, (std::vector<std::string>{
                      "POST /v1/user/rewards", "GET /v1/user/challenge/challengeAlarm",
                      "GET /v1/user/economy", "GET /v1/user/intensifiers/configs",
                      "GET /v1/user/tasksActive", "GET /v1/user/warmUp/configs"}));
  EXPECT_FALSE(core::Loading::IsOpen());

  // "go" follows the task's link.
  Press<core::GoBase>(TaskCard("goTo_teamStats"));
  Settle();
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "roster");
}

// A task the server keeps a second from unlocking: the tab asks again only after waits that
// grow (not 39 times in 2 seconds), and between them the overlay is closed and the cards show.
TEST_F(RewardsTabsTest, ATaskKeptASecondFromUnlockingIsAskedForAfterGrowingWaits) {
  server_.SetOverride("GET", "/v1/user/tasksActive", {.body = R"({"status": true, "result": [
      {"usersTasksId": 7705, "code": "challenge_alarm", "event": "ONCLICK", "url": "alarms",
       "status": "AVAILABLE", "remainingTime": 1, "rewardToCollect": null,
       "reward": {"originType": "TASK", "reward": 1, "type": "economy", "subtype": "coins"}},
      {"usersTasksId": 7701, "code": "goTo_teamStats", "event": "ONCLICK", "url": "roster",
       "status": "AVAILABLE", "remainingTime": 0, "rewardToCollect": null,
       "reward": {"originType": "TASK", "reward": 500, "type": "economy", "subtype": "coins"}}]})"});
  OpenTasksTab();
  server_.ClearRequests();
  game_clock::RunSeconds(9);
  Settle();
  // 1, 3 and 7 seconds after the opening (the next would be 15).
  EXPECT_GE(Count("GET /v1/user/tasksActive"), 2u);
  EXPECT_LE(Count("GET /v1/user/tasksActive"), 4u);
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_EQ(Cards<ShowTabMyDailyTasks>().size(), 2u);
  EXPECT_NE(TaskCard("goTo_teamStats"), nullptr);
}

TEST_F(RewardsTabsTest, EveryOpeningFetchesTheTasksAndAFailureLeavesAnEmptyList) {
  OpenTasksTab();
  const std::size_t first = Count("GET /v1/user/tasksActive");
  ShowSection("AllAchievementsButton");
  ShowSection("DailyTasksButton");
  EXPECT_EQ(Count("GET /v1/user/tasksActive"), first + 1);
  testserver::Override broken;
  broken.status = 500;
  broken.body = R"({"status": false, "error": {"code": 150006, "message": "down"}})";
  server_.SetOverride("GET", "/v1/user/tasksActive", broken);
  ShowSection("DailyTasksButton");
  EXPECT_EQ(Count("GET /v1/user/tasksActive"), first + 2);
  EXPECT_TRUE(Cards<ShowTabMyDailyTasks>().empty());
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_TRUE(ErrorPopUpsOpen().empty());
}

TEST_F(RewardsTabsTest, TheSectionsReadInSpanish) {
  screen_texts::UseLanguage("es");
  OpenTasksTab();
  ui.Frames(3);
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_TRUE(UiDriver::Screenshot("rewards_daily_tasks_es.png"));
  ShowSection("AllAchievementsButton");
  ui.Frames(3);
  EXPECT_TRUE(screen_texts::ReadsInLanguage(nullptr, {"Achievement 2", "Achievement 3"}));
  ASSERT_TRUE(UiDriver::Screenshot("rewards_all_achievements_es.png"));
  ShowSection("MyAchievementsButton");
  ui.Frames(3);
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_TRUE(UiDriver::Screenshot("rewards_my_achievements_es.png"));
  screen_texts::UseLanguage("en");
}

}  // namespace
