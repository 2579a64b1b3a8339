// The pieces beside the home screen: the badge sums, the match review's lines, the quarter
// table's choice, the marketing counter and the collection against the test server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/json/json.h"
#include "engine/time/time.h"
#include "market/repositories/economy_repository.h"
#include "market/repositories/recurrence_repository.h"
#include "market/repositories/rewards_repository.h"
#include "market/repositories/tasks_repository.h"
#include "season/box_score/summary_table.h"
#include "season/home/achievements_badges.h"
#include "season/marketing/collect_coins.h"
#include "season/review/match_review_filler.h"
#include "support/policy_road_fixture.h"

using Actions::home::CollectCoins;
using repositories::regularSeason::objects::ObjGameSumary;
using Views::home::AssistantTerms;
using Views::regularSeason::MatchReviewFiller;
using Views::regularSeason::ReviewLine;
using Views::regularSeason::boxScore::ChooseSummaryTable;
using Views::regularSeason::boxScore::SummaryTableChoice;

namespace {

// Scores, terms and figures are handed as plain values to the calculations, and tables of cases
// list what must come out. The task and visit tests instead put JSON into the slots of core::App,
// which the repositories then read, and the marketing tests move the engine's clock. Only the
// collection goes through the test server. Slots, counter and clock are shared by the whole
// process, so each test fills what it depends on before it asks.
TEST(AssistantBadge, SumsItsEightTerms) {
  struct Case {
    const char* name;
    AssistantTerms terms;
    int expected;
  };
  // The visit reward counts while it is not yet collected, so the empty terms already give 1. The
  // first case is 1 + 1 + 3 + 1 = 6 with the visit adding nothing; the last is 2 + 1 + 1 + 1 = 5.
  const Case cases[] = {
      {"example: failed, reward, three unread, visit collected, one revenge",
       {.TasksRewards = 1,
        .FailedTasks = 1,
        .UnreadNotifications = 3,
        .VisitRewardCollectedToday = true,
        .RevengesAvailable = 1},
       6},
      {"nothing at all but the visit reward", {}, 1},
      {"every flag on",
       {.ToDoTasks = 2,
        .DailyVideoActive = true,
        .VisitRewardCollectedToday = false,
        .MarketingIncomeReady = true},
       5},
  };
  for (const Case& c : cases) EXPECT_EQ(c.terms.Sum(), c.expected) << c.name;
}

TEST(TaskCounts, ReadTheStatesOfTheActiveTasks) {
  // Tasks 1 and 2 are to do: available, no time remaining and no reward. Task 5 still has time
  // left and task 6 has a reward, even though that is an empty object. Tasks 3 and 4 count as
  // failed whatever their time or reward.
  core::App::SetSlot("TasksActive", engine::json::ParseOrThrow(R"([
    {"usersTasksId": 1, "status": "AVAILABLE", "remainingTime": 0, "rewardToCollect": null},
    {"usersTasksId": 2, "status": "AVAILABLE", "remainingTime": 0, "rewardToCollect": null},
    {"usersTasksId": 3, "status": "FAIL", "remainingTime": 120, "rewardToCollect": null},
    {"usersTasksId": 4, "status": "FAIL", "remainingTime": 0, "rewardToCollect": {"usersRewardsId": 9}},
    {"usersTasksId": 5, "status": "AVAILABLE", "remainingTime": 30, "rewardToCollect": null},
    {"usersTasksId": 6, "status": "AVAILABLE", "remainingTime": 0, "rewardToCollect": {}}
  ])"));
  // No rewards in this slot, so the two counted below come from the tasks, 4 and 6, whose
  // rewardToCollect is not null.
  core::App::SetSlot("Rewards", engine::json::ParseOrThrow("[]"));
  EXPECT_EQ(repositories::tasks::TasksRepository::Instance().CountToDoTasks(), 2);
  EXPECT_EQ(repositories::tasks::TasksRepository::Instance().CountFailed(), 2);
  EXPECT_EQ(repositories::rewards::RewardsRepository::Instance().CountTasksRewards(), 2);
}

TEST(VisitReward, CollectedTodayIsFalseWhenTheKeyIsMissing) {
  core::App::SetSlot("NewSession", engine::json::ParseOrThrow(R"({"displayInfo": true})"));
  EXPECT_FALSE(repositories::recurrence::RecurrenceRepository::Instance().IsRewardCollectedToday());
  // Replacing the slot changes the answer at once, so the repository must not keep the earlier
  // one.
  core::App::SetSlot("NewSession",
                     engine::json::ParseOrThrow(R"({"isRewardCollectedToday": true})"));
  EXPECT_TRUE(repositories::recurrence::RecurrenceRepository::Instance().IsRewardCollectedToday());
}

// Only the scores are set; the other figures are equal on both sides unless a test changes them.
ObjGameSumary Summary(int local, int visitor) {
  ObjGameSumary s;
  s.LocalScore = local;
  s.VisitorScore = visitor;
  return s;
}

TEST(MatchReview, ResultLineByScoreDifference) {
  // The clubLocal flag says which side is the user's club, so the same score can be read as a win
  // or as a defeat.
  struct Case {
    int local, visitor;
    bool clubLocal;
    ReviewLine expected;
  };
  // What counts is the club's score minus the rival's. A lead of 5 is disputed, 20 is superior and
  // 21 sensational, so the last step lies between 20 and 21. For a visiting club the sign turns:
  // 70-91 is a lead of 21. A draw gets the same line as a defeat by 5.
  const Case cases[] = {
      {85, 80, true, {"disputedMatch", true}},    {85, 80, false, {"fightTillEnd", false}},
      {100, 80, true, {"superiorTeam", true}},    {100, 80, false, {"notBestLevel", false}},
      {101, 80, true, {"sensationalTeam", true}}, {101, 80, false, {"beatenByRival", false}},
      {80, 80, true, {"fightTillEnd", false}},    {70, 91, false, {"sensationalTeam", true}},
  };
  for (const Case& c : cases) {
    const auto lines = MatchReviewFiller::ReviewLines(Summary(c.local, c.visitor), c.clubLocal);
    // There are nine lines whatever the score, because a line with nothing to say holds NoMessage
    // instead of being left out.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], c.expected) << c.local << "-" << c.visitor << " local " << c.clubLocal;
  }
}

// Drops the placeholders and keeps the order, leaving the lines that have a message.
std::vector<ReviewLine> Shown(const std::vector<ReviewLine>& lines) {
  std::vector<ReviewLine> shown;
  for (const ReviewLine& line : lines)
    if (line.Key != MatchReviewFiller::NoMessage) shown.push_back(line);
  return shown;
}

TEST(MatchReview, AllFiguresEqualShowSevenLinesEndingInWorstSteals) {
  // A tie goes against the club in these seven lines. Fouls and turnovers are the two that stay
  // silent on a tie.
  const std::vector<ReviewLine> expected = {
      {"fightTillEnd", false},  {"3pThrowsBadRival", false}, {"TcThrowsBad", false},
      {"badFreeThrows", false}, {"worstRebounds", false},    {"worstPasses", false},
      {"worstSteals", false},
  };
  EXPECT_EQ(Shown(MatchReviewFiller::ReviewLines(Summary(80, 80), true)), expected);
}

TEST(MatchReview, MoreFoulsTurnoversAndStealsByTheClub) {
  // Run once from each side. The conditional picks the club's own field to assign to, and the
  // rival's stays as it was.
  for (bool clubLocal : {true, false}) {
    ObjGameSumary s = Summary(90, 90);
    (clubLocal ? s.LocalPf : s.VisitorPf) = 20;
    (clubLocal ? s.LocalTov : s.VisitorTov) = 15;
    (clubLocal ? s.LocalStl : s.VisitorStl) = 9;
    (clubLocal ? s.Local3PPer : s.Visitor3PPer) = 45;
    const auto lines = MatchReviewFiller::ReviewLines(s, clubLocal);
    // Each subject has a fixed place in the list: 1 is three-pointers, 6 fouls, 7 turnovers and 8
    // steals. Having more steals than the rival brings no praise, only an empty line.
    EXPECT_EQ(lines[1], (ReviewLine{"3pThrowsGoodRival", true}));
    EXPECT_EQ(lines[6], (ReviewLine{"worstFaults", false}));
    EXPECT_EQ(lines[7], (ReviewLine{"worstLoss", false}));
    EXPECT_EQ(lines[8].Key, MatchReviewFiller::NoMessage);
  }
}

TEST(BoxScoreSummary, QuarterTableByOvertimeCount) {
  // The second value is the number of overtimes the table shows, so four overtimes give 0 and not
  // 4.
  const std::pair<std::size_t, SummaryTableChoice> cases[] = {
      {0, {"SummaryTableNoOt", 0}}, {1, {"SummaryTableOt1", 1}},  {2, {"SummaryTableOt2", 2}},
      {3, {"SummaryTableOt3", 3}},  {4, {"SummaryTableNoOt", 0}},
  };
  for (const auto& [periods, expected] : cases)
    EXPECT_EQ(ChooseSummaryTable(periods), expected) << periods;
}

// Takes local time: SetLocalClock(12, 0, 0) stores 11:00 UTC together with an offset of 3600
// seconds, which reads as noon.
void SetLocalClock(int hour, int minute, int second) {
  // 2026-03-02 in UTC, shown one hour ahead locally.
  const auto utc = std::chrono::system_clock::time_point(std::chrono::seconds(1772409600)) +
                   std::chrono::hours(hour - 1) + std::chrono::minutes(minute) +
                   std::chrono::seconds(second);
  engine::Time::SetWall(engine::WallTime{utc, 3600});
}

// The counter belongs to the class CollectCoins and not to an object, so it would carry over
// between tests. It is reset on both sides, and the wall source is dropped because the tests move
// the clock.
class MarketingCounter : public ::testing::Test {
 protected:
  void SetUp() override { CollectCoins::ResetCounter(); }
  void TearDown() override {
    CollectCoins::ResetCounter();
    engine::Time::SetWallSource(nullptr);
  }
};

TEST_F(MarketingCounter, ReadyAtOnceThenTwoMinutesAfterEachCollection) {
  SetLocalClock(12, 0, 0);
  // With no collection yet there is nothing to wait for.
  EXPECT_EQ(CollectCoins::GetSecondsToFinishCounter(), 0);
  CollectCoins::SetTimeToFinish();
  struct Case {
    int h, m, s;
    int left;
  };
  // Collected at 12:00:00, ready at 12:02:00. At 12:01:30 there are 30 seconds left, and at
  // 13:00:00 the answer stays 0 instead of going to -3480.
  const Case cases[] = {
      {12, 0, 0, 120}, {12, 1, 30, 30}, {12, 1, 59, 1}, {12, 2, 0, 0}, {13, 0, 0, 0}};
  for (const Case& c : cases) {
    SetLocalClock(c.h, c.m, c.s);
    EXPECT_EQ(CollectCoins::GetSecondsToFinishCounter(), c.left) << c.m << ":" << c.s;
    // Ready exactly when no second is left, so 12:01:59 still has to wait.
    EXPECT_EQ(CollectCoins::IsReadyToCollect(), c.left == 0);
  }
}

TEST_F(MarketingCounter, AClockSetFarBackNeverOverflows) {
  SetLocalClock(12, 0, 0);
  CollectCoins::SetTimeToFinish();
  // The clock falls back to the epoch, some 1.77 billion seconds before the end of the wait. The
  // answer is held at the full 120 seconds.
  engine::Time::SetWall(engine::WallTime{std::chrono::system_clock::time_point{}, 0});
  EXPECT_EQ(CollectCoins::GetSecondsToFinishCounter(), 120);
}

class EconomyCollect : public PolicyRoadTest {};

TEST_F(EconomyCollect, TheGainIsTheCoinsAfterMinusTheCoinsBefore) {
  struct Case {
    const char* after;
    std::optional<int> gain;
    int status;
  };
  // The gain is 1700 - 1000 = 700 in the first case. A gain of 0 is still delivered, which differs
  // from the empty optional of the failed request, and coins sent as the text "900" give -100.
  const Case cases[] = {
      {R"({"coins": 1700, "lockedCoins": 0, "bills": 3})", 700, 200},
      {R"({"coins": 1000, "lockedCoins": 0, "bills": 3})", 0, 200},
      {R"({"coins": "900", "lockedCoins": 0, "bills": 3})", -100, 200},
      {"", std::nullopt, 500},
  };
  for (const Case& c : cases) {
    // Set again for each case, so the coins before are 1000 whatever the previous answer left in
    // the slot.
    core::App::SetSlot(
        "Economy", engine::json::ParseOrThrow(R"({"coins": 1000, "lockedCoins": 0, "bills": 3})"));
    testserver::Override answer;
    answer.status = c.status;
    answer.body = c.status == 200 ? std::string(R"({"status": true, "result": )") + c.after + "}"
                                  : R"({"status": false, "code": 1})";
    // The override answers a single request, so it cannot serve the next case.
    answer.times = 1;
    server_.SetOverride("GET", "/v1/user/economy-collect", answer);
    std::optional<int> got;
    repositories::economy::EconomyRepository::Instance().CollectCoins(
        [&got](std::int32_t gain) { got = gain; });
    // Drained inside the loop, while the variable that the callback writes to still exists.
    EXPECT_TRUE(Drain());
    EXPECT_EQ(got, c.gain) << c.after;
  }
  // Checked once after all the cases: only the answer with status 500 may have been reported.
  EXPECT_EQ(policy_->failures.size(), 1u);
}

}  // namespace
