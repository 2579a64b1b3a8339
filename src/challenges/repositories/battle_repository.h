#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "app_core/repository_base.h"
#include "challenges/objects/obj_battle.h"
#include "challenges/objects/obj_challenge_config.h"
#include "challenges/server/posts.h"
#include "engine/json/json.h"

// Battles: the weekly status, the possible rewards, opening a bag and the battles received.
// Each request's callback is bound to that request (the fields name only the latest), so two
// requests in flight each reach their own caller. A failed request has the default handling and
// calls nothing.
namespace repositories::battles {

using Node = engine::json::Node;

class BattleStatus : public RepositoryBase<BattleStatus> {
 public:
  using Callback = std::function<void(const objects::ObjBattleStatus&)>;
  // A fresh GET into App::BattleStatus, then the callback with the status read from the store.
  void GetStatus(Callback callback);
  // The status read from the store, handed to the request's callback.
  static void RunCallback(const Callback& callback);
  // "rewardToCollect", "multipliers" and "battleRewards" may be null but must be there.
  static objects::ObjBattleStatus GetObjBattleStatus();
  static objects::ObjBattleStatus FillStatus(const Node& status);
  static std::optional<objects::ObjBattleRewardToCollect> FillRewardToCollect(const Node& bag);
  static std::vector<objects::ObjBattleMultipliers> FillMultipliers(const Node& multipliers);
  static std::optional<objects::ObjBattleRewards> FillBattleRewarsdata(const Node& rewards);
  static objects::ObjBattleRewardBounds FillRewardBounds(const Node& bounds);
  static objects::ObjBattleRewardAlarmProbability FillRewardAlarm(const Node& alarms);
  static objects::ObjBattleRewardPlayerStarsProbability FillRewardPlayers(const Node& player);

  Callback _callback;
};

class BattleUserRewards : public RepositoryBase<BattleUserRewards> {
 public:
  using Callback = std::function<void(const objects::ObjBattleUserPossibleRewards&)>;
  void GetPosibleUserRewards(Callback callback);
  static objects::ObjBattleUserPossibleRewards GetObjBattleStatus();
  static std::vector<objects::ObjBattlePlayerOfTheWeek> GetPlayersOfTheWeek(const Node& players);

  Callback _callback;
};

class BattleRewardCollect : public RepositoryBase<BattleRewardCollect> {
 public:
  using Callback = std::function<void(const objects::ObjBattleRewardsWon&)>;
  // `failed` runs after the default failure handling.
  void Collect(const ServerConexion::request::posts::ObjPostCollectBattleReward& body,
               Callback callback, std::function<void()> failed = {});
  static objects::ObjBattleRewardsWon FillBattleRewardsWon(const Node& result);
  static std::optional<objects::ObjProductWon> FillBattleRewards(const Node& product);
  static std::optional<objects::ObjPlayerWon> FillBattleRewardsPlayer(const Node& player);

  Callback _callback;
};

class BattleHistory : public RepositoryBase<BattleHistory> {
 public:
  BattleHistory() { DependsOn({"BattleHistory"}); }
  std::vector<objects::ObjBattleHistory> GetHistory();
  static std::vector<objects::ObjBattleHistory> FillList(const Node& history);
};

class BattleRepository : public RepositoryBase<BattleRepository> {
 public:
  static constexpr std::string_view Battle = "BATTLE";
  static constexpr std::string_view BattleRevenge = "BATTLEREVENGE";
  static constexpr std::string_view MultiplierChallenged = "LAST_CHALLENGE_LOST";

  void GetStatus(BattleStatus::Callback callback);
  void GetBattleUserRewards(BattleUserRewards::Callback callback);
  void CollectBattleReward(const ServerConexion::request::posts::ObjPostCollectBattleReward& body,
                           BattleRewardCollect::Callback callback,
                           std::function<void()> failed = {});
  static std::int32_t CalcBattlePoints(const std::vector<challenges::objects::ObjReward>& lines);
  // The first "LAST_CHALLENGE_LOST" multiplier of the stored status; 1 when there is none, so a
  // status without one multiplies nothing.
  std::int32_t GetBattleMultiplier();
  static std::int32_t GetRewardCoins(const std::vector<challenges::objects::ObjReward>& lines);
  std::vector<objects::ObjBattleHistory> GetBattleHistory();
  std::int32_t GetRevengesAvailable();
};

}  // namespace repositories::battles
