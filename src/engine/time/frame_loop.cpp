#include "engine/time/frame_loop.h"

#include <time.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <deque>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/uncaught.h"
#include "engine/resource/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"
#include "engine/time/timers.h"

namespace engine {
namespace {

struct Handler {
  PhaseHandlerId id;
  std::function<void()> fn;
  bool removed = false;
};

using Clock = std::chrono::steady_clock;

// The ticks of paced runs. Only the frame's start (Time::FrameStart) is read from the clock.
struct Pacing {
  Clock::duration period{};
  Clock::time_point due;  // when the frame just run was due
  bool restart = true;    // the next frame begins the ticks again from its start
  int early = 0;          // frames in a row started without waiting
};

struct Loop {
  std::array<std::deque<Handler>, static_cast<size_t>(Phase::Count)> handlers;
  PhaseHandlerId nextId = 1;
  bool quit = false;
  bool holes = false;
  std::vector<std::function<void()>> resetHooks;
  Pacing pacing;
};

FrameLoop::IdleWaitFn& IdleWait() {
  static FrameLoop::IdleWaitFn wait;
  return wait;
}

Loop& L() {
  static Loop loop;
  return loop;
}

constexpr int kMaxEarlyFrames = 4;

void RunHandlers(Phase phase) {
  auto& list = L().handlers[static_cast<size_t>(phase)];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    if (list[i].removed) continue;
    World::CallScope scope;
    try {
      list[i].fn();
    } catch (...) {
      ReportUncaught(std::string(PhaseName(phase)) + " handler failed");
    }
  }
}

void Sweep() {
  if (!L().holes) return;
  for (auto& list : L().handlers) {
    std::erase_if(list, [](const Handler& h) { return h.removed; });
  }
  L().holes = false;
}

void Pace(Clock::duration period);

}  // namespace

const char* PhaseName(Phase phase) {
  static const char* names[] = {"Clocks",     "Network",    "Triggers", "Input",
                                "Start",      "Update",     "Routines", "Timers",
                                "LateUpdate", "EndOfFrame", "Layout",   "Render"};
  const int i = static_cast<int>(phase);
  return i >= 0 && i < static_cast<int>(Phase::Count) ? names[i] : "?";
}

PhaseHandlerId FrameLoop::AddPhaseHandler(Phase phase, std::function<void()> handler) {
  if (phase == Phase::Count || !handler) return 0;
  const PhaseHandlerId id = L().nextId++;
  L().handlers[static_cast<size_t>(phase)].push_back({id, std::move(handler)});
  return id;
}

void FrameLoop::RemovePhaseHandler(PhaseHandlerId id) {
  for (auto& list : L().handlers) {
    for (auto& h : list) {
      if (h.id == id) {
        h.removed = true;
        L().holes = true;
      }
    }
  }
}

void FrameLoop::RunFrame() {
  World& w = World::Get();
  Time::Advance();
  RunHandlers(Phase::Clocks);
  RunHandlers(Phase::Network);
  RunHandlers(Phase::Triggers);
  RunHandlers(Phase::Input);
  w.RunStarts();
  RunHandlers(Phase::Start);
  w.RunUpdates();
  RunHandlers(Phase::Update);
  detail::ResumeDueRoutines();
  RunHandlers(Phase::Routines);
  detail::RunDueCalls();
  RunHandlers(Phase::Timers);
  w.RunLateUpdates();
  RunHandlers(Phase::LateUpdate);
  w.RunDeferredDestroys();
  detail::RunSceneLoads();
  RunHandlers(Phase::EndOfFrame);
  RunHandlers(Phase::Layout);
  RunHandlers(Phase::Render);
  Sweep();
}

namespace {

// After a paced frame: waits until the next one is due.
void Pace(Clock::duration period) {
  Pacing& p = L().pacing;
  const Clock::time_point start = Time::FrameStart();
  // The first frame, one after an early start or a wake-up, and one that began over half a tick
  // late (a pause between runs, a frame that overran): the ticks start again from it. A frame
  // woken a little late keeps them, so the rate stays the one asked for.
  if (p.restart || p.period != period || start - p.due > period / 2) p.due = start;
  p.restart = false;
  p.period = period;
  p.due += period;
  // A step that waits one frame (a scene load, a routine just started for the next frame)
  // gets it now rather than a tick later; a few in a row at most, so nothing can spin.
  if (p.early < kMaxEarlyFrames && (detail::SceneLoadPending() || detail::StartedForNextFrame())) {
    ++p.early;
    p.restart = true;
    return;
  }
  p.early = 0;
  // Woken early (network activity): the next frame starts now.
  if (IdleWait()) {
    p.restart = IdleWait()(p.due);
  } else {
    FrameLoop::SleepUntil(p.due);
  }
}

}  // namespace

void FrameLoop::Run(int64_t frames, double fps) {
  const auto period =
      fps > 0
          ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
          : Clock::duration::zero();
  for (int64_t i = 0; (frames < 0 || i < frames) && !L().quit; ++i) {
    RunFrame();
    if (period > Clock::duration::zero()) Pace(period);
  }
}

void FrameLoop::SleepUntil(Clock::time_point deadline) {
  // An absolute wait on the clock behind steady_clock: no reading of the clock before or after.
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch());
  if (ns.count() <= 0) return;
  timespec at{};
  at.tv_sec = static_cast<time_t>(ns.count() / 1000000000);
  at.tv_nsec = static_cast<long>(ns.count() % 1000000000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

void FrameLoop::SetIdleWait(IdleWaitFn wait) {
  IdleWait() = std::move(wait);
}

void FrameLoop::Quit() {
  L().quit = true;
}
bool FrameLoop::QuitRequested() {
  return L().quit;
}

void AddResetHook(std::function<void()> hook) {
  L().resetHooks.push_back(std::move(hook));
}

void ResetEngine() {
  detail::ResetRoutines();
  detail::ResetCalls();
  World::Get().Clear();
  detail::ResetScenes();
  Resources::ClearCache();
  for (auto& list : L().handlers) list.clear();
  L().holes = false;
  L().quit = false;
  L().pacing = Pacing{};
  Time::Reset();
  Time::UseFixedDelta(1.0 / 60.0);
  Time::SetWall(WallTime{});
  for (auto& hook : L().resetHooks) hook();
}

}  // namespace engine
