#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/repository_base.h"
#include "engine/json/json.h"
#include "market/server/posts.h"

// The rewards that tasks and achievements grant: their records, the reader, and the repository
// behind the badges' counts and the collect request.
namespace repositories::rewards {

namespace objects {

// A task's or an achievement's reward (not the challenge reward of the same name).
struct ObjReward {
  std::string OriginType;
  std::string Code;
  std::int32_t Reward = 0;
  std::string Img;
  std::string Type;
  std::string Subtype;
};

// Present only while the owner's reward waits to be collected.
struct ObjRewardToCollect {
  std::int32_t UsersRewardsId = 0;
};

}  // namespace objects

class RewardsFiller {
 public:
  // A null (or non-object) reward gives every text empty and an amount of 0.
  static objects::ObjReward FillTaskReward(const engine::json::Node& reward);
  // None when the owner's "rewardToCollect" is null or missing; {} gives the id 0.
  static std::optional<objects::ObjRewardToCollect> FillRewardToCollect(
      const engine::json::Node& owner);
  // The "reward" value as text whatever its kind, read as a formatted number; 0 when it is not.
  static std::int32_t ReadAmount(const engine::json::Node& value);
};

class RewardsRepository : public RepositoryBase<RewardsRepository> {
 public:
  using Action = std::function<void()>;

  static constexpr std::string_view RewardAchievementType = "ACHIEVEMENT";
  static constexpr std::string_view RewardTaskType = "TASK";

  RewardsRepository() { DependsOn({"Rewards"}); }

  // The rewards whose origin is exactly "ACHIEVEMENT", in the slot's order.
  std::vector<objects::ObjReward> GetAchievementsRewards();
  std::int32_t CountAchievementsRewards();
  // The active tasks whose reward waits to be collected.
  std::int32_t CountTasksRewards();

  // POST rewards, never from the cache. Each call keeps its own callbacks; a failure runs the
  // default failure road first, then callbackKo when it is set.
  void CollectReward(const ServerConexion::request::posts::ObjPostCollectReward& body,
                     Action callbackOk, Action callbackKo);
};

}  // namespace repositories::rewards
