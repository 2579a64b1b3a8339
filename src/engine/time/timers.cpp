/*
 * Stores delayed and repeating callbacks with a due time on the game clock and fires them from
 * RunDueCalls. Scheduling appends to the list and lowers the earliest due time, which lets
 * RunDueCalls return without a scan when nothing can be due. Cancelling only marks an entry, so
 * callbacks may cancel during the scan, and the sweep at its end removes the marked ones.
 */
#include "engine/time/timers.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/uncaught.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine {
namespace {

struct Call {
  TimerId id = 0;
  std::function<void()> fn;
  SlotId owner;
  bool hasOwner = false;
  double due = 0;
  double period = 0;
  bool repeating = false;
  bool cancelled = false;
  int64_t lastFrame = -1;
};

constexpr double kNever = std::numeric_limits<double>::infinity();

struct Calls {
  std::vector<std::unique_ptr<Call>> list;  // in scheduling order
  TimerId nextId = 1;
  bool holes = false;
  // No call is due before this game time (cancelled ones may still count): until then a frame
  // need not look at the list.
  double earliest = kNever;
};

Calls& C() {
  static Calls calls;
  return calls;
}

TimerId Schedule(std::function<void()> fn, double delay, double period, bool repeating,
                 SlotId owner) {
  // An empty function is refused with id 0, which no scheduled call has, since ids start at 1.
  if (!fn) return 0;
  Calls& c = C();
  auto call = std::make_unique<Call>();
  call->id = c.nextId++;
  call->fn = std::move(fn);
  call->owner = owner;
  call->hasOwner = owner.generation != 0;
  call->due = Time::GameTime() + (delay > 0 ? delay : 0);
  call->period = period;
  call->repeating = repeating;
  c.earliest = std::min(c.earliest, call->due);
  c.list.push_back(std::move(call));
  return c.list.back()->id;
}

void Cancel(Call& call) {
  call.cancelled = true;
  // Makes the next RunDueCalls go through the list and sweep it even if no call is due yet.
  C().holes = true;
}

}  // namespace

TimerId CallLater(std::function<void()> fn, double delay, SlotId owner) {
  return Schedule(std::move(fn), delay, 0, false, owner);
}

TimerId CallRepeating(std::function<void()> fn, double delay, double period, SlotId owner) {
  return Schedule(std::move(fn), delay, period, true, owner);
}

void CancelCall(TimerId id) {
  for (auto& c : C().list) {
    if (c->id == id) Cancel(*c);
  }
}

void CancelCalls(SlotId owner) {
  for (auto& c : C().list) {
    if (c->hasOwner && c->owner == owner) Cancel(*c);
  }
}

bool IsCallPending(TimerId id) {
  for (auto& c : C().list) {
    if (c->id == id) return !c->cancelled;
  }
  return false;
}

namespace detail {

void RunDueCalls() {
  Calls& c = C();
  const double now = Time::GameTime();
  if (now < c.earliest && !c.holes) return;
  const int64_t frame = Time::Frame();
  // Calls scheduled from the calls below lower it as they are made.
  c.earliest = kNever;
  double earliest = kNever;
  // Fixes the range before any callback runs, so calls scheduled by callbacks wait for a later
  // pass.
  const size_t n = c.list.size();
  for (size_t i = 0; i < n; ++i) {
    Call& call = *c.list[i];
    if (call.cancelled) continue;
    if (call.hasOwner && BehaviourSlots().Get(call.owner) == nullptr) {
      Cancel(call);
      continue;
    }
    // A call that stays waiting must feed the new minimum, or the early return above could skip
    // the frame in which it is due.
    if (call.due > now || call.lastFrame == frame) {
      earliest = std::min(earliest, call.due);
      continue;
    }
    call.lastFrame = frame;
    if (call.repeating) {
      // Due times step from the old due time, not from now, so late frames cause no drift. Due at
      // 1.0 with period 0.5 and run at 1.8, the next due time is 1.5, so it fires again in the
      // next frame to catch up. A period of 0 or less fires every frame.
      call.due += call.period > 0 ? call.period : 0;
      earliest = std::min(earliest, call.due);
    } else {
      // Marked before it runs, so IsCallPending is already false inside the callback of a one-shot
      // call.
      Cancel(call);
    }
    // The call may cancel itself or others; entries stay in place until the sweep below.
    World::CallScope scope;
    try {
      call.fn();
    } catch (...) {
      ReportUncaught("timed call failed");
    }
  }
  // Joins the minimum of the entries scanned with that of the calls scheduled by callbacks
  // meanwhile.
  c.earliest = std::min(c.earliest, earliest);
  if (c.holes) {
    std::erase_if(c.list, [](const std::unique_ptr<Call>& x) { return x->cancelled; });
    c.holes = false;
  }
}

void ResetCalls() {
  // The id counter is left alone, so an id kept from before the reset cannot cancel a newer call.
  C().list.clear();
  C().holes = false;
  C().earliest = kNever;
}

}  // namespace detail
}  // namespace engine
