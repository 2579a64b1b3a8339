#include "engine/time/frame_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"
#include "probe.h"

using engine::Object;
using engine::Phase;

namespace {

class FrameLoopTest : public RecordingTest {};

// Starts a routine from its Update in the first frame; the routine waits one frame.
class Waiter : public engine::Behaviour {
 protected:
  void Update() override {
    gRecorder->Add("update " + std::to_string(engine::Time::Frame()));
    if (!started_) {
      started_ = true;
      StartRoutine(Wait());
    }
  }
  void LateUpdate() override { gRecorder->Add("late " + std::to_string(engine::Time::Frame())); }

 private:
  engine::Routine Wait() {
    gRecorder->Add("routine begins " + std::to_string(engine::Time::Frame()));
    co_await engine::NextFrame{};
    gRecorder->Add("routine resumes " + std::to_string(engine::Time::Frame()));
  }
  bool started_ = false;
};

TEST_F(FrameLoopTest, PhasesRunInFixedOrder) {
  for (int p = 0; p < static_cast<int>(Phase::Count); ++p) {
    const Phase phase = static_cast<Phase>(p);
    engine::FrameLoop::AddPhaseHandler(phase, [this, phase] { rec.Add(engine::PhaseName(phase)); });
  }
  Object::Create("o")->AddBehaviour<Probe>("b", true);
  rec.Clear();
  Step();
  EXPECT_EQ(rec.events,
            (std::vector<std::string>{"Clocks", "Network", "Triggers", "Input", "b:Start", "Start",
                                      "b:Update", "Update", "Routines", "Timers", "b:LateUpdate",
                                      "LateUpdate", "EndOfFrame", "Layout", "Render"}));
}

TEST_F(FrameLoopTest, RoutineWaitingOneFrameResumesNextFrameAfterUpdates) {
  Object::Create("o")->AddBehaviour<Waiter>();
  Step(3);
  EXPECT_EQ(rec.events,
            (std::vector<std::string>{"update 1", "routine begins 1", "late 1", "update 2",
                                      "routine resumes 2", "late 2", "update 3", "late 3"}));
}

TEST_F(FrameLoopTest, HandlersCanBeRemovedAndFailuresStayInTheFrame) {
  int calls = 0;
  const auto id = engine::FrameLoop::AddPhaseHandler(Phase::Render, [&] { ++calls; });
  engine::FrameLoop::AddPhaseHandler(Phase::Input,
                                     [] { throw std::runtime_error("broken input"); });
  engine::LogCapture log;
  Step();
  engine::FrameLoop::RemovePhaseHandler(id);
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains("broken input"));
}

TEST_F(FrameLoopTest, ObjectsDestroyedInsideAHandlerStayInMemoryUntilItReturns) {
  engine::Handle<Probe> h(Object::Create("o")->AddBehaviour<Probe>());
  engine::FrameLoop::AddPhaseHandler(Phase::Network, [&] {
    Probe* raw = h.Get();
    if (raw == nullptr) return;
    engine::DestroyImmediate(&raw->GetObject());
    EXPECT_FALSE(h);
    raw->updates = 42;  // a completion callback may still touch its behaviour
  });
  Step(2);
  EXPECT_TRUE(engine::Roots().empty());
}

TEST_F(FrameLoopTest, ClocksFollowInjectedSources) {
  engine::Time::UseFixedDelta(0.5);
  Step(2);
  engine::Time::SetTimeScale(0);
  Step();
  EXPECT_EQ(engine::Time::Frame(), 3);
  EXPECT_DOUBLE_EQ(engine::Time::RealTime(), 1.5);
  EXPECT_DOUBLE_EQ(engine::Time::GameTime(), 1.0);
  EXPECT_DOUBLE_EQ(engine::Time::ScaledDelta(), 0.0);

  engine::WallTime wall;
  wall.utc = std::chrono::sys_days{std::chrono::year{2026} / 1 / 2} + std::chrono::hours{10};
  wall.utcOffsetSeconds = 3600;
  engine::Time::SetWall(wall);
  EXPECT_EQ(engine::Time::Wall().utc, wall.utc);
  EXPECT_EQ(engine::Time::Wall().Local() - wall.utc, std::chrono::hours{1});
}

}  // namespace

TEST(FrameLoopIdleWait, PacedRunsWaitThroughItAndStartEarlyWhenItReturns) {
  engine::ResetEngine();
  std::vector<std::chrono::steady_clock::time_point> deadlines;
  engine::FrameLoop::SetIdleWait([&](std::chrono::steady_clock::time_point d) {
    deadlines.push_back(d);
    return true;  // woken at once
  });
  const auto started = std::chrono::steady_clock::now();
  engine::FrameLoop::Run(3, 2);  // half a second a frame unless woken
  engine::FrameLoop::SetIdleWait({});
  EXPECT_EQ(deadlines.size(), 3u);  // after each frame
  for (const auto& d : deadlines) EXPECT_GT(d, started);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(400));
  engine::ResetEngine();
}

// A routine started for the next frame, and a scene load, get that frame at once, not a frame
// tick later; an idle frame waits as before.
TEST(FrameLoopIdleWait, AOneFrameStepRunsWithoutWaiting) {
  engine::ResetEngine();
  int waits = 0;
  engine::FrameLoop::SetIdleWait([&](std::chrono::steady_clock::time_point) {
    ++waits;
    return false;
  });
  std::vector<int64_t> resumed;
  engine::FrameLoop::AddPhaseHandler(engine::Phase::Update, [&] {
    if (engine::Time::Frame() != 1) return;
    engine::StartRoutine([](std::vector<int64_t>* out) -> engine::Routine {
      co_await engine::NextFrame{};
      out->push_back(engine::Time::Frame());
    }(&resumed));
  });
  engine::FrameLoop::Run(3, 2);  // half a second a frame when waiting
  engine::FrameLoop::SetIdleWait({});
  EXPECT_EQ(resumed, (std::vector<int64_t>{2}));
  EXPECT_EQ(waits, 2);  // after frames 2 and 3: frame 1 started the routine
  engine::ResetEngine();
}

// The ticks are kept from one paced Run to the next (the script runner runs its frames one Run
// at a time), and only a frame that began well after its tick starts them again.
TEST(FrameLoopIdleWait, TicksCarryOverFromOneRunToTheNextUntilAFrameIsLate) {
  engine::ResetEngine();
  using std::chrono::milliseconds;
  std::vector<std::chrono::steady_clock::time_point> deadlines;
  engine::FrameLoop::SetIdleWait([&](std::chrono::steady_clock::time_point d) {
    deadlines.push_back(d);
    return false;  // as if it slept through, though it returns at once
  });
  for (int i = 0; i < 3; ++i) engine::FrameLoop::Run(1, 4);
  ASSERT_EQ(deadlines.size(), 3u);
  EXPECT_EQ(deadlines[1] - deadlines[0], milliseconds(250));
  EXPECT_EQ(deadlines[2] - deadlines[1], milliseconds(250));
  // A frame that begins more than half a tick after it was due: the ticks start from it.
  std::this_thread::sleep_until(deadlines[2] + milliseconds(150));
  engine::FrameLoop::Run(1, 4);
  ASSERT_EQ(deadlines.size(), 4u);
  EXPECT_EQ(deadlines[3] - engine::Time::FrameStart(), milliseconds(250));
  engine::FrameLoop::SetIdleWait({});
  engine::ResetEngine();
}

// The real delta is the time between the starts of two frames, the one reading of the clock a
// frame makes.
TEST(FrameLoopClock, TheRealDeltaIsTheTimeBetweenFrameStarts) {
  engine::ResetEngine();
  engine::Time::UseRealDelta();
  engine::FrameLoop::RunFrame();
  const auto first = engine::Time::FrameStart();
  EXPECT_EQ(engine::Time::Delta(), 0.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  engine::FrameLoop::RunFrame();
  EXPECT_GE(engine::Time::FrameStart() - first, std::chrono::milliseconds(5));
  EXPECT_DOUBLE_EQ(engine::Time::Delta(),
                   std::chrono::duration<double>(engine::Time::FrameStart() - first).count());
  engine::ResetEngine();
}

TEST(FrameLoopClock, SleepUntilWaitsForTheDeadlineAndNotForOneThatHasPassed) {
  const auto start = std::chrono::steady_clock::now();
  engine::FrameLoop::SleepUntil(start - std::chrono::seconds(1));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
  engine::FrameLoop::SleepUntil(deadline);
  EXPECT_GE(std::chrono::steady_clock::now(), deadline);
}
