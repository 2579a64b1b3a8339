#pragma once

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"
#include "engine/ui/events.h"
#include "engine/ui/widgets.h"

// A frozen-column table built from two scroll views: the scrolled part leads, the fixed column
// follows it up and down, and the row stripes follow whichever content leads.
namespace Views::regularSeason::boxScore {

// On the scrolled part: after every frame's updates the fixed column takes its vertical
// position and keeps its own horizontal one.
class ParallelScrolls : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::ScrollView> FixedScrollRect;
  ENGINE_FIELDS(FixedScrollRect)

  void Follow();

 protected:
  void LateUpdate() override { Follow(); }
};

// While the pointer is over its object the fixed column leads: the given ParallelScrolls is
// off until the pointer leaves.
class PointerRaycastDetector : public ::core::SceneAgentBase,
                               public engine::PointerEnterHandler,
                               public engine::PointerExitHandler {
 public:
  engine::Handle<Views::regularSeason::boxScore::ParallelScrolls> ParallelScrolls;
  ENGINE_FIELDS(ParallelScrolls)

  void OnPointerEnter(engine::PointerEvent& e) override;
  void OnPointerExit(engine::PointerEvent& e) override;
};

// The row stripes: their position when created, moved vertically by the leading content's.
class BackColoursFollowScrollContent : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> FixedScrollContentToFollow;
  engine::Handle<engine::Object> MultiScrollContentToFollow;
  engine::Handle<ParallelScrolls> FixedParallelScrollComponent;
  ENGINE_FIELDS(FixedScrollContentToFollow, MultiScrollContentToFollow,
                FixedParallelScrollComponent)

  void Follow();

 protected:
  void OnCreate() override;
  void Update() override { Follow(); }

 private:
  engine::Vec2 _initialPosition;
};

}  // namespace Views::regularSeason::boxScore
