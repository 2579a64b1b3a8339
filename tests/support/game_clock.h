#pragma once

#include <chrono>

#include "engine/net/default_client.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace game_clock {

// Runs frames until `seconds` of game time have passed, each frame `scale` sixtieths of a second
// long, answers delivered as they come; the time scale goes back to 1 after.
inline void RunSeconds(double seconds, double scale = 10) {
  engine::Time::SetTimeScale(scale);
  const double until = engine::Time::GameTime() + seconds;
  while (engine::Time::GameTime() < until) {
    engine::net::Http().WaitForActivity(std::chrono::milliseconds(2));
    engine::FrameLoop::RunFrame();
  }
  engine::Time::SetTimeScale(1);
}

}  // namespace game_clock
