#include "market/repositories/video_reward_repository.h"

#include <utility>

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "ui_kit/loading.h"

namespace repositories::videoReward {

using core::utilities::JsonHelper;

bool VideoRewardRepository::IsReadyToShow() {
  return JsonHelper::GetBool(core::App::VideoReward, "showVideos", false) &&
         library::EmberAds::IsReadyToShow();
}

bool VideoRewardRepository::IsActiveDailyVideoReward() {
  return JsonHelper::GetBool(core::App::VideoReward, "isActive", false) && IsReadyToShow();
}

void VideoRewardRepository::SaveVideoShown(const ObjPostVideoReward& body,
                                           std::function<void()> callback) {
  CallbackOk = std::move(callback);
  auto call = ServerConexion::ServerDataRepository::Make<ServerConexion::CustomServerData>();
  call->SetUrlName(configs::Urls::RewardsVideo());
  call->SetForm(body.GetWwwForm());
  call->SetCallDefaultRequestKo(true);
  call->SetRequestOk([](const engine::json::Node& answer) { Instance().RequestOk(answer); });
  call->PostToServerGetJson(false);
}

void VideoRewardRepository::RequestOk(const engine::json::Node& answer) {
  const engine::json::Node result = JsonHelper::GetData(answer, "result");
  const engine::json::Node economy = JsonHelper::GetData(result, "economy");
  const engine::json::Node items = JsonHelper::GetData(result, "conditionItems");
  if (!economy || !items) {
    engine::LogError("rewarded video: the answer lacks the economy or the condition items");
    core::LoadingOverlayPrefab::Close();
    return;
  }
  core::App::SetSlot("VideoReward", result);
  core::App::SetSlot("Economy", economy);
  core::App::SetSlot("ConditionItems", items);
  if (CallbackOk) CallbackOk();
}

}  // namespace repositories::videoReward

namespace library {

bool EmberAds::IsReadyToShow() {
  return engine::platform::RewardedVideoService::Current().IsReady(Placement);
}

void EmberAds::ShowRewardedAd(const repositories::videoReward::ObjPostVideoReward& body,
                              std::function<void()> callbackOk) {
  _objPostVideoReward = body;
  _callbackOk = std::move(callbackOk);
  if (!IsReadyToShow()) return;
  engine::Handle<EmberAds> self = engine::Handle<EmberAds>(this);
  engine::platform::RewardedVideoService::Current().Show(
      Placement, [self](engine::platform::AdOutcome outcome) {
        if (EmberAds* ads = self.Get()) ads->HandleShowResult(outcome);
      });
}

void EmberAds::HandleShowResult(engine::platform::AdOutcome outcome) {
  if (outcome != engine::platform::AdOutcome::Finished) return;
  repositories::videoReward::VideoRewardRepository::Instance().SaveVideoShown(_objPostVideoReward,
                                                                              _callbackOk);
}

}  // namespace library

namespace Actions::rewards {

void ShowVideoForReward::OnClickAction() {
  auto* ads = GetObject().AddBehaviour<library::EmberAds>();
  repositories::videoReward::ObjPostVideoReward body;
  body.Type = Type;
  engine::Handle<ShowVideoForReward> self(this);
  ads->ShowRewardedAd(body, [self] {
    if (ShowVideoForReward* action = self.Get()) action->RequestOk();
  });
}

void ShowVideoForReward::RequestOk() {
  if (CallbackOk) CallbackOk();
}

void ShowWarningNoMoreVideosAvailable::OnClickAction() {
  auto* warning = GetObject().GetOrAddBehaviour<Actions::warnings::DisplayWarningMessage>();
  warning->TextToDisplay = "noMoreVideos";
}

}  // namespace Actions::rewards

ENGINE_REGISTER_BEHAVIOUR(library::EmberAds, "library.EmberAds")
ENGINE_REGISTER_BEHAVIOUR(Actions::rewards::ShowVideoForReward,
                          "Actions.rewards.ShowVideoForReward")
ENGINE_REGISTER_BEHAVIOUR(Actions::rewards::ShowWarningNoMoreVideosAvailable,
                          "Actions.rewards.ShowWarningNoMoreVideosAvailable")
