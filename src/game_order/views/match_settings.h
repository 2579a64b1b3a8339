#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "challenges/objects/obj_challenge_config.h"
#include "ui_kit/view_base.h"

namespace Views::matchSettings {

// The match-settings wizard; its openers set the kind of match and its configuration first.
class MatchSettings : public core::ViewBase {
 public:
  static inline std::string SimulateType;
  static inline std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig>
      ObjChallengeConfig;
  static inline std::int32_t SchedulerCentralId = 0;
};

}  // namespace Views::matchSettings
