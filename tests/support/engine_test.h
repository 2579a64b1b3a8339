#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/frame_loop.h"

// Every engine test starts and ends in a clean world: fixed 1/60 s frames, fixed wall clock.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ResetEngine(); }
  void TearDown() override { engine::ResetEngine(); }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::FrameLoop::RunFrame();
  }
};

// What happened, in order; compare with a list of expected entries.
struct Recorder {
  std::vector<std::string> events;
  void Add(std::string e) { events.push_back(std::move(e)); }
  void Clear() { events.clear(); }
};
