#include "engine/time/timers.h"

#include <exception>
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

struct Calls {
  std::vector<std::unique_ptr<Call>> list;  // in scheduling order
  TimerId nextId = 1;
  bool holes = false;
};

Calls& C() {
  static Calls calls;
  return calls;
}

TimerId Schedule(std::function<void()> fn, double delay, double period, bool repeating,
                 SlotId owner) {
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
  c.list.push_back(std::move(call));
  return c.list.back()->id;
}

void Cancel(Call& call) {
  call.cancelled = true;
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
  const int64_t frame = Time::Frame();
  const double now = Time::GameTime();
  const size_t n = c.list.size();
  for (size_t i = 0; i < n; ++i) {
    Call& call = *c.list[i];
    if (call.cancelled) continue;
    if (call.hasOwner && BehaviourSlots().Get(call.owner) == nullptr) {
      Cancel(call);
      continue;
    }
    if (call.due > now || call.lastFrame == frame) continue;
    call.lastFrame = frame;
    if (call.repeating) {
      call.due += call.period > 0 ? call.period : 0;
    } else {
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
  if (c.holes) {
    std::erase_if(c.list, [](const std::unique_ptr<Call>& x) { return x->cancelled; });
    c.holes = false;
  }
}

void ResetCalls() {
  C().list.clear();
  C().holes = false;
}

}  // namespace detail
}  // namespace engine
