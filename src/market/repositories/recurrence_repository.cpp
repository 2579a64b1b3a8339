/*
 * Reads the daily visit reward's state from App::NewSession and collects today's reward. The
 * getters keep no copy: each call looks in the slot again, and GetRecurrenceConfig and
 * GetUserRecurrence only gather their answers. Collecting goes through CollectRewardRepository,
 * which posts the request and writes the parts of the answer into their App slots. The caller's
 * callback runs after that, so getters called from it read the session state just stored.
 */
#include "market/repositories/recurrence_repository.h"

#include <utility>

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "market/server/posts.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "server/loaders/server_error_policy.h"
#include "ui_kit/pop_ups.h"

namespace repositories::recurrence {

using core::utilities::JsonHelper;

bool RecurrenceRepository::IsRewardCollectedToday() {
  return JsonHelper::GetBool(core::App::NewSession, "isRewardCollectedToday", false);
}

bool RecurrenceRepository::GetDisplayInfo() {
  return JsonHelper::GetBool(core::App::NewSession, "displayInfo", false);
}

int RecurrenceRepository::GetRecurrenceDays() {
  return JsonHelper::GetInt(core::App::NewSession, "recurrenceDays", 0);
}

int RecurrenceRepository::GetTodayVisits() {
  return JsonHelper::GetInt(core::App::NewSession, "todayVisits", 0);
}

// Only "coins" is looked at, so it wins when both amounts are set. {"coins": 500} gives "coins";
// {"ingots": 5} has no "coins", which reads as 0 and gives "gems".
std::string RecurrenceRepository::CoinsOrGems(const engine::json::Node& dayObject) {
  return JsonHelper::GetInt(dayObject, "coins", 0) != 0 ? "coins" : "gems";
}

bool RecurrenceRepository::HasDay(int day) {
  // The day number is part of the key, so day 3 looks for "winDay3". The range is not checked
  // here.
  return static_cast<bool>(
      JsonHelper::GetData(core::App::NewSession, "winDay" + std::to_string(day)));
}

ObjRecurrenceReward RecurrenceRepository::GetDayReward(int day) {
  ObjRecurrenceReward prize;
  // Set before the lookup, so that even the blank prize of a day the state lacks carries its
  // number.
  prize.Day = day;
  const engine::json::Node dayObject =
      JsonHelper::GetData(core::App::NewSession, "winDay" + std::to_string(day));
  if (!dayObject) {
    // The server always sends the five days; a card without one shows nothing to win.
    engine::LogError("daily reward: the visit state has no winDay" + std::to_string(day));
    // Named outright, because CoinsOrGems answers "gems" whenever there is no coin amount.
    prize.Type = "coins";
    return prize;
  }
  prize.Type = CoinsOrGems(dayObject);
  const engine::json::Node conditions = JsonHelper::GetData(dayObject, "conditions");
  prize.ConditionsType = JsonHelper::GetStrings(conditions, "type", "");
  prize.ConditionsQty = JsonHelper::GetInt(conditions, "qty", 0);
  // The type's name and the state's key differ for gems: a day of {"coins": 0, "ingots": 5} has
  // the type "gems" and takes its 5 from "ingots".
  prize.Reward = JsonHelper::GetInt(dayObject, prize.Type == "coins" ? "coins" : "ingots", 0);
  return prize;
}

std::vector<ObjRecurrenceReward> RecurrenceRepository::GetRecurrenceConfig() {
  std::vector<ObjRecurrenceReward> days;
  // Days count from 1 and the vector from 0, so the prize of day d sits at index d - 1. A day
  // without data still adds its blank entry, which keeps the positions right.
  for (int day = 1; day <= Days; ++day) days.push_back(GetDayReward(day));
  return days;
}

ObjUserRecurrence RecurrenceRepository::GetUserRecurrence() {
  ObjUserRecurrence state;
  state.IsRewardCollectedToday = IsRewardCollectedToday();
  state.DisplayInfo = GetDisplayInfo();
  state.RecurrenceDays = GetRecurrenceDays();
  state.TodayVisits = GetTodayVisits();
  return state;
}

void RecurrenceRepository::CollectReward(std::function<void()> callback) {
  CollectRewardRepository::Instance().CollectReward(
      ServerConexion::request::posts::ObjPostRecurrency{}, std::move(callback));
}

void CollectRewardRepository::CollectReward(
    const ServerConexion::request::posts::ObjPostRecurrency& body, std::function<void()> callback) {
  auto call = ServerConexion::ServerDataRepository::Make<ServerConexion::CustomServerData>();
  call->SetUrlName(configs::Urls::GetGamifRecurrence());
  call->SetForm(body.GetWwwForm());
  // The default failure road, with its pop-up stacked over the daily-reward pop-up: that one
  // stays open with its locked button until the player closes it.
  call->SetCallDefaultRequestKo(false);
  // The callback is moved into the handler because the answer may come after this function has
  // returned. The handler reaches the repository through Instance() and so holds no pointer to it.
  call->SetRequestOk([callback = std::move(callback)](const engine::json::Node& answer) {
    Instance().RequestOk(answer, callback);
  });
  call->SetRequestKo([](const engine::json::Node&, const ServerConexion::ObjError& error) {
    // The flag is shared by all pop-ups, so it is raised only while the failure handling below
    // runs. The destructor lowers it even when that handling throws. It is set to false, not to
    // the value it had before.
    struct Stacking {
      Stacking() { ::core::ShowPopUp::DontDestroyIfExists = true; }
      ~Stacking() { ::core::ShowPopUp::DontDestroyIfExists = false; }
    } stacking;
    // Called by hand because the call's own default handling is switched off above; without this
    // line a failed collection would show the player nothing.
    ServerConexion::ServerErrorPolicy::Current().DefaultRequestKo(error);
  });
  call->PostToServerGetJson(false);
}

void CollectRewardRepository::RequestOk(const engine::json::Node& answer,
                                        const std::function<void()>& callback) {
  const engine::json::Node result = JsonHelper::GetData(answer, "result");
  // Slot name first, then the answer's key. They are not the same word for the session:
  // "sessionStatus" fills NewSession, the slot the getters above read.
  const std::pair<const char*, const char*> slots[] = {{"Economy", "economy"},
                                                       {"ConditionItems", "conditionItems"},
                                                       {"NewSession", "sessionStatus"}};
  for (const auto& [slot, key] : slots) {
    // Each part stands alone. An answer without "conditionItems" still stores the other two, logs
    // one error and goes on to the callback.
    if (engine::json::Node part = JsonHelper::GetData(result, key)) {
      core::App::SetSlot(slot, part);
    } else {
      engine::LogError(std::string("daily reward: the answer has no \"") + key +
                       "\"; the stored one is kept");
    }
  }
  if (callback) callback();
}

}  // namespace repositories::recurrence
