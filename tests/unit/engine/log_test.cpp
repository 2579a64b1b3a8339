#include "engine/core/log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureCollectsAndRestores) {
  {
    engine::LogCapture outer;
    {
      engine::LogCapture inner;
      engine::LogInfo("scene loaded: home");
      EXPECT_TRUE(inner.Contains("scene loaded"));
      EXPECT_EQ(inner.Count("home"), 1);
    }
    engine::LogError("after");
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0], "after");
  }
}
