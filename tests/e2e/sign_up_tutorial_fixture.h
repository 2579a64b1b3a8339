#pragma once

#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/ui/components.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups_warning.h"
#include "ui_kit/scene_helper.h"

// A club just signed up, booted against the test server at its first tutorial scene: opening the
// scenes, tapping through them and reading what they posted.
class SignUpTutorialTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    core::App::UserLanguage = "en";
    server_.AddAccount(Guest(true));
    prefs_->Set("sessionToken", server_.IssueTokenFor(Guest(true).username));
    PrepareBoot();
  }
  void TearDown() override {
    server_.AddAccount(Guest(false));
    ClientRoadTest::TearDown();
  }
  static testserver::Account Guest(bool newClub) {
    testserver::Account a;
    a.username = "testdevice.invited@hoopreign.example";
    a.password = "testdevice-guest-secret";
    a.name = "Guest";
    a.language = "en";
    a.team_name = "Guest Hoopers";
    a.new_club = newClub;
    return a;
  }
  // The scene is open, its overlay closed.
  bool Reaches(const std::string& scene) {
    return RunUntil(
        [&] { return core::SceneHelper::CurrentSceneName() == scene && !core::Loading::IsOpen(); });
  }
  void Boot(const std::string& scene) {
    engine::Scenes::Load("loadGame");
    ASSERT_TRUE(Reaches(scene)) << "stuck on " << core::SceneHelper::CurrentSceneName();
    Settle();
  }
  // The "SIGNUP" steps posted so far, in order.
  std::vector<std::string> StepsPosted() const {
    std::vector<std::string> out;
    for (const auto& r : RequestsTo("/v1/user/tutorial")) {
      if (r.method != "POST") continue;
      std::string step, type;
      for (const auto& [k, v] : r.form) {
        if (k == "step") step = v;
        if (k == "type") type = v;
      }
      if (type == "SIGNUP") out.push_back(step);
    }
    return out;
  }
  std::vector<std::string> SceneEvents() const {
    std::vector<std::string> out;
    for (const auto& r : app_analytics_->records)
      if (r.call == "event" && r.name.rfind("TutorialStep", 0) == 0) out.push_back(r.name);
    return out;
  }
  static int Toasts() {
    int n = 0;
    for (engine::Object* root : engine::Roots())
      n += static_cast<int>(
          root->GetBehavioursInChildren<core::ShowWarningAndFadeout>(false).size());
    return n;
  }
  // A tap on a locked element shows one warning and leaves the scene where it is.
  void ExpectLocked(const std::string& path) {
    const std::string scene = core::SceneHelper::CurrentSceneName();
    ASSERT_TRUE(RunUntil([] { return Toasts() == 0; }));
    ASSERT_TRUE(ui.Click(path)) << path;
    ui.Frames(3);
    ASSERT_TRUE(ui.Click(path)) << path;
    ui.Frames(3);
    EXPECT_EQ(Toasts(), 1) << path;
    EXPECT_EQ(ui.Read("ViewPort/TutorialWarning/Message"),
              "Complete the tutorial to unlock this feature");
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), scene);
  }
  void Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    ASSERT_TRUE(Reaches(scene)) << "stuck on " << core::SceneHelper::CurrentSceneName();
    Settle();
  }
  // The goal marks of a result scene: how many checks and crosses, and the goals crossed.
  struct Marks {
    int checks = 0, crosses = 0;
  };
  static Marks GoalMarks() {
    Marks m;
    for (engine::Object* root : engine::Roots())
      for (auto* image : root->GetBehavioursInChildren<engine::Image>(false)) {
        if (image->GetObject().Name() != "Mark") continue;
        const std::string sprite = image->sprite;
        if (sprite == "sprites/Ui#Check") ++m.checks;
        if (sprite == "sprites/Ui#Cross") ++m.crosses;
      }
    return m;
  }
  void Next(const std::string& path, const std::string& scene) {
    ASSERT_TRUE(ui.Click(path)) << path;
    ASSERT_TRUE(Reaches(scene)) << "stuck on " << core::SceneHelper::CurrentSceneName();
    Settle();
  }
};
