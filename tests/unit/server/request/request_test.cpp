/*
 * Runs the asynchronous Request and the blocking RequestSync against a local test server and
 * checks what leaves the client and which callback comes back. Answers are set up as overrides on
 * the server, a request is started, and Drain runs the asynchronous work to its end before results
 * are read. Outcomes show in the callbacks, in the static App::ErrorsToIgnore counter, in the log
 * and in the recorded analytics. The last tests follow the analytics manager, which posts to the
 * same server and also feeds two recording services.
 */
#include "server/request/request.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "app_core/analytics/analytics_manager.h"
#include "app_core/analytics/device_helper.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "server/configs/request_config.h"
#include "support/server_road_fixture.h"

namespace {

using repositories::ServerConexion::request::Node;
using repositories::ServerConexion::request::ObjError;
using repositories::ServerConexion::request::Request;
using repositories::ServerConexion::request::RequestSync;
constexpr int kTimeOut = configs::RequestConfig::TimeOutErrorCode;

// Collects what the callbacks of one request delivered. ok and ko are counters rather than flags,
// so a callback that runs twice shows as 2 and fails the comparison with 1.
struct Got {
  int ok = 0;
  int ko = 0;
  Node data;
  ObjError error;
};

class RequestTest : public ServerRoadTest {
 protected:
  // One asynchronous GET, run to its end.
  Got Get(const std::string& path) {
    // The callbacks hold this local by reference, so the request has to be finished before the
    // method returns; Drain sees to that.
    Got got;
    Request::Create()->GetUrl(
        server_.Url() + path, [&](const Node& d) { ++got.ok, got.data = d; },
        [&](const Node& d, const ObjError& e) { ++got.ko, got.data = d, got.error = e; });
    EXPECT_TRUE(Drain());
    return got;
  }
  // Needs no Drain: the blocking request has run its callback by the time GetUrl returns.
  Got GetSync(const std::string& path) {
    Got got;
    RequestSync::Create()->GetUrl(
        server_.Url() + path, [&](const Node& d) { ++got.ok, got.data = d; },
        [&](const Node& d, const ObjError& e) { ++got.ko, got.data = d, got.error = e; });
    return got;
  }
  int ServerInfoEvents() const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& r : app_analytics_->records) n += r.name == "ServerInfo";
    return n;
  }
};

// Finds a header by name without regard to case and returns the first match. The "<absent>" marker
// keeps a header that was not sent apart from one sent with an empty value.
std::string Header(const testserver::LoggedRequest& r, const std::string& name) {
  for (const auto& [k, v] : r.headers) {
    if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
  }
  return "<absent>";
}

TEST_F(RequestTest, SendsTheGameHeadersInOrderWithTheCurrentToken) {
  prefs_->Set("sessionToken", "tok-1");
  Get("/v1/user/teamInfo");
  // Get has drained by now, so the first request has left with tok-1. The second is created after
  // the removal and must not reuse the old token.
  prefs_->Remove("sessionToken");
  Request::Create()->PostUrl(server_.Url() + "/v1/user/scheduler", engine::net::Form{{"date", "x"}},
                             {}, {});
  ASSERT_TRUE(Drain());

  auto gets = RequestsTo("/v1/user/teamInfo");
  ASSERT_EQ(gets.size(), 1u);
  std::vector<std::string> names;
  for (const auto& [k, v] : gets[0].headers) {
    // Picks out the three game headers and leaves aside those the HTTP client adds. The names are
    // kept in the order of arrival, which the next check compares.
    if (k == "Accept" || k == "app-bundle-code" || k == "Authorization") names.push_back(k);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Accept", "app-bundle-code", "Authorization"}));
  EXPECT_EQ(Header(gets[0], "Authorization"), "Bearer tok-1");
  EXPECT_EQ(Header(gets[0], "app-bundle-code"), device_->app_id);
  auto posts = RequestsTo("/v1/user/scheduler");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(Header(posts[0], "Authorization"), "Bearer ");  // no stored token: the empty one
  EXPECT_EQ(Header(posts[0], "content-type"), "application/x-www-form-urlencoded");
  // GET and POST set the client's connection limit to Request's own; the DELETE test below shows
  // the opposite case.
  EXPECT_EQ(engine::net::Http().MaxConnectionsPerServer(), Request::MaxConnections);
}

TEST_F(RequestTest, TheStoredTokenIsSentAsItIsUnlessItCouldBreakTheHeader) {
  struct Case {
    std::optional<std::string> stored;  // none: no preference at all
    std::string header;
  };
  // A stored "logOut" goes out like any other token. Values with a line break or a space drop the
  // whole Authorization header, while the request itself is still sent.
  const std::array<Case, 6> cases{{{"tok-2", "Bearer tok-2"},
                                   {std::nullopt, "Bearer "},
                                   {"", "Bearer "},
                                   {"logOut", "Bearer logOut"},
                                   {"bad\r\nX-Evil: 1", "<absent>"},
                                   {"two words", "<absent>"}}};
  for (const Case& c : cases) {
    if (c.stored) {
      prefs_->Set("sessionToken", *c.stored);
    } else {
      prefs_->Remove("sessionToken");
    }
    // Without this the requests of earlier rows would stay in the log and the count of one below
    // would fail from the second row on.
    server_.ClearRequests();
    Get("/v1/user/teamInfo");
    auto gets = RequestsTo("/v1/user/teamInfo");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(Header(gets[0], "Authorization"), c.header) << c.stored.value_or("<none>");
  }
}

TEST_F(RequestTest, ADeleteLeavesTheConnectionLimitAlone) {
  Request::Create()->DeleteUrl(server_.Url() + "/v1/auth", {}, {});
  ASSERT_TRUE(Drain());
  // The client still has its default limit, as this test starts no GET or POST that would change
  // it.
  EXPECT_EQ(engine::net::Http().MaxConnectionsPerServer(),
            engine::net::HttpClient::kDefaultMaxConnectionsPerServer);
  ASSERT_EQ(RequestsTo("/v1/auth").size(), 1u);
  EXPECT_TRUE(RequestsTo("/v1/auth")[0].body.empty());
}

// Goes through HTTP answers first, then through connections that fail before there is an answer.
// In every case exactly one callback may run, and a failure must carry the path of its request.
TEST_F(RequestTest, EachFinalStateEndsInOneCallback) {
  testserver::BlackholeListener blackhole;
  struct Case {
    const char* name;
    std::optional<testserver::Override> answer;  // for GET /v1/road/case
    int ok, ko, code;
    std::string message;
    int counted;  // App::ErrorsToIgnore afterwards
  };
  const std::string error_body = R"({"status":false,"error":{"code":150006,"message":"No gems"}})";
  // The "status" field in the body does not decide: 200 with status false is still a success. 304
  // succeeds and 302 fails. A failing answer that carries an error object passes on its code and
  // message, and one without gets code 0 and "Possible Time Out". The counter goes up for the two
  // HTML bodies, not for JSON errors. A code sent as text, "2300002", arrives as the number.
  const Case cases[] = {
      {"200 json", testserver::Override{200, R"({"status":false,"result":[1]})"}, 1, 0, 0, "", 0},
      {"200 empty", testserver::Override{200, ""}, 1, 0, 0, "", 0},
      {"304", testserver::Override{304, ""}, 1, 0, 0, "", 0},
      {"200 html", testserver::Override{200, "<html>oops</html>", "text/html"}, 0, 1, 0,
       "Invalid server answer", 1},
      {"302", testserver::Override{302, "{}"}, 0, 1, 0, "Possible Time Out", 0},
      {"404 without error", testserver::Override{404, R"({"status":false})"}, 0, 1, 0,
       "Possible Time Out", 0},
      {"500 with error", testserver::Override{500, error_body}, 0, 1, 150006, "No gems", 0},
      {"500 html", testserver::Override{500, "<b>down</b>", "text/html"}, 0, 1, 0,
       "Possible Time Out", 1},
      {"quoted code", testserver::Override{400, R"({"error":{"code":"2300002"}})"}, 0, 1, 2300002,
       "", 0},
      {"dropped", testserver::Override{200, "", "application/json", 0, true}, 0, 1, 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter is static and would carry over from row to row; each row expects its own 0 or 1.
    core::App::ErrorsToIgnore = 0;
    server_.SetOverride("GET", "/v1/road/case", *c.answer);
    engine::LogCapture log;
    Got got = Get("/v1/road/case");
    EXPECT_EQ(got.ok, c.ok);
    EXPECT_EQ(got.ko, c.ko);
    if (c.ko == 1) {
      EXPECT_EQ(got.error.Code, c.code);
      // An empty message in the table means the text is not checked, as for the quoted code and
      // the dropped connection.
      if (!c.message.empty()) {
        EXPECT_EQ(got.error.Message, c.message);
      }
      // The error carries the path alone, without the host that the request was started with.
      EXPECT_EQ(got.error.Url, "/v1/road/case");
    }
    EXPECT_EQ(core::App::ErrorsToIgnore, c.counted);
    // The log line and the counter go together: a counted error is logged once, an uncounted one
    // not at all.
    EXPECT_EQ(log.Count("Server Error -- /v1/road/case"), c.counted);
  }
  // Transport failures: refused, and a connect that never completes.
  engine::net::Http().SetTimeouts({std::chrono::milliseconds(200), std::chrono::milliseconds(200)});
  core::App::ErrorsToIgnore = 0;
  Got refused;
  // Nothing is expected to listen on port 1, so the connection is refused at once. The success
  // callback is left empty.
  Request::Create()->GetUrl("http://127.0.0.1:1/v1/x", {}, [&](const Node&, const ObjError& e) {
    ++refused.ko, refused.error = e;
  });
  ASSERT_TRUE(Drain());
  EXPECT_EQ(refused.ko, 1);
  // A refused connection is a plain failure with code 0, not the time-out code, but it must have
  // some text.
  EXPECT_EQ(refused.error.Code, 0);
  EXPECT_FALSE(refused.error.Message.empty());
  Got black;
  Request::Create()->GetUrl("http://127.0.0.1:" + std::to_string(blackhole.Port()) + "/v1/y", {},
                            [&](const Node&, const ObjError& e) { ++black.ko, black.error = e; });
  ASSERT_TRUE(Drain());
  EXPECT_EQ(black.ko, 1);
  EXPECT_EQ(black.error.Url, "/v1/y");
}

TEST_F(RequestTest, ATimeOutEndsInTheTimeOutFailure) {
  // The answer is held back for 1500 ms against a limit of 250 ms, so the request ends long before
  // the server replies.
  engine::net::Http().SetTimeouts({std::chrono::seconds(2), std::chrono::milliseconds(250)});
  server_.SetOverride("GET", "/v1/user/teamInfo",
                      testserver::Override{200, "{}", "application/json", 1500});
  Got got = Get("/v1/user/teamInfo");
  EXPECT_EQ(got.ok, 0);
  ASSERT_EQ(got.ko, 1);
  EXPECT_EQ(got.error.Code, kTimeOut);
  EXPECT_TRUE(got.error.IsTimeOut());
  EXPECT_EQ(got.error.Url, "/v1/user/teamInfo");
  EXPECT_EQ(core::App::ErrorsToIgnore, 1);
  ASSERT_EQ(ServerInfoEvents(), 1);
  const auto& event = app_analytics_->records.back();
  ASSERT_EQ(event.parameters.size(), 2u);
  // The event reports the configured TimeOut constant, not the 250 ms set for this test.
  EXPECT_EQ(std::get<std::int64_t>(event.parameters[0].value), configs::RequestConfig::TimeOut);
  EXPECT_EQ(std::get<std::string>(event.parameters[1].value), "/v1/user/teamInfo");
  engine::FrameLoop::RunFrame();  // the carrier goes at the end of its frame
  for (engine::Object* root : engine::Roots()) EXPECT_NE(root->Name(), Request::GameObjName);
}

// Shows where the blocking request differs from the asynchronous one: its time-out limits are set
// on RequestSync itself, its errors carry the full URL, its time-outs send no analytics event, and
// a redirect status with a JSON body counts as a success.
TEST_F(RequestTest, TheBlockingRequestIsBoundedAndAcceptsRedirectStatuses) {
  RequestSync::SetTimeouts({std::chrono::seconds(2), std::chrono::milliseconds(250)});
  server_.SetOverride("GET", "/v1/user/teamInfo",
                      testserver::Override{200, "{}", "application/json", 1500});
  Got slow = GetSync("/v1/user/teamInfo");
  ASSERT_EQ(slow.ko, 1);
  EXPECT_EQ(slow.error.Code, kTimeOut);
  // Here the host is part of the error's URL, whereas the asynchronous request gives the path
  // alone.
  EXPECT_EQ(slow.error.Url, server_.Url() + "/v1/user/teamInfo");
  EXPECT_EQ(core::App::ErrorsToIgnore, 1);
  EXPECT_EQ(ServerInfoEvents(), 0);

  server_.SetOverride("GET", "/v1/road/redirect", testserver::Override{302, R"({"result":1})"});
  // The same status makes the asynchronous request fail with "Possible Time Out".
  EXPECT_EQ(GetSync("/v1/road/redirect").ok, 1);
  server_.SetOverride("GET", "/v1/road/html", testserver::Override{200, "<p>", "text/html"});
  Got html = GetSync("/v1/road/html");
  EXPECT_EQ(html.ko, 1);
  EXPECT_EQ(html.error.Code, 0);
  // The counter is not reset in between: the time-out made it 1 and the HTML body makes it 2.
  EXPECT_EQ(core::App::ErrorsToIgnore, 2);

  // A callback that raises still leaves no carrier behind.
  EXPECT_THROW(RequestSync::Create()->GetUrl(
                   server_.Url() + "/v1/road/redirect",
                   [](const Node&) { throw std::runtime_error("screen failed"); }, {}),
               std::runtime_error);
  for (engine::Object* root : engine::Roots()) EXPECT_NE(root->Name(), RequestSync::GameObjName);
}

// Both requests sort a transfer by the engine's final state; the words of its message never
// decide (a transport error saying "timeout" is no time-out, a time-out need not say it).
TEST_F(RequestTest, BothRequestsSortByTheFinalStateAlone) {
  using engine::net::FinalState;
  using Kind = repositories::ServerConexion::request::Outcome::Kind;
  // What one kind of request is expected to make of a final state. The defaults stand for no
  // analytics event and an error that carries the URL, so a row names just its exceptions.
  struct Side {
    int code;
    std::string message;  // checked when set
    int counted;          // App::ErrorsToIgnore afterwards
    int recorded = 0;     // analytics time-out events
    bool url = true;      // the error carries the request's URL
  };
  struct Case {
    const char* name;
    FinalState state;
    std::string message;
    Side async, blocking;
  };
  // For a plain error the blocking request leaves the URL empty and counts the error that has a
  // text but not the one without. The asynchronous request counts neither. When the connection
  // itself times out, the blocking request reports a time-out, while the asynchronous one keeps
  // code 0 and the engine's message, yet both count it.
  const Case cases[] = {
      {"error saying timeout",
       FinalState::Error,
       "transport error: Operation timeout",
       {0, "transport error: Operation timeout", 0},
       {0, "", 1, 0, false}},
      {"error without a message",
       FinalState::Error,
       "",
       {0, "Unknown Error", 0},
       {0, "", 0, 0, false}},
      {"timed out, quietly",
       FinalState::TimedOut,
       "no answer in time",
       {kTimeOut, "Time Out", 1, 1},
       {kTimeOut, "Time Out", 1}},
      {"not connected, quietly",
       FinalState::ConnectionTimedOut,
       "not connected",
       {0, "not connected", 1},
       {kTimeOut, "Time Out", 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::net::HttpResponse response;
    response.state = c.state;
    // The text goes into both fields, so the result cannot depend on which of them is read.
    response.message = response.reason = c.message;
    // Compares the outcome and its side effects. The counter and the records must be cleared
    // before the evaluation, since the lambda compares totals and not differences.
    const auto check = [&](const repositories::ServerConexion::request::Outcome& got,
                           const Side& want, const std::string& url) {
      EXPECT_EQ(got.kind, Kind::Ko);
      EXPECT_EQ(got.error.Code, want.code);
      if (!want.message.empty()) {
        EXPECT_EQ(got.error.Message, want.message);
      }
      EXPECT_EQ(got.error.Url, want.url ? url : "");
      EXPECT_EQ(core::App::ErrorsToIgnore, want.counted);
      EXPECT_EQ(ServerInfoEvents(), want.recorded);
    };
    core::App::ErrorsToIgnore = 0;
    app_analytics_->records.clear();
    // The evaluation is called directly on a made-up response, without a transfer. That reaches
    // states a real server could not produce on demand.
    check(Request::CheckResponse(response, "/v1/road/x"), c.async, "/v1/road/x");
    core::App::ErrorsToIgnore = 0;
    app_analytics_->records.clear();
    // The blocking side gets the full URL and the asynchronous side the path, matching what their
    // errors carried in the tests above.
    check(RequestSync::EvalWwwResult(response, server_.Url() + "/v1/road/x"), c.blocking,
          server_.Url() + "/v1/road/x");
  }
}

TEST_F(RequestTest, CallbacksBelongToTheirRequestAndDieWithTheirOwner) {
  // The 200 ms delay keeps the first request open while the second one starts, so both have
  // callbacks waiting at the same time.
  server_.SetOverride("GET", "/v1/road/slow",
                      testserver::Override{200, R"({"result":"slow"})", "application/json", 200});
  std::vector<std::string> seen;
  // Builds a callback that notes its tag with the result, such as "first:slow". A mixed-up pair
  // would read "first:fast". The tag is copied as a pointer, which is fine for the string literals
  // passed here.
  auto record = [&](const char* tag) {
    return
        [&seen, tag](const Node& d) { seen.push_back(tag + (":" + d->Get("result")->AsText())); };
  };
  Request::Create()->GetUrl(server_.Url() + "/v1/road/slow", record("first"), {});
  server_.SetOverride("GET", "/v1/road/fast", testserver::Override{200, R"({"result":"fast"})"});
  Request::Create()->GetUrl(server_.Url() + "/v1/road/fast", record("second"), {});

  engine::Object* screen = engine::Object::Create("screen");
  auto* owner = screen->AddBehaviour<core::SceneAgentBase>();
  int called = 0;
  // Guarded ties the callback to the behaviour on the screen object, so that it is skipped once
  // that owner is gone.
  Request::Create()->GetUrl(
      server_.Url() + "/v1/road/slow",
      repositories::ServerConexion::request::Guarded(
          owner, repositories::ServerConexion::request::OkCallback([&](const Node&) { ++called; })),
      {});
  // Destroys the owner while its request is still open. The answer then arrives for a screen that
  // no longer exists, and Drain must still come to an end.
  engine::DestroyImmediate(screen);
  ASSERT_TRUE(Drain());
  // The fast answer may finish before the slow one, so the order is taken out before comparing.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"first:slow", "second:fast"}));
  EXPECT_EQ(called, 0);
}

TEST_F(RequestTest, AnalyticsFansOutWithoutCredentials) {
  engine::Object* system = engine::Object::Create("SystemReferences");
  auto* manager = system->AddBehaviour<core::analytics::AnalyticsManager>();
  core::App::TeamInfo = engine::json::ParseOrThrow(R"({"usersId": 42})");
  // The fraction shows how each receiver treats the value: the game server gets 1, the social
  // service the unrounded 1.9.
  manager->LogEvent("ActionBase", "ShowInfo", 1.9f);
  manager->LogScene("home");
  manager->LogServerInfo("/v1/user/roster");
  manager->LogServerException("Network", 0, "/v1/network");
  ASSERT_TRUE(Drain());

  auto sent = RequestsTo("/v1/analytics");
  // Four calls but two posts: the event and the scene go to the game server, the time-out record
  // and the failure do not.
  ASSERT_EQ(sent.size(), 2u);
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  const std::string id = core::DeviceHelper::AnalyticsId();
  // The id sent must differ from the device's own unique id, and the loop further down checks that
  // no request body contains the latter.
  EXPECT_NE(id, device_->unique_id);
  // Records may reach the server in any order.
  if (sent[0].form[2].second != "ActionBase") std::swap(sent[0], sent[1]);
  // The value 1.9 is cut to 1, not rounded to 2.
  EXPECT_EQ(sent[0].form, (Pairs{{"uuid", id},
                                 {"usersId", "42"},
                                 {"action", "ActionBase"},
                                 {"label", "ShowInfo"},
                                 {"value", "1"}}));
  EXPECT_EQ(sent[1].form, (Pairs{{"uuid", id},
                                 {"usersId", "42"},
                                 {"action", "scene"},
                                 {"label", "home"},
                                 {"value", "1"}}));
  for (const auto& r : server_.Requests()) {
    EXPECT_EQ(r.body.find(device_->unique_id), std::string::npos) << r.path;
  }

  // The app-analytics service: event, screen, time-out record, failure; the social one: events
  // only.
  ASSERT_EQ(app_analytics_->records.size(), 4u);
  EXPECT_EQ(app_analytics_->records[1].call, "screen");
  // The screen class is the name of the object that holds the manager.
  EXPECT_EQ(app_analytics_->records[1].screen_class, "SystemReferences");
  EXPECT_EQ(app_analytics_->records[2].name, "ServerInfo");
  std::vector<std::string> social;
  for (const auto& r : social_->records) {
    if (r.call == "event") social.push_back(r.name);
  }
  // LogServerInfo leaves no trace here; the other three calls do, and the failure appears as
  // "Error".
  EXPECT_EQ(social, (std::vector<std::string>{"ActionBase", "scene", "Error"}));
  using Value = std::variant<std::string, std::int64_t, double>;
  // Turns a record's parameters into name and value pairs. The variant keeps the type, so the text
  // "0" and the integer 0 compare as different.
  const auto values = [](const engine::platform::RecordingAnalytics::Record& r) {
    std::vector<std::pair<std::string, Value>> out;
    for (const auto& p : r.parameters) out.emplace_back(p.name, p.value);
    return out;
  };
  // The failure record: texts to the app-analytics service, an integer code and a sum of 1 to
  // the social one.
  const auto& failure = app_analytics_->records[3];
  EXPECT_EQ(failure.name, "Error");
  EXPECT_EQ(values(failure), (std::vector<std::pair<std::string, Value>>{
                                 {"message", "Network"}, {"code", "0"}, {"url", "/v1/network"}}));
  EXPECT_FALSE(failure.value_to_sum.has_value());
  const auto& social_failure = social_->records.back();
  EXPECT_EQ(values(social_failure),
            (std::vector<std::pair<std::string, Value>>{
                {"message", "Network"}, {"code", std::int64_t{0}}, {"url", "/v1/network"}}));
  EXPECT_EQ(social_failure.value_to_sum, 1.0);
  for (const auto& r : social_->records) {
    if (r.name == "ActionBase") {
      // 1.9f widened to double is not quite the double 1.9, so the expected value takes the same
      // path through float.
      EXPECT_DOUBLE_EQ(*r.value_to_sum, static_cast<double>(1.9f));
    }
    if (r.name == "scene") {
      EXPECT_FALSE(r.value_to_sum.has_value());
    }
  }
}

TEST_F(RequestTest, SocialEventsWaitForTheirServiceAndItsScreensStopTheClock) {
  // Set before the manager is created, so that it starts with a service that is not ready and has
  // to leave an initialization callback behind.
  social_->initialized = false;
  engine::Object* system = engine::Object::Create("SystemReferences");
  auto* manager = system->AddBehaviour<core::analytics::AnalyticsManager>();
  manager->LogEvent("showPopUpInfo", "key", 1);
  EXPECT_TRUE(social_->records.empty());  // dropped, not queued
  social_->initialized = true;
  // Calling an empty std::function would throw, so the test stops here if no callback was left.
  ASSERT_TRUE(social_->pending_initialization);
  social_->pending_initialization();
  // The activation is the sole record: the event logged earlier does not come back after the
  // service is ready.
  ASSERT_EQ(social_->records.size(), 1u);
  EXPECT_EQ(social_->records[0].call, "activate");
  // False means the game is covered by the service's screen and sets the time scale to 0; true
  // brings it back to 1.
  manager->Facebook()->OnHideEmber(false);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0);
  manager->Facebook()->OnHideEmber(true);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0);
  ASSERT_TRUE(Drain());
}

}  // namespace

namespace {

// Adding Analytics to a scene object must produce a separate root named "Analytics" that holds the
// manager, rather than put the manager on the scene object itself.
TEST_F(RequestTest, TheStandAloneAnalyticsMakesItsOwnPersistentManager) {
  engine::Object* scene_object = engine::Object::Create("scene");
  scene_object->AddBehaviour<core::analytics::Analytics>();
  engine::Object* made = nullptr;
  for (engine::Object* root : engine::Roots()) {
    if (root->Name() == "Analytics") made = root;
  }
  // Stops the test if no such root was found, as the next lines dereference the pointer.
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->GetBehaviour<core::analytics::AnalyticsManager>(), nullptr);
  EXPECT_NE(made->GetBehaviour<repositories::ServerConexion::request::DontDestroyForRequest>(),
            nullptr);
}

}  // namespace
