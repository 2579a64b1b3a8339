// Rewarded-video reports against the test server: each report answers its own caller, an answer
// without a statement keeps the stored one, and a video that is not reported leaves no overlay.
#include <gtest/gtest.h>

#include <string>

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "engine/ui/factory.h"
#include "market/repositories/economy_repository.h"
#include "market/repositories/video_reward_repository.h"
#include "support/client_road_fixture.h"
#include "support/video_seam.h"
#include "test_server.h"
#include "training/repositories/condition_items_repository.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

namespace {

using repositories::videoReward::ObjPostVideoReward;
using repositories::videoReward::VideoRewardRepository;

class VideoRewardTest : public ScreensRoadTest {
 protected:
  void SetUp() override {
    ScreensRoadTest::SetUp();
    // The slots the reports replace, read as the screens read them.
    VideoRewardRepository::Instance().IsReadyToShow();
    // The returned values are dropped on purpose: the reads are made so that the stored statements
    // exist before a report is sent.
    repositories::economy::EconomyRepository::Instance().GetCoins();
    repositories::conditionItems::ConditionItemsRepository::Instance().GetRests();
  }
  static ObjPostVideoReward Kind(const char* type) {
    ObjPostVideoReward body;
    body.Type = type;
    return body;
  }
};

TEST_F(VideoRewardTest, EachReportAnswersItsOwnCaller) {
  server_.ClearRequests();
  int first = 0, second = 0;
  // Both reports are sent before either answer is awaited, so they are under way together.
  // Separate counters reveal a callback that is lost, run twice or given to the other report.
  VideoRewardRepository::Instance().SaveVideoShown(Kind("rests"), [&first] { ++first; });
  VideoRewardRepository::Instance().SaveVideoShown(Kind("morales"), [&second] { ++second; });
  Settle();
  EXPECT_EQ(RequestsTo("/v1/user/rewards/video").size(), 2u);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(VideoRewardTest, AnAnswerWithoutTheEconomyKeepsTheStoredOne) {
  using core::utilities::JsonHelper;
  const int coins = JsonHelper::GetInt(core::App::Economy, "coins", -1);
  // Without a stored amount both reads would give the default -1, and the comparison after the
  // report would pass without proving anything.
  ASSERT_GT(coins, 0);
  testserver::Override o;
  // The answer leaves the economy out but brings new rests and a new video state. The defaults
  // used in the checks, 0 and true, differ from the sent 9 and false, so a value that was not
  // stored cannot pass.
  o.body = R"({"status": true, "result": {"isActive": false, "showVideos": true,
               "conditionItems": {"rests": {"totalItems": 9}}}})";
  server_.SetOverride("POST", "/v1/user/rewards/video", o);
  int called = 0;
  VideoRewardRepository::Instance().SaveVideoShown(Kind("gem"), [&called] { ++called; });
  Settle();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(JsonHelper::GetInt(core::App::Economy, "coins", -1), coins);
  EXPECT_EQ(
      JsonHelper::GetInt(JsonHelper::GetData(core::App::ConditionItems, "rests"), "totalItems", 0),
      9);
  EXPECT_FALSE(JsonHelper::GetBool(core::App::VideoReward, "isActive", true));
}

TEST_F(VideoRewardTest, AVideoNotReportedClosesTheTapsOverlay) {
  struct Case {
    bool ready;
    const char* outcome;
    std::size_t reports;
  };
  // Of the four cases only a ready video that finishes is reported. The same number serves for the
  // requests and for the callbacks, because the callback belongs to the report.
  for (const Case& c : {Case{false, "finished", 0}, Case{true, "skipped", 0},
                        Case{true, "failed", 0}, Case{true, "finished", 1}}) {
    SCOPED_TRACE(std::string(c.ready ? "ready " : "not ready ") + c.outcome);
    server_.ClearRequests();
    ScriptVideoSeam(c.ready, c.outcome);
    engine::Button* button = engine::CreateButton("Video", core::links::ScreenCanvas(), "Video");
    auto* action = button->GetObject().AddBehaviour<Actions::rewards::ShowVideoForReward>();
    action->Type = "rests";
    action->EnableLoading = true;
    int called = 0;
    // The tap opens the overlay through EnableLoading and this callback completes its step. In the
    // three cases without a report it does not run, so the action has to close the overlay by
    // itself.
    action->CallbackOk = [&called] {
      ++called;
      core::Loading::AddStepCompleted();
    };
    ui.Frames(1);
    ASSERT_TRUE(ui.Click("Video"));
    EXPECT_TRUE(core::Loading::IsOpen());
    Settle();
    EXPECT_EQ(RequestsTo("/v1/user/rewards/video").size(), c.reports);
    EXPECT_EQ(called, static_cast<int>(c.reports));
    EXPECT_FALSE(core::Loading::IsOpen());
    // Removed at once, so the click by name in the next case finds the new button and not this
    // one.
    engine::DestroyImmediate(&button->GetObject());
  }
}

}  // namespace
