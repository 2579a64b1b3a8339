#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/repository_base.h"
#include "engine/json/json.h"
#include "market/repositories/rewards_repository.h"
#include "market/server/posts.h"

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
  rewards::objects::ObjReward Reward;
};

struct ObjTasksGroup {
  std::int32_t UsersId = 0;
  std::string Code;
  std::string Title;
  std::string H1;
  std::string H2;
  std::string Text;
  std::string Img;
  bool Discardable = false;
};

}  // namespace objects

// The user's active tasks (App::TasksActive). A failed load leaves an empty list, so every count
// is then 0. The derived states overlap: being created (time left above 0), failed ("FAIL"),
// reward waiting; each count states its own test.
class TasksRepository : public RepositoryBase<TasksRepository> {
 public:
  using Action = std::function<void()>;

  static constexpr std::string_view TaskEventOnClick = "ONCLICK";
  static constexpr std::string_view TaskEventOnSave = "ONSAVE";
  static constexpr std::string_view TaskStatusFail = "FAIL";
  static constexpr std::string_view TaskStatusAvailable = "AVAILABLE";
  static constexpr std::string_view TaskStatusDiscarded = "DISCARDED";

  TasksRepository() { DependsOn({"TasksActive"}); }

  static objects::ObjTask FillTask(const engine::json::Node& task);
  std::vector<objects::ObjTask> GetAll();
  std::vector<objects::ObjTask> GetCreatingTasks();
  // The creating task that unlocks first (the earlier one on a tie); none when no task is
  // being created.
  std::optional<objects::ObjTask> GetNextCreatingTask();
  // No reward waiting, no time left to run and not failed.
  std::int32_t CountToDoTasks();
  // "FAIL", whatever the time or the reward.
  std::int32_t CountFailed();
  std::vector<objects::ObjTask> GetAllOnClick();

  // Reports the visit of a screen: one task-done request, without callbacks and without
  // waiting, for every "ONCLICK" task whose link is exactly that name. Every visit reports
  // again, whatever the task's state.
  void CheckOnclickTask(const std::string& sceneName);
  void SetTaskAsDone(std::int32_t usersTasksId, Action callbackOk);
  // POST tasks/discarded, never from the cache; the loader writes the answer into the slot
  // before the action runs.
  void DiscardTask(const ServerConexion::request::posts::ObjPostDiscardTask& body,
                   Action callbackOk);
};

// The task groups (App::TasksGroups). Nothing in the client starts an activation.
class TasksGroupsRepository : public RepositoryBase<TasksGroupsRepository> {
 public:
  TasksGroupsRepository() { DependsOn({"TasksGroups"}); }

  static objects::ObjTasksGroup FillTaskGroup(const engine::json::Node& group);
  std::vector<objects::ObjTasksGroup> GetAllGroups();
  void ActivateAllGroups();
};

}  // namespace repositories::tasks

namespace core::tasks {

// Sends task-done requests; keeps the actions of its latest call.
class MarkTaskAsDone : public repositories::RepositoryBase<MarkTaskAsDone> {
 public:
  using Action = std::function<void()>;

  void SetTaskAsDone(std::int32_t usersTasksId, Action callbackOk, Action callbackKo);
  void SetTaskDone(const repositories::ServerConexion::request::posts::ObjPostTasksDone& body);
  // The answer's "result" replaces the active tasks, then the success action runs.
  void RequestOk(const engine::json::Node& answer);
  void RequestKo();

 private:
  void Send(const repositories::ServerConexion::request::posts::ObjPostTasksDone& body, Action ok,
            Action ko);
  void Done(const engine::json::Node& answer, const Action& ok);
  Action _callbackOk;
  Action _callbackKo;
};

// Activates task groups; each call runs its own action.
class ActivateTaskGroup : public repositories::RepositoryBase<ActivateTaskGroup> {
 public:
  using Action = std::function<void()>;

  void Activate(const std::vector<repositories::tasks::objects::ObjTasksGroup>& groups);
  void ActivateGroup(const std::string& groupCode);
  void ActivateTasksGroup(
      const repositories::ServerConexion::request::posts::ObjPostActivateTasksGroup& body,
      Action callbackOk);
  void RequestOk();

 private:
  Action _callbackOk;
};

}  // namespace core::tasks
