#include "market/repositories/tasks_repository.h"

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"

namespace repositories::tasks {

using core::utilities::JsonHelper;

objects::ObjTask TasksRepository::FillTask(const engine::json::Node& task) {
  objects::ObjTask out;
  out.UsersTasksId = JsonHelper::GetInt(task, "usersTasksId", 0);
  out.UsersId = JsonHelper::GetInt(task, "usersId", 0);
  out.Code = JsonHelper::GetStrings(task, "code", "");
  out.Event = JsonHelper::GetStrings(task, "event", "");
  out.Url = JsonHelper::GetStrings(task, "url", "");
  out.Discardable = JsonHelper::GetBool(task, "discardable", false);
  out.Status = JsonHelper::GetStrings(task, "status", "");
  out.RemainingTime = JsonHelper::GetInt(task, "remainingTime", 0);
  out.RewardToCollect = rewards::RewardsFiller::FillRewardToCollect(task);
  return out;
}

std::vector<objects::ObjTask> TasksRepository::GetAll() {
  std::vector<objects::ObjTask> all;
  const engine::json::Node& list = core::App::TasksActive;
  if (!list || !list->IsArray()) return all;
  for (const engine::json::Node& task : list->Elements()) all.push_back(FillTask(task));
  return all;
}

std::int32_t TasksRepository::CountToDoTasks() {
  std::int32_t count = 0;
  for (const auto& task : GetAll())
    count += !task.RewardToCollect && task.RemainingTime <= 0 && task.Status != TaskStatusFail;
  return count;
}

std::int32_t TasksRepository::CountFailed() {
  std::int32_t count = 0;
  for (const auto& task : GetAll()) count += task.Status == TaskStatusFail ? 1 : 0;
  return count;
}

}  // namespace repositories::tasks
