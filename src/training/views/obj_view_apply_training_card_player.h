#pragma once

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace Views::applyTrainings {

// One apply-training row's elements (the parts the list shows only while the row is visible;
// the training feature adds the texts and bars).
class ObjViewApplyTrainingCardPlayer : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> PlayerInfo;
  engine::Handle<engine::Object> ApplyButtonContainer;
  engine::Handle<engine::Object> TrainingStatsPercentage;
  engine::Handle<engine::Object> Border;
  ENGINE_FIELDS(PlayerInfo, ApplyButtonContainer, TrainingStatsPercentage, Border)
};

}  // namespace Views::applyTrainings
