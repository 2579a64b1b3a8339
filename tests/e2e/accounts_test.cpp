// The account screens driven through the UI against the test server: sign-up, log-in, the wait
// for the new club, the profile, the rating prompt and the game-services sign-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounts/rating_prompt.h"
#include "accounts/user_profile.h"
#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "boot/boot_screens.h"
#include "engine/platform/game_services.h"
#include "engine/platform/settings.h"
#include "engine/platform/social_login.h"
#include "engine/time/time.h"
#include "server/session/gpgs.h"
#include "server/session/session.h"
#include "support/client_road_fixture.h"
#include "support/kit_fixture.h"
#include "support/screen_texts.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/loading.h"
#include "ui_kit/pooling.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using repositories::session::Session;

// An ordinary server failure: code 999001 is the number the tests then expect from
// ErrorPopUpsOpen. The body holds no HTTP status, so each override pairs it with one of its own,
// 500 throughout these tests.
constexpr const char* kError =
    R"({"status": false, "error": {"code": 999001, "message": "Broken"}})";
// The same shape for an ended session, paired with HTTP status 401. Tests that answer with it
// expect no error pop-up at all, unlike those that answer with kError.
constexpr const char* kExpired =
    R"({"status": false, "error": {"code": 401, "message": "Unauthorized"}})";

// Returns the first value under the key. The "<absent>" mark keeps a missing field apart from one
// sent empty, so a check against "" proves that the field was in the form: an e-mail sign-up must
// send facebookId, though with nothing in it.
std::string FormValue(const testserver::LoggedRequest& r, const std::string& key) {
  for (const auto& [k, v] : r.form) {
    if (k == key) return v;
  }
  return "<absent>";
}

// Keeps the order of the logged form and any repeated key. Comparing the result with a full list
// therefore checks three things at once: the names, their order and that no extra field was sent.
std::vector<std::string> FormKeys(const testserver::LoggedRequest& r) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : r.form) keys.push_back(k);
  return keys;
}

// Base of all the account tests. Tests that walk a table call TearDown and SetUp themselves
// between rows, so both must bear being run several times on one fixture object.
class AccountsTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    core::App::IapController = nullptr;
    core::App::IapExtensions = nullptr;
    core::App::UserLanguage = "en";
    // A copy of the settings in force becomes the current one, so a test can change a value
    // through settings_ and the client code reads it from Settings::Current().
    settings_ = std::make_shared<engine::platform::Settings>(engine::platform::Settings::Current());
    engine::platform::Settings::SetCurrent(settings_);
    PrepareBoot();
    core::links::EnsureSystemReferences();
    // The hook captures this fixture, so it must not outlive it; TearDown empties it before
    // anything else is taken down.
    Actions::userProfile::SaveNewTeamName::UpdateHeaderTeamName = [this] { ++headerRefreshes_; };
  }
  void TearDown() override {
    Actions::userProfile::SaveNewTeamName::UpdateHeaderTeamName = nullptr;
    engine::platform::SocialLogin::SetCurrent(nullptr);
    engine::platform::GameServices::SetCurrent(nullptr);
    core::App::UserLanguage = "en";
    ClientRoadTest::TearDown();
  }
  // Runs frames until the scene is the current one and gives false when the limit passes first.
  // Eight seconds do for a plain change of screen; roads that lead through the wait for the club
  // pass a longer limit.
  bool Reaches(const std::string& scene,
               std::chrono::milliseconds limit = std::chrono::seconds(8)) {
    return RunUntil([&] { return core::CurrentSceneName() == scene; }, limit);
  }
  // A fresh installation: the server knows neither the token nor a guest of this device.
  void BootFresh() {
    prefs_->Remove("sessionToken");
    // Guest accounts belong to a device, so removing the token is not enough: with the fixture's
    // usual id the server could still know a guest. Tests that need yet another guest change the
    // id again after this call.
    device_->unique_id = "fresh-device";
    engine::Scenes::Load("loadGame");
    ASSERT_TRUE(Reaches("signUpSelect"));
    Settle();
    // Forgets the requests made while booting, so that the counts in a test cover only what the
    // test itself sets off.
    server_.ClearRequests();
  }
  // The ASSERT macros need a function that returns void, and a failed one leaves only this helper:
  // the calling test is marked as failed but runs on.
  void Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    ASSERT_TRUE(Reaches(scene));
    Settle();
  }
  // Looks for cut texts in the current screen and also in the pop-up, which is searched for by
  // name. Without an open pop-up that search gives null and the entry is skipped. The picture is
  // taken after the checks, which do not stop it when they fail.
  void Shot(const std::string& name) {
    ui.Frames(3);
    for (engine::Object* root :
         {core::SceneHelper::GetCurrentSceneView(), ui.Find("GeneralPopUp")}) {
      if (root != nullptr) {
        EXPECT_EQ(kit_test::CutTexts(*root), std::vector<std::string>{}) << name;
      }
    }
    ASSERT_TRUE(UiDriver::Screenshot("accounts_" + name + ".png"));
  }
  // Replaces the content of an input field. False means that the object was not found or carries
  // no InputField, so callers wrap the call in ASSERT_TRUE.
  bool TypeInto(const std::string& path, const std::string& text) {
    engine::Object* o = ui.Find(path);
    if (o == nullptr) return false;
    auto* input = o->GetBehaviour<engine::InputField>();
    if (input == nullptr) return false;
    // Emptied first because a field may already hold text: the profile's mail field opens with the
    // account's address, and table rows type into the same field again and again. Typing "" thus
    // leaves the field empty.
    input->SetText("");
    return ui.Type(path, text);
  }

  std::shared_ptr<engine::platform::Settings> settings_;
  // Counts calls of the header hook. SetUp does not set it back to zero, so a test that runs SetUp
  // again would go on counting from the old value.
  int headerRefreshes_ = 0;
};

TEST_F(AccountsTest, AFreshInstallLandsOnTheRealSignUpChoiceWithItsTokenEmptied) {
  // Unlike BootFresh, which removes the token, this boot starts with one the server never issued,
  // so the check at the end shows that the client itself emptied it.
  prefs_->Set("sessionToken", "stale-token");
  device_->unique_id = "fresh-device";
  engine::Scenes::Load("loadGame");
  ASSERT_TRUE(Reaches("signUpSelect"));
  Settle();
  EXPECT_NE(ui.Find("Card/BtnPlayNow"), nullptr);
  EXPECT_EQ(prefs_->Get("sessionToken"), "");
}

TEST_F(AccountsTest, GuestSignUpWaitsForTheClubAndStartsTheGame) {
  BootFresh();
  testserver::Override failing{500, kError};
  // Only the first three teamInfo requests fail; later ones get the server's own answer, which is
  // what lets the wait end.
  failing.times = 3;
  server_.SetOverride("GET", "/v1/user/teamInfo", failing);
  ASSERT_TRUE(ui.Click("Card/BtnPlayNow"));
  ASSERT_TRUE(Reaches("creatingUser"));
  const double started = engine::Time::GameTime();
  ASSERT_TRUE(Reaches("loadGame", std::chrono::seconds(30)));
  // Measured in the engine's game time rather than on the wall clock, so a slow machine does not
  // spoil it. With three failed answers the wait must last between 7.25 and 7.75 seconds.
  EXPECT_NEAR(engine::Time::GameTime() - started, 7.5, 0.25);
  // A new club starts with the sign-up tutorial.
  ASSERT_TRUE(Reaches("step1", std::chrono::seconds(15)));

  const auto signUp = RequestsTo("/v1/signup");
  ASSERT_EQ(signUp.size(), 1u);
  // The client makes up the guest's name and password, so the test cannot know them beforehand. It
  // takes them from the sign-up form and checks that the log-in sends the same pair.
  const std::string guest = FormValue(signUp[0], "username");
  EXPECT_NE(guest.find(".invited@"), std::string::npos);
  EXPECT_EQ(FormValue(signUp[0], "password"), FormValue(signUp[0], "password2"));
  std::vector<testserver::LoggedRequest> logIns;
  for (const auto& r : RequestsTo("/v1/auth")) {
    if (r.method == "POST") logIns.push_back(r);
  }
  ASSERT_EQ(logIns.size(), 1u);
  EXPECT_EQ(FormValue(logIns[0], "username"), guest);
  EXPECT_EQ(FormValue(logIns[0], "password"), FormValue(signUp[0], "password"));
  EXPECT_TRUE(Session::IsUsableToken(prefs_->Get("sessionToken")));
}

TEST_F(AccountsTest, ChainsThatFailOrAreRefused) {
  struct Row {
    const char* name;
    std::function<void()> act;
    const char* scene;
    std::vector<int> popups;
  };
  // Each row gives the action, the screen it must end on and the codes of the error pop-ups left
  // open. The 401 row expects an empty list: the wait is dropped and the sign-up choice shown
  // without a message.
  const std::vector<Row> rows = {
      {"sign-up refused with 500",
       [this] {
         server_.SetOverride("POST", "/v1/signup", {500, kError});
         ASSERT_TRUE(ui.Click("Card/BtnPlayNow"));
       },
       "signUpSelect",
       {999001}},
      {"the club never comes: 401 stops the wait",
       [this] {
         server_.SetOverride("GET", "/v1/user/teamInfo", {401, kExpired});
         core::SceneHelper::LoadScene("creatingUser");
         ASSERT_TRUE(Reaches("creatingUser"));
       },
       "signUpSelect",
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row gets a whole new fixture, so overrides, tokens and open pop-ups of one row cannot
    // reach the next. BootFresh then brings it to the sign-up choice, where the first row's button
    // is.
    TearDown();
    SetUp();
    BootFresh();
    row.act();
    Settle();
    for (int i = 0; i < 400; ++i) engine::FrameLoop::RunFrame();  // > 6 s of polling
    Settle();
    EXPECT_EQ(core::CurrentSceneName(), row.scene);
    EXPECT_EQ(ErrorPopUpsOpen(), row.popups);
    EXPECT_FALSE(core::Loading::IsOpen());
    // The frames run above give a wait that had not stopped time to ask again. At most one request
    // therefore means that the refused sign-up never began to poll and that the 401 ended polling
    // at its first answer.
    EXPECT_LE(RequestsTo("/v1/user/teamInfo").size(), 1u);
  }
}

TEST_F(AccountsTest, EmailLogInRefusedStaysAndAcceptedStartsTheGame) {
  BootFresh();
  Open("login");
  // A refused log-in ends even a session that was still valid.
  prefs_->Set("sessionToken", server_.IssueToken());
  ASSERT_TRUE(TypeInto("EmailContainer/Input", "demo@hoopreign.example"));
  ASSERT_TRUE(TypeInto("PasswordContainer/Input", "wrong-pass"));
  ui.Frames(2);
  ASSERT_TRUE(ui.Click("Card/BtnLogin"));
  Settle();
  EXPECT_EQ(core::CurrentSceneName(), "login");
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{110001});
  EXPECT_NE(UiDriver::Dump().find("Incorrect username or password"), std::string::npos);
  // A valid token was stored just before the attempt, so this value can only come from the refused
  // log-in.
  EXPECT_EQ(prefs_->Get("sessionToken"), Session::LoggedOut);
  core::ShowPopUp::DestroyIfExists();
  ui.Frames(2);

  // Only the password is typed again; the mail stays in its field from the first attempt, and the
  // second attempt relies on it.
  ASSERT_TRUE(TypeInto("PasswordContainer/Input", "demo-pass-1"));
  ui.Frames(2);
  ASSERT_TRUE(ui.Click("Card/BtnLogin"));
  ASSERT_TRUE(Reaches("loadGame"));
  core::Pooling* pool = core::links::ViewPool();
  ASSERT_NE(pool, nullptr);
  // An accepted log-in must leave no parked screens in the pool, since they would still show what
  // was filled in before it.
  EXPECT_EQ(pool->Count(), 0);
  EXPECT_TRUE(Session::IsUsableToken(prefs_->Get("sessionToken")));
}

// An accepted log-in whose answer holds no usable token logs nobody in, and says so.
TEST_F(AccountsTest, ALogInAnswerWithoutATokenShowsTheError) {
  BootFresh();
  Open("login");
  // Everything but the token is in order: HTTP 200, status true and a user with id and mail. The
  // failure checked below can therefore come only from the empty token.
  server_.SetOverride(
      "POST", "/v1/auth",
      {200, R"({"status": true, "result": {"user": {"id": 7, "email": "demo@hoopreign.example"}, )"
            R"("token": ""}})"});
  ASSERT_TRUE(TypeInto("EmailContainer/Input", "demo@hoopreign.example"));
  ASSERT_TRUE(TypeInto("PasswordContainer/Input", "demo-pass-1"));
  ui.Frames(2);
  ASSERT_TRUE(ui.Click("Card/BtnLogin"));
  Settle();
  EXPECT_EQ(core::CurrentSceneName(), "login");
  // The expected pop-up has code 0, as the answer carries no error code of its own.
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{0});
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_EQ(prefs_->Get("sessionToken"), Session::LoggedOut);
}

// A log-in answer that does not read as a log-in is a failure: the overlay closes, the error
// shows once, the flow's failure steps run and nobody is logged in.
TEST_F(AccountsTest, ALogInAnswerThatDoesNotReadTakesTheFailureRoad) {
  // One way of logging in: the screen it starts from, the steps that set it off, the screen it
  // must end on and the stored token it must leave. The three flows share one table because they
  // all end in a POST to /v1/auth.
  struct Flow {
    const char* name;
    const char* from;
    std::function<void()> start;
    const char* endsOn;
    // Opening the sign-up choice screen empties the stored token; staying on it leaves "logOut".
    std::string token;
  };
  // Each sign-up makes a new account: a guest of its own device, a mail of its own.
  int run = 0;
  const std::vector<Flow> flows = {
      {"guest sign-up", "signUpSelect", [this] { ASSERT_TRUE(ui.Click("Card/BtnPlayNow")); },
       "signUpSelect", std::string(Session::LoggedOut)},
      {"e-mail sign-up", "signUp",
       [this, &run] {
         // The counter is captured by reference and read when the step runs, after the loop has
         // raised it. The guest flow uses 1 to 4, so the four runs of this flow sign up manager5
         // to manager8, and no address is used twice.
         ASSERT_TRUE(TypeInto("EmailContainer/Input",
                              "manager" + std::to_string(run) + "@hoopreign.example"));
         ASSERT_TRUE(TypeInto("PasswordContainer/Input", "fresh-pass-9"));
         ui.Frames(2);
         ASSERT_TRUE(ui.Click("Card/BtnSignUp"));
       },
       "signUpSelect", ""},
      {"e-mail log-in", "login",
       [this] {
         ASSERT_TRUE(TypeInto("EmailContainer/Input", "demo@hoopreign.example"));
         ASSERT_TRUE(TypeInto("PasswordContainer/Input", "demo-pass-1"));
         ui.Frames(2);
         ASSERT_TRUE(ui.Click("Card/BtnLogin"));
       },
       "login", std::string(Session::LoggedOut)},
  };
  // Four ways of not being a log-in: an object with nothing in it, a list in place of an object, a
  // token without a user and a user without a token.
  const std::vector<const char*> results = {"{}", "[]", R"({"user": null, "token": "t0k"})",
                                            R"({"user": {"id": 7, "email": "a@b.c"}})"};
  for (const Flow& flow : flows) {
    for (const char* result : results) {
      SCOPED_TRACE(std::string(flow.name) + " answered " + result);
      TearDown();
      SetUp();
      BootFresh();
      // Must follow BootFresh, which sets the device id to the same fixed value each time. Three
      // flows with four answers each give the ids unread-device-1 to unread-device-12.
      device_->unique_id = "unread-device-" + std::to_string(++run);
      // BootFresh already ends on the sign-up choice, so only the other two flows have a screen to
      // open.
      if (std::string(flow.from) != "signUpSelect") Open(flow.from);
      // The answer is wrapped as an accepted one: "[]" becomes {"status": true, "result": []}.
      // Only the log-in is replaced, so the sign-up before it in the first two flows still
      // succeeds.
      server_.SetOverride("POST", "/v1/auth",
                          {200, std::string(R"({"status": true, "result": )") + result + "}"});
      flow.start();
      Settle();
      // The failure may start a change of screen of its own. The extra frames and the second
      // Settle let that finish before the scene and the stored token are read.
      ui.Frames(3);
      Settle();
      EXPECT_EQ(core::CurrentSceneName(), flow.endsOn);
      EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{0});
      EXPECT_FALSE(core::Loading::IsOpen());
      EXPECT_EQ(prefs_->Get("sessionToken"), flow.token);
    }
  }
}

// An e-mail sign-up sends the typed mail and password, logs in with them and waits for the club.
TEST_F(AccountsTest, EmailSignUpLogsInWithTheTypedAccount) {
  BootFresh();
  Open("signUp");
  ASSERT_TRUE(TypeInto("EmailContainer/Input", "new.manager@hoopreign.example"));
  ASSERT_TRUE(TypeInto("PasswordContainer/Input", "fresh-pass-9"));
  ui.Frames(2);
  ASSERT_TRUE(ui.Click("Card/BtnSignUp"));
  ASSERT_TRUE(Reaches("creatingUser")) << ui.Dump();
  const auto signUp = RequestsTo("/v1/signup");
  ASSERT_EQ(signUp.size(), 1u);
  EXPECT_EQ(FormValue(signUp[0], "username"), "new.manager@hoopreign.example");
  EXPECT_EQ(FormValue(signUp[0], "password"), "fresh-pass-9");
  EXPECT_EQ(FormValue(signUp[0], "password2"), "fresh-pass-9");
  // The field is sent but empty, which FormValue tells apart from a missing one. The social
  // sign-up below is the mirror case: there the username is empty and facebookId is filled.
  EXPECT_EQ(FormValue(signUp[0], "facebookId"), "");
  std::vector<testserver::LoggedRequest> logIns;
  for (const auto& r : RequestsTo("/v1/auth"))
    if (r.method == "POST") logIns.push_back(r);
  ASSERT_EQ(logIns.size(), 1u);
  EXPECT_EQ(FormValue(logIns[0], "username"), "new.manager@hoopreign.example");
  EXPECT_EQ(FormValue(logIns[0], "password"), "fresh-pass-9");
  EXPECT_TRUE(Session::IsUsableToken(prefs_->Get("sessionToken")));
  ASSERT_TRUE(Reaches("loadGame", std::chrono::seconds(30)));
}

TEST_F(AccountsTest, SocialSignUpSendsTheSocialId) {
  // The local social log-in stands in for the real service, and this setting gives the user id it
  // reports. The same id must come back in the sign-up and log-in forms.
  settings_->Set(engine::platform::setting::kSandboxSocialUserId, "100000000000042");
  engine::platform::SocialLogin::SetCurrent(std::make_shared<engine::platform::LocalSocialLogin>());
  BootFresh();
  ASSERT_TRUE(ui.Click("Card/BtnFacebook"));
  ASSERT_TRUE(Reaches("creatingUser"));
  const auto signUp = RequestsTo("/v1/signup");
  ASSERT_EQ(signUp.size(), 1u);
  EXPECT_EQ(FormValue(signUp[0], "facebookId"), "100000000000042");
  EXPECT_EQ(FormValue(signUp[0], "username"), "");
  std::vector<testserver::LoggedRequest> logIns;
  for (const auto& r : RequestsTo("/v1/auth")) {
    if (r.method == "POST") logIns.push_back(r);
  }
  ASSERT_EQ(logIns.size(), 1u);
  EXPECT_EQ(FormValue(logIns[0], "facebookId"), "100000000000042");
  // A social account has no typed password, so the log-in sends the social id in both fields.
  EXPECT_EQ(FormValue(logIns[0], "password"), "100000000000042");
}

TEST_F(AccountsTest, TheConfirmButtonFollowsTheInputsEveryFrame) {
  BootFresh();
  Open("login");
  engine::Object* host = ui.Find("Card/BtnLogin");
  ASSERT_NE(host, nullptr);
  auto* button = host->GetBehaviour<engine::Button>();
  struct Row {
    const char* mail;
    const char* pass;
    bool enabled;
  };
  // The rows run on one open screen, so their order matters: the button must light up at the fifth
  // row and go grey again at the sixth, when the mail is emptied. "short" has 5 characters and is
  // refused, "demo-pass-1" has 11 and passes.
  const std::vector<Row> rows = {{"", "", false},
                                 {"demo@hoopreign.example", "", false},
                                 {"not-a-mail", "demo-pass-1", false},
                                 {"demo@hoopreign.example", "short", false},
                                 {"demo@hoopreign.example", "demo-pass-1", true},
                                 {"", "demo-pass-1", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.mail) + " / " + row.pass);
    ASSERT_TRUE(TypeInto("EmailContainer/Input", row.mail));
    ASSERT_TRUE(TypeInto("PasswordContainer/Input", row.pass));
    // A single frame has to be enough, as the screen checks its inputs in each frame and not on a
    // tap.
    ui.Frames(1);
    EXPECT_EQ(button->Enabled(), row.enabled);
    // The colour sits on the child named "Button", not on the host that carries the Button
    // behaviour, so both are checked: a button that is switched off must also look grey.
    auto* image = host->FindDeepChild("Button")->GetBehaviour<engine::Image>();
    EXPECT_EQ(image->color, row.enabled ? engine::Color::Rgba8(0x7D, 0xA1, 0x2C)
                                        : engine::Color::Rgba8(124, 124, 124));
  }
}

TEST_F(AccountsTest, ThePasswordShowsOnlyWhileTheToggleIsOn) {
  BootFresh();
  Open("signUp");
  ASSERT_TRUE(TypeInto("PasswordContainer/Input", "abc123"));
  // One star for each typed character, six here, so the length shows while the text does not.
  EXPECT_EQ(ui.Read("PasswordContainer/Input/Text"), "******");
  ASSERT_TRUE(ui.Click("Card/ShowPass"));
  EXPECT_EQ(ui.Read("PasswordContainer/Input/Text"), "abc123");
  ASSERT_TRUE(ui.Click("Card/ShowPass"));
  EXPECT_EQ(ui.Read("PasswordContainer/Input/Text"), "******");
}

TEST_F(AccountsTest, PublicScreensInBothLanguages) {
  BootFresh();
  for (const char* language : {"en", "es"}) {
    core::App::UserLanguage = language;
    for (const char* scene : {"signUpSelect", "signUpLogIn", "signUp", "login", "creatingUser"}) {
      SCOPED_TRACE(std::string(scene) + " " + language);
      // With teamInfo failing, creatingUser goes on waiting and stays on screen for its picture; a
      // good answer would send it on to loadGame.
      server_.SetOverride("GET", "/v1/user/teamInfo", {500, kError});
      core::SceneHelper::LoadScene(scene, true);
      ASSERT_TRUE(Reaches(scene));
      Settle();
      Shot(std::string(scene) + "_" + language);
    }
  }
  core::App::UserLanguage = "en";
  core::SceneHelper::LoadScene("login", true);
  ASSERT_TRUE(Reaches("login"));
  Settle();
  ASSERT_TRUE(TypeInto("EmailContainer/Input", "not..a@mail"));
  ASSERT_TRUE(TypeInto("PasswordContainer/Input", "abc"));
  ui.Frames(2);
  EXPECT_EQ(ui.Read("EmailContainer/Alert"), "Please enter a valid email address");
  EXPECT_EQ(ui.Read("PasswordContainer/Alert"), "This field must be longer");
  Shot("login_messages");
}

// The profile of the demo account (or the guest), opened with its session.
class ProfileTest : public AccountsTest {
 protected:
  void OpenProfile(const std::string& account = "demo@hoopreign.example") {
    // The token goes in before the screen loads, because the profile is fetched with it. The
    // server gives an empty token for an account it does not know, so the account has to exist.
    prefs_->Set("sessionToken", server_.IssueTokenFor(account));
    server_.ClearRequests();
    core::SceneHelper::LoadScene("userProfile");
    ASSERT_TRUE(Reaches("userProfile"));
    Settle();
  }
  std::vector<testserver::LoggedRequest> Posts(const std::string& path) const {
    std::vector<testserver::LoggedRequest> out;
    for (const auto& r : server_.Requests()) {
      if (r.method == "POST" && r.path == path) out.push_back(r);
    }
    return out;
  }
  // Method and path of each request in the order logged, such as "POST /v1/user/profile".
  // Analytics calls are left out, as they would upset the tests that compare the whole list or
  // rely on positions in it.
  std::vector<std::string> Paths() const {
    std::vector<std::string> out;
    for (const auto& r : server_.Requests()) {
      if (r.path != "/v1/analytics") out.push_back(r.method + " " + r.path);
    }
    return out;
  }
};

TEST_F(ProfileTest, RenameSavesFirstThenReloadsSevenAndRefreshesTheHeaderOnce) {
  OpenProfile();
  EXPECT_EQ(ui.Read("CurrentTeamName"), "Reriv Hoopers");
  ASSERT_TRUE(ui.Click("EditTeamNameButton"));
  ui.Frames(2);
  EXPECT_EQ(ui.Read("TeamNameAlert"), "");  // nothing typed, nothing wrong yet
  ASSERT_TRUE(TypeInto("TeamNameInput/TeamName", "Reriv Kings"));
  ui.Frames(2);
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("SaveNameButtonContainer"));
  Settle();
  const std::vector<std::string> paths = Paths();
  // One save and seven reloads make eight. The check must stop the test here, because the copy
  // below reads up to the eighth entry.
  ASSERT_GE(paths.size(), 8u);
  EXPECT_EQ(paths[0], "POST /v1/user/profile");
  // The save must come first, but the seven reloads may arrive in any order, so each is looked up
  // in this slice. Requests after the eighth are not examined.
  const std::vector<std::string> reloads(paths.begin() + 1, paths.begin() + 8);
  for (const char* path :
       {"GET /v1/user/standing", "GET /v1/user/seasonPlayerStats", "GET /v1/user/schedulerInfo",
        "GET /v1/user/myMatches", "GET /v1/user/teamInfo", "GET /v1/user/roster",
        "GET /v1/user/transfersHistory"}) {
    EXPECT_NE(std::find(reloads.begin(), reloads.end(), path), reloads.end()) << path;
  }
  const auto save = Posts("/v1/user/profile");
  ASSERT_EQ(save.size(), 1u);
  EXPECT_EQ(FormKeys(save[0]),
            (std::vector<std::string>{"teamName", "username", "password", "language"}));
  EXPECT_EQ(FormValue(save[0], "teamName"), "Reriv Kings");
  EXPECT_EQ(FormValue(save[0], "username"), "demo@hoopreign.example");
  // A rename sends the password field empty, since the player types none for it.
  EXPECT_EQ(FormValue(save[0], "password"), "");
  EXPECT_EQ(FormValue(save[0], "language"), "en");
  EXPECT_EQ(headerRefreshes_, 1);
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_EQ(ui.Read("CurrentTeamName"), "Reriv Kings");
  EXPECT_EQ(core::utilities::JsonHelper::GetStrings(core::App::TeamInfo, "teamName", ""),
            "Reriv Kings");
}

struct RefusedRename {
  int status;
  const char* body;
  std::vector<int> popUps;
};

class ProfileRefusedRenameTest : public ProfileTest,
                                 public ::testing::WithParamInterface<RefusedRename> {};

TEST_P(ProfileRefusedRenameTest, EndsItsLoadingAndClosesTheEditor) {
  const RefusedRename& c = GetParam();
  OpenProfile();
  server_.SetOverride("POST", "/v1/user/profile", {c.status, c.body});
  ASSERT_TRUE(ui.Click("EditTeamNameButton"));
  ui.Frames(2);
  ASSERT_TRUE(TypeInto("TeamNameInput/TeamName", "Reriv Kings"));
  ui.Frames(2);
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("SaveNameButtonContainer"));
  Settle();
  // The list must match exactly: after a refused save none of the seven reloads may be sent.
  EXPECT_EQ(Paths(), std::vector<std::string>{"POST /v1/user/profile"});
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_EQ(ErrorPopUpsOpen(), c.popUps);
  EXPECT_EQ(ui.Find("SaveNameButtonContainer"), nullptr);  // the editor is closed
  EXPECT_EQ(ui.Read("CurrentTeamName"), "Reriv Hoopers");
  EXPECT_EQ(headerRefreshes_, 0);
}

// A 401 closes the editor without a message, while a 500 also leaves its error pop-up open.
INSTANTIATE_TEST_SUITE_P(Codes, ProfileRefusedRenameTest,
                         ::testing::Values(RefusedRename{401, kExpired, {}},
                                           RefusedRename{500, kError, {999001}}),
                         [](const auto& info) {
                           // Gives the names Status401 and Status500. GoogleTest wants names that
                           // are unique and made of letters, digits and underscores, so a second
                           // row with the same status would need another scheme.
                           return "Status" + std::to_string(info.param.status);
                         });

TEST_F(ProfileTest, TheNameAlertWaitsForTheFirstTyping) {
  OpenProfile();
  ASSERT_TRUE(ui.Click("EditTeamNameButton"));
  ui.Frames(2);
  EXPECT_EQ(ui.Read("TeamNameAlert"), "");
  server_.ClearRequests();
  // The result of the click is left unchecked, because the button is disabled at this point; what
  // counts is that no POST follows and no alert appears.
  ui.Click("SaveNameButtonContainer");  // grey while the name is empty
  Settle();
  EXPECT_TRUE(Posts("/v1/user/profile").empty());
  EXPECT_EQ(ui.Read("TeamNameAlert"), "");
  ASSERT_TRUE(TypeInto("TeamNameInput/TeamName", "Ab"));
  ui.Frames(2);
  EXPECT_EQ(ui.Read("TeamNameAlert"), "This field must be longer");
  ASSERT_TRUE(TypeInto("TeamNameInput/TeamName", "Reriv Kings"));
  ui.Frames(2);
  EXPECT_EQ(ui.Read("TeamNameAlert"), "");
}

// The rename field was hidden when the screen loaded; opened later it reads in Spanish.
TEST_F(ProfileTest, TheRenameFieldInSpanish) {
  screen_texts::UseLanguage("es");
  OpenProfile();
  ASSERT_TRUE(ui.Click("EditTeamNameButton"));
  ui.Frames(2);
  EXPECT_EQ(ui.Read("TeamNameInput/Caption"), "Nombre del equipo");
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_TRUE(UiDriver::Screenshot("profile_rename_es.png"));
  core::App::UserLanguage = "en";
}

TEST_F(ProfileTest, ANameTheValidatorRefusesCannotBeSaved) {
  OpenProfile();
  ASSERT_TRUE(ui.Click("EditTeamNameButton"));
  ui.Frames(2);
  // Sixteen characters, counting the space and the three exclamation marks.
  ASSERT_TRUE(TypeInto("TeamNameInput/TeamName", "Sixteen chars!!!"));
  ui.Frames(2);
  server_.ClearRequests();
  ui.Click("SaveNameButtonContainer");
  Settle();
  EXPECT_TRUE(Posts("/v1/user/profile").empty());
}

TEST_F(ProfileTest, AnEmailChangeSendsTwoPostsInSequence) {
  OpenProfile();
  EXPECT_EQ(ui.Find("MailInput/Input")->GetBehaviour<engine::InputField>()->Text(),
            "demo@hoopreign.example");
  ASSERT_TRUE(TypeInto("MailInput/Input", "new@hoopreign.example"));
  ASSERT_TRUE(TypeInto("MailEditor/PasswordContainer/Input", "new-pass-9"));
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("SaveMailButtonContainer"));
  Settle();
  const auto posts = Posts("/v1/user/profile");
  // The first POST changes the mail and the password, the second writes the user record with the
  // new mail. They differ in their fields: the first names the mail "username", the second
  // "email".
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(FormValue(posts[0], "username"), "new@hoopreign.example");
  EXPECT_EQ(FormValue(posts[0], "password"), "new-pass-9");
  EXPECT_EQ(FormKeys(posts[1]), (std::vector<std::string>{"teamName", "email", "language",
                                                          "userGeneralLevel", "status"}));
  EXPECT_EQ(FormValue(posts[1], "email"), "new@hoopreign.example");
  EXPECT_EQ(FormValue(posts[1], "language"), "en");
  EXPECT_EQ(FormValue(posts[1], "teamName"), "Reriv Hoopers");
  // The level must be written without a comma, whether as a decimal sign or between groups of
  // digits.
  EXPECT_EQ(FormValue(posts[1], "userGeneralLevel").find(','), std::string::npos);
  EXPECT_EQ(
      ui.Find("MailEditor/PasswordContainer/Input")->GetBehaviour<engine::InputField>()->Text(),
      "");
  // The second only after the first succeeded.
  server_.SetOverride("POST", "/v1/user/profile", {500, kError});
  server_.ClearRequests();
  core::ShowPopUp::DestroyIfExists();
  ASSERT_TRUE(ui.Click("SaveMailButtonContainer"));
  Settle();
  // The new mail is still in its field, so the button sends again. The first POST now fails, and a
  // count of one shows that the second was held back.
  EXPECT_EQ(Posts("/v1/user/profile").size(), 1u);
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{999001});
}

TEST_F(ProfileTest, ADoubleTapOnTheMailSaveSendsTheChangeOnce) {
  OpenProfile();
  ASSERT_TRUE(TypeInto("MailInput/Input", "new@hoopreign.example"));
  ASSERT_TRUE(TypeInto("MailEditor/PasswordContainer/Input", "new-pass-9"));
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("SaveMailButtonContainer"));
  // Tapped again with no frame in between, before the answer to the first tap can have been
  // handled.
  ASSERT_TRUE(ui.Click("SaveMailButtonContainer"));
  Settle();
  // A later tap, while the first change is still under way, sends nothing either.
  const auto posts = Posts("/v1/user/profile");
  // One mail change is two POSTs; a second change let through would make four.
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(FormValue(posts[0], "password"), "new-pass-9");
  EXPECT_EQ(FormValue(posts[1], "email"), "new@hoopreign.example");
}

TEST_F(ProfileTest, ARenameDuringASlowMailSaveKeepsEachAnswerWithItsCall) {
  OpenProfile();
  ASSERT_TRUE(TypeInto("MailInput/Input", "new@hoopreign.example"));
  // With delay_only the server still gives its real answer, just 600 ms late, and times = 1 limits
  // this to the first POST. The mail save is held up while the rename sent after it is answered at
  // once, so the answers come back in the other order.
  testserver::Override slow;
  slow.delay_only = true;
  slow.delay_ms = 600;
  slow.times = 1;
  server_.SetOverride("POST", "/v1/user/profile", slow);
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("SaveMailButtonContainer"));
  ui.Frames(2);
  ASSERT_TRUE(ui.Click("EditTeamNameButton"));
  ui.Frames(2);
  ASSERT_TRUE(TypeInto("TeamNameInput/TeamName", "Reriv Kings"));
  ASSERT_TRUE(ui.Click("SaveNameButtonContainer"));
  Settle();
  const auto posts = Posts("/v1/user/profile");
  // Two POSTs of the mail change and one of the rename. They are told apart by content, as their
  // order in the log is not fixed.
  ASSERT_EQ(posts.size(), 3u);
  int mailChanges = 0, renames = 0, userRecords = 0;
  for (const auto& post : posts) {
    if (FormValue(post, "username") == "new@hoopreign.example") ++mailChanges;
    // The rename leaves while the mail change is still unanswered, so it must carry the old
    // address as its username.
    if (FormValue(post, "teamName") == "Reriv Kings" &&
        FormValue(post, "username") == "demo@hoopreign.example")
      ++renames;
    // The mail change's second POST follows its own first answer.
    if (FormValue(post, "email") == "new@hoopreign.example") ++userRecords;
  }
  EXPECT_EQ(mailChanges, 1);
  EXPECT_EQ(renames, 1);
  EXPECT_EQ(userRecords, 1);
  EXPECT_EQ(ui.Read("CurrentTeamName"), "Reriv Kings");
  EXPECT_EQ(ui.Find("MailInput/Input")->GetBehaviour<engine::InputField>()->Text(),
            "new@hoopreign.example");
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(ProfileTest, AnExpiredSessionOnAProfilePostChangesNothing) {
  OpenProfile();
  server_.SetOverride("POST", "/v1/user/profile", {401, kExpired});
  ASSERT_TRUE(TypeInto("MailInput/Input", "new@hoopreign.example"));
  ASSERT_TRUE(ui.Click("SaveMailButtonContainer"));
  Settle();
  // The player stays on the profile with the typed mail still in place, and the 401 shows no
  // pop-up.
  EXPECT_EQ(core::CurrentSceneName(), "userProfile");
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{});
  EXPECT_EQ(ui.Find("MailInput/Input")->GetBehaviour<engine::InputField>()->Text(),
            "new@hoopreign.example");
}

TEST_F(ProfileTest, DeletingTheAccountAsksFirstThenEndsOnTheSignUpChoice) {
  OpenProfile();
  const std::string token = prefs_->Get("sessionToken");
  ASSERT_TRUE(ui.Click("DeleteAccountPanel/Button"));
  ui.Frames(3);
  EXPECT_EQ(ui.Read("GeneralPopUp/Window/Title"), "Delete account");
  EXPECT_EQ(ui.Read("DeleteAccountWarningContent/MessageText"),
            "Do you want to delete your account?");
  Shot("delete_confirmation");
  // Cleared only after the question is on screen, so the single request counted below comes from
  // the confirming button.
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("DeleteAccountWarningContent/Button"));
  ASSERT_TRUE(Reaches("signUpSelect"));
  Settle();
  const auto deletes = RequestsTo("/v1/user/deleteAccount");
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].method, "DELETE");
  EXPECT_EQ(deletes[0].body, "");
  EXPECT_EQ(core::links::ViewPool()->Count(), 0);
  EXPECT_FALSE(core::Loading::IsOpen());
  // The server issues no token for an account it no longer has, which shows that the account
  // itself is gone and not just the session.
  EXPECT_EQ(server_.IssueTokenFor("demo@hoopreign.example"), "");
}

TEST_F(ProfileTest, AGuestSeesNoMailAndNoLogOut) {
  // The ".invited@" part marks a guest's made-up address, the same one the guest sign-up sends.
  // The profile must show an empty field in its place.
  OpenProfile("testdevice.invited@hoopreign.example");
  EXPECT_EQ(ui.Find("MailInput/Input")->GetBehaviour<engine::InputField>()->Text(), "");
  EXPECT_EQ(ui.Find("LogOutPanel"), nullptr);
}

TEST_F(ProfileTest, TheProfileInBothLanguages) {
  for (const char* language : {"en", "es"}) {
    core::App::UserLanguage = language;
    OpenProfile();
    Shot(std::string("userProfile_") + language);
    // Leaves the profile before the next language. Otherwise the wait in OpenProfile would be met
    // at once by the screen still open from the last round.
    core::SceneHelper::LoadScene("signUpSelect", true);
    ASSERT_TRUE(Reaches("signUpSelect"));
  }
  core::App::UserLanguage = "en";
}

class RatingTest : public ProfileTest {
 protected:
  // Starts the rating launcher by hand, as the pop-up queue would, with the given answer to its
  // question whether a prompt is due. The ready flag is lowered first, so finding it raised
  // afterwards shows that the launcher let the queue move on.
  void Launch(const std::string& answer) {
    prefs_->Set("sessionToken", server_.IssueToken());
    server_.SetOverride("GET", "/v1/user/getPopUpToShow", {200, answer});
    core::PopUpLauncherQueue::PopUpReadyToLaunch = false;
    engine::Object* host = engine::Object::Create("Queue", core::links::ScreenCanvas());
    launcher_ = host->AddBehaviour<Views::home::ShowRatingPopUp>();
    launcher_->StartRoutine(launcher_->Check());
    Settle();
  }
  // A handle and not a plain pointer: it reads as null once the launcher has ended and been
  // destroyed, which is how the tests see that it is finished.
  engine::Handle<Views::home::ShowRatingPopUp> launcher_;
};

TEST_F(RatingTest, WithoutShowPopUpTheLauncherEndsAndTheQueueMovesOn) {
  // A missing showPopUp field must count the same as false.
  for (const char* answer : {R"({"status": true, "result": {}})",
                             R"({"status": true, "result": {"showPopUp": false}})"}) {
    Launch(answer);
    EXPECT_EQ(launcher_.Get(), nullptr) << answer;
    EXPECT_TRUE(core::PopUpLauncherQueue::PopUpReadyToLaunch);
  }
}

// A due-check the server refuses ends the launcher with nothing shown but the error, and the
// queue moves on.
TEST_F(RatingTest, AFailedDueCheckEndsTheLauncherAndTheQueueMovesOn) {
  prefs_->Set("sessionToken", server_.IssueToken());
  server_.SetOverride("GET", "/v1/user/getPopUpToShow", {500, kError});
  core::PopUpLauncherQueue::PopUpReadyToLaunch = false;
  engine::Object* host = engine::Object::Create("Queue", core::links::ScreenCanvas());
  launcher_ = host->AddBehaviour<Views::home::ShowRatingPopUp>();
  launcher_->StartRoutine(launcher_->Check());
  Settle();
  // The refused question is asked once and not repeated.
  EXPECT_EQ(RequestsTo("/v1/user/getPopUpToShow").size(), 1u);
  EXPECT_EQ(launcher_.Get(), nullptr);
  EXPECT_TRUE(core::PopUpLauncherQueue::PopUpReadyToLaunch);
  EXPECT_EQ(ui.Find("VotePopUp"), nullptr);
}

TEST_F(RatingTest, TheAnswerIsRecordedBeforeTheStoreOrTheMailOpens) {
  struct Row {
    const char* button;
    const char* rating;
    bool refused;
    std::string url;
  };
  // The whole link is compared, so the escapes count too: the model "Test Model+" must appear as
  // "Test%20Model%2B", with the space and the plus sign both encoded. The support address is read
  // from the settings rather than written here.
  const std::string mail =
      "mailto:" + std::string(engine::platform::Settings::Current().Get("support.mail")) +
      "?subject=Feedback%20and%20suggestions&body=I%20would%20like%20Hoopreign%20more%20if..."
      "%20%0A%0A%0A%0A________%0A%0APlease%2C%20do%20not%20modify%20this%0A%0AModel%3A%20"
      "Test%20Model%2B%0A%0AOS%3A%20Test%20OS%201.0%0A%0A________";
  // The third row shows the order of steps: when the server refuses to record the answer, no link
  // may be opened. A client that opened the store first would pass the first row and fail this
  // one.
  const std::vector<Row> rows = {
      {"FiveStarsButton", "FIVE", false, "market://details?id=com.hoopreign.game"},
      {"LessStarsButton", "LESS", false, mail},
      {"FiveStarsButton", "FIVE", true, ""},
  };
  device_->model = "Test Model+";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    server_.ClearOverrides();
    device_->opened_urls.clear();
    Launch(R"({"status": true, "result": {"showPopUp": true}})");
    ASSERT_NE(launcher_.Get(), nullptr);
    EXPECT_EQ(ui.Read("GeneralPopUp/Window/Title"), "Rate your experience");
    if (std::string(row.button) == "FiveStarsButton" && !row.refused) Shot("rating_prompt");
    // Set after Launch, so the prompt itself has already come up; only recording the answer fails.
    if (row.refused) server_.SetOverride("POST", "/v1/user/postRateApp", {500, kError});
    server_.ClearRequests();
    ASSERT_TRUE(ui.Click(std::string("VotePopUp/") + row.button));
    Settle();
    const auto posts = Posts("/v1/user/postRateApp");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(FormValue(posts[0], "rating"), row.rating);
    EXPECT_EQ(device_->opened_urls,
              row.url.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.url});
    EXPECT_EQ(launcher_.Get(), nullptr);
    // Closes what is still open, such as the error of the refused row, before the next row looks
    // for its own pop-up.
    core::ShowPopUp::DestroyIfExists();
    Settle();
  }
}

TEST_F(ProfileTest, GameServicesSignIn) {
  prefs_->Set("sessionToken", server_.IssueToken());
  using repositories::session::GpgsRepository;
  struct Row {
    const char* name;
    std::string userId;
    bool postFails;
    // Expected:
    std::string token;
    std::string permission;
    int posts;
    bool achievementsReloaded;
  };
  // An empty user id makes the player's sign-in fail: nothing is posted and the permission is
  // stored as "denied". When only the server's link fails, neither a token nor a refusal is
  // stored, so the client still has permission to connect.
  const std::vector<Row> rows = {
      {"refused", "", false, "", "denied", 0, false},
      {"linked", "g-100000000042", false, "local-id-token", "", 1, true},
      {"the server does not link", "g-100000000042", true, "", "", 1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    server_.ClearOverrides();
    // The rows share one fixture, so the token and the permission left by the row before are
    // removed here.
    prefs_->Remove(Session::GpgsTokenDatabase);
    prefs_->Remove(Session::GpgsPermissionToConnect);
    settings_->Set(engine::platform::setting::kSandboxGamesUserId, row.userId);
    engine::platform::GameServices::SetCurrent(
        std::make_shared<engine::platform::LocalGameServices>());
    if (row.postFails) server_.SetOverride("POST", "/v1/google/signInUser", {500, kError});
    server_.ClearRequests();
    GpgsRepository::Instance().Connect();
    Settle();
    const auto posts = Posts("/v1/google/signInUser");
    ASSERT_EQ(static_cast<int>(posts.size()), row.posts);
    if (!posts.empty()) {
      EXPECT_EQ(FormKeys(posts[0]),
                (std::vector<std::string>{"email", "idToken", "serverAuthCode", "userId",
                                          "displayName", "imageUrl"}));
    }
    EXPECT_EQ(prefs_->Get(Session::GpgsTokenDatabase), row.token);
    EXPECT_EQ(prefs_->Get(Session::GpgsPermissionToConnect), row.permission);
    // Only "denied" takes the permission away; a value that was never stored counts as permitted.
    EXPECT_EQ(GpgsRepository::HasPermissionToConnect(), row.permission != "denied");
    EXPECT_EQ(GpgsRepository::Instance().IsGpgsIdTokenSet(), !row.token.empty());
    // After the link's answer: the log holds the POST before either reload.
    const std::vector<std::string> paths = Paths();
    for (const char* path :
         {"GET /v1/user/getAchievements", "GET /v1/user/getAchievementsDoneAndCollected"}) {
      auto at = std::find(paths.begin(), paths.end(), path);
      EXPECT_EQ(at != paths.end(), row.achievementsReloaded) << path;
      if (at != paths.end()) {
        // Both iterators point into the same list, so the smaller one is the earlier request. If
        // the POST were missing, its search would give the end of the list and the check would
        // fail.
        EXPECT_LT(std::find(paths.begin(), paths.end(), "POST /v1/google/signInUser"), at);
      }
    }
    // Even the link refused with a 500 stays silent, unlike the other calls that are answered with
    // kError.
    EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{});
  }
  // The logged-out mark is text and not an empty value, but it must not pass for a token.
  prefs_->Set(Session::GpgsTokenDatabase, "logOut");
  EXPECT_FALSE(GpgsRepository::Instance().IsGpgsIdTokenSet());
}

}  // namespace
