#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/render/sprites.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "market/repositories/achievements_repository.h"
#include "market/repositories/rewards_repository.h"
#include "market/repositories/tasks_repository.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/view_base.h"

// The cards of the team card's achievement and task tabs, and the helpers that turn a reward
// into its label and icon.
namespace Views::team::viewsObj {

class ObjViewRewardBase : public ::core::ObjViewBase {
 public:
  // The reward icons of the card, looked up by sprite name ("sheet#name" references).
  std::vector<std::string> SpriteIcons;
  engine::Handle<engine::Label> Title, Description;
  engine::Handle<Views::ProgressBar> ProgressBar;
  engine::Handle<engine::Label> RewardText, RewardValue;
  engine::Handle<engine::Image> RewardIcon;
  ENGINE_FIELDS(SpriteIcons, Title, Description, ProgressBar, RewardText, RewardValue, RewardIcon)
};

class ObjViewAchievement : public ObjViewRewardBase {
 public:
  engine::Handle<engine::Image> Image;
  engine::Handle<engine::Object> ReclaimButton;
  engine::Handle<engine::Label> XperienceValue;
  ENGINE_FIELDS_WITH_BASE(ObjViewRewardBase, Image, ReclaimButton, XperienceValue)
};

class ObjViewMyAchievement : public ObjViewRewardBase {
 public:
  engine::Handle<engine::Image> Image;
  ENGINE_FIELDS_WITH_BASE(ObjViewRewardBase, Image)
};

class ObjViewTaskBlock : public ObjViewRewardBase {
 public:
  engine::Handle<engine::Object> ButtonContainer, FailedTaskOverlay;
  engine::Handle<engine::Label> FailedText;
  engine::Handle<engine::Object> AchievementRectTransform, DescriptionRectTransform;
  ENGINE_FIELDS_WITH_BASE(ObjViewRewardBase, ButtonContainer, FailedTaskOverlay, FailedText,
                          AchievementRectTransform, DescriptionRectTransform)
};

class ObjViewTaskCreating : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> AchievementRectTransform;
  engine::Handle<Views::core::RemainingTimeMinified> Timer;
  engine::Handle<engine::Image> Clock;
  ENGINE_FIELDS(AchievementRectTransform, Timer, Clock)
};

}  // namespace Views::team::viewsObj

namespace Views::team {

class AchievementsPrefabBase : public ::core::PrefabBase {
 public:
  using ObjReward = repositories::rewards::objects::ObjReward;

  // "task" (or "reward") + the code with its first letter upper + "Title" / "Text", translated
  // with its first letter upper: goTo_teamCard gives "taskGoTo_teamCardTitle".
  static std::string BuildTitleLabel(std::string_view code, bool reward = false);
  static std::string BuildDescriptionLabel(std::string_view code, bool reward = false);
  static std::string LabelKey(std::string_view code, bool reward, std::string_view end);

  // The four kind parts joined; "updateToSeeReward" when none applies.
  static std::string GetRewardName(const ObjReward& reward);
  // One part: the amount with separators, a blank, the singular (below 2) or plural key, and,
  // when textKey is set, a blank and its translation; empty unless `flag`.
  static std::string GetRewardTextByType(bool flag, const ObjReward& reward,
                                         std::string_view textKey, std::string_view singularKey,
                                         std::string_view pluralKey);
  // "CoinIcon", else the icon-name sprite of Img for an intensifier or warm-up, else "GemIcon"
  // for gems; the first sprite of that exact name in the set; none when no sprite matches.
  static std::string BuildRewardIcon(const std::vector<std::string>& spriteIcons,
                                     const ObjReward& reward);
  static std::string RewardIconName(const ObjReward& reward);

  static bool IsIntensifier(const ObjReward& reward);
  static bool IsWarmUp(const ObjReward& reward);
  static bool IsCoins(const ObjReward& reward);
  static bool IsGems(const ObjReward& reward);

  // "current/total" with separators; the bar at 0 when there is no total.
  static std::string StepsLabel(std::int32_t current, std::int32_t total);
  static std::int64_t StepsPercent(std::int32_t current, std::int32_t total);
};

class AchievementPrefab : public AchievementsPrefabBase {
 public:
  engine::Handle<viewsObj::ObjViewAchievement> ObjViewAchievement;
  repositories::achievements::objects::ObjAchievement ObjAchievement;
  ENGINE_FIELDS(ObjViewAchievement)

  void Load(const repositories::achievements::objects::ObjAchievement& achievement);
};

class MyAchievementPrefab : public AchievementsPrefabBase {
 public:
  engine::Handle<viewsObj::ObjViewMyAchievement> ObjViewMyAchievement;
  repositories::achievements::objects::ObjAchievement ObjAchievement;
  ENGINE_FIELDS(ObjViewMyAchievement)

  void Load(const repositories::achievements::objects::ObjAchievement& achievement);
};

class TaskBlockPrefab : public AchievementsPrefabBase {
 public:
  engine::Handle<viewsObj::ObjViewTaskBlock> ObjViewTaskBlock;
  ENGINE_FIELDS(ObjViewTaskBlock)

  void Load(const repositories::tasks::objects::ObjTask& task);
  // Its card offers "Claim reward": a reward waits and the task has not failed (a failed task
  // can only be discarded).
  static bool OffersClaim(const repositories::tasks::objects::ObjTask& task);
};

class TaskCreatingPrefab : public ::core::PrefabBase {
 public:
  engine::Handle<viewsObj::ObjViewTaskCreating> ObjViewTaskCreating;
  // Set by the tab before Load: the tab reloads its tasks.
  std::function<void()> RefreshView;
  ENGINE_FIELDS(ObjViewTaskCreating)

  void Load(const repositories::tasks::objects::ObjTask& task);
  void OnTimeFinished(engine::Object* countdown);
};

}  // namespace Views::team
