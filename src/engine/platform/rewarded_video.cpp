#include "engine/platform/rewarded_video.h"

#include "engine/platform/settings.h"

namespace engine::platform {
namespace {

std::shared_ptr<RewardedVideoService>& CurrentSlot() {
  static std::shared_ptr<RewardedVideoService> slot;
  return slot;
}

}  // namespace

RewardedVideoService& RewardedVideoService::Current() {
  if (!CurrentSlot()) CurrentSlot() = std::make_shared<LocalRewardedVideo>();
  return *CurrentSlot();
}

void RewardedVideoService::SetCurrent(std::shared_ptr<RewardedVideoService> service) {
  CurrentSlot() = std::move(service);
}

bool LocalRewardedVideo::IsReady(std::string_view) const {
  return Settings::Current().GetBool(setting::kSandboxVideoReady, false);
}

void LocalRewardedVideo::Show(std::string_view placement, std::function<void(AdOutcome)> on_done) {
  AdOutcome outcome = AdOutcome::Failed;
  if (IsReady(placement)) {
    const std::string& configured = Settings::Current().Get(setting::kSandboxVideoOutcome);
    if (configured == "finished") outcome = AdOutcome::Finished;
    if (configured == "skipped") outcome = AdOutcome::Skipped;
  }
  if (on_done) on_done(outcome);
}

}  // namespace engine::platform
