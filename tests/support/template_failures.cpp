// A template that lacks an element the code names, or holds a reference that does not resolve,
// fails the running test, not just the log. Tests that expect such a failure read it through an
// engine::LogCapture, which takes the lines before they reach this sink.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace {

class TemplateFailuresFailTests : public ::testing::Environment {
 public:
  void SetUp() override {
    previous_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
      if (previous_) previous_(level, message);
      if (level == engine::LogLevel::Error && message.starts_with("template ")) {
        ADD_FAILURE() << "unexpected template failure: " << message;
      }
    });
  }
  void TearDown() override { engine::SetLogSink(std::move(previous_)); }

 private:
  engine::LogSink previous_;
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new TemplateFailuresFailTests);

}  // namespace
