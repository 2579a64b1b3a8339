#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/repository_base.h"
#include "engine/json/json.h"
#include "market/repositories/rewards_repository.h"

namespace repositories::tasks {

namespace objects {

struct ObjTask {
  std::int32_t UsersTasksId = 0;
  std::int32_t UsersId = 0;
  std::string Code;
  std::string Event;
  std::string Url;
  bool Discardable = false;
  std::string Status;
  // Above 0 the task is still being created.
  std::int32_t RemainingTime = 0;
  std::optional<rewards::objects::ObjRewardToCollect> RewardToCollect;
};

}  // namespace objects

// The user's active tasks (App::TasksActive). A failed load leaves an empty list, so every count
// is then 0.
class TasksRepository : public RepositoryBase<TasksRepository> {
 public:
  static constexpr std::string_view TaskEventOnClick = "ONCLICK";
  static constexpr std::string_view TaskEventOnSave = "ONSAVE";
  static constexpr std::string_view TaskStatusFail = "FAIL";
  static constexpr std::string_view TaskStatusAvailable = "AVAILABLE";
  static constexpr std::string_view TaskStatusDiscarded = "DISCARDED";

  TasksRepository() { DependsOn({"TasksActive"}); }

  static objects::ObjTask FillTask(const engine::json::Node& task);
  std::vector<objects::ObjTask> GetAll();
  // No reward waiting, no time left to run and not failed.
  std::int32_t CountToDoTasks();
  std::int32_t CountFailed();
};

}  // namespace repositories::tasks
