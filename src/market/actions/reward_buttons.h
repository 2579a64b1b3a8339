#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/behaviour/fields.h"
#include "ui_kit/action_base.h"
#include "ui_kit/redirects/go_base.h"

// The buttons the achievement and task cards put on themselves, and the badge that counts down
// when a reward is claimed.
namespace Actions::team {

// Claims an achievement's reward; on success the card goes and the badges of its kind count down.
class ReclaimReward : public ::core::ActionBase {
 public:
  ReclaimReward() { SingleFlight = true; }
  std::int32_t UsersRewardsId = 0;
  std::string OriginType;
  ENGINE_FIELDS_WITH_BASE(::core::ActionBase, UsersRewardsId, OriginType)

  // The four reloads after an achievement claim, sent at once in this order.
  static void UpdateAppsStatus();

 protected:
  void OnClickAction() override;
};

// Claims a task's reward; on success the configs the reward may change are reloaded and the
// tab reloads (which completes the click's loading step).
class ReclaimTaskReward : public ::core::ActionBase {
 public:
  ReclaimTaskReward() { SingleFlight = true; }
  std::function<void()> CallAction;
  std::int32_t UsersRewardsId = 0;
  ENGINE_FIELDS_WITH_BASE(::core::ActionBase, UsersRewardsId)

 protected:
  void OnClickAction() override;
};

class DiscardTask : public ::core::ActionBase {
 public:
  DiscardTask() { SingleFlight = true; }
  std::int32_t UsersTasksId = 0;
  std::function<void()> CallAction;
  ENGINE_FIELDS_WITH_BASE(::core::ActionBase, UsersTasksId)

 protected:
  void OnClickAction() override;
};

// Opens the task's scene, not forced; TaskId is not read.
class OpenTaskScene : public ::core::GoBase {
 public:
  std::int32_t TaskId = 0;
  std::string SceneToLoad;
  ENGINE_FIELDS_WITH_BASE(::core::GoBase, TaskId, SceneToLoad)

 protected:
  void TaskOnClick() override;
};

// On a badge's number: a claim of its type lowers the number by one (a text that is no number
// counts as 0) and hides the badge at 0 or below.
class RewardsAmountHandler : public ::core::ActionBase {
 public:
  enum class MyType { ACHIEVEMENT = 0, TASK = 1 };
  // 0: ACHIEVEMENT, 1: TASK (the template sets it).
  int RewardType = 0;
  ENGINE_FIELDS_WITH_BASE(::core::ActionBase, RewardType)

  static std::string TypeName(int rewardType);
  void SubstractAmount(const std::string& rewardType);
  void DisableSticker(std::int32_t amount);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Actions::team
