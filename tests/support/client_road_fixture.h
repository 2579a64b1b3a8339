#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "boot/init_game.h"
#include "engine/net/default_client.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_runtime.h"
#include "market/views/show_offers_pop_up.h"
#include "server/session/session.h"
#include "support/kit_fixture.h"
#include "support/server_road_fixture.h"
#include "support/ui_driver.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"

// The codes of the error pop-ups open now (their roots are named "Error-" and the code).
inline std::vector<int> ErrorPopUpsOpen() {
  std::vector<int> out;
  for (engine::Object* root : engine::Roots()) {
    if (root->Name().rfind("Error-", 0) == 0) out.push_back(std::stoi(root->Name().substr(6)));
  }
  return out;
}

// The real client's UI against the test game server: the UI runtime, the error pop-ups, a clean
// scene state, and a start-up that can log this device in as a guest.
//
//   PrepareBoot();
//   BootToHome();
//   ui.Click("Footer/ButtonTeam");
class ClientRoadTest : public ServerRoadTest {
 protected:
  void SetUp() override {
    ServerRoadTest::SetUp();
    server_.ClearOverrides();
    server_.ResetClubs();
    core::SceneHelper::Reset();
  }
  void TearDown() override {
    core::SceneHelper::Reset();
    ServerRoadTest::TearDown();
  }

  // This device's guest secret stored for start-up's guest log-in, as the README's run has it.
  void PrepareBoot() {
    device_->unique_id = "testdevice";
    prefs_->Set(repositories::session::Session::GuestSecretDatabase, "testdevice-guest-secret");
  }
  // Starts the client and runs it until "home" shows with the overlay gone.
  void BootToHome() {
    engine::Scenes::Load("loadGame");
    ASSERT_TRUE(RunUntil([] {
      return core::SceneHelper::CurrentSceneName() == "home" && !core::Loading::IsOpen();
    }));
    Settle();
  }
  // Frames enough for every answer to arrive and the closing frames to pass.
  void Settle() {
    Drain();
    ui.Frames(5);
    Drain();
  }

  UiDriver ui;
};

// The UI kit's clean world (see KitTest) against the test game server.
class KitRoadTest : public kit_test::KitTest, protected TestServerRoad {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartRoad();
  }
  void TearDown() override {
    KitTest::TearDown();
    StopRoad();
  }

  // Frames until every request has answered and the overlay has gone (bounded).
  void Settle() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    do {
      engine::net::Http().WaitForActivity(std::chrono::milliseconds(10));
      ui.Frames(1);
    } while ((engine::net::Http().Pending() != 0 || core::Loading::IsOpen()) &&
             std::chrono::steady_clock::now() < giveUp);
    ui.Frames(3);
  }
};

// KitRoadTest in English.
class ScreensRoadTest : public KitRoadTest {
 protected:
  void SetUp() override {
    KitRoadTest::SetUp();
    core::App::UserLanguage = "en";
  }
};
