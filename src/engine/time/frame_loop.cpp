#include "engine/time/frame_loop.h"

#include <array>
#include <chrono>
#include <deque>
#include <exception>
#include <string>
#include <thread>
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

struct Loop {
  std::array<std::deque<Handler>, static_cast<size_t>(Phase::Count)> handlers;
  PhaseHandlerId nextId = 1;
  bool quit = false;
  bool holes = false;
  std::vector<std::function<void()>> resetHooks;
};

std::function<void(std::chrono::steady_clock::time_point)>& IdleWait() {
  static std::function<void(std::chrono::steady_clock::time_point)> wait;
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

void FrameLoop::Run(int64_t frames, double fps) {
  using Clock = std::chrono::steady_clock;
  const auto period =
      fps > 0
          ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
          : Clock::duration::zero();
  auto next = Clock::now();
  int early = 0;
  for (int64_t i = 0; (frames < 0 || i < frames) && !L().quit; ++i) {
    RunFrame();
    if (period > Clock::duration::zero()) {
      next += period;
      const auto now = Clock::now();
      // A step that waits one frame (a scene load, a routine just started for the next frame)
      // gets it now rather than a tick later; a few in a row at most, so nothing can spin.
      if (next > now && early < kMaxEarlyFrames &&
          (detail::SceneLoadPending() || detail::StartedForNextFrame())) {
        ++early;
        next = now;
        continue;
      }
      early = 0;
      if (next > now) {
        if (IdleWait()) {
          IdleWait()(next);
          // Woken early (network activity): the next frame starts now.
          if (const auto woke = Clock::now(); woke < next) next = woke;
        } else {
          std::this_thread::sleep_until(next);
        }
      } else {
        next = now;
      }
    }
  }
}

void FrameLoop::SetIdleWait(
    std::function<void(std::chrono::steady_clock::time_point deadline)> wait) {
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
  Time::Reset();
  Time::UseFixedDelta(1.0 / 60.0);
  Time::SetWall(WallTime{});
  for (auto& hook : L().resetHooks) hook();
}

}  // namespace engine
