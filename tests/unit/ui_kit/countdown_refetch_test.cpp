// The refetch at a countdown's end: at once when the last fetch is a wait old, else once when it
// is; the wait doubles while answer after answer arms a countdown that ends at once.
#include "ui_kit/countdown_refetch.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/resource/template.h"
#include "engine/time/time.h"
#include "support/kit_fixture.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/ui_links.h"

namespace {

using core::CountdownRefetch;

constexpr int kSecond = 60;  // frames of 1/60 s

class CountdownRefetchTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    kit_test::KitTest::SetUp();
    engine::Object* o = engine::Templates::Instantiate("prefabs/RemainingTimeMinified",
                                                       core::links::ScreenCanvas());
    ASSERT_NE(o, nullptr);
    owner = o->GetBehaviour<Views::core::RemainingTimeMinified>();
  }
  // A countdown ends; its fetch notes the second it left (counted from the test's start) and,
  // when given, answers at once with `answer` armed.
  void End(CountdownRefetch& refetch, std::optional<std::vector<std::int32_t>> answer = {}) {
    refetch.Ended(*owner, [this, &refetch, answer] {
      fetchedAt.push_back(Now());
      if (answer) refetch.Answered(*answer);
    });
  }
  double Now() const { return engine::Time::GameTime() - start; }
  Views::core::RemainingTimeMinified* owner = nullptr;
  std::vector<double> fetchedAt;
  double start = engine::Time::GameTime();
};

// A server that keeps answering one second left: the ends come at once, the fetches do not.
TEST_F(CountdownRefetchTest, AStuckAnswerWaitsASecondThenLongerAndLonger) {
  CountdownRefetch refetch;
  start = engine::Time::GameTime();
  refetch.Sent();  // the screen's opening
  refetch.Answered({1});
  // Every answer arms a countdown that ends at its first tick; each end asks again.
  for (int frame = 0; frame < 16 * kSecond; ++frame) {
    if (!refetch.Waiting()) End(refetch, std::vector<std::int32_t>{1});
    ui.Frames(1);
  }
  // 1, then waits of 2, 4 and 8 seconds: four fetches in sixteen seconds, not one per frame.
  ASSERT_EQ(fetchedAt.size(), 4u);
  const double expected[] = {1, 3, 7, 15};
  for (std::size_t i = 0; i < fetchedAt.size(); ++i)
    EXPECT_NEAR(fetchedAt[i], expected[i], 0.05) << i;
  EXPECT_DOUBLE_EQ(refetch.Wait(), 16);
}

TEST_F(CountdownRefetchTest, TheWaitFollowsWhatTheAnswersArm) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::int32_t>> answers;
    double wait;
  };
  const Case cases[] = {
      {"no answer yet", {}, 1},
      {"one answer ending at once", {{0}}, 1},
      {"two", {{0}, {1}}, 2},
      {"three", {{1}, {0, 300}, {1}}, 4},
      {"a real end between them starts again", {{1}, {1}, {300}, {1}}, 1},
      {"nothing armed starts again", {{1}, {1}, {}}, 1},
      {"two seconds is no end at once", {{2}, {2}, {2}}, 1},
      {"a minute at most", std::vector<std::vector<std::int32_t>>(12, {0}), 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountdownRefetch refetch;
    for (const auto& armed : c.answers) refetch.Answered(armed);
    EXPECT_DOUBLE_EQ(refetch.Wait(), c.wait);
  }
}

TEST_F(CountdownRefetchTest, EndsWhileOneWaitsJoinItAndAnOldFetchGoesAtOnce) {
  CountdownRefetch refetch;
  start = engine::Time::GameTime();
  refetch.Sent();
  End(refetch);
  End(refetch);
  End(refetch);
  EXPECT_TRUE(refetch.Waiting());
  EXPECT_TRUE(fetchedAt.empty());
  ui.Frames(kSecond + 2);
  ASSERT_EQ(fetchedAt.size(), 1u);
  EXPECT_FALSE(refetch.Waiting());
  // A second on, the last fetch is a wait old: the next end fetches at once.
  ui.Frames(kSecond + 2);
  End(refetch);
  EXPECT_EQ(fetchedAt.size(), 2u);
}

TEST_F(CountdownRefetchTest, AWaitingFetchEndsWithItsOwner) {
  CountdownRefetch refetch;
  refetch.Sent();
  End(refetch);
  engine::DestroyImmediate(&owner->GetObject());
  ui.Frames(2 * kSecond);
  EXPECT_TRUE(fetchedAt.empty());
}

}  // namespace
