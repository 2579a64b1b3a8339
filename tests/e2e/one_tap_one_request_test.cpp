// Buttons that buy, save, collect or claim, against the test server: two taps in consecutive
// frames send one request, however the button waits for its answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"

namespace {

// Fixture that prepares the boot but leaves booting to the test, which has to do it once for each
// row.
class OneTapOneRequestTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    PrepareBoot();
  }
  // Waits for the scene to be current and for the loading overlay to close, so that a tap meets
  // the button and not the overlay.
  void Reach(const std::string& scene) {
    ASSERT_TRUE(RunUntil([&] {
      return core::SceneHelper::CurrentSceneName() == scene && !core::Loading::IsOpen();
    })) << ui.Dump();
    Settle();
  }
  void Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    Reach(scene);
  }
};

// One case: how to reach the screen, the button to tap twice, and the method and path of the
// request it must send once.
struct Row {
  const char* name;
  std::function<void()> open;
  const char* button;
  const char* method;
  const char* path;
};

TEST_F(OneTapOneRequestTest, TwoTapsInConsecutiveFramesSendOneRequest) {
  const std::vector<Row> rows = {
      {"buy a life",
       [this] {
         testserver::Override lives;
         lives.body = R"({"status": true, "result": {"lives": 3, "maxLives": 5,
             "liveIngots": 10, "timeRemainingNextLive": 600}})";
         server_.SetOverride("GET", "/v1/user/challenge/lives", lives);
         Open("challenges");
       },
       "Lives/Buy", "POST", "/v1/user/challenge/lives"},
      {"open a bag",
       [this] {
         Open("battles");
         ASSERT_TRUE(ui.Click("OpenBagBlock")) << ui.Dump();
         Reach("battleRewardsCollect");
       },
       "CollectBattleReward", "POST", "/v1/user/challenge/battleCollectReward"},
      {"mark every notification read", [this] { Open("notifications"); },
       "NotificationTitle/MarkAll", "POST", "/v1/user/notificationsMarkAllAsRead"},
      {"flip a notification switch", [this] { Open("notificationsSetup"); },
       "NotificationSetupOption/CheckBox", "POST", "/v1/user/settings/notifications"},
      {"finish the warm-ups with gems",
       [this] {
         ASSERT_TRUE(ui.Click("GymCard")) << ui.Dump();
         Reach("gym");
         ASSERT_TRUE(ui.Click("GoWarmUps")) << ui.Dump();
         Reach("warmUps");
       },
       "EndGemsButtonContainer", "POST", "/v1/user/warmUp/finishAll"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Restarts the fixture by hand so that no row inherits state from the one before.
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    // An assertion inside the row's function leaves that function only; this wrapper stops the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(row.open());
    engine::Object* button = ui.Find(row.button);
    ASSERT_NE(button, nullptr) << ui.Dump();
    server_.ClearRequests();
    // Measured once, so the second tap lands on the same spot even if the first changed the
    // button.
    const engine::Vec2 at = ui.CentreOf(*button);
    ui.ClickAt(at);
    ui.ClickAt(at);
    Settle();
    int sent = 0;
    // Paths can be shared: lives are read with GET and bought with POST, so only the row's method
    // counts.
    for (const auto& r : RequestsTo(row.path)) sent += r.method == row.method;
    EXPECT_EQ(sent, 1);
  }
}

}  // namespace
