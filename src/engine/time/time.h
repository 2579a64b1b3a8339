#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// The three clocks: frame delta, scaled game time and the wall clock. Every clock the code reads
// comes from here; tests inject a fixed delta and a fixed wall clock.
namespace engine {

struct WallTime {
  std::chrono::system_clock::time_point utc;
  int utcOffsetSeconds = 0;  // local = utc + offset
  std::chrono::system_clock::time_point Local() const {
    return utc + std::chrono::seconds(utcOffsetSeconds);
  }
};

class Time {
 public:
  // Frames begun so far (1 during the first frame).
  static int64_t Frame();
  // Unscaled seconds between the previous frame and this one.
  static double Delta();
  // Delta times the time scale.
  static double ScaledDelta();
  // Sum of scaled and unscaled deltas.
  static double GameTime();
  static double RealTime();
  // 1 by default; 0 freezes game time (routines waiting seconds, delayed calls).
  static double TimeScale();
  static void SetTimeScale(double scale);

  static WallTime Wall();
  // When this frame began, on the steady clock: read once per frame (whatever the delta source),
  // so that nothing else in a frame needs to read the clock for pacing or time-outs.
  static std::chrono::steady_clock::time_point FrameStart();

  // Sources. The delta source returns the seconds since the previous frame.
  static void SetDeltaSource(std::function<double()> source);
  static void UseFixedDelta(double seconds);
  static void UseRealDelta();
  static void SetWallSource(std::function<WallTime()> source);
  static void SetWall(WallTime fixed);
  static void UseSystemWall();

  // The clock phase of the frame loop.
  static void Advance();
  // Frame 0, time 0, scale 1, real sources.
  static void Reset();
};

}  // namespace engine
