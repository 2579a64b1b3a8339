#include "market/repositories/video_reward_repository.h"

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "engine/platform/rewarded_video.h"

namespace repositories::videoReward {

using core::utilities::JsonHelper;

bool VideoRewardRepository::IsReadyToShow() {
  return JsonHelper::GetBool(core::App::VideoReward, "showVideos", false) &&
         library::EmberAds::IsReadyToShow();
}

bool VideoRewardRepository::IsActiveDailyVideoReward() {
  return JsonHelper::GetBool(core::App::VideoReward, "isActive", false) && IsReadyToShow();
}

}  // namespace repositories::videoReward

namespace library {

bool EmberAds::IsReadyToShow() {
  return engine::platform::RewardedVideoService::Current().IsReady(Placement);
}

}  // namespace library
