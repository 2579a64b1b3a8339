// The return from the background, driven through pause and resume against the test server:
// the pop-up queue, the redirect, the overlay's steps, the seven reloads in order and the
// rebuild of the screen once they have all answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/resource/template.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/reload_data.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

// Records, each time it fills itself, what the store's team information said.
class ResumeScreen : public core::ViewBase {
 public:
  // Static because the screens are built from templates and the test holds no instance. The number
  // of entries tells how often a screen filled itself, and each value tells which store it read:
  // "old" from the test or "fresh" from the server.
  static inline std::vector<std::string> Built;

 protected:
  void OnEnableView() override {
    Built.push_back(core::utilities::JsonHelper::GetStrings(core::App::TeamInfo, "marker", "old"));
  }
};

// The paths whose requests are counted. Requests to other paths are ignored by ReloadRequests.
const std::vector<std::string> kReloadPaths = {"/v1/user/level/refreshStatus",
                                               "/v1/user/notifications",
                                               "/v1/user/teamInfo",
                                               "/v1/user/roster",
                                               "/v1/user/tasksActive",
                                               "/v1/user/rewards",
                                               "/v1/user/challenge/history"};

// One return from the background. Rows name their fields in declaration order, as designated
// initialisers require, so a new field must be placed with that in mind.
struct Case {
  const char* scene;
  // A negative value sets the clock back, as when the device's time is changed while the app is
  // away.
  std::optional<int> away;  // seconds between pause and return; none: no pause before it
  bool signUpDone = true;
  bool homeDone = true;
  bool homeListed = true;  // false: the status has no home entry, which reads as done
  // Expected:
  bool queue;
  // Equal to `scene` when no redirect is expected; the test compares the two to choose its checks.
  const char* sceneAfter;
  bool reload;
  // Whether the same screen fills itself again after the answers. It stays false in the redirect
  // rows, where the one build of the new screen is checked instead.
  bool rebuilt;
};

class ResumeReloadTest : public KitRoadTest {
 protected:
  void SetUp() override {
    KitRoadTest::SetUp();
    for (const char* name : {"home", "challenges", "challengesMultiplayerSearch", "login"})
      AddResumeScreen(name);
    // Every reload answers, the team information last, with a store value the old one lacks.
    for (const std::string& path : kReloadPaths) {
      // Overrides are set by method and path, and the notifications are the one reload sent as a
      // POST.
      const bool post = path == "/v1/user/notifications";
      testserver::Override o;
      o.body = path == "/v1/user/teamInfo" ? R"({"status": true, "result": {"marker": "fresh"}})"
                                           : R"({"status": true, "result": []})";
      // The late answer exposes a rebuild that does not wait for every reload: it would record
      // "old" instead of "fresh".
      o.delay_ms = path == "/v1/user/teamInfo" ? 300 : 0;
      server_.SetOverride(post ? "POST" : "GET", path, o);
    }
  }
  // Adds a bare screen of that name holding only the recorder, so that loading "home" fills
  // `Built` without the real screen's own requests and views.
  static void AddResumeScreen(const std::string& name) {
    core::links::ScreenTemplates().push_back(engine::Templates::FromText(
        "tests/" + name, R"({"name": ")" + name + R"(", "rect": {"stretch": true},
          "components": [{"type": "tests.ResumeScreen"}]})"));
  }
  // Moves the wall clock only. No frame runs, so nothing else happens between the pause and the
  // return.
  static void Away(int seconds) {
    const engine::WallTime now = engine::Time::Wall();
    engine::Time::SetWall({now.utc + std::chrono::seconds(seconds), now.utcOffsetSeconds});
  }
  // Keeps repeats: a path requested twice is listed twice, and the comparison with the expected
  // list then fails.
  std::vector<std::string> ReloadRequests() const {
    std::vector<std::string> out;
    for (const auto& r : server_.Requests()) {
      for (const std::string& path : kReloadPaths) {
        if (r.path == path) out.push_back(path);
      }
    }
    return out;
  }
};

// The rows sit on both sides of each limit. On "home", 29 s reloads nothing, 30 s and 59 s reload
// without a rebuild, and 60 s does both. "challenges" reloads at 60 s but is not rebuilt, the
// multiplayer search goes back to "challenges" after any absence tested, and "login" does nothing
// even after 100 s.
TEST_F(ResumeReloadTest, SecondsAwayAndScreen) {
  const Case cases[] = {
      {.scene = "home",
       .away = 29,
       .queue = true,
       .sceneAfter = "home",
       .reload = false,
       .rebuilt = false},
      {.scene = "home",
       .away = 30,
       .queue = true,
       .sceneAfter = "home",
       .reload = true,
       .rebuilt = false},
      {.scene = "home",
       .away = 59,
       .queue = true,
       .sceneAfter = "home",
       .reload = true,
       .rebuilt = false},
      {.scene = "home",
       .away = 60,
       .queue = true,
       .sceneAfter = "home",
       .reload = true,
       .rebuilt = true},
      {.scene = "challenges",
       .away = 60,
       .queue = true,
       .sceneAfter = "challenges",
       .reload = true,
       .rebuilt = false},
      {.scene = "challengesMultiplayerSearch",
       .away = 5,
       .queue = true,
       .sceneAfter = "challenges",
       .reload = false,
       .rebuilt = false},
      {.scene = "challengesMultiplayerSearch",
       .away = 100,
       .queue = true,
       .sceneAfter = "challenges",
       .reload = true,
       .rebuilt = false},
      {.scene = "login",
       .away = 5,
       .queue = false,
       .sceneAfter = "login",
       .reload = false,
       .rebuilt = false},
      {.scene = "login",
       .away = 100,
       .queue = false,
       .sceneAfter = "login",
       .reload = false,
       .rebuilt = false},
      {.scene = "home",
       .away = -300,
       .queue = true,
       .sceneAfter = "home",
       .reload = false,
       .rebuilt = false},
      {.scene = "home",
       .away = std::nullopt,
       .queue = true,
       .sceneAfter = "home",
       .reload = true,
       .rebuilt = true},
      {.scene = "home",
       .away = 5,
       .homeDone = false,
       .queue = false,
       .sceneAfter = "home",
       .reload = false,
       .rebuilt = false},
      {.scene = "home",
       .away = 5,
       .homeListed = false,
       .queue = true,
       .sceneAfter = "home",
       .reload = false,
       .rebuilt = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " away " +
                 (c.away ? std::to_string(*c.away) : "with no pause"));
    // The HOME entry brings its own leading comma, so leaving it out still gives valid JSON:
    // {"tutorialByType": [{"type": "SIGNUP", "done": true}]}.
    core::App::Tutorial = engine::json::ParseOrThrow(
        std::string(R"({"tutorialByType": [{"type": "SIGNUP", "done": )") +
        (c.signUpDone ? "true" : "false") + "}" +
        (c.homeListed
             ? std::string(R"(, {"type": "HOME", "done": )") + (c.homeDone ? "true" : "false") + "}"
             : std::string()) +
        "]}");
    // Set again for each row, because a reload in an earlier row leaves "fresh" in the store.
    core::App::TeamInfo = engine::json::ParseOrThrow(R"({"marker": "old"})");
    core::SceneHelper::LoadScene(c.scene, true);
    ui.Frames(2);
    ASSERT_EQ(Scene(), c.scene);
    engine::Object* screen = core::SceneHelper::GetCurrentSceneView();
    ASSERT_NE(screen, nullptr);
    // Any queue already on the screen goes first, so that one found after the return can only have
    // been added by it.
    if (auto* old = screen->GetBehaviour<core::PopUpLauncherQueue>()) engine::DestroyImmediate(old);
    // Loading the scene has already filled the screen once. Clearing here leaves only what the
    // return itself builds.
    ResumeScreen::Built.clear();
    server_.ClearRequests();
    // Drops what earlier rows left behind; the row with no pause depends on there being no earlier
    // pause to measure from.
    core::ReloadData::ResetState();

    if (c.away) {
      // The pause comes before the clock moves, so the time between the two calls is exactly
      // `away`.
      engine::SendApplicationPause();
      Away(*c.away);
    }
    engine::SendApplicationResume();
    // Checked before any frame runs, while `screen` is still the one that was left: in the
    // redirect rows the queue is expected on it too.
    EXPECT_EQ(screen->GetBehaviour<core::PopUpLauncherQueue>() != nullptr, c.queue);
    EXPECT_EQ(core::Loading::IsOpen(), c.reload);
    if (c.reload) {
      // No answer has been handled yet, so every step must still be outstanding.
      EXPECT_EQ(core::LoadingOverlayPrefab::Steps(), core::ReloadData::ReloadSteps);
    }
    // Redirect rows are left out, since they build their new screen without being held to the
    // answers.
    if (std::string(c.sceneAfter) == c.scene) {
      EXPECT_TRUE(ResumeScreen::Built.empty());  // not before the answers
    }
    Settle();
    EXPECT_EQ(Scene(), c.sceneAfter);
    // All seven, once each; they travel on parallel connections, so the log has them in the order
    // they arrived, not the order sent.
    std::vector<std::string> requests = ReloadRequests();
    // With no reload expected the list is empty, so even one of these requests fails the row.
    std::vector<std::string> expected = c.reload ? kReloadPaths : std::vector<std::string>{};
    std::sort(requests.begin(), requests.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(requests, expected);
    EXPECT_FALSE(core::Loading::IsOpen());  // every answer completed its step
    // A rebuild reads the store the answers filled; a redirect builds the screen it opens.
    if (std::string(c.sceneAfter) == c.scene) {
      // Comparing the whole list checks two things at once: a single rebuild, and one made after
      // the team information arrived.
      EXPECT_EQ(ResumeScreen::Built,
                c.rebuilt ? std::vector<std::string>{"fresh"} : std::vector<std::string>{});
    } else {
      // Only the count is fixed here; the new screen may fill itself before or after the store
      // changes.
      EXPECT_EQ(ResumeScreen::Built.size(), 1u);
    }
    core::LoadingOverlayPrefab::Close();
  }
}

// A reload that fails still completes its step: the overlay goes, and "home" is rebuilt from the
// store the other answers filled.
TEST_F(ResumeReloadTest, OneFailedReloadStillEndsTheWaitAndRebuilds) {
  // Replaces the good answer from SetUp for this one path; the other six still succeed.
  server_.SetOverride(
      "GET", "/v1/user/rewards",
      {500, R"({"status": false, "error": {"code": 999001, "message": "Broken"}})"});
  core::App::Tutorial = engine::json::ParseOrThrow(
      R"({"tutorialByType": [{"type": "SIGNUP", "done": true}, {"type": "HOME", "done": true}]})");
  core::App::TeamInfo = engine::json::ParseOrThrow(R"({"marker": "old"})");
  core::SceneHelper::LoadScene("home", true);
  ui.Frames(2);
  ASSERT_EQ(Scene(), "home");
  ResumeScreen::Built.clear();
  server_.ClearRequests();
  core::ReloadData::ResetState();
  engine::SendApplicationPause();
  // 60 s is the shortest absence in the table above that both reloads and rebuilds "home".
  Away(60);
  engine::SendApplicationResume();
  // Without this, the later check that the overlay is gone would also pass if it had never opened.
  ASSERT_TRUE(core::Loading::IsOpen());
  Settle();
  std::vector<std::string> requests = ReloadRequests();
  std::sort(requests.begin(), requests.end());
  std::vector<std::string> expected = kReloadPaths;
  std::sort(expected.begin(), expected.end());
  // The failed path is expected once like the others, so a repeated request for it would fail
  // here.
  EXPECT_EQ(requests, expected);
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_EQ(Scene(), "home");
  EXPECT_EQ(ResumeScreen::Built, std::vector<std::string>{"fresh"});
  core::LoadingOverlayPrefab::Close();
}

}  // namespace

// Ties the class to the type name used in the AddResumeScreen template; the two strings must stay
// the same for the screens to get their recorder.
ENGINE_REGISTER_BEHAVIOUR(ResumeScreen, "tests.ResumeScreen")
