#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/handle.h"

// Delayed and repeating calls in scaled game time, run in the frame's timer phase in the order
// they were scheduled. A delay of 0 fires in the same frame's timer phase (calls scheduled from
// within the timer phase fire the next frame at the earliest). A repeating call fires at most
// once per frame; its next due time is the previous one plus the period. Owned calls go on
// while the owner's object is inactive and end when the owner is destroyed.
namespace engine {

using TimerId = uint64_t;

TimerId CallLater(std::function<void()> fn, double delay, SlotId owner = {});
TimerId CallRepeating(std::function<void()> fn, double delay, double period, SlotId owner = {});
void CancelCall(TimerId id);
void CancelCalls(SlotId owner);
bool IsCallPending(TimerId id);

namespace detail {
void RunDueCalls();
void ResetCalls();
}  // namespace detail

}  // namespace engine
