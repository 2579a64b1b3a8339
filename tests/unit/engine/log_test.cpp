/*
 * Exercises log capture and the report for uncaught exceptions, judging both by the lines a
 * LogCapture has collected. Captures nest: the innermost takes the lines while it lives, so outer
 * sees nothing of what inner recorded.
 */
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

#include <stdexcept>

#include "engine/core/uncaught.h"

TEST(Uncaught, LogsAndHandsTheExceptionToTheHandler) {
  engine::LogCapture log;
  std::string seen;
  auto previous = engine::SetUncaughtHandler([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::runtime_error& e) {
      seen = e.what();
    }
    throw 1;  // a failing handler is contained
  });
  try {
    throw std::runtime_error("boom");
  } catch (...) {
    // This has to run inside the catch block, where the exception is still current; its text is
    // appended to the given context, giving "Update failed on a/b: boom".
    engine::ReportUncaught("Update failed on a/b");
  }
  engine::SetUncaughtHandler(std::move(previous));
  EXPECT_EQ(seen, "boom");
  EXPECT_TRUE(log.Contains("Update failed on a/b: boom"));
  EXPECT_TRUE(log.Contains("uncaught-exception handler failed"));
}
