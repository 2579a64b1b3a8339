#include "ui_kit/send_to_front.h"

#include "engine/behaviour/registry.h"
#include "engine/ui/components.h"

namespace Views::tutorial {

void SendToFront::Send(engine::Object* item) {
  engine::Object& target = item ? *item : GetObject();
  auto* canvas = target.GetBehaviour<engine::Canvas>();
  _addedCanvas = canvas == nullptr;
  if (!canvas) canvas = target.AddBehaviour<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = SortinOrder;
  _addedReceiver = target.GetBehaviour<engine::ClickReceiver>() == nullptr;
  if (_addedReceiver) target.AddBehaviour<engine::ClickReceiver>();
  _lifted = &target;
  engine::Canvas::ForceUpdateCanvases();
}

void SendToFront::SendToBack() {
  if (engine::Object* lifted = _lifted.Get(); lifted && lifted != &GetObject()) {
    if (_addedReceiver)
      if (auto* r = lifted->GetBehaviour<engine::ClickReceiver>()) engine::DestroyImmediate(r);
    if (_addedCanvas)
      if (auto* c = lifted->GetBehaviour<engine::Canvas>()) engine::DestroyImmediate(c);
  }
  _lifted.Reset();
  engine::Object& own = GetObject();
  // A root keeps its canvas: it is what draws it.
  if (own.Parent() != nullptr) {
    if (auto* r = own.GetBehaviour<engine::ClickReceiver>()) engine::DestroyImmediate(r);
    if (auto* c = own.GetBehaviour<engine::Canvas>()) engine::DestroyImmediate(c);
  }
  if (own.ActiveSelf()) {
    own.SetActive(false);
    engine::Canvas::ForceUpdateCanvases();
    own.SetActive(true);
  }
}

}  // namespace Views::tutorial

ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::SendToFront, "Views.tutorial.SendToFront")
