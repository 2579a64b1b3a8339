/*
 * Holds the clock state in one static Clocks object that the Time methods read and Advance moves
 * on once per call. Advance stamps the frame start, asks the delta source for the step and adds it
 * to the real and the scaled sums. Delta and wall time come from replaceable functions, with the
 * system clocks used when none is set.
 */
#include "engine/time/time.h"

#include <ctime>

namespace engine {
namespace {

struct Clocks {
  int64_t frame = 0;
  double delta = 0;
  double scale = 1;
  double gameTime = 0;
  double realTime = 0;
  std::chrono::steady_clock::time_point frameStart;
  std::function<double()> deltaSource;
  std::function<WallTime()> wallSource;
};

Clocks& C() {
  static Clocks clocks;
  return clocks;
}

// The seconds between the starts of the previous frame and this one.
std::function<double()> RealDelta() {
  // The closure remembers the previous frame start, so its first call, with nothing to compare
  // against, gives 0 rather than a huge step.
  return [last = std::chrono::steady_clock::time_point{}]() mutable {
    const auto now = C().frameStart;
    const double d = last == std::chrono::steady_clock::time_point{}
                         ? 0.0
                         : std::chrono::duration<double>(now - last).count();
    last = now;
    return d;
  };
}

WallTime SystemWall() {
  WallTime w;
  w.utc = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(w.utc);
  std::tm local{};
  localtime_r(&t, &local);
  w.utcOffsetSeconds = static_cast<int>(local.tm_gmtoff);
  return w;
}

}  // namespace

int64_t Time::Frame() {
  return C().frame;
}
double Time::Delta() {
  return C().delta;
}
double Time::ScaledDelta() {
  // Uses the scale as it is now, while game time was already advanced with the scale at Advance; a
  // change in mid-frame shows here at once.
  return C().delta * C().scale;
}
double Time::GameTime() {
  return C().gameTime;
}
double Time::RealTime() {
  return C().realTime;
}
double Time::TimeScale() {
  return C().scale;
}
void Time::SetTimeScale(double scale) {
  C().scale = scale < 0 ? 0 : scale;
}

std::chrono::steady_clock::time_point Time::FrameStart() {
  return C().frameStart;
}

WallTime Time::Wall() {
  return C().wallSource ? C().wallSource() : SystemWall();
}

void Time::SetDeltaSource(std::function<double()> source) {
  C().deltaSource = std::move(source);
}
void Time::UseFixedDelta(double seconds) {
  C().deltaSource = [seconds] { return seconds; };
}
void Time::UseRealDelta() {
  C().deltaSource = RealDelta();
}
void Time::SetWallSource(std::function<WallTime()> source) {
  C().wallSource = std::move(source);
}
void Time::SetWall(WallTime fixed) {
  C().wallSource = [fixed] { return fixed; };
}
void Time::UseSystemWall() {
  C().wallSource = nullptr;
}

void Time::Advance() {
  Clocks& c = C();
  // Must come before the delta source is called, because RealDelta measures from this stamp.
  c.frameStart = std::chrono::steady_clock::now();
  if (!c.deltaSource) c.deltaSource = RealDelta();
  const double d = c.deltaSource();
  // Negative and NaN deltas become 0, so neither sum can run backwards.
  c.delta = d > 0 ? d : 0;
  ++c.frame;
  c.realTime += c.delta;
  // With a delta of 0.02 and a scale of 0.5, real time gains 0.02 and game time 0.01.
  c.gameTime += c.delta * c.scale;
}

void Time::Reset() {
  Clocks& c = C();
  // Drops the sources as well; the next Advance installs a fresh RealDelta, whose first delta is
  // 0.
  c = Clocks{};
}

}  // namespace engine
