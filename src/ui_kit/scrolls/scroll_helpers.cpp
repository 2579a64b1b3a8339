/*
 * Moves scroll views a small step per frame towards one end, and also sets a grid's padding and
 * switches a card's parts. For edge areas, the trigger callbacks set and clear a flag, and Update
 * moves the view while it is set. ScrollToPosition works the same way from its own flag, set by
 * Run, and reports the end through a stored action instead of the event dispatcher.
 */
#include "ui_kit/scrolls/scroll_helpers.h"

#include <cmath>

#include "app_core/event_dispatcher.h"
#include "engine/behaviour/registry.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"

namespace core {

namespace {

// A local static is built on first use, so a feature may register its source during static
// initialisation, whatever the order.
std::function<engine::ScrollView*()>& PreferredSource() {
  static std::function<engine::ScrollView*()> source;
  return source;
}

float Step(float speed) {
  return static_cast<float>(engine::Time::Delta()) * speed;
}

}  // namespace

void AutoScrollArea::SetPreferredScrollView(std::function<engine::ScrollView*()> source) {
  PreferredSource() = std::move(source);
}

void AutoScrollArea::OnCreate() {
  // An unset source and one that returns null both fall through to the scene search. The view is
  // looked up just once, here.
  engine::ScrollView* view = PreferredSource() ? PreferredSource()() : nullptr;
  if (view == nullptr) view = engine::FindBehaviour<engine::ScrollView>();
  _scrollRect = view;
  if (view != nullptr) contentRect = view->content;
  if (!scrollTrigger) scrollTrigger = GetBehaviour<engine::TriggerArea>();
}

void AutoScrollArea::OnEnable() {
  StopLerping();
  EventDispatcher::StopScrollLerpEvent.Add(
      AutoScrollLerpStopDelegate::Of<&AutoScrollArea::StopLerping>(this));
}

void AutoScrollArea::OnDisable() {
  EventDispatcher::StopScrollLerpEvent.Remove(
      AutoScrollLerpStopDelegate::Of<&AutoScrollArea::StopLerping>(this));
  StopLerping();
}

void AutoScrollArea::SetOpposing(bool on) {
  if (auto* opposing = opposingScrollTrigger.Get()) opposing->SetEnabled(on);
}

// Leaves the opposing area as it is; the exit and end-of-range paths switch it back on themselves.
void AutoScrollArea::StopLerping() {
  _isLerping = false;
  if (auto* view = _scrollRect.Get()) view->SetNormalizedPosition(view->NormalizedPosition());
}

void AutoScrollArea::BeginAutoScroll() {
  EventDispatcher::OnAutoScrollLerpStopped();
  SetOpposing(false);
  // Set after the stop call, because a stop that reaches this area's own StopLerping would clear
  // the flag again.
  _isLerping = true;
}

void AutoScrollArea::OnTriggerStay(engine::TriggerArea&) {
  BeginAutoScroll();
}

void AutoScrollArea::OnTriggerExit(engine::TriggerArea&) {
  StopLerping();
  SetOpposing(true);
}

void AutoScrollArea::Update() {
  if (_isLerping) LerpScrollArea();
}

void AutoScrollArea::LerpScrollArea() {
  engine::ScrollView* view = _scrollRect.Get();
  if (view == nullptr) return;
  const float v = view->VerticalNormalizedPosition();
  const float speed = configs::ScrollsAndDrags::AutoScrollConstantVSpeed;
  if (scrollType == myType::HEADER && v < 1) {
    // The last step may overshoot: from 0.995 a step of 0.01 asks for 1.005. The next frame then
    // finds the position no longer below 1 and takes the finishing path.
    view->SetNormalizedPosition({-0.01f, v + Step(speed)});
    return;
  }
  if (scrollType == myType::FOOTER && v > 0) {
    view->SetNormalizedPosition({0, v - Step(speed)});
    return;
  }
  StopLerping();
  SetOpposing(true);
  EventDispatcher::OnAutoScrollLerpFinished();
}

void ScrollToPosition::Run(engine::ScrollView& scrollRect, std::string_view scrollTo) {
  _scrollRect = &scrollRect;
  _scrollTo = std::string(scrollTo);
  _isLerping = true;
}

void ScrollToPosition::SetOnStopAction(std::function<void(engine::Object&)> onStop) {
  // _isExec is not cleared after a run, so the first action stays for good and runs at every Stop.
  // An empty function uses up the one chance too.
  if (_isExec) return;
  _onStop = std::move(onStop);
  _isExec = true;
}

void ScrollToPosition::Update() {
  if (!_isLerping) return;
  engine::ScrollView* view = _scrollRect.Get();
  // A view that is gone ends the scroll without Stop, so the stop action does not run.
  if (view == nullptr) {
    _isLerping = false;
    return;
  }
  const float v = view->VerticalNormalizedPosition();
  if (_scrollTo == Top && v < 1) {
    view->SetNormalizedPosition({-0.01f, v + Step(_speed)});
  } else if (_scrollTo != Top && v > 0) {
    view->SetNormalizedPosition({0, v - Step(_speed)});
  } else {
    Stop();
  }
}

void ScrollToPosition::Stop() {
  // Cleared before the action runs, so an action that calls Run starts a new scroll that lasts.
  _isLerping = false;
  if (auto* view = _scrollRect.Get()) view->SetNormalizedPosition(view->NormalizedPosition());
  if (_onStop) _onStop(GetObject());
}

void InsertPrefabInScroll::FixGridTop(engine::GridLayoutGroup& grid, engine::Object& rect) {
  const float height = engine::RectTransform::Of(rect).Size().y;
  // A height of 100.5 with a spacing of 10.25 gives 110. The size is read at this moment, so a
  // later change of height needs another call.
  grid.padding.Set(&engine::Padding::top, std::trunc(height + grid.spacing->y));
}

void ManageScrollItemsVisibility::Show(bool visible) {
  // Handles that hold no object are skipped, so a card may fill only some of the parts.
  for (auto* part : {&ApplyTrainingCard.PlayerInfo, &ApplyTrainingCard.ApplyButtonContainer,
                     &ApplyTrainingCard.TrainingStatsPercentage, &ApplyTrainingCard.Border})
    if (engine::Object* o = part->Get()) o->SetActive(visible);
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::AutoScrollArea, "core.AutoScrollArea")
ENGINE_REGISTER_BEHAVIOUR(core::ScrollToPosition, "core.ScrollToPosition")
ENGINE_REGISTER_BEHAVIOUR(core::InsertPrefabInScroll, "core.InsertPrefabInScroll")
ENGINE_REGISTER_BEHAVIOUR(core::ManageScrollItemsVisibility, "core.ManageScrollItemsVisibility")
