#pragma once

#include "engine/tween/easing.h"

// Where a tween stands after some scaled time: the pure part of every tween.
namespace engine {

enum class Loop { None, PingPong, Restart };

struct TweenTiming {
  double delay = 0;
  double duration = 1;
  Loop loop = Loop::None;
  Ease ease = Ease::Linear;
};

struct TweenSample {
  bool started = false;   // the delay is over
  bool finished = false;  // only for Loop::None, once elapsed >= delay + duration
  float eased = 0;        // eased progress (the elastic curves leave 0..1 in between)
};

TweenSample SampleTween(const TweenTiming& timing, double elapsed);

inline float LerpValue(float from, float to, float t) {
  return from + (to - from) * t;
}

}  // namespace engine
