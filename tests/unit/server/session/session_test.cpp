/*
 * Exercises the session layer against a test server: which tokens are usable, what log-in, sign-up
 * and log-out store, how failures reach the caller, and when network and push checks run. Most
 * tests call a repository singleton, use Drain to let the answers arrive, then compare callback
 * counts kept in locals, the "sessionToken" preference and the error pop-ups among the engine's
 * root objects. Preferences, singletons and the current platform services are shared state, so a
 * fake is installed before the call that uses it and expectations placed before Drain describe
 * what happens without an answer. The social and push fakes call back inside the call itself.
 */
#include "server/session/session.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_core/exceptions/exceptions.h"
#include "app_core/system_references/system_references.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/platform/push.h"
#include "engine/platform/social_login.h"
#include "engine/time/time.h"
#include "engine/ui/ui_runtime.h"
#include "server/configs/request_config.h"
#include "server/push/push_notificator.h"
#include "server/session/guest_account.h"
#include "server/session/log_in.h"
#include "server/session/network_checker.h"
#include "server/session/sign_up.h"
#include "support/server_road_fixture.h"

namespace {

using namespace repositories::session;

// The codes of the error pop-ups open now.
std::vector<int> PopUps() {
  std::vector<int> out;
  for (engine::Object* root : engine::Roots()) {
    // The prefix is six characters long, so "Error-500" leaves "500" and yields 500. std::stoi
    // throws when no number follows the prefix, so a root object with such a name would end the
    // test with an exception.
    if (root->Name().rfind("Error-", 0) == 0) out.push_back(std::stoi(root->Name().substr(6)));
  }
  return out;
}

class SessionTest : public ServerRoadTest {
 protected:
  void SetUp() override {
    ServerRoadTest::SetUp();
    engine::InstallUi();
    engine::Object::Create("Boot")->AddBehaviour<core::SystemReferencesLoader>();
  }
  void TearDown() override {
    // The current push service is process-wide. Clearing it here keeps a fake installed by one
    // test from serving the next one.
    engine::platform::PushService::SetCurrent(nullptr);
    ServerRoadTest::TearDown();
  }
};

TEST(SessionToken, OnlyPrintableTokensWithoutBlanksAreUsable) {
  struct Case {
    std::string token;
    bool usable;
  };
  // The logged-out mark "logOut" passes the same check as a real token, so usable does not mean
  // logged in. The explicit length 4 keeps the zero byte inside the string; built from the bare
  // literal it would end at "ab" and the row would test something else.
  const std::array<Case, 7> cases{{{"a1b2c3", true},
                                   {"logOut", true},
                                   {"", false},
                                   {"abc\r\nX-Evil: 1", false},
                                   {"abc def", false},
                                   {std::string("ab\0c", 4), false},
                                   {"caf\xc3\xa9", false}}};
  for (const Case& c : cases) EXPECT_EQ(Session::IsUsableToken(c.token), c.usable) << c.token;
}

TEST(SessionLogInAnswer, ReadsTheUserAndTheToken) {
  const auto result = engine::json::ParseOrThrow(
      R"({"token": "t0k", "user": {"id": 7, "name": "Ann", "email": "a@b.c", "indentifier_fb": "fb1"}})");
  const ObjLogIn login = LogInRepository::FillObjectLogIn(result);
  EXPECT_EQ(login.UsersId, 7);
  EXPECT_EQ(login.Name, "Ann");
  EXPECT_EQ(login.Email, "a@b.c");
  EXPECT_EQ(login.IdentifierFb, "fb1");
  // The answer carries no second identifier, and that reads as empty text. An absent user or
  // token, by contrast, throws.
  EXPECT_EQ(login.IdentifierTw, "");
  EXPECT_EQ(login.Token.Reveal(), "t0k");
  EXPECT_EQ(login.ToString().find("t0k"), std::string::npos);  // the token never prints
  EXPECT_THROW(LogInRepository::FillObjectLogIn(engine::json::ParseOrThrow(R"({"token": "t"})")),
               core::exceptions::MissingValueException);
  // A log-in without a token logged nobody in.
  EXPECT_THROW(
      LogInRepository::FillObjectLogIn(engine::json::ParseOrThrow(R"({"user": {"id": 7}})")),
      core::exceptions::MissingValueException);
}

// A log-in ends the session it replaces: refused, it leaves "logOut" even after a valid token.
TEST_F(SessionTest, AFailedEmailLogInLeavesTheSessionLoggedOut) {
  const std::string valid = prefs_->Get("sessionToken");
  // The test only means something if a usable token is stored beforehand: the refused log-in has
  // to replace it, not find the preference already empty.
  ASSERT_TRUE(Session::IsUsableToken(valid));
  int ok = 0, ko = 0;
  ObjPostLogIn body;
  body.Username = "demo@hoopreign.example";
  body.Password = "wrong";
  // The callbacks hold references to the local counters, so Drain has to run before these go out
  // of scope.
  LogInRepository::Instance().LogInUser(
      body, [&](const ObjLogIn&) { ++ok; }, [&] { ++ko; });
  ASSERT_TRUE(Drain());
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(ko, 1);
  EXPECT_EQ(prefs_->Get("sessionToken"), Session::LoggedOut);

  body.Password = "demo-pass-1";
  ObjLogIn got;
  // The success callback only copies the answer. The new token reaches the preferences through the
  // separate SaveLogIn call below.
  LogInRepository::Instance().LogInUser(
      body, [&](const ObjLogIn& l) { got = l; }, [&] { ++ko; });
  ASSERT_TRUE(Drain());
  ASSERT_TRUE(LogInRepository::Instance().SaveLogIn(got));
  EXPECT_NE(prefs_->Get("sessionToken"), valid);
  EXPECT_EQ(prefs_->Get("sessionToken"), got.Token.Reveal());
}

TEST_F(SessionTest, UnusableTokensAreNeitherStoredNorSent) {
  ObjLogIn login;
  login.Token = "bad\ntoken";
  EXPECT_FALSE(SessionRepository::Instance().SaveUserSession(login));
  login.Token = "";
  EXPECT_FALSE(SessionRepository::Instance().SaveUserSession(login));
  // A refused save must leave the preference alone. Had the empty token been written, this would
  // read "".
  EXPECT_NE(prefs_->Get("sessionToken"), "");

  prefs_->Set("sessionToken", "bad\r\ntoken");  // a damaged preferences file
  int ko = 0;
  SessionRepository::Instance().CheckSession([] {}, [&] { ++ko; });
  ASSERT_TRUE(Drain());
  EXPECT_EQ(ko, 1);  // the server saw no credential: 401
  const auto checks = RequestsTo("/v1/auth");
  // Protects the index below and shows that the check is still sent with a damaged token, only
  // without its header. With no request at all, looking for a missing header would prove nothing.
  ASSERT_EQ(checks.size(), 1u);
  for (const auto& [k, v] : checks[0].headers) EXPECT_NE(k, "Authorization");
}

TEST_F(SessionTest, TheLogInCheckToleratesOnlyRejectedSessions) {
  struct Case {
    int code;
    bool ko;
  };
  // The codes 401 and 110001 call ko and open nothing. The code 500 and the time-out do the
  // reverse: ko stays at 0 and a pop-up carries the code.
  for (const Case& c : std::array<Case, 4>{{{401, true},
                                            {110001, true},
                                            {500, false},
                                            {configs::RequestConfig::TimeOutErrorCode, false}}}) {
    // Pop-ups outlive the row that opened them, so they are removed first; otherwise the 500 of
    // one row would be counted in the next.
    for (engine::Object* root : engine::Roots()) {
      if (root->Name().rfind("Error-", 0) == 0) engine::DestroyImmediate(root);
    }
    int ko = 0;
    SessionRepository::Instance().CheckSession([] {}, [&] { ++ko; });
    // CheckSession has just handed over the callbacks, and the failure is delivered by hand before
    // Drain lets the server's answer in. The count therefore belongs to this code alone.
    SessionRepository::Instance().RequestKo({}, ObjError{c.code, "x", "/v1/auth"});
    EXPECT_EQ(ko, c.ko ? 1 : 0) << c.code;
    EXPECT_EQ(PopUps(), c.ko ? std::vector<int>{} : std::vector<int>{c.code}) << c.code;
    // Lets the check sent above finish while the ko its callback refers to is still in scope.
    ASSERT_TRUE(Drain());
  }
}

TEST_F(SessionTest, TheGuestSecretIsRandomKeptAndNotTheDeviceId) {
  device_->unique_id = "dev-42";
  // The first call creates the secret and stores it; the second has to return the stored one, or a
  // guest could not log in again with the same password.
  const std::string secret = SignUpAsInvited::GetPasswordInvited();
  EXPECT_EQ(secret.size(), 32u);
  EXPECT_EQ(SignUpAsInvited::GetPasswordInvited(), secret);
  EXPECT_EQ(prefs_->Get(Session::GuestSecretDatabase), secret);
  EXPECT_EQ(secret.find("dev-42"), std::string::npos);
  EXPECT_EQ(SignUpAsInvited::GetUserName(), "dev-42.invited@hoopreign.example");
  // The device id stays the same here, so a secret derived from it would come out equal again.
  // Only a random one differs.
  prefs_->Remove(Session::GuestSecretDatabase);  // another installation
  EXPECT_NE(SignUpAsInvited::GetPasswordInvited(), secret);
}

TEST_F(SessionTest, SignUpOutcomes) {
  struct Case {
    const char* name;
    std::optional<testserver::Override> answer;  // none: the server's own
    int ok, ko;
    std::vector<int> popups;
  };
  // A 401 calls neither callback and opens no pop-up. In the last row the pop-up shows 999001, the
  // code in the body, and not the HTTP status 500.
  const std::vector<Case> cases = {
      {"created", std::nullopt, 1, 0, {}},
      {"rejected with 401: silent",
       testserver::Override{401, R"({"status": false, "error": {"code": 401}})"},
       0,
       0,
       {}},
      {"another code: pop-up, then ko",
       testserver::Override{500,
                            R"({"status": false, "error": {"code": 999001, "message": "Broken"}})"},
       0,
       1,
       {999001}},
  };
  // Numbers the users new1, new2 and new3, so that the account created by the first row cannot
  // collide with a later one.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (engine::Object* root : engine::Roots()) {
      if (root->Name().rfind("Error-", 0) == 0) engine::DestroyImmediate(root);
    }
    // Each row starts from the server's own behaviour; an answer set by the row before would
    // otherwise still apply.
    server_.ClearOverrides();
    if (c.answer) server_.SetOverride("POST", "/v1/signup", *c.answer);
    ObjPostSignUp body;
    body.Username = "new" + std::to_string(++n) + "@hoopreign.example";
    body.Password = "pass-word-1";
    body.Password2 = "pass-word-1";
    int ok = 0, ko = 0;
    SignUpRepository::Instance().SignUpUser(
        body, [&] { ++ok; }, [&] { ++ko; });
    // Read before Drain on purpose: the old session ends when the sign-up is sent, whatever the
    // answer will be.
    EXPECT_EQ(prefs_->Get("sessionToken"), "logOut");  // until the log-in that follows
    ASSERT_TRUE(Drain());
    engine::FrameLoop::RunFrame();
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(ko, c.ko);
    EXPECT_EQ(PopUps(), c.popups);
  }
}

TEST_F(SessionTest, TheUserQueryTellsAGuestAccount) {
  // IsInvited follows the last user record read: false before there is one, true after the address
  // with ".invited@", and false again once the demo account has been read.
  SessionRepository& session = SessionRepository::Instance();
  EXPECT_FALSE(session.IsInvited());  // no record read yet
  server_.SetOverride(
      "GET", "/v1/auth",
      {200, R"({"status": true, "email": "dev-1.invited@hoopreign.example", "language": "es"})"});
  ObjUserInfo got;
  session.GetUserSessionInfo(
      {}, [&](const ObjUserInfo& info) { got = info; }, [] {});
  ASSERT_TRUE(Drain());
  EXPECT_EQ(got.Email, "dev-1.invited@hoopreign.example");
  EXPECT_EQ(got.Language, "es");
  EXPECT_TRUE(session.IsInvited());
  server_.ClearOverrides();  // the demo account
  session.GetUserSessionInfo(
      {}, [&](const ObjUserInfo& info) { got = info; }, [] {});
  ASSERT_TRUE(Drain());
  EXPECT_FALSE(session.IsInvited()) << got.Email;
}

// A social log-in service that answers at once with the user it is given ("" cancels).
class FakeSocial : public engine::platform::SocialLogin {
 public:
  bool initialized = false;
  std::string user;
  std::vector<std::string> asked;
  // Starts at -1, which matches neither expected scale, so a first log-in that is never reached
  // shows up as a failure.
  double timeScaleAtLogIn = -1;
  bool IsInitialized() const override { return initialized; }
  void Initialize(std::function<void()> done, std::function<void(bool)>) override {
    initialized = true;
    // Reports completion before returning, and the second callback is dropped. Whatever the caller
    // does on completion, the log-in included, runs nested inside this call.
    done();
  }
  void LogIn(const std::vector<std::string>& permissions, std::function<void(bool)> done) override {
    asked = permissions;
    timeScaleAtLogIn = engine::Time::TimeScale();
    // An empty user counts as a cancel, so a test chooses the outcome by setting one field.
    done(!user.empty());
  }
  bool IsLoggedIn() const override { return !user.empty(); }
  std::string UserId() const override { return user; }
  void LogOut() override { user.clear(); }
};

TEST_F(SessionTest, FacebookLogInKeepsTheUserIdOrReportsTheCancel) {
  struct Case {
    bool initialized;
    std::string user;
    int ran;
    double timeScaleAtLogIn;  // the game's clock stops while an initialised service asks
  };
  auto social = std::make_shared<FakeSocial>();
  engine::platform::SocialLogin::SetCurrent(social);
  // The first row goes through Initialize and logs in with the clock at 1.0. The second finds the
  // service ready, so the clock stands at 0.0 during the log-in. Both must end at 1.0, the
  // cancelled one too.
  for (const Case& c : {Case{false, "fb-7", 1, 1.0}, Case{true, "", 0, 0.0}}) {
    SCOPED_TRACE(c.user.empty() ? "cancelled" : "logged in");
    social->initialized = c.initialized;
    social->user = c.user;
    engine::LogCapture log;
    int ran = 0;
    // The fake answers synchronously, so everything is finished when Init returns and no Drain is
    // needed.
    SignUpWithFacebook::Instance().Init([&] { ++ran; });
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(social->asked, (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_EQ(social->timeScaleAtLogIn, c.timeScaleAtLogIn);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0);
    EXPECT_EQ(log.Contains("User cancelled login or error"), c.ran == 0);
  }
  // The last row was a cancel, yet the id of the first row is still there: a cancelled log-in does
  // not erase it. The same id serves as password and identifier.
  EXPECT_EQ(SignUpWithFacebook::Instance().GetPasswordFacebook(), "fb-7");
  EXPECT_EQ(SignUpWithFacebook::Instance().GetIdentifierFacebook(), "fb-7");
  EXPECT_EQ(SignUpWithFacebook::Instance().GetUserName(), "");
  // The fixture's TearDown resets only the push service in this class, so the social one is
  // cleared here.
  engine::platform::SocialLogin::SetCurrent(nullptr);
}

TEST_F(SessionTest, LogOutStoresTheLoggedOutMarkAndSendsNothing) {
  // Drops earlier requests, so that the empty list at the end speaks for the log-out alone.
  server_.ClearRequests();
  int ran = 0;
  SessionRepository::Instance().CloseUserSession([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(prefs_->Get("sessionToken"), "logOut");
  // The mark "logOut" is itself a stored token, so IsTokenSet stays true after a log-out. Only
  // TruncateSession makes it false.
  EXPECT_TRUE(SessionRepository::Instance().IsTokenSet());
  SessionRepository::Instance().TruncateSession();
  EXPECT_FALSE(SessionRepository::Instance().IsTokenSet());
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(SessionTest, TheRepositoryReadsTheTokenTheRequestsSend) {
  ObjLogIn login;
  login.Token = "tok-a";
  ASSERT_TRUE(SessionRepository::Instance().SaveUserSession(login));
  prefs_->Set("sessionToken", "tok-b");  // written behind the repository's back
  // GetToken has to follow the preference and not a copy kept from SaveUserSession; with such a
  // copy it would still return "tok-a" while requests carry "tok-b".
  EXPECT_EQ(SessionRepository::Instance().GetToken(), "tok-b");
  EXPECT_EQ(Session::BearerToken(), "tok-b");
  SessionRepository::Instance().TruncateSession();
  EXPECT_EQ(SessionRepository::Instance().GetToken(), "");
  EXPECT_EQ(Session::BearerToken(), "");
}

TEST_F(SessionTest, NetworkCheckRunsTheActionsOfTheLastCall) {
  engine::Object* host = engine::Object::Create("Host");
  auto* checker = host->AddBehaviour<NetworkChecker>();
  std::vector<std::string> got;
  checker->CheckForInternet([&] { got.push_back("first ok"); }, [&] { got.push_back("first ko"); });
  checker->CheckForInternet([&] { got.push_back("second ok"); },
                            [&] { got.push_back("second ko"); });
  ASSERT_TRUE(Drain());
  // Both checks finish, but the second call replaced the actions of the first. Each result
  // therefore runs the second pair, giving "second ok" twice.
  EXPECT_EQ(got, (std::vector<std::string>{"second ok", "second ok"}));

  got.clear();
  device_->reachability = engine::platform::Reachability::None;
  server_.ClearRequests();
  checker->CheckForInternet([&] { got.push_back("ok"); }, [&] { got.push_back("ko"); });
  EXPECT_EQ(got, std::vector<std::string>{"ko"});  // at once, nothing sent
  EXPECT_TRUE(server_.Requests().empty());
}

// A push service that reports its registration when asked, and again on demand.
class FakePush : public engine::platform::PushService {
 public:
  std::vector<engine::platform::PushHandlers> subscribers;
  int registrations = 0;
  void Configure(std::string, std::string) override {}
  int Subscribe(engine::platform::PushHandlers handlers) override {
    subscribers.push_back(std::move(handlers));
    return static_cast<int>(subscribers.size());
  }
  // An id is the index plus one, so id 1 empties slot 0. The slot is blanked and not erased, which
  // keeps the other ids valid, and Report skips it.
  void Unsubscribe(int id) override { subscribers[id - 1] = {}; }
  void RegisterForPushNotifications() override {
    ++registrations;
    Report();
  }
  void Report() {
    for (auto& s : subscribers) {
      // The argument is a decoy: the request must carry "push-token-1" from PushToken, not the
      // text passed here.
      if (s.registered) s.registered("ignored");
    }
  }
  void SetMultipleNotifications(bool) override {}
  std::string PushToken() const override { return "push-token-1"; }
  std::string HardwareId() const override { return "hw-1"; }
};

TEST_F(SessionTest, PushRegistrationIsSentOncePerSessionByOneRegistrar) {
  auto push = std::make_shared<FakePush>();
  engine::platform::PushService::SetCurrent(push);
  engine::Object* host = engine::Object::Create("Host");
  auto* launcher = host->AddBehaviour<repositories::push::PushNotificatorLauncher>();
  launcher->Load();
  engine::FrameLoop::RunFrame();  // the registrar starts
  push->Report();                 // the service reports twice
  ASSERT_TRUE(Drain());
  auto sent = RequestsTo("/v1/pushNotifications/saveUserData");
  // Two reports have arrived, one from the registration and one from the direct Report call, but
  // they make a single request.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].form, (std::vector<std::pair<std::string, std::string>>{
                              {"pushlaneAppToken", "push-token-1"}, {"pushlaneAppId", "hw-1"}}));

  launcher->Load();  // a second start-up in this process
  engine::FrameLoop::RunFrame();
  ASSERT_TRUE(Drain());
  int registrars = 0;
  for (engine::Object* root : engine::Roots()) registrars += root->Name() == "PushNotificator";
  EXPECT_EQ(registrars, 1);
  // The second Load reuses the registrar and does not register with the service again. It does
  // open a new session, so the request count, which was not reset, goes from 1 to 2.
  EXPECT_EQ(push->registrations, 1);
  EXPECT_EQ(RequestsTo("/v1/pushNotifications/saveUserData").size(),
            2u);  // once for the new session
}

}  // namespace
