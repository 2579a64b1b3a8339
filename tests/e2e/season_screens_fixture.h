#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/net/default_client.h"
#include "support/client_road_fixture.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/scene_helper.h"

// The season screens against the test server, in English: opening a screen and reading its
// labels by element name.
class SeasonScreensTest : public ScreensRoadTest {
 protected:
  engine::Object* Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    Settle();
    ui.Frames(8);
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), scene) << ui.Dump();
    return core::SceneHelper::GetCurrentSceneView();
  }
  // What the first label under `root` named `name` shows.
  static std::string Text(engine::Object* root, std::string_view name) {
    engine::Label* label = core::LabelOf(root != nullptr ? root->FindDeepChild(name) : nullptr);
    return label != nullptr ? label->Text() : "<none: " + std::string(name) + ">";
  }
  // Frames until `done` (bounded).
  bool RunUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      engine::net::Http().WaitForActivity(std::chrono::milliseconds(5));
      ui.Frames(1);
    }
    return true;
  }
};
