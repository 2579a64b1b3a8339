#pragma once

#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "engine/ui/input_event.h"

// The UI's per-frame work: the draw list (canvas sorting order, then sibling order, last child
// on top), hit testing on that same order, pointer routing, the back key, text input to the
// focused field, trigger areas and visibility notifications. One file each: ui_draw_list.cpp,
// ui_input.cpp, ui_triggers.cpp, ui_visibility.cpp.
namespace engine {

class InputField;
class TriggerArea;

struct DrawItem {
  Object* object = nullptr;  // valid until the tree changes; `handle` tells
  Graphic* graphic = nullptr;
  Handle<Graphic> handle;
  DrawState state;
  Rect clip;             // world clip of the enclosing masks
  bool clipped = false;  // whether `clip` applies
  bool clickable = false;
};

class Ui {
 public:
  // Layout pass, then the draw list of every active root canvas. Both are skipped, without
  // reading the tree, when no UI write was counted since the last passes, which counted none
  // themselves: the same state gives the same layout and list, so a frame where nothing
  // changed does neither.
  static const std::vector<DrawItem>& Prepare();
  // The visibility step, unless the last Prepare found nothing changed since the last one ran
  // (visibility follows from what Prepare reads: nothing can have come into view).
  static void VisibilityStepIfChanged();
  // How many Prepare calls ran their passes and how many found nothing changed (tests).
  struct PrepareCounts {
    int64_t passes = 0;
    int64_t skipped = 0;
  };
  static PrepareCounts Counts();
  static const std::vector<DrawItem>& LastDrawList();

  // Topmost clickable object at a point, as of the last Prepare.
  static Object* Raycast(Vec2 point);

  // Input from the back end or the test driver; handled in the frame's input phase.
  static void Queue(const InputEvent& e);
  static void ProcessInput();

  // The back key (Escape on a desktop) went down in this frame.
  static bool BackDown();
  static Vec2 PointerPosition();
  static bool PointerHeld();

  static InputField* Focused();
  static void Focus(InputField* field);

  // The live trigger areas: an area adds itself when enabled and removes itself when disabled
  // or destroyed, which tells exit to both sides of each of its pairs at once.
  static void AddTriggerArea(TriggerArea& area);
  static void RemoveTriggerArea(TriggerArea& area);
  static void TriggerStep();
  static void VisibilityStep();

  // Forgets all input state (tests).
  static void Reset();
};

// Sends an event to the nearest handler of type H from `object` upwards; returns its object.
template <class H>
Object* FindHandlerObject(Object* object);

// A behaviour of type H on this object that is active and enabled.
template <class H>
std::vector<H*> ActiveHandlers(Object& object) {
  std::vector<H*> out;
  for (int i = 0; i < object.BehaviourCount(); ++i) {
    Behaviour* b = object.GetBehaviourAt(i);
    if (!b->IsActiveAndEnabled()) continue;
    if (auto* h = BehaviourAs<H>(b)) out.push_back(h);
  }
  return out;
}

template <class H>
Object* FindHandlerObject(Object* object) {
  for (Object* o = object; o != nullptr; o = o->Parent())
    if (!ActiveHandlers<H>(*o).empty()) return o;
  return nullptr;
}

// Calls fn on each active and enabled handler of type H on the object. Safe when a handler
// destroys the object or other handlers: those gone are skipped.
template <class H, class F>
void ForEachHandler(Object& object, F&& fn) {
  std::vector<Handle<Behaviour>> found;
  for (int i = 0; i < object.BehaviourCount(); ++i) {
    Behaviour* b = object.GetBehaviourAt(i);
    if (b->IsActiveAndEnabled() && BehaviourAs<H>(b)) found.emplace_back(b);
  }
  for (const Handle<Behaviour>& h : found) {
    Behaviour* b = h.Get();
    if (!b || !b->IsActiveAndEnabled()) continue;
    fn(*BehaviourAs<H>(b));
  }
}

// Whether every canvas group above (and on) the object lets it be used.
bool GroupsAllowInteraction(const Object& object);

}  // namespace engine
