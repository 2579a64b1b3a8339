#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <type_traits>

#include "engine/scene/handle.h"

// Waiting routines: coroutines that read like step lists.
//
//   engine::Routine Blink() {
//     co_await engine::NextFrame{};                 // the next frame, never this one
//     co_await engine::Seconds{0.5};                // scaled game time
//     co_await engine::Frames{3};
//     co_await engine::Until([this] { return ready_; });
//   }
//   StartRoutine(Blink());                          // from a behaviour: owned by it
//
// A routine runs synchronously until its first wait. Due routines resume in the frame's routine
// phase (after updates), in the order they were started. Waits for time and frames are never
// due in the frame they began. An Until (or any awaitable with `bool IsReady() const`, such as a
// scene load) continues at once when already ready, else it is polled from the next frame on.
// Destroying the owner or deactivating its object stops the routine: it is never resumed again
// and its frame is freed.
//
// Awaiters must be trivially destructible (no std::function, std::string or shared_ptr inside):
// g++ 12 frees such co_await temporaries twice. await_transform enforces it; capture pointers.
namespace engine {

using RoutineId = uint64_t;

struct NextFrame {};
struct Frames {
  int count = 1;
};
struct Seconds {
  double value = 0;
};
template <class F>
struct Until {
  F condition;
  bool IsReady() const { return condition(); }
};
template <class F>
Until(F) -> Until<F>;

template <class A>
concept PollableWait = requires(const A& a) {
  { a.IsReady() } -> std::convertible_to<bool>;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class Wait : uint8_t { None, Frame, Time, Poll };

  struct promise_type {
    Wait wait = Wait::None;
    int64_t resumeFrame = 0;
    double resumeTime = 0;
    bool (*poll)(const void*) = nullptr;
    const void* pollTarget = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    template <class A>
    auto await_transform(A request) {
      static_assert(
          std::is_trivially_destructible_v<A>,
          "routine awaiters must be trivially destructible (capture pointers, not owners)");
      return Suspend<A>{this, request};
    }
    void WaitFrames(int frames);
    void WaitSeconds(double seconds);
    void WaitPoll(bool (*ready)(const void*), const void* target);
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  template <class A>
  struct Suspend {
    promise_type* promise;
    A request;
    bool await_ready() const {
      if constexpr (PollableWait<A>) return request.IsReady();
      return false;
    }
    void await_suspend(std::coroutine_handle<>) {
      if constexpr (std::is_same_v<A, NextFrame>) {
        promise->WaitFrames(1);
      } else if constexpr (std::is_same_v<A, Frames>) {
        promise->WaitFrames(request.count);
      } else if constexpr (std::is_same_v<A, Seconds>) {
        promise->WaitSeconds(request.value);
      } else {
        static_assert(PollableWait<A>,
                      "co_await NextFrame, Frames, Seconds, Until or an IsReady() wait");
        promise->WaitPoll(
            [](const void* p) { return static_cast<bool>(static_cast<const A*>(p)->IsReady()); },
            &request);
      }
    }
    void await_resume() const {}
  };

  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Starts a routine owned by a behaviour (none: owned by nobody, stopped only by StopRoutine or a
// reset). Returns 0 when the routine already finished or the owner is gone.
RoutineId StartRoutine(Routine routine, SlotId owner = {});
void StopRoutine(RoutineId id);
void StopRoutines(SlotId owner);
bool IsRoutineRunning(RoutineId id);
int RoutineCount();

namespace detail {
void ResumeDueRoutines();
// Whether a routine started in this frame waits for the next one only (a one-frame step).
bool StartedForNextFrame();
void ResetRoutines();
}  // namespace detail

}  // namespace engine
