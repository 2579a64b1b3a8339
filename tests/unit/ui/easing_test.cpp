/*
 * Checks the easing curves at their ends and at a few inner points, and how elapsed seconds become
 * progress through delay, duration and loop.
 */
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include "engine/tween/timing.h"

namespace engine {
namespace {

TEST(Easing, CurvesStartAndEndOnTheirEnds) {
  for (auto name :
       {"linear", "easeInOutQuad", "easeInCubic", "easeOutElastic", "easeInOutElastic"}) {
    auto e = EaseFromName(name);
    ASSERT_TRUE(e) << name;
    EXPECT_NEAR(Evaluate(*e, 0), 0, 1e-5) << name;
    EXPECT_NEAR(Evaluate(*e, 1), 1, 1e-5) << name;
    EXPECT_EQ(EaseName(*e), name);
  }
  EXPECT_FALSE(EaseFromName("bounce"));
  // In its first half this curve is 2 * t * t, so 0.25 gives 0.125.
  EXPECT_NEAR(Evaluate(Ease::EaseInOutQuad, 0.25f), 0.125f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::EaseInCubic, 0.5f), 0.125f, 1e-6);
  EXPECT_GT(Evaluate(Ease::EaseOutElastic, 0.1f), 1.f);  // overshoots
}

TEST(TweenTiming, DelayDurationAndPingPong) {
  TweenTiming t{0.5, 2.0, Loop::None, Ease::Linear};
  EXPECT_FALSE(SampleTween(t, 0.4).started);
  // 1.5 s less the delay is 1 s of 2.
  EXPECT_NEAR(SampleTween(t, 1.5).eased, 0.5f, 1e-6);
  EXPECT_FALSE(SampleTween(t, 2.49).finished);
  EXPECT_TRUE(SampleTween(t, 2.5).finished);
  TweenTiming p{0, 1.0, Loop::PingPong, Ease::Linear};
  // The second leg runs backwards: 1 - 0.25 = 0.75.
  EXPECT_NEAR(SampleTween(p, 1.25).eased, 0.75f, 1e-6);
  EXPECT_NEAR(SampleTween(p, 2.25).eased, 0.25f, 1e-6);
  EXPECT_FALSE(SampleTween(p, 100).finished);
}

}  // namespace
}  // namespace engine
