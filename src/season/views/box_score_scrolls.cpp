/*
 * Keeps a fixed column, a scrolled table and their row stripes at the same height. ParallelScrolls
 * copies the vertical position of its own scroll view into the fixed one, and the pointer detector
 * disables it while the pointer is over the detector's object. The stripes read the same enabled
 * flag to choose which content to follow, so one switch changes the leader for both.
 */
#include "season/views/box_score_scrolls.h"

#include "engine/behaviour/registry.h"
#include "engine/ui/rect_transform.h"

namespace Views::regularSeason::boxScore {

void ParallelScrolls::Follow() {
  engine::ScrollView* fixed = FixedScrollRect.Get();
  auto* own = GetObject().GetBehaviour<engine::ScrollView>();
  if (fixed == nullptr || own == nullptr) return;
  // With the fixed view at (0, 1) and this one at height 0.25, the fixed view goes to (0, 0.25).
  fixed->SetNormalizedPosition(
      {fixed->HorizontalNormalizedPosition(), own->VerticalNormalizedPosition()});
}

void PointerRaycastDetector::OnPointerEnter(engine::PointerEvent& /*e*/) {
  if (auto* scrolls = ParallelScrolls.Get()) scrolls->SetEnabled(false);
}

void PointerRaycastDetector::OnPointerExit(engine::PointerEvent& /*e*/) {
  if (auto* scrolls = ParallelScrolls.Get()) scrolls->SetEnabled(true);
}

void BackColoursFollowScrollContent::OnCreate() {
  // Taken once as the base for Follow, so the content's offset is added to a constant and does not
  // pile up frame after frame.
  _initialPosition = engine::RectTransform::Of(GetObject()).AnchoredPosition();
}

void BackColoursFollowScrollContent::Follow() {
  const ParallelScrolls* parallel = FixedParallelScrollComponent.Get();
  engine::Object* leading = parallel != nullptr && parallel->Enabled()
                                ? FixedScrollContentToFollow.Get()
                                : MultiScrollContentToFollow.Get();
  if (leading == nullptr) return;
  const float y = engine::RectTransform::Of(*leading).AnchoredPosition().y;
  // Stripes created at y = -20 stand at 130 when the content is at 150.
  engine::RectTransform::Of(GetObject())
      .SetAnchoredPosition({_initialPosition.x, _initialPosition.y + y});
}

}  // namespace Views::regularSeason::boxScore

ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::boxScore::ParallelScrolls,
                          "Views.regularSeason.boxScore.ParallelScrolls")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::boxScore::PointerRaycastDetector,
                          "Views.regularSeason.boxScore.PointerRaycastDetector")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::boxScore::BackColoursFollowScrollContent,
                          "Views.regularSeason.boxScore.BackColoursFollowScrollContent")
