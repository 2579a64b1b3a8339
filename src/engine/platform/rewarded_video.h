#pragma once

#include <functional>
#include <memory>
#include <string_view>

// The phone's rewarded-video advert service. The local stand-in answers as the settings
// sandbox.video_ready and sandbox.video_outcome say, read at each call.
namespace engine::platform {

enum class AdOutcome { Finished, Skipped, Failed };

class RewardedVideoService {
 public:
  virtual ~RewardedVideoService() = default;
  virtual bool IsReady(std::string_view placement) const = 0;
  // Plays the advert and reports how it ended, once; Failed at once when none is ready.
  virtual void Show(std::string_view placement, std::function<void(AdOutcome)> on_done) = 0;

  static RewardedVideoService& Current();  // nullptr in SetCurrent goes back to the local one
  static void SetCurrent(std::shared_ptr<RewardedVideoService> service);
};

class LocalRewardedVideo : public RewardedVideoService {
 public:
  bool IsReady(std::string_view placement) const override;
  void Show(std::string_view placement, std::function<void(AdOutcome)> on_done) override;
};

}  // namespace engine::platform
