#include "market/repositories/rewards_repository.h"

#include "app_core/utilities/json_helper.h"
#include "market/repositories/tasks_repository.h"

namespace repositories::rewards {

using core::utilities::JsonHelper;

std::optional<objects::ObjRewardToCollect> RewardsFiller::FillRewardToCollect(
    const engine::json::Node& owner) {
  const engine::json::Node value = JsonHelper::GetData(owner, "rewardToCollect");
  if (!value) return std::nullopt;
  objects::ObjRewardToCollect reward;
  reward.UsersRewardsId = JsonHelper::GetInt(value, "usersRewardsId", 0);
  return reward;
}

std::int32_t RewardsRepository::CountTasksRewards() {
  std::int32_t count = 0;
  for (const auto& task : tasks::TasksRepository::Instance().GetAll())
    count += task.RewardToCollect ? 1 : 0;
  return count;
}

}  // namespace repositories::rewards
