/*
 * Turns queued input events into calls on UI handlers, the focused input field and behaviours
 * waiting for the back key. Ui::Queue only stores an event; Ui::ProcessInput brings the draw list
 * up to date and dispatches in order, with hit tests going through Ui::Raycast. A press picks the
 * objects that the later drag and release report to, while hover and drop targets are looked up
 * afresh. All of this shares one static State, so the steps of a gesture depend on the order of
 * its events.
 */
#include <deque>
#include <utility>
#include <vector>

#include "engine/time/time.h"
#include "engine/ui/back_key.h"
#include "engine/ui/ui_parts.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {

// Distance from the press position at which a drag starts, inclusive: a move by (6, 8) gives 36 +
// 64 = 100 and is enough.
constexpr float kDragThreshold = 10;

struct State {
  std::deque<InputEvent> queue;
  int64_t backFrame = -1;
  Vec2 pointer;
  bool held = false;
  bool dragging = false;
  Vec2 pressPosition;
  // Handles, since a handler may destroy an object between two events of a gesture.
  Handle<Object> pressed, clickTarget, dragTarget, hovered;
  bool eligibleForClick = false;
  Handle<InputField> focused;
  std::vector<Handle<Behaviour>> backWaiters;  // paused until the back key
};

State& S() {
  static State state;
  return state;
}

template <class H, class F>
void Send(Object* target, F&& call) {
  if (target) ForEachHandler<H>(*target, call);
}

// The dragged object is filled in only once the threshold has been passed; before that a press on
// a draggable object reports none.
PointerEvent MakeEvent(Vec2 pos, Vec2 delta) {
  State& s = S();
  PointerEvent e;
  e.position = pos;
  e.delta = delta;
  e.pressPosition = s.pressPosition;
  e.pressed = s.pressed.Get();
  e.dragged = s.dragging ? s.dragTarget.Get() : nullptr;
  return e;
}

// An object with an enter handler takes precedence over one that only handles exit. Moving within
// the same object sends nothing; otherwise the old object hears the exit before the new one hears
// the enter.
void UpdateHover(Vec2 pos) {
  State& s = S();
  Object* hit = Ui::Raycast(pos);
  Object* enter = FindHandlerObject<PointerEnterHandler>(hit);
  Object* exitTarget = FindHandlerObject<PointerExitHandler>(hit);
  Object* now = enter ? enter : exitTarget;
  if (now == s.hovered.Get()) return;
  PointerEvent e = MakeEvent(pos, {0, 0});
  Send<PointerExitHandler>(s.hovered.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(e); });
  s.hovered = now;
  Send<PointerEnterHandler>(now, [&](PointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void PointerDown(Vec2 pos) {
  State& s = S();
  s.pointer = pos;
  s.held = true;
  s.dragging = false;
  s.pressPosition = pos;
  Object* hit = Ui::Raycast(pos);
  // A press anywhere else ends the edit of the focused field.
  if (InputField* f = s.focused.Get()) {
    Object* fieldObject = FindHandlerObject<PointerClickHandler>(hit);
    if (fieldObject != &f->GetObject()) f->EndEdit();
  }
  Object* down = FindHandlerObject<PointerDownHandler>(hit);
  s.clickTarget = FindHandlerObject<PointerClickHandler>(hit);
  // Without a down handler the click target counts as pressed, so it can still receive the
  // pointer-up.
  s.pressed = down ? down : s.clickTarget.Get();
  Object* drag = FindHandlerObject<BeginDragHandler>(hit);
  if (!drag) drag = FindHandlerObject<PointerDragHandler>(hit);
  s.dragTarget = drag;
  s.eligibleForClick = true;
  // Built after the targets are stored, because MakeEvent reads the pressed object from the state.
  PointerEvent e = MakeEvent(pos, {0, 0});
  Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void PointerMove(Vec2 pos) {
  State& s = S();
  // Taken before the stored pointer is overwritten, so it is the step since the last event, not
  // since the press.
  Vec2 delta = pos - s.pointer;
  s.pointer = pos;
  UpdateHover(pos);
  if (!s.held) return;
  if (!s.dragging && s.dragTarget) {
    Vec2 d = pos - s.pressPosition;
    if (d.x * d.x + d.y * d.y >= kDragThreshold * kDragThreshold) {
      s.dragging = true;
      // Once a drag has begun, the release no longer counts as a click, even back over the same
      // object.
      s.eligibleForClick = false;
      PointerEvent e = MakeEvent(pos, delta);
      Send<BeginDragHandler>(s.dragTarget.Get(), [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
    }
  }
  // The move that crosses the threshold sends both the begin and the first drag, with the same
  // delta.
  if (s.dragging) {
    PointerEvent e = MakeEvent(pos, delta);
    Send<PointerDragHandler>(s.dragTarget.Get(), [&](PointerDragHandler& h) { h.OnDrag(e); });
  }
}

void PointerUp(Vec2 pos) {
  State& s = S();
  // A release at a new position is first played as a move, so it can still update the hover or
  // start a drag.
  if (pos.x != s.pointer.x || pos.y != s.pointer.y) PointerMove(pos);
  s.pointer = pos;
  PointerEvent e = MakeEvent(pos, {0, 0});
  Send<PointerUpHandler>(s.pressed.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  Object* hit = Ui::Raycast(pos);
  // A click needs press and release to resolve to the same click handler object; the exact graphic
  // hit may differ.
  if (s.eligibleForClick && s.clickTarget &&
      FindHandlerObject<PointerClickHandler>(hit) == s.clickTarget.Get())
    Send<PointerClickHandler>(s.clickTarget.Get(),
                              [&](PointerClickHandler& h) { h.OnPointerClick(e); });
  if (s.dragging) {
    // The drop target hears of the drop before the dragged object hears the drag ended.
    Send<DropHandler>(FindHandlerObject<DropHandler>(hit), [&](DropHandler& h) { h.OnDrop(e); });
    Send<EndDragHandler>(s.dragTarget.Get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
  }
  // Cleared last: the sends above need the targets, and their handlers still see the pointer as
  // held.
  s.held = false;
  s.dragging = false;
  s.pressed.Reset();
  s.clickTarget.Reset();
  s.dragTarget.Reset();
}

}  // namespace

void Ui::Queue(const InputEvent& e) {
  S().queue.push_back(e);
}

void Ui::ProcessInput() {
  State& s = S();
  if (s.queue.empty()) return;
  Prepare();
  while (!s.queue.empty()) {
    // Taken off the queue before dispatch; an event queued by a handler is processed in this same
    // call.
    InputEvent e = std::move(s.queue.front());
    s.queue.pop_front();
    switch (e.kind) {
      case InputEvent::Kind::PointerDown:
        PointerDown(e.position);
        break;
      case InputEvent::Kind::PointerMove:
        PointerMove(e.position);
        break;
      case InputEvent::Kind::PointerUp:
        PointerUp(e.position);
        break;
      case InputEvent::Kind::Scroll: {
        s.pointer = e.position;
        PointerEvent pe = MakeEvent(e.position, {0, 0});
        pe.scroll = e.scroll;
        Send<ScrollHandler>(FindHandlerObject<ScrollHandler>(Raycast(e.position)),
                            [&](ScrollHandler& h) { h.OnScroll(pe); });
        break;
      }
      case InputEvent::Kind::Back: {
        s.backFrame = Time::Frame();
        // The list is emptied before anyone resumes, so a wait begun meanwhile lasts until the
        // next back key.
        const std::vector<Handle<Behaviour>> waiters = std::exchange(s.backWaiters, {});
        for (const Handle<Behaviour>& h : waiters) {
          if (Behaviour* b = h.Get()) b->ResumeUpdate();
        }
        break;
      }
      case InputEvent::Kind::Text:
        if (InputField* f = s.focused.Get()) f->Type(e.text);
        break;
      case InputEvent::Kind::Backspace:
        if (InputField* f = s.focused.Get()) f->Backspace();
        break;
      case InputEvent::Kind::Submit:
        if (InputField* f = s.focused.Get()) f->EndEdit();
        break;
      case InputEvent::Kind::Quit:
        break;
    }
    // Handlers may have changed the tree; hit tests of later events see it.
    if (!s.queue.empty()) detail::RebuildDrawList();
  }
}

// A behaviour that is already paused is left as it is and not added, which also keeps it from
// being listed twice.
void PauseUntilBackKey(Behaviour& behaviour) {
  if (behaviour.UpdatePaused()) return;
  behaviour.PauseUpdate();
  S().backWaiters.emplace_back(&behaviour);
}

// Stays true for the rest of the frame in which the back event was processed, however often it is
// asked.
bool Ui::BackDown() {
  return S().backFrame == Time::Frame();
}
Vec2 Ui::PointerPosition() {
  return S().pointer;
}
bool Ui::PointerHeld() {
  return S().held;
}
InputField* Ui::Focused() {
  return S().focused.Get();
}
void Ui::Focus(InputField* field) {
  S().focused = field;
}

namespace detail {
// Drops queued events, the current gesture, focus and back waiters without calling any handler.
void ResetInput() {
  S() = State();
}
}  // namespace detail

}  // namespace engine
