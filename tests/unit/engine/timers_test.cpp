#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "probe.h"

using engine::Object;

namespace {

class TimersTest : public RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    engine::Time::UseFixedDelta(0.5);
    host = Object::Create("host")->AddBehaviour<Probe>();
  }
  Probe* host = nullptr;
  std::vector<std::string> fired;
  void Note(const std::string& what) {
    fired.push_back(what + "@" + std::to_string(engine::Time::Frame()));
  }
};

TEST_F(TimersTest, RepeatingCallsGoOnWhileInactiveAndStopWithTheBehaviour) {
  host->InvokeRepeating([this] { Note("tick"); }, 0, 1.0);
  Step();  // t = 0.5: the zero delay fires in this frame's timer phase
  host->GetObject().SetActive(false);
  Step(2);  // t = 1.0, 1.5
  EXPECT_EQ(fired, (std::vector<std::string>{"tick@1", "tick@2"}));
  engine::DestroyImmediate(&host->GetObject());
  Step(4);
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimersTest, SeveralCallsCancelOneByOneOrAll) {
  const auto a = host->InvokeRepeating([this] { Note("a"); }, 0.5, 0.5);
  host->InvokeRepeating([this] { Note("b"); }, 1.0, 1.0);
  host->Invoke([this] { Note("once"); }, 0.5);
  Step(2);  // t = 0.5, 1.0
  host->CancelInvoke(a);
  Step();  // t = 1.5
  host->CancelAllInvokes();
  Step(2);
  EXPECT_EQ(fired, (std::vector<std::string>{"a@1", "once@1", "a@2", "b@2"}));
}

TEST_F(TimersTest, ZeroDelayFiresInTheSameFrameAndTimeScaleHoldsCalls) {
  host->Invoke([this] { Note("now"); }, 0);
  engine::FrameLoop::AddPhaseHandler(engine::Phase::Update, [this] {
    if (engine::Time::Frame() == 2) host->Invoke([this] { Note("from update"); }, 0);
  });
  Step(2);
  EXPECT_EQ(fired, (std::vector<std::string>{"now@1", "from update@2"}));
  engine::Time::SetTimeScale(0);
  host->Invoke([this] { Note("held"); }, 0.5);
  Step(3);
  EXPECT_EQ(fired.size(), 2u);
}

// Frames skip the calls while none is due: a call made later but due sooner, one made by a
// call, the next turn of a repeating call and a call after a cancelled one all still fire.
TEST_F(TimersTest, CallsDueSoonerThanTheOthersStillFireOnTime) {
  host->Invoke([this] { Note("late"); }, 3.0);
  Step();  // t = 0.5
  host->Invoke(
      [this] {
        Note("sooner");
        host->Invoke([this] { Note("from a call"); }, 0.5);
      },
      0.5);
  const auto cancelled = host->Invoke([this] { Note("cancelled"); }, 0.5);
  host->InvokeRepeating([this] { Note("turn"); }, 1.5, 0.5);
  host->CancelInvoke(cancelled);
  Step(6);  // t = 1.0 ... 3.5
  EXPECT_EQ(fired, (std::vector<std::string>{"sooner@2", "from a call@3", "turn@4", "turn@5",
                                             "late@6", "turn@6", "turn@7"}));
}

}  // namespace
