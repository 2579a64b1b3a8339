// Rewards, tasks and achievements: the readers and counts on store slots, and their calls against
// the test server (collecting, visit reports, discarding, group activation, the icon download).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/json/json.h"
#include "engine/render/sprites.h"
#include "engine/scene/object.h"
#include "market/repositories/achievements_repository.h"
#include "market/repositories/rewards_repository.h"
#include "market/repositories/tasks_repository.h"
#include "market/server/loaders.h"
#include "server/loaders/server_data_repository.h"
#include "support/policy_road_fixture.h"
#include "ui_kit/scene_helper.h"

namespace {

namespace posts = repositories::ServerConexion::request::posts;
using repositories::achievements::AchievementsDone;
using repositories::achievements::AchievementsRepository;
using repositories::rewards::RewardsFiller;
using repositories::rewards::RewardsRepository;
using repositories::tasks::TasksGroupsRepository;
using repositories::tasks::TasksRepository;

// Puts the parsed JSON straight into the named slot, so a test sets what the repositories read
// without a server. Bad JSON raises instead of leaving an old value in place.
void Slot(const char* name, const char* json) {
  core::App::SetSlot(name, engine::json::ParseOrThrow(json));
}

// Looks among the scene's root objects for the one that carries the icon downloads; it must be
// gone once they have finished.
bool CarrierLeft() {
  for (engine::Object* root : engine::Roots())
    if (root->Name() == "singletonRequest") return true;
  return false;
}

// Reduces a list to its ids in order, so that membership, order and duplicates are checked in one
// comparison.
std::vector<std::string> Ids(
    const std::vector<repositories::achievements::objects::ObjAchievement>& list) {
  std::vector<std::string> ids;
  for (const auto& a : list) ids.push_back(a.AchievementId);
  return ids;
}

// The values are raw JSON, so they cover a number, texts in both number styles, an empty text,
// null and a boolean. Whatever does not read as a number gives 0 and does not raise; true is not
// taken as 1.
TEST(RewardRecords, TheAmountIsReadAsAFormattedNumberWhateverItsKind) {
  struct Case {
    const char* value;
    std::int32_t expected;
  } cases[] = {{R"("2.000,00 ")", 2000},
               {"25", 25},
               {R"("x")", 0},
               {R"("1,500")", 1500},
               {R"("")", 0},
               {"null", 0},
               {"true", 0}};
  for (const Case& c : cases) {
    auto reward = engine::json::ParseOrThrow(std::string(R"({"reward": )") + c.value + "}");
    EXPECT_EQ(RewardsFiller::FillTaskReward(reward).Reward, c.expected) << c.value;
  }
  // A reward object that is null gives an empty record.
  const auto empty = RewardsFiller::FillTaskReward(nullptr);
  EXPECT_EQ(empty.Code, "");
  EXPECT_EQ(empty.Reward, 0);
}

// What counts is that an object is there, not what it holds. An empty object gives a reward with
// id 0, while null or a missing key gives none, so callers must test the optional and not the id.
TEST(RewardRecords, TheRewardToCollectExistsOnlyForAnObject) {
  auto read = [](const char* owner) {
    return RewardsFiller::FillRewardToCollect(engine::json::ParseOrThrow(owner));
  };
  EXPECT_FALSE(read(R"({"rewardToCollect": null})"));
  EXPECT_FALSE(read(R"({})"));
  // The optional is dereferenced on the next line, so the test must stop here if it is empty.
  ASSERT_TRUE(read(R"({"rewardToCollect": {}})"));
  EXPECT_EQ(read(R"({"rewardToCollect": {}})")->UsersRewardsId, 0);
  EXPECT_EQ(read(R"({"rewardToCollect": {"usersRewardsId": 12}})")->UsersRewardsId, 12);
}

// Only the exact capitals count, so the lower-case achievement and the task are left out and two
// rewards remain. They keep their order in the slot, which puts code b at index 1.
TEST(RewardRecords, AchievementRewardsAreTheExactOriginType) {
  Slot("Rewards", R"([{"originType": "ACHIEVEMENT", "code": "a"}, {"originType": "achievement"},
                      {"originType": "TASK"}, {"originType": "ACHIEVEMENT", "code": "b"}])");
  auto& rewards = RewardsRepository::Instance();
  ASSERT_EQ(rewards.CountAchievementsRewards(), 2);
  EXPECT_EQ(rewards.GetAchievementsRewards()[1].Code, "b");
  // The same repository object sees the new slot at once, so the count is taken from the slot on
  // each call and not kept.
  Slot("Rewards", "[]");
  EXPECT_EQ(rewards.CountAchievementsRewards(), 0);
}

// Left-out keys read as 0, an empty text or no reward to collect. The reward's amount goes through
// the formatted number reader, so "1.500" is 1500 and not one and a half.
TEST(TaskRecords, FieldsAndTheirDefaults) {
  const auto task = TasksRepository::FillTask(engine::json::ParseOrThrow(R"({
    "usersTasksId": 5, "code": "goTo_teamCard", "event": "ONCLICK", "url": "team",
    "discardable": "1", "remainingTime": 30,
    "reward": {"type": "economy", "subtype": "coins", "reward": "1.500"}})"));
  EXPECT_EQ(task.UsersTasksId, 5);
  EXPECT_EQ(task.UsersId, 0);
  EXPECT_EQ(task.Status, "");
  EXPECT_TRUE(task.Discardable);
  EXPECT_FALSE(task.RewardToCollect);
  EXPECT_EQ(task.Reward.Reward, 1500);
  // A flag may come as a boolean, a number or number text, and text counts as set when its number
  // is not 0: "2" is true, while "0" is false, and so is "yes", which has no number.
  for (const char* flag : {"true", "1", R"("2")"}) {
    const auto t = TasksRepository::FillTask(
        engine::json::ParseOrThrow(std::string(R"({"discardable": )") + flag + "}"));
    EXPECT_TRUE(t.Discardable) << flag;
  }
  for (const char* flag : {"false", "0", R"("0")", R"("yes")", "null"}) {
    const auto t = TasksRepository::FillTask(
        engine::json::ParseOrThrow(std::string(R"({"discardable": )") + flag + "}"));
    EXPECT_FALSE(t.Discardable) << flag;
  }
}

// The states are tested separately and may overlap. A failed task with 120 left is also being
// created, and a failed one with a reward waiting counts for both. FAIL must match exactly, so
// "fail" is still to do, and a time of -5 does not count as creating. An empty reward object is
// enough to take a task off the to-do count.
TEST(TaskRecords, TheDerivedStatesOverlapAndEachCountHasItsTest) {
  // Each row: the task, then whether it is to do, failed, being created, reward waiting.
  struct Case {
    const char* task;
    bool toDo, failed, creating, reward;
  } cases[] = {
      {R"({"status": "FAIL", "remainingTime": 120})", false, true, true, false},
      {R"({"status": "FAIL", "rewardToCollect": {"usersRewardsId": 3}})", false, true, false, true},
      {R"({"status": "AVAILABLE"})", true, false, false, false},
      {R"({"status": "AVAILABLE", "remainingTime": -5})", true, false, false, false},
      {R"({"status": "fail"})", true, false, false, false},
      {R"({"status": "AVAILABLE", "rewardToCollect": {}})", false, false, false, true},
  };
  for (const Case& c : cases) {
    core::App::SetSlot("TasksActive", engine::json::ParseOrThrow(std::string("[") + c.task + "]"));
    // With no rewards in this slot, the count of task rewards below can come only from the task's
    // own reward to collect.
    Slot("Rewards", "[]");
    auto& tasks = TasksRepository::Instance();
    EXPECT_EQ(tasks.CountToDoTasks(), c.toDo ? 1 : 0) << c.task;
    EXPECT_EQ(tasks.CountFailed(), c.failed ? 1 : 0) << c.task;
    EXPECT_EQ(tasks.GetCreatingTasks().size(), c.creating ? 1u : 0u) << c.task;
    EXPECT_EQ(RewardsRepository::Instance().CountTasksRewards(), c.reward ? 1 : 0) << c.task;
  }
}

// The task with time 0 is not being created and drops out, although 0 is the smallest value. Of
// 90, 30 and 30 the smallest is shared by tasks 3 and 4, and the earlier one, 3, is returned.
TEST(TaskRecords, TheNextCreatingTaskIsTheSmallestTimeTheEarlierOnATie) {
  Slot("TasksActive", R"([{"usersTasksId": 1, "remainingTime": 0},
                          {"usersTasksId": 2, "remainingTime": 90},
                          {"usersTasksId": 3, "remainingTime": 30},
                          {"usersTasksId": 4, "remainingTime": 30}])");
  auto next = TasksRepository::Instance().GetNextCreatingTask();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->UsersTasksId, 3);
  // Without tasks there is no next one, and the result is an empty optional and not a blank task.
  Slot("TasksActive", "[]");
  EXPECT_FALSE(TasksRepository::Instance().GetNextCreatingTask());
  EXPECT_EQ(TasksRepository::Instance().CountToDoTasks(), 0);
}

// The second group has only its code, so its missing title shows the default, an empty text.
TEST(TaskRecords, GroupsAreReadInOrder) {
  Slot("TasksGroups", R"([{"code": "rookie", "title": "t", "discardable": 1}, {"code": "vet"}])");
  const auto groups = TasksGroupsRepository::Instance().GetAllGroups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].Code, "rookie");
  EXPECT_TRUE(groups[0].Discardable);
  EXPECT_EQ(groups[1].Title, "");
}

// Each item tries one rule: one hidden with a reward waiting, one visible with a reward and steps
// still missing, one complete with nothing to collect, and one whose steps are given as text.
constexpr const char* kAchievements = R"({"items": [
  {"achievementId": "hidden", "achievementState": "HIDDEN", "currentSteps": 1, "totalSteps": 1,
   "rewardToCollect": {"usersRewardsId": 1}, "reward": {"type": "economy"}},
  {"achievementId": "both", "achievementState": "REVEALED", "currentSteps": 2, "totalSteps": 4,
   "rewardToCollect": {"usersRewardsId": 2}, "reward": null},
  {"achievementId": "done", "achievementState": "UNLOCKED", "currentSteps": 5, "totalSteps": 5,
   "rewardToCollect": null, "reward": null},
  {"achievementId": "text", "achievementState": "REVEALED", "currentSteps": "7",
   "totalSteps": "9", "experiencePoints": null, "rewardToCollect": null, "reward": null}],
  "itemsTotal": 4, "itemsDone": null})";

// The hidden item is in neither list although its reward is waiting. The one named both has a
// reward and only 2 of 4 steps, so it is in both lists. The complete one, 5 of 5 without a reward
// to collect, is in neither.
TEST(AchievementRecords, ListMembershipFollowsVisibilityRewardAndSteps) {
  Slot("Achievements", kAchievements);
  Slot("AchievementsDoneAndCollected", R"({"items": [{"achievementId": "old"}]})");
  auto& repo = AchievementsRepository::Instance();
  EXPECT_EQ(Ids(repo.GetToCollect()), (std::vector<std::string>{"both"}));
  EXPECT_EQ(Ids(repo.GetToDo()), (std::vector<std::string>{"both", "text"}));
  const auto text = repo.GetToDo()[1];
  // The steps came as the text "7" and must be read as a number, and the null points must read as
  // 0.
  EXPECT_EQ(text.CurrentSteps, 7);
  EXPECT_EQ(text.ExperiencePoints, 0);
  const auto status = repo.GetGeneralStatus();
  EXPECT_EQ(status.ItemsTotal, 4);
  EXPECT_EQ(status.ItemsDone, 0);
  const auto done = AchievementsRepository::GetDoneAndCollected();
  // The only finished item in the slot has nothing but an id, so its reward and its reward to
  // collect must both be empty.
  ASSERT_EQ(done.size(), 1u);
  EXPECT_FALSE(done[0].Reward);
  EXPECT_FALSE(done[0].RewardToCollect);
}

// The slot may hold an array, an empty object or an object without items, and each must give empty
// lists without raising.
TEST(AchievementRecords, AnEmptySlotGivesEmptyListsAndZeroCounts) {
  for (const char* slot : {"[]", "{}", R"({"itemsTotal": 3})"}) {
    Slot("Achievements", slot);
    auto& repo = AchievementsRepository::Instance();
    EXPECT_TRUE(repo.GetToCollect().empty()) << slot;
    EXPECT_TRUE(repo.GetToDo().empty()) << slot;
  }
  Slot("Achievements", "[]");
  EXPECT_EQ(AchievementsRepository::Instance().GetGeneralStatus().ItemsTotal, 0);
  EXPECT_EQ(AchievementsRepository::Instance().GetGeneralStatus().ItemsDone, 0);
}

// The lists are joined without removing duplicates, so the achievement that is both to collect and
// to do appears twice. The list is meant to be asked for only while no icons are cached; adding a
// single pair is enough to make the next call raise.
TEST(AchievementRecords, TheIconEntriesListToCollectToDoThenDoneAndRaiseOnceCached) {
  // The icon cache is static, so it is emptied first in case an earlier test filled it, and again
  // at the end for the tests that follow.
  AchievementsRepository::AchievementsIcons.reset();
  Slot("Achievements", kAchievements);
  Slot("AchievementsDoneAndCollected", R"({"items": [{"achievementId": "old"}]})");
  std::vector<std::string> ids;
  for (const auto& e : AchievementsRepository::Instance().GetAchievementsIdAndUrls())
    ids.push_back(e.AchievementId);
  EXPECT_EQ(ids, (std::vector<std::string>{"both", "both", "text", "old"}));
  // Adding a pair creates the cache if there is none. The sprites are not looked at here, so null
  // ones will do.
  AchievementsRepository::AddToIconList("x", {nullptr, nullptr});
  EXPECT_THROW(AchievementsRepository::Instance().GetAchievementsIdAndUrls(), std::logic_error);
  AchievementsRepository::AchievementsIcons.reset();
}

// Only the exact state REVEALED shows the first image of the pair; any other, be it empty or in
// lower case, shows the second. The second pair added for the same id has its images swapped, so
// the checks would fail if it replaced the first one.
TEST(AchievementRecords, TheImageShownByState) {
  AchievementsRepository::AchievementsIcons.reset();
  const engine::Sprite* fallback = AchievementsRepository::DefaultAchievement();
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->name, "DefaultAchievement");
  // With no cache at all the default image is returned, just as for an id missing from the cache.
  EXPECT_EQ(AchievementsRepository::GetAchievementImage("a", "REVEALED"), fallback);
  auto& sprites = engine::SpriteLibrary::Instance();
  const engine::Sprite* revealed = sprites.Find("sprites/Ui#Panel");
  const engine::Sprite* unlocked = sprites.Find("sprites/Ui#Row");
  AchievementsRepository::AddToIconList("a", {revealed, unlocked});
  AchievementsRepository::AddToIconList("a", {unlocked, revealed});  // a later duplicate
  struct Case {
    const char* id;
    const char* state;
    const engine::Sprite* shown;
  } cases[] = {{"a", "REVEALED", revealed},
               {"a", "UNLOCKED", unlocked},
               {"a", "", unlocked},
               {"a", "revealed", unlocked},
               // An id without a pair (added later, or its download failed) shows the default.
               {"b", "REVEALED", fallback}};
  for (const Case& c : cases)
    EXPECT_EQ(AchievementsRepository::GetAchievementImage(c.id, c.state), c.shown)
        << c.id << " " << c.state;
  AchievementsRepository::AchievementsIcons.reset();
}

// These tests fill the static icon cache through real downloads, so it is emptied on both sides of
// each test. A cache left over would also keep the next test from downloading anything.
class RewardsCallsTest : public PolicyRoadTest {
 protected:
  void SetUp() override {
    PolicyRoadTest::SetUp();
    AchievementsRepository::AchievementsIcons.reset();
  }
  void TearDown() override {
    AchievementsRepository::AchievementsIcons.reset();
    PolicyRoadTest::TearDown();
  }
  // Writes each form as name=value; in the order received, which lets a whole list be compared at
  // once. Other methods are skipped because the same path may also be read with a GET.
  std::vector<std::string> FormsTo(const std::string& path) {
    std::vector<std::string> forms;
    for (const auto& r : RequestsTo(path)) {
      if (r.method != "POST") continue;
      std::string form;
      for (const auto& [k, v] : r.form) form += k + "=" + v + ";";
      forms.push_back(form);
    }
    return forms;
  }
  // Only starts the request. The callers then drain the loop, and the answer sets off the icon
  // downloads.
  void LoadAchievements() {
    repositories::ServerConexion::ServerDataRepository::Make<
        repositories::ServerConexion::ServerDataAchievements>()
        ->GetFromServer(false);
  }
  // Searching backwards from position 0 finds the prefix only at the very start of the path, and
  // the true or false result adds 1 or 0.
  std::size_t IconRequests() {
    std::size_t n = 0;
    for (const auto& r : server_.Requests()) n += r.path.rfind("/icons/", 0) == 0;
    return n;
  }
};

// The same body is posted twice. The first collect succeeds; the second is refused because the
// reward is already taken, which also shows that the first answer was not reused.
TEST_F(RewardsCallsTest, CollectingPostsTheIdWithoutTheCacheAndRunsTheLatestCallbacks) {
  int ok = 0;
  posts::ObjPostCollectReward body;
  body.UsersRewardsId = 9901;
  RewardsRepository::Instance().CollectReward(
      body, [&] { ++ok; }, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ok == 1; }));
  // A second collect of the same id: the server refuses, the failure action runs after the
  // default road, and an action that raises ends in the error road too.
  int ko = 0;
  RewardsRepository::Instance().CollectReward(
      body, [&] { ++ok; },
      [&] {
        ++ko;
        throw std::runtime_error("the caller failed");
      });
  ASSERT_TRUE(RunUntil([&] { return ko == 1; }));
  // The refused collect must not run its success action, so the count stays where the first
  // collect left it.
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(FormsTo("/v1/user/rewards"),
            (std::vector<std::string>{"usersRewardsId=9901;", "usersRewardsId=9901;"}));
  // Two failures come from the one refused call: the server's refusal, and then the exception
  // thrown by the failure action itself.
  EXPECT_EQ(policy_->failures.size(), 2u);
}

// The hook is called by screen name, and each visit sends its task again even though the first
// visit already had an answer. Draining between the visits keeps the two reports apart.
TEST_F(RewardsCallsTest, OpeningAScreenReportsItsVisitTasksEachTime) {
  ASSERT_NE(core::SceneHelper::CheckOnclickTask, nullptr);
  for (int visit = 0; visit < 2; ++visit) {
    core::SceneHelper::CheckOnclickTask("roster");
    ASSERT_TRUE(Drain());
  }
  // The task whose link is "Roster" is never reported; the answer replaces the list.
  EXPECT_EQ(FormsTo("/v1/user/tasks/done"),
            (std::vector<std::string>{"usersTasksId=7701;", "usersTasksId=7701;"}));
  // The list is read again after the answers. Task 7701 must still be in it and now have a reward
  // to collect, which came from the server and not from the client.
  const auto all = TasksRepository::Instance().GetAll();
  auto reported =
      std::find_if(all.begin(), all.end(), [](const auto& t) { return t.UsersTasksId == 7701; });
  ASSERT_NE(reported, all.end());
  EXPECT_TRUE(reported->RewardToCollect);
  // No task is linked to this name, so the count of requests must stay at 2.
  core::SceneHelper::CheckOnclickTask("Roster2");
  ASSERT_TRUE(Drain());
  EXPECT_EQ(FormsTo("/v1/user/tasks/done").size(), 2u);
}

// Both click tasks of the screen are reported, each in its own request, while the save task with
// the same link is left alone.
TEST_F(RewardsCallsTest, TwoVisitTasksOfOneScreenSendTwoRequests) {
  Slot("TasksActive", R"([{"usersTasksId": 7701, "event": "ONCLICK", "url": "roster"},
                          {"usersTasksId": 7707, "event": "ONSAVE", "url": "roster"},
                          {"usersTasksId": 7702, "event": "ONCLICK", "url": "roster"}])");
  core::SceneHelper::CheckOnclickTask("roster");
  ASSERT_TRUE(Drain());
  auto forms = FormsTo("/v1/user/tasks/done");
  // The two requests run side by side and may arrive in either order, so the forms are sorted
  // before they are compared.
  std::sort(forms.begin(), forms.end());
  EXPECT_EQ(forms, (std::vector<std::string>{"usersTasksId=7701;", "usersTasksId=7702;"}));
}

// The action reads the slot itself. If it ran before the answer was written, it would find the
// emptied list and not the seven tasks of the answer.
TEST_F(RewardsCallsTest, ADiscardWritesTheListBeforeItsActionRuns) {
  Slot("TasksActive", "[]");
  TasksRepository::Instance().GetAll();
  // The value 99 stands for not run yet. It must differ from any count the action could store
  // here, or the wait would end too early or not at all.
  std::size_t seen = 99;
  posts::ObjPostDiscardTask body;
  body.UsersTasksId = 7703;
  TasksRepository::Instance().DiscardTask(body, [&] { seen = core::App::TasksActive->Count(); });
  ASSERT_TRUE(RunUntil([&] { return seen != 99; }));
  EXPECT_EQ(seen, 7u);
  EXPECT_EQ(FormsTo("/v1/user/tasks/discarded"), (std::vector<std::string>{"usersTasksId=7703;"}));
}

// Each group gets a post of its own with its code, and the test waits for all of them to finish
// before it looks at the requests.
TEST_F(RewardsCallsTest, ActivatingTheGroupsPostsEachCode) {
  TasksGroupsRepository::Instance().ActivateAllGroups();
  ASSERT_TRUE(Drain());
  // The posts go out together on parallel connections, so they reach the server in either
  // order, and each answer replaces the slot: either may lead it.
  auto forms = FormsTo("/v1/user/tasks/activeGroup");
  // Sorting removes the effect of the arrival order, so the check is only that each code was sent
  // once.
  std::sort(forms.begin(), forms.end());
  EXPECT_EQ(forms, (std::vector<std::string>{"group=rookie;", "group=veteran;"}));
  const std::string front = TasksGroupsRepository::Instance().GetAllGroups().front().Code;
  EXPECT_TRUE(front == "rookie" || front == "veteran") << front;
}

// The icons are fetched by an answer to the achievements call, not by a direct call. One
// achievement loses both images, and its entry alone must be missing from the cache.
TEST_F(RewardsCallsTest, IconsAreDownloadedOnceInParallelAndAFailedOneStoresNoPair) {
  // The content server has lost one achievement's icons.
  for (const char* icon : {"/icons/ach6_revealed.png", "/icons/ach6_unlocked.png"})
    server_.SetOverride("GET", icon, {404, "Not found"});
  LoadAchievements();
  ASSERT_TRUE(Drain());
  // The cache comes into being with the first complete pair, so the drain that follows is still
  // needed for the rest.
  ASSERT_TRUE(RunUntil([] { return AchievementsRepository::AchievementsIcons.has_value(); }));
  ASSERT_TRUE(Drain());
  engine::FrameLoop::RunFrame();
  // To collect (ach2), to do (ach2, ach3, ach6), done and collected (ach4, ach5): two images each,
  // plain GETs without the game's headers.
  EXPECT_EQ(IconRequests(), 12u);
  // The icons come from plain addresses, so the player's authorization must not travel with them.
  // Requests to other paths are skipped, as they may carry it.
  for (const auto& r : server_.Requests()) {
    if (r.path.rfind("/icons/", 0) != 0) continue;
    for (const auto& [name, value] : r.headers) EXPECT_NE(name, "Authorization") << r.path;
  }
  std::vector<std::string> cached;
  for (const auto& pair : *AchievementsRepository::AchievementsIcons) {
    cached.push_back(pair.first);
    EXPECT_EQ(pair.second[0]->name, pair.first + "_revealed");
    EXPECT_FALSE(pair.second[1]->Placeholder());
    EXPECT_GT(pair.second[1]->size.x, 0);
  }
  std::sort(cached.begin(), cached.end());
  // The achievement ach2 is there twice because it is both to collect and to do, and duplicates
  // are kept. The one without its files, ach6, stored no pair and falls back to the default image.
  EXPECT_EQ(cached, (std::vector<std::string>{"ach2", "ach2", "ach3", "ach4", "ach5"}));
  EXPECT_EQ(AchievementsRepository::GetAchievementImage("ach6", "REVEALED"),
            AchievementsRepository::DefaultAchievement());
  // The carrier goes with the last download; a second answer fetches nothing.
  engine::FrameLoop::RunFrame();
  EXPECT_FALSE(CarrierLeft());
  // A filled cache stops the second answer from starting any downloads, so the icon requests stay
  // at 12, even for the achievement whose icons failed.
  LoadAchievements();
  ASSERT_TRUE(Drain());
  engine::FrameLoop::RunFrame();
  EXPECT_EQ(IconRequests(), 12u);
}

// Each of the first two entries has one address of another scheme and one plain http address, and
// only the third has two that can be fetched. An entry is cached only when both its images arrive.
TEST_F(RewardsCallsTest, OnlyHttpAddressesReachTheClient) {
  Slot("AchievementsDoneAndCollected", "[]");
  const std::string ok = server_.Url() + "/icons/a_revealed.png";
  // The joined text is a temporary, but it lives until the end of the whole statement, so the
  // pointer taken from it is still valid while Slot parses it.
  Slot("Achievements", (R"({"items": [
    {"achievementId": "file", "achievementState": "REVEALED", "currentSteps": 0, "totalSteps": 2,
     "revealedIconUrl": "file:///etc/passwd", "unlockedIconUrl": ")" +
                        ok + R"("},
    {"achievementId": "ftp", "achievementState": "REVEALED", "currentSteps": 0, "totalSteps": 2,
     "revealedIconUrl": ")" +
                        ok + R"(", "unlockedIconUrl": "ftp://example.com/a.png"},
    {"achievementId": "web", "achievementState": "REVEALED", "currentSteps": 0, "totalSteps": 2,
     "revealedIconUrl": ")" +
                        ok + R"(", "unlockedIconUrl": ")" + ok + R"("}]})")
                           .c_str());
  // The downloads are started directly, without loading the achievements, so the server's own list
  // does not replace the slot set above.
  AchievementsRepository::CacheImages();
  ASSERT_TRUE(RunUntil([] { return AchievementsRepository::AchievementsIcons.has_value(); }));
  ASSERT_TRUE(Drain());
  engine::FrameLoop::RunFrame();
  // One request comes from each of the first two entries and two from the last, which makes 4. The
  // usable address of a half-valid pair is still fetched, though no pair comes of it.
  EXPECT_EQ(IconRequests(), 4u);
  ASSERT_EQ(AchievementsRepository::AchievementsIcons->size(), 1u);
  EXPECT_EQ(AchievementsRepository::AchievementsIcons->front().first, "web");
}

// One of the two images is a single byte larger than the limit, so its pair must not be stored
// even if the other image loads.
TEST_F(RewardsCallsTest, AnImageOverItsCapStoresNoPair) {
  Slot("AchievementsDoneAndCollected", "[]");
  testserver::Override big;
  big.body = std::string(1024, 'x');
  big.content_type = "image/png";
  // The size is set through the override's generated bytes, one more than the client's limit, so
  // the test sits right on the edge and follows the constant if it changes.
  big.generated_bytes = engine::net::kMaxImageBytes + 1;
  server_.SetOverride("GET", "/icons/big_revealed.png", big);
  const std::string base = server_.Url() + "/icons/";
  Slot("Achievements",
       (R"({"items": [
    {"achievementId": "big", "achievementState": "REVEALED", "currentSteps": 0, "totalSteps": 2,
     "revealedIconUrl": ")" +
        base + R"(big_revealed.png", "unlockedIconUrl": ")" + base + R"(big_unlocked.png"}]})")
           .c_str());
  AchievementsRepository::CacheImages();
  // There is no pair to wait for here, so the test drains the loop and does not wait for the cache
  // to appear.
  ASSERT_TRUE(Drain());
  engine::FrameLoop::RunFrame();
  // The cache is created only with a stored pair, so when the only entry fails it stays unset and
  // not merely empty.
  EXPECT_FALSE(AchievementsRepository::AchievementsIcons.has_value());
  // The object that carries the downloads must go away also when none of them gave a pair.
  EXPECT_FALSE(CarrierLeft());
}

}  // namespace
