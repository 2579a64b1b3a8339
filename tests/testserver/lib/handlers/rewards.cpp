// Rewards, tasks and task groups: collecting a waiting reward (into the purse), completing and
// discarding tasks, activating a task group.
#include <algorithm>
#include <chrono>
#include <string>

#include "handlers/handlers.h"

namespace testserver::handlers {
namespace {

// The deadline is stored inside the task itself under this key; Tasks removes it from the copy it
// answers, so clients don't see it.
constexpr const char* kUnlocksAt = "_unlocksAtMs";

// The steady clock isn't moved by changes to the system time. Its starting point is arbitrary, so
// only differences between two readings mean anything.
long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The active tasks as the server answers them: a task being created counts down in real time
// from the first time the club's list is answered (whole seconds left, truncated).
Json Tasks(Context& c) {
  Json& tasks = c.Result("GET /v1/user/tasksActive");
  const long long now = NowMs();
  Json answer = Json::array();
  for (Json& task : tasks) {
    // Entries that aren't objects are passed through untouched, as the key look-ups below need an
    // object.
    if (!task.is_object()) {
      answer.push_back(task);
      continue;
    }
    // The deadline is fixed once and the stored remainingTime stays as it was. With 90 seconds
    // left at now = 5000 the deadline is 95000; a call at 35500 then shows (95000 - 35500) / 1000
    // = 59.
    if (!task.contains(kUnlocksAt)) task[kUnlocksAt] = now + 1000 * Member(task, "remainingTime");
    Json shown = task;
    shown.erase(kUnlocksAt);
    // A task that starts with no time left keeps its value; one that counts down stops at 0 and
    // doesn't go negative.
    if (Member(task, "remainingTime") > 0)
      shown["remainingTime"] = std::max(0LL, (task[kUnlocksAt].get<long long>() - now) / 1000);
    answer.push_back(std::move(shown));
  }
  return answer;
}

}  // namespace

void Rewards(Routes& routes) {
  routes.Add("GET /v1/user/tasksActive", [](Context& c) { return Ok(Tasks(c)); });
  routes.Add("POST /v1/user/rewards", [](Context& c) {
    // When the form gives no number, -1 is searched for instead.
    long long id = FormInt(c.request.form, "usersRewardsId").value_or(-1);
    Json* owner = nullptr;
    // Tasks are searched before achievements, and there is no break, so the last matching task is
    // the one used.
    for (Json& task : c.Result("GET /v1/user/tasksActive")) {
      if (task.value("rewardToCollect", Json()).is_object() &&
          Member(task["rewardToCollect"], "usersRewardsId") == id)
        owner = &task;
    }
    // This is noted before the achievements are searched, because owner may point into them
    // afterwards, and only a task is taken off its list when collected.
    const bool ownerIsTask = owner != nullptr;
    Json& achievements = c.Result("GET /v1/user/getAchievements");
    if (!owner && achievements.is_object() && achievements.contains("items")) {
      for (Json& item : achievements["items"]) {
        if (item.value("rewardToCollect", Json()).is_object() &&
            Member(item["rewardToCollect"], "usersRewardsId") == id)
          owner = &item;
      }
    }
    if (!owner) return Reject(0, "No reward to collect");
    // The reward is copied, because the task that holds it may be erased below while its code is
    // still needed.
    const Json reward = owner->value("reward", Json::object());
    std::string subtype = reward.value("subtype", "");
    Purse purse(Economy(c));
    // Only coins and bills reach the purse; a reward of another subtype is still marked as
    // collected.
    if (subtype == "coins") purse.AddCoins(Num(reward.value("reward", Json(0))));
    if (subtype == "bills") purse.AddGems(Num(reward.value("reward", Json(0))));
    (*owner)["rewardToCollect"] = nullptr;
    // A task whose reward is collected is over: it leaves the active list.
    if (ownerIsTask) {
      Json& tasks = c.Result("GET /v1/user/tasksActive");
      // The id is read out before remove_if, which moves the elements of the very array owner
      // points into. After the erase owner must not be used.
      const long long done = Member(*owner, "usersTasksId");
      tasks.erase(
          std::remove_if(tasks.begin(), tasks.end(),
                         [done](const Json& t) { return Member(t, "usersTasksId") == done; }),
          tasks.end());
    }
    Json& rewards = c.Result("GET /v1/user/rewards");
    std::string code = reward.value("code", "");
    // Several waiting rewards may share a code, so only the first is removed. The loop has to end
    // there, since erase invalidates the iterator.
    for (auto it = rewards.begin(); it != rewards.end(); ++it) {
      if (it->value("code", "") == code) {
        rewards.erase(it);
        break;
      }
    }
    return Ok(rewards);
  });
  routes.Add("POST /v1/user/tasks/done", [](Context& c) {
    Json& tasks = c.Result("GET /v1/user/tasksActive");
    auto id = FormInt(c.request.form, "usersTasksId");
    Json* task = id ? FindBy(tasks, "usersTasksId", *id) : nullptr;
    if (!task) return Reject(0, "No such task");
    // The check keeps a task posted as done twice from adding its reward twice. The reward id is
    // derived from the task id: task 12 gets 9012, which the rewards route later looks for.
    if (!(*task).value("rewardToCollect", Json()).is_object()) {
      (*task)["rewardToCollect"] = Json{{"usersRewardsId", 9000 + *id}};
      c.Result("GET /v1/user/rewards").push_back((*task).value("reward", Json::object()));
    }
    return Ok(Tasks(c));
  });
  routes.Add("POST /v1/user/tasks/discarded", [](Context& c) {
    Json& tasks = c.Result("GET /v1/user/tasksActive");
    auto id = FormInt(c.request.form, "usersTasksId");
    Json* task = id ? FindBy(tasks, "usersTasksId", *id) : nullptr;
    if (!task) return Reject(0, "No such task");
    if (!(*task).value("discardable", false)) return Reject(0, "This task cannot be discarded");
    (*task)["status"] = "DISCARDED";
    // The erase goes by id and invalidates the task pointer, so the id is held in its own variable
    // and the answer is built afresh from the list.
    long long gone = *id;
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(),
                               [gone](const Json& t) { return Member(t, "usersTasksId") == gone; }),
                tasks.end());
    return Ok(Tasks(c));
  });
  routes.Add("POST /v1/user/tasks/activeGroup", [](Context& c) {
    Json& groups = c.Result("GET /v1/user/tasks/activeGroup");
    Json* group = FindByText(groups, "code", FormText(c.request.form, "group"));
    if (!group) return Reject(0, "No such task group");
    Json chosen = *group;  // the active group comes first
    // Array elements are contiguous, so the pointer difference is the index, 2 for the third
    // group. The copy above is needed because group points at the element being erased.
    groups.erase(groups.begin() + (group - &groups[0]));
    groups.insert(groups.begin(), chosen);
    return Ok(groups);
  });
}

}  // namespace testserver::handlers
