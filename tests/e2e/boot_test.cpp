/*
 * Runs start-up from the "loadGame" scene against a test server and checks where it ends: which
 * scene is open, which error pop-ups are shown and which requests arrived. A test first arranges
 * the server, the stored preferences or the device, then calls Boot, because start-up sends its
 * requests once the scene is running. Waiting is done by pumping frames until a condition holds,
 * and Settle then lets late work finish before the final checks. The tests with several cases
 * rebuild the whole fixture between rows, since start-up leaves its results in static fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app_core/analytics/analytics_events.h"
#include "app_core/app.h"
#include "app_core/app_repository.h"
#include "boot/boot_screens.h"
#include "boot/init_game.h"
#include "engine/core/log.h"
#include "engine/platform/purchases.h"
#include "engine/scene/scene.h"
#include "server/configs/request_config.h"
#include "server/push/push_notificator.h"
#include "server/request/request.h"
#include "server/session/session.h"
#include "support/client_road_fixture.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/scene_helper.h"

namespace {

using core::InitGame;
using repositories::session::Session;

// The codes of the error pop-ups open now ("Error-" and the code), in scene order.
void CollectPopUps(const engine::Object& o, std::vector<int>& out) {
  // With a start position of 0, rfind can match only at the beginning, so this is a prefix test.
  // The prefix has six characters, so "Error-999001" yields 999001. A name with no number after
  // the prefix would make std::stoi throw.
  if (o.Name().rfind("Error-", 0) == 0) out.push_back(std::stoi(o.Name().substr(6)));
  // A parent is visited before its children and the children by index, which gives the order that
  // the vector comparisons in the tests rely on.
  for (int i = 0; i < o.ChildCount(); ++i) CollectPopUps(*o.GetChild(i), out);
}
std::vector<int> PopUps() {
  std::vector<int> out;
  for (engine::Object* root : engine::Roots()) CollectPopUps(*root, out);
  return out;
}

// The message of the open general pop-up.
std::string PopUpMessage() {
  UiDriver ui;
  return ui.Read("GeneralPopUp/Window/PopupContent/GeneralTextContent/MessageText");
}

// A store that reports its failure from inside Initialize, so the listener hears of it before the
// call has returned, and no controller is ever handed over.
class FailingPurchases : public engine::platform::PurchaseService {
 public:
  void Initialize(std::vector<engine::platform::ProductDefinition>,
                  std::shared_ptr<engine::platform::PurchaseListener> listener) override {
    listener->OnInitializeFailed("no store on this device");
  }
};

class BootTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    // These pointers are static and outlive a test, so they are cleared on both sides. Otherwise a
    // later test could find the controller of an earlier one.
    core::App::IapController = nullptr;
    core::App::IapExtensions = nullptr;
    PrepareBoot();
  }
  void TearDown() override {
    // Takes out a service that a row has installed, such as FailingPurchases, so that it does not
    // carry over into the next row or test.
    engine::platform::PurchaseService::SetCurrent(nullptr);
    core::App::IapController = nullptr;
    core::App::IapExtensions = nullptr;
    ClientRoadTest::TearDown();
  }

  // The request list is emptied first, so that Count sees what start-up sends and nothing from the
  // preparation.
  void Boot() {
    server_.ClearRequests();
    engine::Scenes::Load("loadGame");
  }
  // True as soon as the scene is current, even if start-up would move on from it later. That is
  // why callers let things settle and then compare the scene name again.
  bool Reaches(const std::string& scene) {
    return RunUntil([&] { return core::CurrentSceneName() == scene; });
  }
  // Each comparison adds 0 or 1. The path must match in full; a query string is held apart in
  // r.query and does not take part.
  int Count(const std::string& method, const std::string& path) const {
    int n = 0;
    for (const auto& r : server_.Requests()) n += r.method == method && r.path == path;
    return n;
  }
  // Null both when no bar is in the scene and when the object lacks the behaviour, so check the
  // result before using it.
  Views::ProgressBar* Bar() const {
    engine::Object* o = engine::FindObject("ProgressBar");
    return o != nullptr ? o->GetBehaviour<Views::ProgressBar>() : nullptr;
  }
};

// The pop-up is named after the code in this body, 999001, and not after the HTTP status it is
// sent with.
constexpr const char* kError =
    R"({"status": false, "error": {"code": 999001, "message": "Broken"}})";
constexpr const char* kExpired =
    R"({"status": false, "error": {"code": 401, "message": "Unauthorized"}})";

// One row per start-up scenario: what the server does, and where start-up ends.
TEST_F(BootTest, Scenarios) {
  struct Row {
    const char* name;
    // Runs after SetUp and before Boot, so its overrides are in place before the first request
    // goes out.
    std::function<void()> arrange;
    const char* scene;        // where it ends; "loadGame" when it stays on the boot scene
    std::vector<int> popups;  // error pop-ups shown
    bool loaders;             // whether the loader groups ran
  };
  // The lambdas capture the test itself and read server_, prefs_ and device_ when they run, so
  // they reach the objects as that row's SetUp left them.
  const std::vector<Row> rows = {
      {"stored session valid", [] {}, "home", {}, true},
      {"session rejected, guest log-in",
       [this] { prefs_->Set("sessionToken", "stale-token"); },
       "home",
       {},
       true},
      {"both rejected",
       [this] {
         // Both changes are needed: with the stale token alone, the guest log-in would succeed, as
         // in the row above.
         prefs_->Set("sessionToken", "stale-token");
         device_->unique_id = "unknown-device";
       },
       "signUpSelect",
       {},
       false},
      {"session check fails otherwise",
       [this] {
         // A failure with another code is not a rejected session, so no guest log-in follows and
         // start-up stays where it is with the pop-up.
         server_.SetOverride("GET", "/v1/auth", {500, kError});
       },
       "loadGame",
       {999001},
       false},
      {"session check times out",
       [this] {
         // The answer is held for 900 ms, past the 400 ms limit, so the request times out although
         // its status would be 200.
         engine::net::Http().SetTimeouts({std::chrono::seconds(2), std::chrono::milliseconds(400)});
         server_.SetOverride("GET", "/v1/auth", {200, "{}", "application/json", 900});
       },
       "loadGame",
       {configs::RequestConfig::TimeOutErrorCode},
       false},
      {"guest log-in fails otherwise",
       [this] {
         // The stale token gets the session check rejected, which leads on to the guest log-in
         // that fails here.
         prefs_->Set("sessionToken", "stale-token");
         server_.SetOverride("POST", "/v1/auth", {500, kError});
       },
       "loadGame",
       {999001},
       false},
      {"a loader fails",
       [this] {
         // The other loaders are sent all the same, so the loaders flag is true although start-up
         // does not get past the boot scene.
         server_.SetOverride("GET", "/v1/user/economy", {500, kError});
       },
       "loadGame",
       {999001},
       true},
      {"the session expires during the loaders",
       [this] {
         // An expired session leads to the log-in screen without an error pop-up, unlike the 500
         // in the row above.
         server_.SetOverride("GET", "/v1/user/economy", {401, kExpired});
       },
       "login",
       {},
       true},
      {"the session check says yes without a usable user",
       [this] {
         // The positive status lets start-up go on to the loader groups, yet with no user in the
         // result the run ends on the log-in screen.
         prefs_->Set("sessionToken", "stale-token");
         server_.SetOverride("GET", "/v1/auth", {200, R"({"status": true, "result": {}})"});
       },
       "login",
       {},
       true},
      {"a time-out makes up the count",
       [this] {
         // Unlike a time-out of the session check, one in a loader still counts as loaded, so
         // start-up goes on to "home".
         engine::net::Http().SetTimeouts({std::chrono::seconds(2), std::chrono::milliseconds(400)});
         server_.SetOverride("GET", "/v1/user/economy", {200, "{}", "application/json", 900});
       },
       "home",
       // Home's header reads the missing economy: its reload gets an answer without "result".
       {0},
       true},
      {"an answer that is not JSON makes up the count",
       [this] {
         server_.SetOverride("GET", "/v1/user/economy", {200, "<html>busy</html>", "text/html"});
       },
       "home",
       // The header's reload of the economy fails the same way: its pop-up takes the place of
       // start-up's own (one open, none left behind).
       {0},
       true},
      {"one product of the store cannot be read",
       [this] {
         // Takes the normal fixture answer and removes one field from its second product, leaving
         // the rest intact. The row expects no pop-up: one unreadable product must not hold up
         // start-up.
         std::ifstream in(std::string(HOOPREIGN_FIXTURE_DIR) + "/GET/v1/user/storeAllItems.json");
         nlohmann::json answer = nlohmann::json::parse(in);
         answer["result"][1].erase("amount");
         server_.SetOverride("GET", "/v1/user/storeAllItems", {200, answer.dump()});
       },
       "home",
       {},
       true},
      {"purchase service cannot start",
       [] { engine::platform::PurchaseService::SetCurrent(std::make_shared<FailingPurchases>()); },
       "home",
       {},
       true},
      {"sign-up tutorial at step 4",
       [this] {
         // Step 4 of an unfinished sign-up tutorial sends start-up to the scene "step4" in place
         // of "home".
         server_.SetOverride(
             "POST", "/v1/user/getTutorial",
             {200,
              R"({"status": true, "result": {"tutorialByType": [{"type": "SIGNUP", "step": 4, "stepsTotal": 14, "done": false}]}})"});
       },
       "step4",
       {},
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The framework has already called SetUp once, so each row first undoes the fixture before
    // building it anew. The SetUp of the last row is matched by the framework's own TearDown.
    TearDown();
    SetUp();
    row.arrange();
    Boot();
    // For rows that stay on the boot scene, waiting for "loadGame" would succeed at once and prove
    // nothing, so those wait for the pop-up.
    if (std::string(row.scene) != "loadGame") {
      EXPECT_TRUE(Reaches(row.scene))
          << "stuck on " << core::CurrentSceneName() << " at " << InitGame::CountLoaded();
    } else {
      ASSERT_TRUE(RunUntil([&] { return !PopUps().empty(); }));
    }
    // Lets a second pop-up or a late change of scene happen, so that the checks below see the
    // final state and not the first match.
    Settle();
    EXPECT_EQ(core::CurrentSceneName(), row.scene);
    EXPECT_EQ(PopUps(), row.popups);
    // This request belongs to the loader groups and is sent once per pass, so its count tells
    // whether they ran.
    EXPECT_EQ(Count("GET", "/v1/user/teamInfo"), row.loaders ? 1 : 0);
    EXPECT_EQ(Count("GET", "/v1/auth"), 1);
    EXPECT_FALSE(core::Loading::IsOpen());  // the first screen closed the start-up overlay
    if (std::string(row.name) == "a loader fails") {
      // An assertion that stops the test, because the pointer is used in the lines that follow.
      ASSERT_NE(Bar(), nullptr);
      EXPECT_LT(InitGame::CountLoaded(), core::App::NumberOfVars);
      EXPECT_EQ(Bar()->PercentLabel()->Text(),
                std::to_string(Views::ProgressBar::Percentage(InitGame::CountLoaded(), 44)) + "%");
      // Set up with the second background and fill, in white.
      EXPECT_EQ(Bar()->BackgroundImage()->sprite, Bar()->BackgroundImg.at(1));
      EXPECT_EQ(Bar()->FilledImage()->sprite, Bar()->FilledImg.at(1));
      EXPECT_EQ(Bar()->FilledImage()->color, engine::Color::Rgba8(255, 255, 255));
    }
    if (std::string(row.name) == "session rejected, guest log-in") {
      // Two checks are needed: the guest log-in must have replaced the token, and with one of a
      // usable form.
      const std::string token = prefs_->Get("sessionToken");
      EXPECT_NE(token, "stale-token");
      EXPECT_TRUE(Session::IsUsableToken(token));
    }
    if (std::string(row.name) == "both rejected") {
      // The sign-up choice empties the stored token when it opens.
      EXPECT_EQ(prefs_->Get("sessionToken"), "");
    }
  }
}

// A status that does not list the home tutorial holds nothing back: start-up opens "home" and
// its pop-up queue starts, with one log line; an unfinished home tutorial keeps the queue shut.
TEST_F(BootTest, AnUnlistedHomeTutorialReadsAsDone) {
  struct Row {
    const char* name;
    // Entries for the tutorialByType array, pasted between its brackets; several entries must
    // bring their own comma.
    const char* types;
    bool queue;
    int logged;
  };
  for (const Row& row :
       {Row{"no home entry", R"({"type": "SIGNUP", "step": 15, "done": true})", true, 1},
        Row{"home unfinished",
            R"({"type": "SIGNUP", "step": 15, "done": true},
                                {"type": "HOME", "step": 1, "stepsTotal": 4, "done": false})",
            false, 0}}) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    const std::string status =
        std::string(R"({"status": true, "result": {"tutorialByType": [)") + row.types + "]}}";
    // Both requests for the status get the same answer, so the home screen cannot learn something
    // different from what start-up was told.
    server_.SetOverride("POST", "/v1/user/getTutorial", {200, status});
    server_.SetOverride("GET", "/v1/user/tutorial", {200, status});
    // Must exist before Boot to catch the line logged on the way to "home". A new capture in each
    // row keeps the counts apart.
    engine::LogCapture log;
    Boot();
    ASSERT_TRUE(Reaches("home"));
    Settle();
    EXPECT_EQ(core::CurrentSceneName(), "home");
    EXPECT_TRUE(PopUps().empty());
    engine::Object* home = core::SceneHelper::GetCurrentSceneView();
    ASSERT_NE(home, nullptr);
    // The queue behaviour is on the view only if it was started, so its presence is the sign to
    // check.
    EXPECT_EQ(home->GetBehaviour<core::PopUpLauncherQueue>() != nullptr, row.queue);
    EXPECT_EQ(log.Count("the tutorial status lists no HOME"), row.logged);
    EXPECT_NE(ui.Find("Footer"), nullptr);  // the screen is whole and still answers
    // Without a home entry the home tutorial shows no bubble and posts nothing.
    EXPECT_EQ(ui.Find("Tutorial/Step1") != nullptr, !row.queue);
    EXPECT_EQ(ui.Find("Tutorial/Step2"), nullptr);
    // With the queue open nothing may have been sent here; with the tutorial unfinished at least
    // one request must have been.
    EXPECT_EQ(RequestsTo("/v1/user/tutorial").empty(), row.queue);
  }
}

// Asks for a scene that does not exist, once in each of two languages, and checks that "home"
// stays open under the pop-up.
TEST_F(BootTest, AnUnknownSceneOpensTheErrorPopUpAndKeepsTheScreen) {
  Boot();
  ASSERT_TRUE(Reaches("home"));
  Settle();
  engine::LogCapture log;
  core::SceneHelper::LoadScene("noSuchScene");
  Settle();
  EXPECT_TRUE(log.Contains("scene not found: noSuchScene"));
  EXPECT_EQ(core::CurrentSceneName(), "home");
  EXPECT_EQ(PopUps(), std::vector<int>{0});
  EXPECT_FALSE(core::Loading::IsOpen());
  // A missing screen is no server failure: the pop-up says so, in each language.
  EXPECT_EQ(PopUpMessage(), "This screen cannot be opened yet");
  ASSERT_TRUE(UiDriver::Screenshot("missing_scene_en.png"));
  // The first pop-up is closed before the language changes, so the next message read comes from a
  // new pop-up and not from the English one.
  core::ShowPopUp::DestroyIfExists();
  Settle();
  core::App::UserLanguage = "es";
  core::SceneHelper::LoadScene("noSuchScene");
  Settle();
  EXPECT_EQ(PopUpMessage(), "Esta pantalla todavía no se puede abrir");
  ASSERT_TRUE(UiDriver::Screenshot("missing_scene_es.png"));
  // The language is a static setting, so it is put back for the tests that run after this one.
  core::App::UserLanguage = "en";
}

TEST_F(BootTest, NoNetworkShowsOneWarningAndSendsNothing) {
  device_->reachability = engine::platform::Reachability::None;
  Boot();
  // There is no change of scene to wait for, so a fixed number of frames runs instead. They also
  // give a repeated warning the chance to appear, which the count below would show.
  for (int i = 0; i < 10; ++i) engine::FrameLoop::RunFrame();
  Drain();
  // Nothing of the game; only the analytics records of the scene and of the failure.
  for (const auto& r : server_.Requests()) EXPECT_EQ(r.path, "/v1/analytics") << r.method;
  EXPECT_NE(InitGame::Status(), InitGame::Waiting);
  engine::Object* boot = engine::FindObject("loadGame");
  ASSERT_NE(boot, nullptr);
  int warnings = 0;
  for (int i = 0; i < boot->ChildCount(); ++i)
    warnings += boot->GetChild(i)->Name() == "TutorialWarning";
  EXPECT_EQ(warnings, 1);
  // The warning must come last among the children of the boot object, after whatever else the
  // scene put there.
  EXPECT_EQ(boot->GetChild(boot->ChildCount() - 1)->Name(), "TutorialWarning");
  // The failure is recorded once: "Network", code 0, the network-check URL.
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  // One entry per recorded failure, so comparing the whole list also proves that there was exactly
  // one.
  std::vector<Parameters> exceptions;
  for (const auto& record : app_analytics_->records) {
    if (record.name != configs::AnalyticsEvents::ServerExceptions::Action) continue;
    Parameters& got = exceptions.emplace_back();
    // std::get throws if a value is not text, so the code has to be recorded as the string "0" and
    // not as a number.
    for (const auto& p : record.parameters)
      got.emplace_back(p.name, std::get<std::string>(p.value));
  }
  EXPECT_EQ(exceptions,
            (std::vector<Parameters>{
                {{"message", "Network"}, {"code", "0"}, {"url", server_.Url() + "/v1/network"}}}));
}

TEST_F(BootTest, ServerDownCountsAsNoNetwork) {
  // A failed probe and one that times out both show the warning, never a pop-up.
  for (const bool timesOut : {false, true}) {
    SCOPED_TRACE(timesOut ? "time-out" : "server error");
    TearDown();
    SetUp();
    if (timesOut) {
      engine::net::Http().SetTimeouts({std::chrono::seconds(2), std::chrono::milliseconds(400)});
      // The status is 200 but the answer comes at 900 ms against a limit of 400 ms, so only the
      // time-out can cause the warning here.
      server_.SetOverride("GET", "/v1/network", {200, "{}", "application/json", 900});
    } else {
      server_.SetOverride("GET", "/v1/network", {503, kError});
    }
    Boot();
    ASSERT_TRUE(RunUntil([] { return engine::FindObject("TutorialWarning") != nullptr; }));
    Settle();
    // The network probe comes before the session check, so a failed probe must keep that check
    // from being sent.
    EXPECT_EQ(Count("GET", "/v1/auth"), 0);
    EXPECT_TRUE(PopUps().empty());
  }
}

TEST_F(BootTest, ASecondPassInOneProcessReachesHomeAgain) {
  Boot();
  ASSERT_TRUE(Reaches("home"));
  Settle();
  ASSERT_NE(core::App::IapController, nullptr);  // kept by the store reset
  // Drops the first pass from the list, so that the counts of 1 below belong to the second pass
  // alone.
  server_.ClearRequests();
  core::SceneHelper::LoadScene("loadGame");  // as the log-in screen does
  // Waits for the boot scene first. While "home" from the first pass is still current,
  // Reaches("home") would return true without a second start-up.
  ASSERT_TRUE(RunUntil([] { return core::CurrentSceneName() == "loadGame"; }));
  ASSERT_TRUE(Reaches("home"));
  Settle();
  EXPECT_EQ(Count("GET", "/v1/auth"), 1);
  EXPECT_EQ(Count("GET", "/v1/user/teamInfo"), 1);
  // One registrar per process; it registers the device again for the new session.
  int registrars = 0;
  for (engine::Object* root : engine::Roots()) registrars += root->Name() == "PushNotificator";
  EXPECT_EQ(registrars, 1);
  EXPECT_EQ(Count("POST", "/v1/pushNotifications/saveUserData"), 1);
}

// The 23 groups after the session check: every request is sent before any answer is back, in the
// order of the groups and of the loaders within each group.
TEST_F(BootTest, TheLoaderGroupsAreAllInFlightTogetherInTheirOrder) {
  server_.SetLatency(100);  // no answer can come back while the groups are being sent
  Boot();
  // By the time the status is Logged the groups have been sent, and the latency set above keeps
  // their request objects alive to be listed.
  ASSERT_TRUE(RunUntil([] { return InitGame::Status() == InitGame::Logged; }));
  std::vector<std::string> inFlight;
  for (engine::Object* root : engine::Roots()) {
    // Requests that are already finished, such as the session check, can still be among the roots
    // while they are being destroyed, so they are left out.
    if (root->Name() != "singletonRequest" || root->IsDestroying()) continue;
    auto* request = root->GetBehaviour<repositories::ServerConexion::request::Request>();
    ASSERT_NE(request, nullptr);
    // The registrar of group 1 sends its own request once it has started.
    const std::string path = engine::net::UrlPathFromV1(request->Url);
    if (path != "/v1/pushNotifications/saveUserData") inFlight.push_back(path);
  }
  // The order is part of the check, and the five equal seasonStats rows are meant: one request is
  // sent for each statistic, told apart by a form field.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"POST", "/v1/user/getTutorial"},
      {"GET", "/v1/user/standing"},
      {"GET", "/v1/user/standingsHistory"},
      {"GET", "/v1/user/seasonPlayerStats"},
      {"POST", "/v1/user/seasonStats"},
      {"POST", "/v1/user/seasonStats"},
      {"POST", "/v1/user/seasonStats"},
      {"POST", "/v1/user/seasonStats"},
      {"POST", "/v1/user/seasonStats"},
      {"GET", "/v1/user/storeAllItems"},
      {"GET", "/v1/user/storeGemsItems"},
      {"GET", "/v1/user/storeCoinsItems"},
      {"GET", "/v1/user/storeGemsOffers"},
      {"GET", "/v1/user/storeMoraleItems"},
      {"GET", "/v1/user/storeRestsItems"},
      {"GET", "/v1/user/storeInjuriesItems"},
      {"GET", "/v1/user/teamInfo"},
      {"GET", "/v1/user/roster"},
      {"GET", "/v1/user/transfersHistory"},
      {"GET", "/v1/user/schedulerNextMatch"},
      {"GET", "/v1/user/schedulerInfo"},
      {"GET", "/v1/user/myMatches"},
      {"GET", "/v1/user/gameOrderPositions"},
      {"GET", "/v1/user/bestGameOrder"},
      {"GET", "/v1/user/warmUp/configs"},
      {"GET", "/v1/user/warmUp/userInfo"},
      {"GET", "/v1/user/warmUp/creating"},
      {"GET", "/v1/user/intensifiers/configs"},
      {"GET", "/v1/user/economy"},
      {"GET", "/v1/user/challenge/challengeAlarm"},
      {"GET", "/v1/user/challenge/getAlarmsConfig"},
      {"GET", "/v1/user/challenge/multiPlayer/price"},
      {"GET", "/v1/user/challenge/lives"},
      {"GET", "/v1/user/challenge/history"},
      {"GET", "/v1/user/challenge/onePlayer/levels"},
      {"GET", "/v1/user/level/refreshStatus"},
      {"GET", "/v1/user/allLevelsConfig"},
      {"POST", "/v1/user/notifications"},
      {"GET", "/v1/user/settings/notifications"},
      {"GET", "/v1/gamification/newSession"},
      {"POST", "/v1/user/trainingsBlocks"},
      {"GET", "/v1/user/rewards/video"},
      {"GET", "/v1/user/tasksActive"},
      {"GET", "/v1/user/tasks/activeGroup"},
      {"GET", "/v1/user/rewards"},
      {"GET", "/v1/user/marketConfiguration"},
      {"GET", "/v1/user/challenge/battleHistory"},
      {"GET", "/v1/user/conditionItems"},
  };
  std::vector<std::string> paths;
  for (const auto& [method, path] : expected) paths.push_back(path);
  EXPECT_EQ(inFlight, paths);
  // Group 1: the push registrar's launcher sits on the boot object.
  engine::Object* boot = engine::FindObject("loadGame");
  ASSERT_NE(boot, nullptr);
  EXPECT_NE(boot->GetBehaviour<repositories::push::PushNotificatorLauncher>(), nullptr);

  ASSERT_TRUE(Reaches("home"));
  std::vector<std::pair<std::string, std::string>> sent;
  for (const auto& r : server_.Requests()) {
    // Filters by path alone, so a listed path sent with the wrong method stays in the list and
    // makes the comparison fail.
    if (std::find(paths.begin(), paths.end(), r.path) != paths.end())
      sent.emplace_back(r.method, r.path);
    if (r.path == "/v1/gamification/newSession") {
      EXPECT_EQ(r.query, "version=" + repositories::AppRepository::Instance().GetAppVersion());
    }
  }
  // Requests in flight together may reach the server in any order, so both sides are sorted.
  // Duplicates survive sorting, so the five seasonStats posts must still be five.
  auto sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ(sent, sorted);  // each once, with its method; nothing answered from the cache
  EXPECT_EQ(Count("POST", "/v1/pushNotifications/saveUserData"), 1);
}

TEST_F(BootTest, UpdateDataAfterSimulationSendsItsRequestsInOrder) {
  // Called without a boot before it. The request objects are listed before any frame runs, so none
  // can have been answered and removed.
  InitGame::UpdateDataAfterSimulation();
  std::vector<std::string> sent;
  for (engine::Object* root : engine::Roots()) {
    if (root->Name() != "singletonRequest") continue;
    auto* request = root->GetBehaviour<repositories::ServerConexion::request::Request>();
    ASSERT_NE(request, nullptr);
    sent.push_back(engine::net::UrlPathFromV1(request->Url));
  }
  EXPECT_EQ(sent, (std::vector<std::string>{
                      "/v1/user/standing", "/v1/user/standingsHistory",
                      "/v1/user/schedulerNextMatch", "/v1/user/schedulerInfo", "/v1/user/myMatches",
                      "/v1/user/seasonPlayerStats", "/v1/user/seasonStats", "/v1/user/seasonStats",
                      "/v1/user/seasonStats", "/v1/user/seasonStats", "/v1/user/seasonStats"}));
  ASSERT_TRUE(Drain());
  std::vector<std::string> stats;
  // The five requests share one path, so the "stat" field of the form is what shows that each asks
  // for a different statistic.
  for (const auto& r : RequestsTo("/v1/user/seasonStats")) {
    for (const auto& [k, v] : r.form) {
      if (k == "stat") stats.push_back(v);
    }
  }
  std::sort(stats.begin(), stats.end());
  EXPECT_EQ(stats, (std::vector<std::string>{"ast", "blk", "ppp", "reb", "stl"}));
  // Six single requests and five for the statistics make 11; one more or one fewer from anywhere
  // fails here.
  EXPECT_EQ(server_.Requests().size(), 11u);
  // Filled from the answers, so these show that the data was stored and not merely requested.
  EXPECT_NE(core::App::Standing, nullptr);
  EXPECT_NE(core::App::SeasonBlkStats, nullptr);
}

}  // namespace
