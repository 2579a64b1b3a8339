#pragma once

#include <cstdint>
#include <memory>

#include "challenges/objects/obj_challenge_config.h"
#include "ui_kit/view_base.h"

namespace Views::challenges {

// The multiplayer and revenge set-ups; their openers set the kind and the configuration first.
class ChallengesConfigBase : public core::ViewBase {
 public:
  enum class SetUpKind { Search, Revenge };
  static inline std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig>
      ObjChallengeConfig;
  static inline SetUpKind SceneType = SetUpKind::Search;
};

// The one-player set-up: the match number, counted from 1.
class ChallengesConfigOnePlayer : public core::ViewBase {
 public:
  static inline std::int32_t MatchOrder = 0;
};

}  // namespace Views::challenges
