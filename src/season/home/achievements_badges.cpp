/*
 * Counts what is waiting for the player and writes the totals on two badges. AssistantTerms::Read
 * takes a fresh snapshot of the figures from their repositories on each update, and nothing is
 * kept between updates. SetAssistant shows the sum of all the terms, while SetTasks uses only the
 * task terms of the same snapshot and also switches a sticker.
 */
#include "season/home/achievements_badges.h"

#include <exception>
#include <functional>
#include <string>

#include "challenges/repositories/battle_repository.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "market/repositories/recurrence_repository.h"
#include "market/repositories/rewards_repository.h"
#include "market/repositories/tasks_repository.h"
#include "market/repositories/video_reward_repository.h"
#include "season/marketing/collect_coins.h"
#include "server/notifications/notifications_repository.h"

namespace Views::home {

namespace {

using repositories::rewards::RewardsRepository;
using repositories::tasks::TasksRepository;

// Gives a read its own try block, so a failing repository costs only its own term. The fallback
// need not be zero: the visit term passes true, because Sum counts that term when it is false.
// Callers name T because it cannot be deduced from a lambda passed as std::function.
template <class T>
T OrZero(const char* term, const std::function<T()>& read, T fallback) {
  try {
    return read();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("badge: ") + term + ": " + e.what());
    return fallback;
  }
}

}  // namespace

AssistantTerms AssistantTerms::Read() {
  AssistantTerms t;
  t.ToDoTasks = OrZero<std::int32_t>(
      "tasks", [] { return TasksRepository::Instance().CountToDoTasks(); }, 0);
  t.TasksRewards = OrZero<std::int32_t>(
      "rewards", [] { return RewardsRepository::Instance().CountTasksRewards(); }, 0);
  t.FailedTasks = OrZero<std::int32_t>(
      "failed", [] { return TasksRepository::Instance().CountFailed(); }, 0);
  t.UnreadNotifications = OrZero<std::int32_t>(
      "notifications",
      [] { return repositories::notifications::NotificationsRepository::Instance().CountUnread(); },
      0);
  t.DailyVideoActive = OrZero<bool>(
      "video",
      [] {
        return repositories::videoReward::VideoRewardRepository::Instance()
            .IsActiveDailyVideoReward();
      },
      false);
  // An unreadable visit state counts nothing rather than a reward to collect.
  t.VisitRewardCollectedToday = OrZero<bool>(
      "visit",
      [] {
        return repositories::recurrence::RecurrenceRepository::Instance().IsRewardCollectedToday();
      },
      true);
  // Zero or less means the wait is over: 1 second left is not ready, while 0 or a negative count
  // is.
  t.MarketingIncomeReady = Actions::home::CollectCoins::GetSecondsToFinishCounter() <= 0;
  t.RevengesAvailable = OrZero<std::int32_t>(
      "revenges",
      [] { return repositories::battles::BattleRepository::Instance().GetRevengesAvailable(); }, 0);
  return t;
}

void SetAssistant::UpdateAchievementsValues() {
  // For example, 2 tasks, 1 reward, 3 unread notifications, an active video, an uncollected visit
  // reward and 1 revenge, with the rest at nothing, show 2 + 1 + 3 + 1 + 1 + 1 = 9.
  ShowAchievementsInfo(AssistantTerms::Read().Sum());
}

void SetAssistant::ShowAchievementsInfo(std::int32_t toDoTasksCount) {
  if (auto* view = ObjViewAchievements.Get())
    if (auto* text = view->AvailableTasks.Get()) text->SetText(std::to_string(toDoTasksCount));
}

void SetTasks::UpdateAchievementsValues() {
  const AssistantTerms t = AssistantTerms::Read();
  // Rewards and failed tasks are passed as one figure: 2 to do, 1 reward and 1 failed task give
  // (2, 2), so the badge reads 4 and the sticker shows. With (2, 0) it reads 2 and the sticker is
  // hidden.
  ShowAchievementsInfo(t.ToDoTasks, t.TasksRewards + t.FailedTasks);
}

void SetTasks::ShowAchievementsInfo(std::int32_t toDoTasksCount, std::int32_t doneTasksCount) {
  auto* view = ObjViewAchievements.Get();
  if (view == nullptr) return;
  if (auto* text = view->AvailableTasks.Get())
    text->SetText(std::to_string(toDoTasksCount + doneTasksCount));
  // Set both ways, so the sticker disappears on the first update after the last reward or failure
  // is gone.
  if (engine::Object* sticker = view->AchievementsSticker.Get())
    sticker->SetActive(doneTasksCount > 0);
}

}  // namespace Views::home

ENGINE_REGISTER_BEHAVIOUR(Views::home::ObjViewAchievements, "Views.home.ObjViewAchievements")
ENGINE_REGISTER_BEHAVIOUR(Views::home::SetAssistant, "Views.home.SetAssistant")
ENGINE_REGISTER_BEHAVIOUR(Views::home::SetTasks, "Views.home.SetTasks")
