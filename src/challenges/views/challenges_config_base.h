#pragma once

#include <cstdint>
#include <memory>

#include "challenges/objects/obj_challenge_config.h"
#include "challenges/views/comparison_bars.h"
#include "engine/scene/handle.h"
#include "training/objects/warm_up_objects.h"
#include "ui_kit/view_base.h"

namespace Views::challenges {

// The multiplayer and revenge set-ups; their openers set the kind and the configuration first.
class ChallengesConfigBase : public core::ViewBase {
 public:
  enum class SetUpKind { Search, Revenge };
  static inline std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig>
      ObjChallengeConfig;
  static inline SetUpKind SceneType = SetUpKind::Search;

  engine::Handle<ManageComparisonBars> _manageComparisonBars;

  // The selector's change × the item's effect on the user's side of this screen's block.
  void AddWarmUp(const repositories::trainings::objects::ObjWarmUp& record, std::int32_t change) {
    if (auto* block = _manageComparisonBars.Get()) block->AddWarmUp(record, change);
  }
};

// The one-player set-up: the match number, counted from 1.
class ChallengesConfigOnePlayer : public core::ViewBase {
 public:
  static inline std::int32_t MatchOrder = 0;
};

}  // namespace Views::challenges
