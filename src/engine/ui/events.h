#pragma once

#include "engine/scene/handle.h"
#include "engine/ui/geometry.h"

// Pointer notifications. A behaviour receives one by deriving from its handler interface; the
// event goes to the nearest object, from the one under the pointer upwards, that has an active
// and enabled handler of that kind, and to every such handler on that object.
namespace engine {

class Object;

struct PointerEvent {
  Vec2 position;              // now
  Vec2 delta;                 // since the previous pointer event
  Vec2 pressPosition;         // where the pointer went down
  Vec2 scroll;                // wheel steps (scroll events)
  Object* pressed = nullptr;  // the object that received the press
  Object* dragged = nullptr;  // the object being dragged, if any
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEvent& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEvent& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEvent& e) = 0;
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEvent& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEvent& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEvent& e) = 0;
};
class PointerDragHandler {
 public:
  virtual ~PointerDragHandler() = default;
  virtual void OnDrag(PointerEvent& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEvent& e) = 0;
};
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void OnDrop(PointerEvent& e) = 0;
};
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEvent& e) = 0;
};

// Trigger areas (see triggers.h) tell the behaviours on both objects of a pair.
class TriggerArea;
class TriggerHandler {
 public:
  virtual ~TriggerHandler() = default;
  virtual void OnTriggerEnter(TriggerArea& /*other*/) {}
  virtual void OnTriggerStay(TriggerArea& /*other*/) {}
  virtual void OnTriggerExit(TriggerArea& /*other*/) {}
};

// Told when the object's rectangle starts or stops showing on screen (inside every enclosing
// viewport). Only changes are told; an object starts as not visible.
class VisibilityHandler {
 public:
  virtual ~VisibilityHandler() = default;
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
};

}  // namespace engine
