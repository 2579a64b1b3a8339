/*
 * Turns the stored JSON of tasks and task groups into typed objects, derives filtered lists and
 * counts from them, and sends the requests that finish or discard a task or activate a group.
 * GetAll and GetAllGroups parse their App slot on every call, so a result is a snapshot that later
 * answers do not change. A task-done answer that is accepted replaces the TasksActive slot before
 * the caller's action runs, so that action already reads the new list. A hook set during static
 * initialization lets the scene loader report visited screens through the same request.
 */
#include "market/repositories/tasks_repository.h"

#include <exception>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "market/server/loaders.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "server/loaders/server_error_policy.h"
#include "ui_kit/scene_helper.h"

namespace repositories::tasks {

using core::utilities::JsonHelper;
using engine::json::Node;

namespace {

// A boolean, a number or a number text (non-zero is true); anything else is false.
bool ReadFlag(const Node& object, std::string_view key) {
  // A throw from the conversion would leave the fill function and cost the whole element; caught
  // here, an odd flag only reads as false.
  try {
    return JsonHelper::GetBool(object, key, false);
  } catch (const std::exception&) {
    return false;
  }
}

// The scene loader reports every non-public scene it sets. A visit report never stops the
// screen from opening: a task list that cannot be read reports nothing.
[[maybe_unused]] const bool onclickHook = [] {
  // The bool exists only so that this assignment runs during static initialization. The repository
  // is looked up when the hook is called, not here.
  core::SceneHelper::CheckOnclickTask = [](const std::string& sceneName) {
    try {
      TasksRepository::Instance().CheckOnclickTask(sceneName);
    } catch (const std::exception& e) {
      engine::LogWarning(std::string("tasks: no visit report for ") + sceneName + ": " + e.what());
    }
  };
  return true;
}();

}  // namespace

objects::ObjTask TasksRepository::FillTask(const Node& task) {
  // The null test must come first, since the second one dereferences the node. Throwing is what
  // gets the element left out by GetAll instead of becoming a task made of defaults.
  if (!task || !task->IsObject())
    throw core::exceptions::InvalidConversionException("a task is not an object");
  objects::ObjTask out;
  out.UsersTasksId = JsonHelper::GetIntTruncated(task, "usersTasksId", 0);
  out.UsersId = JsonHelper::GetIntTruncated(task, "usersId", 0);
  out.Code = JsonHelper::GetStrings(task, "code", "");
  out.Event = JsonHelper::GetStrings(task, "event", "");
  out.Url = JsonHelper::GetStrings(task, "url", "");
  out.Discardable = ReadFlag(task, "discardable");
  out.Status = JsonHelper::GetStrings(task, "status", "");
  out.RemainingTime = JsonHelper::GetIntTruncated(task, "remainingTime", 0);
  // Gets the whole task, while the reward below gets only the "reward" child. An empty optional
  // means that nothing waits to be collected, which CountToDoTasks tests.
  out.RewardToCollect = rewards::RewardsFiller::FillRewardToCollect(task);
  out.Reward = rewards::RewardsFiller::FillTaskReward(JsonHelper::GetData(task, "reward"));
  return out;
}

// A task that cannot be read is left out: the others are shown and counted.
std::vector<objects::ObjTask> TasksRepository::GetAll() {
  return JsonHelper::ReadElements<objects::ObjTask>(core::App::TasksActive, "tasks", "usersTasksId",
                                                    &FillTask);
}

std::vector<objects::ObjTask> TasksRepository::GetCreatingTasks() {
  std::vector<objects::ObjTask> out;
  // The list belongs to this loop, so its elements can be moved out without touching the stored
  // tasks. Times of 0, 30 and -5 keep only the task with 30.
  for (auto& task : GetAll())
    if (task.RemainingTime > 0) out.push_back(std::move(task));
  return out;
}

std::optional<objects::ObjTask> TasksRepository::GetNextCreatingTask() {
  std::optional<objects::ObjTask> next;
  // The strict comparison keeps the earlier task on a tie: times 50, 20, 20 return the second
  // task, not the third.
  for (auto& task : GetCreatingTasks())
    if (!next || task.RemainingTime < next->RemainingTime) next = std::move(task);
  return next;
}

std::int32_t TasksRepository::CountToDoTasks() {
  std::int32_t count = 0;
  // Each task adds 1 or 0. With no reward waiting, time 0 and status "AVAILABLE" add 1, while time
  // 40 or status "FAIL" adds 0.
  for (const auto& task : GetAll())
    count += !task.RewardToCollect && task.RemainingTime <= 0 && task.Status != TaskStatusFail;
  return count;
}

std::int32_t TasksRepository::CountFailed() {
  std::int32_t count = 0;
  // A task counted here is never in CountToDoTasks, but GetCreatingTasks still lists it while it
  // has time left.
  for (const auto& task : GetAll()) count += task.Status == TaskStatusFail ? 1 : 0;
  return count;
}

std::vector<objects::ObjTask> TasksRepository::GetAllOnClick() {
  std::vector<objects::ObjTask> out;
  for (auto& task : GetAll())
    if (task.Event == TaskEventOnClick) out.push_back(std::move(task));
  return out;
}

void TasksRepository::CheckOnclickTask(const std::string& sceneName) {
  // Walks its own list, so an answer that replaces the slot cannot disturb the loop.
  for (const auto& task : GetAllOnClick()) {
    if (task.Url == sceneName)
      core::tasks::MarkTaskAsDone::Instance().SetTaskAsDone(task.UsersTasksId, nullptr, nullptr);
  }
}

void TasksRepository::SetTaskAsDone(std::int32_t usersTasksId, Action callbackOk) {
  core::tasks::MarkTaskAsDone::Instance().SetTaskAsDone(usersTasksId, std::move(callbackOk),
                                                        nullptr);
}

void TasksRepository::DiscardTask(const ServerConexion::request::posts::ObjPostDiscardTask& body,
                                  Action callbackOk) {
  auto loader =
      ServerConexion::ServerDataRepository::Make<ServerConexion::ServerDataDiscardTasks>();
  // The body and the action have to be set before the post starts.
  loader->SetObjToPost(body);
  loader->SetActionOnOk(std::move(callbackOk));
  loader->PostToServerGetJson(false);
}

objects::ObjTasksGroup TasksGroupsRepository::FillTaskGroup(const Node& group) {
  objects::ObjTasksGroup out;
  out.UsersId = JsonHelper::GetIntTruncated(group, "usersId", 0);
  // Activate later posts this code to name the group, so it has to stay exactly as the server sent
  // it.
  out.Code = JsonHelper::GetStrings(group, "code", "");
  out.Title = JsonHelper::GetStrings(group, "title", "");
  out.H1 = JsonHelper::GetStrings(group, "h1", "");
  out.H2 = JsonHelper::GetStrings(group, "h2", "");
  out.Text = JsonHelper::GetStrings(group, "text", "");
  out.Img = JsonHelper::GetStrings(group, "img", "");
  out.Discardable = ReadFlag(group, "discardable");
  return out;
}

std::vector<objects::ObjTasksGroup> TasksGroupsRepository::GetAllGroups() {
  return JsonHelper::ReadElements<objects::ObjTasksGroup>(core::App::TasksGroups, "task groups",
                                                          "code", &FillTaskGroup);
}

void TasksGroupsRepository::ActivateAllGroups() {
  core::tasks::ActivateTaskGroup::Instance().Activate(GetAllGroups());
}

}  // namespace repositories::tasks

namespace core::tasks {

namespace conexion = repositories::ServerConexion;
using engine::json::Node;

void MarkTaskAsDone::SetTaskAsDone(std::int32_t usersTasksId, Action callbackOk,
                                   Action callbackKo) {
  // Each call answers to its own callbacks (tasks are marked one after another, before the
  // first answer); the fields show the latest call.
  _callbackOk = callbackOk;
  // If call A is followed by call B, the fields hold B's actions, yet A's answer still runs A's,
  // which travel with the request.
  _callbackKo = callbackKo;
  conexion::request::posts::ObjPostTasksDone body;
  body.UsersTasksId = usersTasksId;
  Send(body, std::move(callbackOk), std::move(callbackKo));
}

// Uses whatever actions the latest SetTaskAsDone left behind; when those were null, as after a
// visit report, none runs.
void MarkTaskAsDone::SetTaskDone(const conexion::request::posts::ObjPostTasksDone& body) {
  Send(body, _callbackOk, _callbackKo);
}

void MarkTaskAsDone::Send(const conexion::request::posts::ObjPostTasksDone& body, Action ok,
                          Action ko) {
  auto call = conexion::ServerDataRepository::Make<conexion::CustomServerData>();
  call->SetUrlName(configs::Urls::TasksDone());
  call->SetForm(body.GetWwwForm());
  // The singleton outlives every call.
  call->SetRequestOk([this, ok = std::move(ok)](const Node& answer) { Done(answer, ok); });
  // The action is the caller's code, so what it throws goes to the error policy together with the
  // server's error.
  call->SetRequestKo([ko = std::move(ko)](const Node&, const conexion::ObjError& error) {
    try {
      if (ko) ko();
    } catch (const std::exception& e) {
      conexion::ServerErrorPolicy::Current().HandlerFailure(error, e);
    }
  });
  call->PostToServerGetJson(false);
}

void MarkTaskAsDone::RequestOk(const Node& answer) {
  Done(answer, _callbackOk);
}

void MarkTaskAsDone::Done(const Node& answer, const Action& ok) {
  // A refusal arrives as a successful response, so it has to be caught before "result" is read. On
  // this path neither of the caller's actions runs.
  if (std::optional<std::string> refused =
          conexion::ServerDataRepository::Refusal("TasksActive", answer)) {
    // As a loader does with such an answer: the default failure road, code 0; the list stays.
    conexion::ServerErrorPolicy::Current().DefaultRequestKo(
        conexion::ObjError{0, *refused, engine::net::UrlPathFromV1(configs::Urls::TasksDone())});
    return;
  }
  core::App::SetSlot("TasksActive", answer->Get("result"));
  // Runs a copy, because from RequestOk the reference is _callbackOk itself, and an action that
  // marks another task overwrites that field while still running.
  if (Action run = ok) run();
}

void MarkTaskAsDone::RequestKo() {
  if (Action ko = _callbackKo) ko();
}

void ActivateTaskGroup::Activate(
    const std::vector<repositories::tasks::objects::ObjTasksGroup>& groups) {
  // One separate request per group, none waiting for another; an empty list sends nothing.
  for (const auto& group : groups) ActivateGroup(group.Code);
}

void ActivateTaskGroup::ActivateGroup(const std::string& groupCode) {
  conexion::request::posts::ObjPostActivateTasksGroup body;
  body.Group = groupCode;
  ActivateTasksGroup(body, nullptr);
}

void ActivateTaskGroup::ActivateTasksGroup(
    const conexion::request::posts::ObjPostActivateTasksGroup& body, Action callbackOk) {
  // Copied here because the parameter is moved into the loader's action below. RequestOk uses this
  // field, the loader its own copy.
  _callbackOk = callbackOk;
  auto loader = conexion::ServerDataRepository::Make<conexion::ServerDataTasksGroups>();
  loader->SetObjToPost(body);
  // Calling an empty std::function throws, and ActivateGroup passes a null action, hence the test
  // inside the wrapper.
  loader->SetActionOnOk([ok = std::move(callbackOk)] {
    if (ok) ok();
  });
  loader->PostToServerGetJson(false);
}

void ActivateTaskGroup::RequestOk() {
  // The copy stays valid if the action starts another activation and so replaces the field.
  if (Action ok = _callbackOk) ok();
}

}  // namespace core::tasks
