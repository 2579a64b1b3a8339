/*
 * Turns elapsed time into eased progress, keeping no state between calls.
 */
#include "engine/tween/timing.h"

#include <cmath>

namespace engine {

TweenSample SampleTween(const TweenTiming& timing, double elapsed) {
  TweenSample s;
  double local = elapsed - timing.delay;
  if (local < 0) return s;
  s.started = true;
  double raw;
  if (timing.duration <= 0) {
    // Avoids dividing by zero: the tween stands at its end at once, though a looping one still
    // never finishes.
    raw = 1;
    s.finished = timing.loop == Loop::None;
  } else if (timing.loop == Loop::None) {
    raw = local / timing.duration;
    if (raw >= 1) {
      raw = 1;
      s.finished = true;
    }
  } else {
    double cycles = local / timing.duration;
    double whole = std::floor(cycles);
    raw = cycles - whole;
    // Odd cycles run backwards: with duration 2, a local time of 3.5 is 1.75 cycles, so 0.75
    // becomes 0.25.
    if (timing.loop == Loop::PingPong && static_cast<long long>(whole) % 2 == 1) raw = 1 - raw;
  }
  s.eased = Evaluate(timing.ease, static_cast<float>(raw));
  return s;
}

}  // namespace engine
