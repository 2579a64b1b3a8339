#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// One frame, in this fixed order:
//   Clocks      advance the three clocks
//   Network     deliver finished requests
//   Triggers    overlap and trigger step
//   Input       back key, queued pointer events
//   Start       Start of behaviours enabled since the last start phase
//   Update      Update, in update-list order
//   Routines    resume due routines, in the order they were started
//   Timers      due delayed and repeating calls, then tweens
//   LateUpdate  LateUpdate, in update-list order
//   EndOfFrame  deferred destroys, then background operations (scene loads)
//   Layout      layout pass
//   Render      draw
// In each phase the engine's own work runs first, then the handlers added for that phase, in the
// order they were added. Nothing thrown by a hook or handler leaves the frame: it is logged.
namespace engine {

enum class Phase : int {
  Clocks,
  Network,
  Triggers,
  Input,
  Start,
  Update,
  Routines,
  Timers,
  LateUpdate,
  EndOfFrame,
  Layout,
  Render,
  Count
};

const char* PhaseName(Phase phase);

using PhaseHandlerId = uint64_t;

class FrameLoop {
 public:
  static PhaseHandlerId AddPhaseHandler(Phase phase, std::function<void()> handler);
  static void RemovePhaseHandler(PhaseHandlerId id);

  static void RunFrame();
  // Runs `frames` frames (negative: until Quit), pacing to `fps` when above 0. The ticks carry
  // over from one paced Run to the next, so a caller may run its frames one Run at a time.
  static void Run(int64_t frames, double fps = 0);
  // How a paced Run waits for the next frame (default: sleeps until it is due). A wait that
  // returns true woke before the deadline: the next frame starts at once, so that, for example,
  // network answers are handled when they arrive rather than at the next frame tick.
  using IdleWaitFn = std::function<bool(std::chrono::steady_clock::time_point deadline)>;
  static void SetIdleWait(IdleWaitFn wait);
  // Sleeps until `deadline` (at once when it has passed) without reading the clock.
  static void SleepUntil(std::chrono::steady_clock::time_point deadline);
  static void Quit();
  static bool QuitRequested();
};

// Returns the engine to a clean world: objects freed without hooks, routines, calls, deferred
// work, phase handlers, pending scene loads and resource caches dropped, clocks at frame 0 with
// a fixed 1/60 s delta and a fixed wall clock. Reset hooks run last, so modules can clear their
// own state and add their phase handlers again.
void ResetEngine();
void AddResetHook(std::function<void()> hook);

}  // namespace engine
