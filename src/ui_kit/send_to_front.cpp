/*
 * Raises a UI object by giving it a canvas with its own sorting order and a click receiver, and
 * later takes those parts off again. Send records in _lifted, _addedCanvas and _addedReceiver
 * which object it touched and what it had to add. SendToBack reads them, so another object keeps
 * the parts it already had. The highlight frame is built by a routine and held in _border, which
 * SendToBack also destroys.
 */
#include "ui_kit/send_to_front.h"

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"

namespace Views::tutorial {

void SendToFront::Send(engine::Object* item) {
  engine::Object& target = item ? *item : GetObject();
  auto* canvas = target.GetBehaviour<engine::Canvas>();
  // A layer this component added before stays "added", so SendToBack still removes it.
  const bool reused = canvas != nullptr && _addedCanvas && _lifted.Get() == &target;
  // A second Send on the same target finds the canvas of the first, and the flag stays true; a
  // target that came with its own canvas gives false.
  _addedCanvas = canvas == nullptr || reused;
  if (!canvas) canvas = target.AddBehaviour<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = SortinOrder;
  const bool hadReceiver = target.GetBehaviour<engine::ClickReceiver>() != nullptr;
  _addedReceiver = !hadReceiver || (reused && _addedReceiver);
  if (!hadReceiver) target.AddBehaviour<engine::ClickReceiver>();
  // Written after the flags, because reused compares the target with the earlier value.
  _lifted = &target;
  engine::Canvas::ForceUpdateCanvases();
}

void SendToFront::SendToBack() {
  // The component's own object is skipped here because the code below strips it without looking at
  // the flags.
  if (engine::Object* lifted = _lifted.Get(); lifted && lifted != &GetObject()) {
    if (_addedReceiver)
      if (auto* r = lifted->GetBehaviour<engine::ClickReceiver>()) engine::DestroyImmediate(r);
    if (_addedCanvas)
      if (auto* c = lifted->GetBehaviour<engine::Canvas>()) engine::DestroyImmediate(c);
  }
  _lifted.Reset();
  _addedCanvas = _addedReceiver = false;
  engine::Object& own = GetObject();
  // A root keeps its canvas: it is what draws it. (The engine has no canvas scaler.)
  if (own.Parent() != nullptr) {
    if (auto* r = own.GetBehaviour<engine::ClickReceiver>()) engine::DestroyImmediate(r);
    if (auto* c = own.GetBehaviour<engine::Canvas>()) engine::DestroyImmediate(c);
  }
  if (engine::Object* border = _border.Get()) engine::DestroyImmediate(border);
  _border.Reset();
  // Only an object that is showing is switched off and on, so a hidden one is not turned on by
  // this.
  if (own.ActiveInHierarchy()) {
    own.SetActive(false);
    engine::Canvas::ForceUpdateCanvases();
    own.SetActive(true);
  }
}

void SendToFront::AddHighLight(std::optional<configs::Rgba8> colour) {
  StartRoutine(SetHighlight(colour));
}

engine::Routine SendToFront::SetHighlight(std::optional<configs::Rgba8> colour) {
  co_await engine::Frames{3};
  // A second frame would stack on the first.
  if (engine::Object* old = _border.Get()) engine::DestroyImmediate(old);
  engine::Object& border = *engine::Object::Create("HighlightFrame", &GetObject());
  _border = &border;
  auto* image = border.AddBehaviour<engine::Image>();
  image->color =
      core::utilities::ColorHelper::ToColor(colour.value_or(configs::Colors::GreenGameWon));
  image->raycastTarget = false;
  engine::RectTransform rect = engine::RectTransform::Of(border);
  // Anchored to the parent's corners, the frame follows its size: a parent of 200 by 80 gets a
  // frame of 230 by 110.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsetMin({-HighlightMargin, -HighlightMargin});
  rect.SetOffsetMax({HighlightMargin, HighlightMargin});
  border.transform.localScale = {1, 1, 1};
  auto* canvas = border.AddBehaviour<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = SortinOrder - 1;
  border.AddBehaviour<engine::ClickReceiver>();
  engine::Canvas::ForceUpdateCanvases();
}

void SendToFront::SetOverrideSorting(bool on) {
  engine::Object* lifted = _lifted.Get();
  if (lifted == nullptr) return;
  if (auto* c = lifted->GetBehaviour<engine::Canvas>()) c->overrideSorting = on;
}

}  // namespace Views::tutorial

ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::SendToFront, "Views.tutorial.SendToFront")
