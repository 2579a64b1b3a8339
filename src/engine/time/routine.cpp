/*
 * Keeps started coroutines in one list and resumes those whose wait is over. StartRoutine takes
 * over the coroutine handle and runs it to its first wait through Step; from then on
 * ResumeDueRoutines asks Due about each wait and calls Step again. Stopping or finishing destroys
 * the coroutine but leaves its entry marked stopped, so the list keeps its indices until the sweep
 * at the end of ResumeDueRoutines.
 */
#include "engine/time/routine.h"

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

struct Entry {
  RoutineId id = 0;
  Routine::Handle handle;
  SlotId owner;
  bool hasOwner = false;
  bool running = false;
  bool stopped = false;
};

struct Scheduler {
  std::vector<std::unique_ptr<Entry>> entries;  // in start order
  RoutineId nextId = 1;
  bool holes = false;
  int64_t startedForFrame = -1;  // the frame a routine started in this one waits for
};

Scheduler& S() {
  static Scheduler s;
  return s;
}

// Destroys the coroutine, which must be suspended at this point, and leaves the entry in the list
// for the sweep that holes requests.
void Free(Entry& e) {
  if (e.handle) e.handle.destroy();
  e.handle = {};
  e.stopped = true;
  S().holes = true;
}

// Resumes until the next wait; frees the frame when it finished or was stopped meanwhile.
void Step(Entry& e) {
  World::CallScope scope;
  e.running = true;
  e.handle.promise().wait = Routine::Wait::None;
  e.handle.resume();
  e.running = false;
  if (e.stopped || e.handle.done()) Free(e);
}

// Ownership is decided once at the start, so an unowned routine is never taken for one whose owner
// has died.
bool OwnerGone(const Entry& e) {
  return e.hasOwner && detail::BehaviourSlots().Get(e.owner) == nullptr;
}

bool Due(const Routine::promise_type& p) {
  switch (p.wait) {
    case Routine::Wait::Frame:
      return Time::Frame() >= p.resumeFrame;
    case Routine::Wait::Time:
      // The frame test makes even Seconds{0} skip the frame it began in: started in frame 10, it
      // resumes in frame 11 at the earliest.
      return Time::Frame() > p.resumeFrame && Time::GameTime() >= p.resumeTime;
    case Routine::Wait::Poll:
      return Time::Frame() >= p.resumeFrame && p.poll(p.pollTarget);
    case Routine::Wait::None:
      return true;
  }
  return true;
}

}  // namespace

// After the report the coroutine runs on to its final suspend point, so Step sees it as done and
// frees it like one that returned.
void Routine::promise_type::unhandled_exception() {
  ReportUncaught("routine failed");
}

void Routine::promise_type::WaitFrames(int frames) {
  wait = Wait::Frame;
  // Counts below 1 are treated as 1. In frame 10, Frames{3} resumes in frame 13 and Frames{0} in
  // frame 11.
  resumeFrame = Time::Frame() + (frames < 1 ? 1 : frames);
}

void Routine::promise_type::WaitSeconds(double seconds) {
  wait = Wait::Time;
  resumeFrame = Time::Frame();
  resumeTime = Time::GameTime() + seconds;
}

void Routine::promise_type::WaitPoll(bool (*ready)(const void*), const void* target) {
  wait = Wait::Poll;
  resumeFrame = Time::Frame() + 1;
  poll = ready;
  // The target lies inside the awaiter, which the suspended coroutine keeps alive, so the pointer
  // holds until the coroutine resumes or is destroyed.
  pollTarget = target;
}

RoutineId StartRoutine(Routine routine, SlotId owner) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  const bool hasOwner = owner.generation != 0;
  if (hasOwner && detail::BehaviourSlots().Get(owner) == nullptr) {
    h.destroy();
    return 0;
  }
  Scheduler& s = S();
  auto entry = std::make_unique<Entry>();
  entry->id = s.nextId++;
  entry->handle = h;
  entry->owner = owner;
  entry->hasOwner = hasOwner;
  // The entry is held by pointer, so this reference survives the list growing when the routine
  // starts others during its first step.
  Entry& e = *entry;
  s.entries.push_back(std::move(entry));
  const RoutineId id = e.id;
  Step(e);
  if (e.stopped) return 0;
  const Routine::promise_type& p = e.handle.promise();
  // Recorded only if the first wait ends in the very next frame; StartedForNextFrame then answers
  // true for the rest of this frame.
  if (p.wait == Routine::Wait::Frame && p.resumeFrame == Time::Frame() + 1)
    s.startedForFrame = p.resumeFrame;
  return id;
}

void StopRoutine(RoutineId id) {
  for (auto& e : S().entries) {
    if (e->id != id || e->stopped) continue;
    // An executing coroutine must not be destroyed, so one that stops itself is only marked here,
    // and Step frees it at its next wait.
    if (e->running) {
      e->stopped = true;
    } else {
      Free(*e);
    }
    return;
  }
}

void StopRoutines(SlotId owner) {
  for (auto& e : S().entries) {
    if (!e->hasOwner || e->stopped || !(e->owner == owner)) continue;
    if (e->running) {
      e->stopped = true;
    } else {
      Free(*e);
    }
  }
}

bool IsRoutineRunning(RoutineId id) {
  for (auto& e : S().entries) {
    if (e->id == id) return !e->stopped;
  }
  return false;
}

int RoutineCount() {
  int n = 0;
  for (auto& e : S().entries) n += e->stopped ? 0 : 1;
  return n;
}

namespace detail {

void ResumeDueRoutines() {
  Scheduler& s = S();
  // Routines started during this pass are appended beyond n and have already run to their first
  // wait, so they are not looked at until the next pass.
  const size_t n = s.entries.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *s.entries[i];
    if (e.stopped || e.running) continue;
    if (OwnerGone(e)) {
      Free(e);
      continue;
    }
    bool due = false;
    try {
      due = Due(e.handle.promise());
    } catch (...) {
      // A condition that throws while polled ends its routine; the others still get their turn.
      ReportUncaught("routine wait failed");
      Free(e);
      continue;
    }
    if (due) Step(e);
  }
  if (s.holes) {
    std::erase_if(s.entries,
                  [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
    s.holes = false;
  }
}

bool StartedForNextFrame() {
  return S().startedForFrame == Time::Frame() + 1;
}

void ResetRoutines() {
  Scheduler& s = S();
  s.startedForFrame = -1;
  // The list is emptied before the coroutines are destroyed, so destructors of their locals that
  // call back into this code find no entries. The next id is kept, so ids from before a reset are
  // not handed out again.
  auto entries = std::move(s.entries);
  s.entries.clear();
  for (auto& e : entries) {
    if (e->handle) e->handle.destroy();
  }
  s.holes = false;
}

}  // namespace detail
}  // namespace engine
