#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app_core/repository_base.h"
#include "engine/json/json.h"

namespace repositories::rewards {

namespace objects {

// Present only while the owner's reward waits to be collected.
struct ObjRewardToCollect {
  std::int32_t UsersRewardsId = 0;
};

}  // namespace objects

class RewardsFiller {
 public:
  // None when the owner's "rewardToCollect" is null or missing.
  static std::optional<objects::ObjRewardToCollect> FillRewardToCollect(
      const engine::json::Node& owner);
};

class RewardsRepository : public RepositoryBase<RewardsRepository> {
 public:
  static constexpr std::string_view RewardAchievementType = "ACHIEVEMENT";
  static constexpr std::string_view RewardTaskType = "TASK";

  RewardsRepository() { DependsOn({"Rewards"}); }

  // The active tasks whose reward waits to be collected.
  std::int32_t CountTasksRewards();
};

}  // namespace repositories::rewards
