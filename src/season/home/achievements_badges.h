#pragma once

#include <cstdint>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/view_base.h"

// The badges of things to do: the assistant card's and the daily-tasks section's.
namespace Views::home {

class ObjViewAchievements : public ::core::PrefabBase {
 public:
  engine::Handle<engine::Object> AchievementsSticker;
  engine::Handle<engine::Label> AvailableTasks;
  ENGINE_FIELDS(AchievementsSticker, AvailableTasks)
};

// The eight terms the assistant badge adds up.
struct AssistantTerms {
  std::int32_t ToDoTasks = 0;
  std::int32_t TasksRewards = 0;
  std::int32_t FailedTasks = 0;
  std::int32_t UnreadNotifications = 0;
  bool DailyVideoActive = false;
  bool VisitRewardCollectedToday = false;
  bool MarketingIncomeReady = false;
  std::int32_t RevengesAvailable = 0;

  std::int32_t Sum() const {
    return ToDoTasks + TasksRewards + FailedTasks + UnreadNotifications +
           (DailyVideoActive ? 1 : 0) + (VisitRewardCollectedToday ? 0 : 1) +
           (MarketingIncomeReady ? 1 : 0) + RevengesAvailable;
  }
  // Each read from its repository; a source that cannot be read counts 0.
  static AssistantTerms Read();
};

class SetAssistant : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::home::ObjViewAchievements> ObjViewAchievements;
  ENGINE_FIELDS(ObjViewAchievements)

  void Load() { UpdateAchievementsValues(); }
  void UpdateAchievementsValues();
  // The number only; the sticker is left as it is.
  void ShowAchievementsInfo(std::int32_t toDoTasksCount);
};

class SetTasks : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::home::ObjViewAchievements> ObjViewAchievements;
  ENGINE_FIELDS(ObjViewAchievements)

  void Load() { UpdateAchievementsValues(); }
  void UpdateAchievementsValues();
  // The sum; the sticker exactly when something is done or failed.
  void ShowAchievementsInfo(std::int32_t toDoTasksCount, std::int32_t doneTasksCount);
};

}  // namespace Views::home
