#pragma once

#include <functional>
#include <string>

#include "app_core/repository_base.h"
#include "engine/behaviour/fields.h"
#include "engine/json/json.h"
#include "engine/platform/rewarded_video.h"
#include "market/server/posts.h"
#include "ui_kit/action_base.h"

// Rewarded videos: the server says whether videos are offered ("showVideos") and whether the
// daily gem is still open ("isActive"), the advert service whether one is ready; a video watched
// to the end is reported with its reward kind ("gem", "morales", "rests", "injuries").
namespace repositories::videoReward {

using ServerConexion::request::posts::ObjPostVideoReward;

class VideoRewardRepository : public RepositoryBase<VideoRewardRepository> {
 public:
  VideoRewardRepository() { DependsOn({"VideoReward"}); }

  bool IsReadyToShow();
  // The daily free gem: "isActive" and a video ready to show.
  bool IsActiveDailyVideoReward();
  // POST /v1/user/rewards/video, default failure handling, never from the cache. Each report
  // keeps its own callback, so two reports in flight each answer their own caller.
  void SaveVideoShown(const ObjPostVideoReward& body, std::function<void()> callback);
  // The answer's result, economy and condition items into their slots, then the callback. A
  // statement the answer lacks leaves its slot as it was (logged).
  void RequestOk(const engine::json::Node& answer, const std::function<void()>& callback);
};

}  // namespace repositories::videoReward

namespace library {

// The game's wrapper of the advert service, attached to the tapped button's object.
class EmberAds : public core::SceneAgentBase {
 public:
  static constexpr const char* Placement = "rewardedVideo";
  static bool IsReadyToShow();
  // A finished advert is reported; none ready, a skipped or a failed one is not, and completes
  // the tap's loading step instead, so no overlay is left waiting.
  void ShowRewardedAd(const repositories::videoReward::ObjPostVideoReward& body,
                      std::function<void()> callbackOk);
  void HandleShowResult(engine::platform::AdOutcome outcome);

 private:
  std::function<void()> _callbackOk;
  repositories::videoReward::ObjPostVideoReward _objPostVideoReward;
};

}  // namespace library

namespace Actions::rewards {

class ShowVideoForReward : public core::ActionBase {
 public:
  std::string Type;
  std::function<void()> CallbackOk;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, Type)

  void RequestOk();

 protected:
  void OnClickAction() override;
};

// Every tap, the first one included, shows the "noMoreVideos" warning.
class ShowWarningNoMoreVideosAvailable : public core::ActionBase {
 protected:
  void OnClickAction() override;
};

}  // namespace Actions::rewards
