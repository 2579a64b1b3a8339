/*
 * Answers advert requests from two settings and calls the handler before Show returns, without
 * playing anything.
 */
#include "engine/platform/rewarded_video.h"

#include <utility>

#include "engine/platform/service_slot.h"
#include "engine/platform/settings.h"

namespace engine::platform {
namespace {

constinit ServiceSlot<RewardedVideoService> current(
    &MakeService<RewardedVideoService, LocalRewardedVideo>);

}  // namespace

RewardedVideoService& RewardedVideoService::Current() {
  return current.Get();
}

void RewardedVideoService::SetCurrent(std::shared_ptr<RewardedVideoService> service) {
  current.Set(std::move(service));
}

bool LocalRewardedVideo::IsReady(std::string_view) const {
  // A missing or unrecognised value counts as not ready.
  return Settings::Current().GetBool(setting::kSandboxVideoReady, false);
}

void LocalRewardedVideo::Show(std::string_view placement, std::function<void(AdOutcome)> on_done) {
  // Stays Failed unless an advert is ready and the outcome setting is exactly "finished" or
  // "skipped". The comparison is case-sensitive, so "Finished" still reports Failed.
  AdOutcome outcome = AdOutcome::Failed;
  if (IsReady(placement)) {
    const std::string& configured = Settings::Current().Get(setting::kSandboxVideoOutcome);
    if (configured == "finished") outcome = AdOutcome::Finished;
    if (configured == "skipped") outcome = AdOutcome::Skipped;
  }
  if (on_done) on_done(outcome);
}

}  // namespace engine::platform
