/*
 * Decides whether a rewarded video can be offered, plays it and reports a finished one to the
 * server. A tap attaches an EmberAds behaviour, which keeps the request body and callback while
 * the advert runs; only a finished outcome reaches SaveVideoShown. The answer then updates the
 * stored slots before control returns through the callback to the tapped action. A tap that ends
 * without a report completes the loading step instead.
 */
#include "market/repositories/video_reward_repository.h"

#include <string>
#include <string_view>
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
  // The server's flag is read first; when it is false the advert service is not asked.
  return JsonHelper::GetBool(core::App::VideoReward, "showVideos", false) &&
         library::EmberAds::IsReadyToShow();
}

bool VideoRewardRepository::IsActiveDailyVideoReward() {
  // Needs both server flags: "isActive" true with "showVideos" false still gives false.
  return JsonHelper::GetBool(core::App::VideoReward, "isActive", false) && IsReadyToShow();
}

void VideoRewardRepository::SaveVideoShown(const ObjPostVideoReward& body,
                                           std::function<void()> callback) {
  auto call = ServerConexion::ServerDataRepository::Make<ServerConexion::CustomServerData>();
  call->SetUrlName(configs::Urls::RewardsVideo());
  call->SetForm(body.GetWwwForm());
  call->SetCallDefaultRequestKo(true);
  // The callback is stored in this request's own handler, not in the singleton, so a second report
  // cannot replace it.
  call->SetRequestOk([callback = std::move(callback)](const engine::json::Node& answer) {
    Instance().RequestOk(answer, callback);
  });
  call->PostToServerGetJson(false);
}

void VideoRewardRepository::RequestOk(const engine::json::Node& answer,
                                      const std::function<void()>& callback) {
  const engine::json::Node result = JsonHelper::GetData(answer, "result");
  core::App::SetSlot("VideoReward", result);
  // The reward was granted all the same: what the answer carries is written, the rest kept.
  for (const char* slot : {"Economy", "ConditionItems"}) {
    // The slot and the answer spell the name differently: "ConditionItems" is filled from
    // "conditionItems".
    const char* key = std::string_view(slot) == "Economy" ? "economy" : "conditionItems";
    if (engine::json::Node statement = JsonHelper::GetData(result, key)) {
      core::App::SetSlot(slot, statement);
    } else {
      engine::LogError(std::string("rewarded video: the answer has no \"") + key +
                       "\"; the stored one is kept");
    }
  }
  // Last, so that a screen redrawn by the callback reads the new balances.
  if (callback) callback();
}

}  // namespace repositories::videoReward

namespace library {

bool EmberAds::IsReadyToShow() {
  return engine::platform::RewardedVideoService::Current().IsReady(Placement);
}

void EmberAds::ShowRewardedAd(const repositories::videoReward::ObjPostVideoReward& body,
                              std::function<void()> callbackOk) {
  // Stored before the advert starts, because HandleShowResult needs both once it ends.
  _objPostVideoReward = body;
  _callbackOk = std::move(callbackOk);
  if (!IsReadyToShow()) {
    core::Loading::AddStepCompleted();
    return;
  }
  // The button's object may be gone before the advert ends; the handle then yields null and the
  // outcome is dropped.
  engine::Handle<EmberAds> self = engine::Handle<EmberAds>(this);
  engine::platform::RewardedVideoService::Current().Show(
      Placement, [self](engine::platform::AdOutcome outcome) {
        if (EmberAds* ads = self.Get()) ads->HandleShowResult(outcome);
      });
}

void EmberAds::HandleShowResult(engine::platform::AdOutcome outcome) {
  // Tested against the one good outcome, so any other value, including one added later, earns no
  // report.
  if (outcome != engine::platform::AdOutcome::Finished) {
    core::Loading::AddStepCompleted();
    return;
  }
  repositories::videoReward::VideoRewardRepository::Instance().SaveVideoShown(_objPostVideoReward,
                                                                              _callbackOk);
}

}  // namespace library

namespace Actions::rewards {

void ShowVideoForReward::OnClickAction() {
  // Each tap adds a new behaviour, so its body and callback are not shared with an earlier tap.
  auto* ads = GetObject().AddBehaviour<library::EmberAds>();
  repositories::videoReward::ObjPostVideoReward body;
  body.Type = Type;
  engine::Handle<ShowVideoForReward> self(this);
  ads->ShowRewardedAd(body, [self] {
    if (ShowVideoForReward* action = self.Get()) action->RequestOk();
  });
}

void ShowVideoForReward::RequestOk() {
  // A copy: the callback may redraw the button and remove this action with it.
  if (auto callback = CallbackOk) callback();
}

void ShowWarningNoMoreVideosAvailable::OnClickAction() {
  // Reuses the behaviour on repeated taps instead of stacking one per tap.
  auto* warning = GetObject().GetOrAddBehaviour<Actions::warnings::DisplayWarningMessage>();
  warning->TextToDisplay = "noMoreVideos";
  warning->Show();
}

}  // namespace Actions::rewards

ENGINE_REGISTER_BEHAVIOUR(library::EmberAds, "library.EmberAds")
ENGINE_REGISTER_BEHAVIOUR(Actions::rewards::ShowVideoForReward,
                          "Actions.rewards.ShowVideoForReward")
ENGINE_REGISTER_BEHAVIOUR(Actions::rewards::ShowWarningNoMoreVideosAvailable,
                          "Actions.rewards.ShowWarningNoMoreVideosAvailable")
