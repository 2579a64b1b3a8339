/*
 * Checks when routines resume, in what order, and what ends them, by stepping the frame loop and
 * comparing what the routines pushed into frames. The fixed delta of 0.25 s turns waits in seconds
 * into exact frame counts. Routines are started through a host behaviour and end with it. Tests
 * that run a table reset the engine for each row and therefore build the host again.
 */
#include "engine/time/routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "probe.h"

using engine::Object;

namespace {

class RoutineTest : public RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    engine::Time::UseFixedDelta(0.25);
    host = Object::Create("host")->AddBehaviour<Probe>("host");
  }

 public:
  // Frame numbers at which the routine passed each wait.
  std::vector<int64_t> frames;
  bool ready = false;
  // Not owned here: the object belongs to the scene, so a test that resets the engine has to
  // assign this again before using it.
  Probe* host = nullptr;
};

// Starts one routine of its own in its first update.
struct StartInUpdate : engine::Behaviour {
  std::function<engine::Routine()> start;
  void Update() override {
    // The exchange empties start before the routine is made, so later updates find nothing to
    // start.
    if (start) StartRoutine(std::exchange(start, nullptr)());
  }
};

TEST_F(RoutineTest, WaitsResumeWhenDue) {
  struct Case {
    const char* name;
    // A plain function pointer rules out captures. A coroutine lambda's captures live in the
    // lambda object, which may be gone at the first resume, while parameters are copied into the
    // coroutine's own frame.
    engine::Routine (*make)(RoutineTest*);
    std::vector<int64_t> expected;  // started after frame 1 ...
    bool inUpdate = false;          // ... or in frame 2's update phase
  };
  // Frame 1 is over when a routine starts, so Seconds{0.5} is due once frames 2 and 3 have added
  // 0.25 s each, and Frames{3} gives 1 + 3 = 4.
  static const Case cases[] = {
      {"next frame twice",
       [](RoutineTest* t) -> engine::Routine {
         co_await engine::NextFrame{};
         t->frames.push_back(engine::Time::Frame());
         co_await engine::NextFrame{};
         t->frames.push_back(engine::Time::Frame());
       },
       {2, 3}},
      {"three frames",
       [](RoutineTest* t) -> engine::Routine {
         co_await engine::Frames{3};
         t->frames.push_back(engine::Time::Frame());
       },
       {4}},
      {"half a second at 0.25 s per frame",
       [](RoutineTest* t) -> engine::Routine {
         co_await engine::Seconds{0.5};
         t->frames.push_back(engine::Time::Frame());
       },
       {3}},
      {"zero seconds is never the same frame",
       [](RoutineTest* t) -> engine::Routine {
         co_await engine::Seconds{0};
         t->frames.push_back(engine::Time::Frame());
       },
       {2}},
      {"until a condition holds",
       [](RoutineTest* t) -> engine::Routine {
         co_await engine::Until([t] { return t->ready; });
         t->frames.push_back(engine::Time::Frame());
       },
       {4}},
      {"zero seconds begun in an update resume in the next frame",
       [](RoutineTest* t) -> engine::Routine {
         co_await engine::Seconds{0};
         t->frames.push_back(engine::Time::Frame());
       },
       {3},
       true},
  };
  for (const Case& c : cases) {
    engine::ResetEngine();
    engine::Time::UseFixedDelta(0.25);
    host = Object::Create("host")->AddBehaviour<Probe>();
    frames.clear();
    ready = false;
    Step();
    if (c.inUpdate) {
      // The new behaviour first updates in frame 2, ahead of that frame's routine phase. A zero
      // wait begun there could already count as due in that phase; the expected 3 rules this out.
      host->GetObject().AddBehaviour<StartInUpdate>()->start = [this, &c] { return c.make(this); };
    } else {
      host->StartRoutine(c.make(this));
    }
    for (int f = 2; f <= 5; ++f) {
      // Set before frame 4 is stepped, so the waiting condition is seen to hold in frame 4 itself.
      if (f == 4) ready = true;
      Step();
    }
    EXPECT_EQ(frames, c.expected) << c.name;
  }
}

TEST_F(RoutineTest, ReadyConditionContinuesAtOnceAndRoutinesResumeInStartOrder) {
  ready = true;
  auto make = [](RoutineTest* t, int tag) -> engine::Routine {
    co_await engine::Until([t] { return t->ready; });
    t->frames.push_back(tag);
    co_await engine::NextFrame{};
    t->frames.push_back(tag * 10);
  };
  host->StartRoutine(make(this, 1));
  host->StartRoutine(make(this, 2));
  // Both tags are there before any Step: StartRoutine runs the body up to its first wait that is
  // not yet satisfied. Here frames holds tags, not frame numbers.
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2}));
  Step();
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 10, 20}));
  EXPECT_EQ(engine::RoutineCount(), 0);
}

TEST_F(RoutineTest, ConditionTurningTrueInTheFrameItBeganIsSeenNextFrame) {
  auto make = [](RoutineTest* t) -> engine::Routine {
    co_await engine::Until([t] { return t->ready; });
    t->frames.push_back(engine::Time::Frame());
  };
  engine::FrameLoop::AddPhaseHandler(engine::Phase::Update, [this, make] {
    // Without this check frame 2 would start another routine, which would find ready already true
    // and push a second 2.
    if (engine::Time::Frame() != 1) return;
    host->StartRoutine(make(this));
    ready = true;  // before this frame's routine phase
  });
  Step(2);
  EXPECT_EQ(frames, (std::vector<int64_t>{2}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesSecondWaits) {
  auto make = [](RoutineTest* t) -> engine::Routine {
    co_await engine::Seconds{0.25};
    t->frames.push_back(engine::Time::Frame());
  };
  host->StartRoutine(make(this));
  engine::Time::SetTimeScale(0);
  // Three frames at scale zero add no game time, so the whole 0.25 s is still owed; frame 4
  // supplies it in one step.
  Step(3);
  EXPECT_TRUE(frames.empty());
  engine::Time::SetTimeScale(1);
  Step();
  EXPECT_EQ(frames, (std::vector<int64_t>{4}));
}

// Never finishes by itself, so a routine count of zero must come from the host's end. The vector
// has to outlive the routine, which keeps only the pointer.
engine::Routine Forever(std::vector<int64_t>* frames) {
  while (true) {
    co_await engine::NextFrame{};
    frames->push_back(engine::Time::Frame());
  }
}

TEST_F(RoutineTest, RoutinesStopWithTheirHost) {
  struct Case {
    const char* name;
    void (*stop)(Probe*);
  };
  static const Case cases[] = {
      {"behaviour destroyed", [](Probe* p) { engine::DestroyImmediate(p); }},
      {"object destroyed", [](Probe* p) { engine::DestroyImmediate(&p->GetObject()); }},
      {"object deactivated", [](Probe* p) { p->GetObject().SetActive(false); }},
      {"parent deactivated",
       [](Probe* p) {
         Object* parent = Object::Create("parent");
         p->GetObject().SetParent(parent);
         // The host's own active flag is not touched in this row: losing the effective state is
         // enough to end its routines.
         parent->SetActive(false);
       }},
      {"stopped explicitly", [](Probe* p) { p->StopAllRoutines(); }},
  };
  for (const Case& c : cases) {
    engine::ResetEngine();
    host = Object::Create("host")->AddBehaviour<Probe>();
    frames.clear();
    host->StartRoutine(Forever(&frames));
    Step();
    // Two of the rows destroy the host, after which only the handle can tell whether it may still
    // be used.
    engine::Handle<Probe> alive(host);
    c.stop(host);
    // Coming back does not bring the routine back.
    if (alive) alive->GetObject().SetActive(true);
    // A routine that survived would push 2 and 3 during these frames.
    Step(2);
    EXPECT_EQ(frames, (std::vector<int64_t>{1})) << c.name;
    EXPECT_EQ(engine::RoutineCount(), 0) << c.name;
  }
}

TEST_F(RoutineTest, InactiveHostStartsNoRoutine) {
  host->GetObject().SetActive(false);
  engine::LogCapture log;
  // A refused start returns 0 in place of a routine id.
  EXPECT_EQ(host->StartRoutine(Forever(&frames)), 0u);
  EXPECT_EQ(engine::RoutineCount(), 0);
  EXPECT_TRUE(log.Contains("routine not started"));
}

class Suicidal : public engine::Behaviour {
 public:
  engine::Routine Run() {
    co_await engine::NextFrame{};
    // The host dies while its own member coroutine is running, so from here on the body must not
    // touch members; it only goes on to the next wait, where it is dropped.
    engine::DestroyImmediate(&GetObject());
    co_await engine::NextFrame{};
    ADD_FAILURE() << "resumed after its host was destroyed";
  }
};

TEST_F(RoutineTest, RoutineDestroyingItsOwnHostEndsCleanly) {
  auto* s = Object::Create("s")->AddBehaviour<Suicidal>();
  const engine::RoutineId id = s->StartRoutine(s->Run());
  EXPECT_TRUE(engine::IsRoutineRunning(id));
  // Frame 1 destroys the host; the two further frames would expose a routine that was still
  // resumed.
  Step(3);
  EXPECT_FALSE(engine::IsRoutineRunning(id));
  EXPECT_EQ(engine::RoutineCount(), 0);
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndEnds) {
  engine::LogCapture log;
  auto make = []() -> engine::Routine {
    // The wait makes the exception surface while the frame loop resumes the routine, not inside
    // the StartRoutine call.
    co_await engine::NextFrame{};
    throw std::runtime_error("no data");
  };
  host->StartRoutine(make());
  Step(2);
  EXPECT_TRUE(log.Contains("no data"));
  EXPECT_EQ(engine::RoutineCount(), 0);
}

}  // namespace
