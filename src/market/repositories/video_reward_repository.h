#pragma once

#include "app_core/repository_base.h"

// Rewarded videos: the server says whether videos are offered ("showVideos") and whether the
// daily gem is still open ("isActive"), the advert service whether one is ready.
namespace repositories::videoReward {

class VideoRewardRepository : public RepositoryBase<VideoRewardRepository> {
 public:
  VideoRewardRepository() { DependsOn({"VideoReward"}); }

  bool IsReadyToShow();
  bool IsActiveDailyVideoReward();
};

}  // namespace repositories::videoReward

namespace library {

// The game's wrapper of the advert service.
class EmberAds {
 public:
  static constexpr const char* Placement = "rewardedVideo";
  static bool IsReadyToShow();
};

}  // namespace library
