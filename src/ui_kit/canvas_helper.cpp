/*
 * Keeps views inside the canvas's safe area and reports changes of resolution. Helpers enter
 * themselves in a common list on creation; in Update only the first in the list watches the
 * canvas, and when the safe area changes it has every listed helper fit its own target. When the
 * first one is destroyed, the next takes over the watch.
 */
#include "ui_kit/canvas_helper.h"

#include <algorithm>

#include "engine/behaviour/registry.h"
#include "engine/scene/watched.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/ui_links.h"
#include "ui_kit/view_base.h"

namespace core {
namespace {

engine::Canvas* CanvasOf(const engine::Object& o) {
  return o.GetBehaviour<engine::Canvas>();
}

bool SameRect(const engine::Rect& a, const engine::Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

void CanvasHelper::OnCreate() {
  const bool listed = std::any_of(helpers_.begin(), helpers_.end(),
                                  [this](const auto& h) { return h.Get() == this; });
  if (!listed) helpers_.push_back(this);
  // A target set beforehand is kept; otherwise the first view below this object is taken, then the
  // current view.
  if (!SafeAreaTransform) {
    auto views = GetObject().GetBehavioursInChildren<ViewBase>();
    if (!views.empty()) {
      SafeAreaTransform = &views.front()->GetObject();
    } else if (ViewBase* current = links::CurrentView()) {
      SafeAreaTransform = &current->GetObject();
    }
  }
  if (!taken_) {
    if (engine::Canvas* c = CanvasOf(GetObject())) {
      lastResolution_ = c->PixelSize();
      lastSafeArea_ = c->SafeArea();
      taken_ = true;
    }
  }
}

void CanvasHelper::ApplySafeArea() {
  engine::Object* target = SafeAreaTransform.Get();
  engine::Canvas* canvas = CanvasOf(GetObject());
  if (target == nullptr || canvas == nullptr) return;
  const engine::Vec2 size = canvas->PixelSize();
  // A canvas without a size would mean dividing by zero below.
  if (size.x <= 0 || size.y <= 0) return;
  const engine::Rect safe = canvas->SafeArea();
  engine::RectTransform rt = engine::RectTransform::Of(*target);
  // Pixels become fractions of the canvas: on 1000 x 2000, a safe area 1800 high starting at y 100
  // gives anchors from 0.05 to 0.95.
  rt.SetAnchorMin({safe.x / size.x, safe.y / size.y});
  rt.SetAnchorMax({safe.XMax() / size.x, safe.YMax() / size.y});
}

void CanvasHelper::Renew(engine::Object* canvas) {
  if (canvas == nullptr) return;
  // Destroyed at once, so the canvas does not carry two helpers.
  if (CanvasHelper* old = canvas->GetBehaviour<CanvasHelper>()) engine::DestroyImmediate(old);
  canvas->AddBehaviour<CanvasHelper>();
}

void CanvasHelper::Update() {
  // A dead handle at the front would match no living helper, and the watch would stop.
  if (!helpers_.empty() && !helpers_.front())
    std::erase_if(helpers_, [](const auto& h) { return !h; });
  if (helpers_.empty() || helpers_.front().Get() != this) return;
  // The canvas's size and safe area are UI writes: none since the last look, nothing to fit.
  if (engine::UiWriteCount() == seenWrites_) return;
  // Taken before the fitting, whose own UI writes can at most cause one more look, which then
  // finds the same safe area.
  seenWrites_ = engine::UiWriteCount();
  engine::Canvas* canvas = canvas_.Get();
  if (canvas == nullptr) {
    canvas = CanvasOf(GetObject());
    if (canvas == nullptr) return;
    canvas_ = canvas;
  }
  const engine::Rect safe = canvas->SafeArea();
  if (!SameRect(safe, lastSafeArea_)) {
    lastSafeArea_ = safe;
    for (auto& h : helpers_)
      if (h) h->ApplySafeArea();
  }
  const engine::Vec2 res = canvas->PixelSize();
  if (res.x != lastResolution_.x || res.y != lastResolution_.y) {
    lastResolution_ = res;
    // Set before the callback so that listeners read the new orientation; a square canvas counts
    // as not landscape.
    IsLandscape = res.x > res.y;
    if (OnResolutionChange) OnResolutionChange();
  }
}

void CanvasHelper::OnDestroy() {
  std::erase_if(helpers_, [this](const auto& h) { return !h || h.Get() == this; });
}

void CanvasHelper::ResetState() {
  helpers_.clear();
  // The largest value, which no real count reaches, so the first Update after a reset does look.
  seenWrites_ = ~uint64_t{0};
  taken_ = false;
  IsLandscape = false;
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::CanvasHelper, "core.CanvasHelper")
