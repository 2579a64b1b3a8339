#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/repository_base.h"
#include "engine/json/json.h"
#include "market/server/posts.h"

// The daily visit reward's state as the server keeps it (App::NewSession): the day of the
// five-day run, whether today's reward is collected, whether to offer it, and each day's prize.
namespace repositories::recurrence {

// One day's prize.
class ObjRecurrenceReward : public core::ObjBase {
 public:
  int Day = 0;
  int Reward = 0;
  std::string Type;  // "coins" or "gems"
  std::string ConditionsType;
  int ConditionsQty = 0;
  OBJ_FIELDS(core::ObjBase, Day, Reward, Type, ConditionsType, ConditionsQty)
};

class ObjUserRecurrence : public core::ObjBase {
 public:
  bool IsRewardCollectedToday = false;
  bool DisplayInfo = false;
  int RecurrenceDays = 0;
  int TodayVisits = 0;
  OBJ_FIELDS(core::ObjBase, IsRewardCollectedToday, DisplayInfo, RecurrenceDays, TodayVisits)
};

class RecurrenceRepository : public RepositoryBase<RecurrenceRepository> {
 public:
  static constexpr int Days = 5;

  RecurrenceRepository() { DependsOn({"NewSession"}); }

  // Each false or 0 when the key is missing.
  bool IsRewardCollectedToday();
  bool GetDisplayInfo();
  // 0 is day 1; 4 or more is day 5.
  int GetRecurrenceDays();
  int GetTodayVisits();
  // The state holds the day's prize.
  bool HasDay(int day);
  // Day 1..5. A day the state lacks reads as 0 coins without a bonus.
  ObjRecurrenceReward GetDayReward(int day);
  // "coins" when the day's "coins" is not 0, else "gems".
  static std::string CoinsOrGems(const engine::json::Node& dayObject);
  std::vector<ObjRecurrenceReward> GetRecurrenceConfig();
  ObjUserRecurrence GetUserRecurrence();
  // Collects today's reward; the callback runs after the answer is stored.
  void CollectReward(std::function<void()> callback);
};

class CollectRewardRepository : public RepositoryBase<CollectRewardRepository> {
 public:
  // POST /v1/gamification/newSession with the one entry "none", default failure handling,
  // never from the cache. Each collection keeps its own callback.
  void CollectReward(const ServerConexion::request::posts::ObjPostRecurrency& body,
                     std::function<void()> callback);
  // The answer's "economy", "conditionItems" and "sessionStatus" into their slots, then the
  // callback.
  void RequestOk(const engine::json::Node& answer, const std::function<void()>& callback);
};

}  // namespace repositories::recurrence
