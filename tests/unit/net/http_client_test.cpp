#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "engine/net/default_client.h"
#include "engine/time/frame_loop.h"
#include "test_server.h"

namespace engine::net {
namespace {

using namespace std::chrono_literals;

constexpr Timeouts kShort{250ms, 250ms};
constexpr Timeouts kRoomy{3s, 3s};

// Polls until the client has delivered everything (bounded, so a broken client fails fast).
void Drain(HttpClient& client) {
  const auto give_up = std::chrono::steady_clock::now() + 5s;
  while (client.Pending() > 0 && std::chrono::steady_clock::now() < give_up) {
    client.WaitForActivity(20ms);
    client.Poll();
  }
  ASSERT_EQ(client.Pending(), 0u);
}

std::string HeaderValue(const testserver::LoggedRequest& r, const std::string& name) {
  for (const auto& [key, value] : r.headers) {
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  }
  return "<absent>";
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Start();
    client_.SetTimeouts(kRoomy);
  }
  std::string Url(const std::string& path) const { return server_.Url() + path; }

  // Sends one request and returns every completion it produced.
  std::vector<HttpResponse> Run(HttpRequest request) {
    std::vector<HttpResponse> got;
    client_.Send(std::move(request), [&](const HttpResponse& r) { got.push_back(r); });
    Drain(client_);
    return got;
  }

  testserver::TestServer server_;
  HttpClient client_;
};

TEST_F(HttpClientTest, EachAnswerEndsInOneFinalState) {
  testserver::BlackholeListener blackhole;
  const std::string error_body = R"({"status":false,"error":{"code":150006,"message":"No"}})";
  struct Case {
    const char* name;
    std::optional<testserver::Override> answer;  // on GET /v1/net/case
    std::string url;                             // instead of the case path, when set
    FinalState state;
    long status;
    std::string reason;  // checked when set
    std::string body;
    bool timeout_word;
  };
  const std::string refused = "http://127.0.0.1:1/v1/net/case";
  const std::string black = "http://127.0.0.1:" + std::to_string(blackhole.Port()) + "/v1/x";
  const Case cases[] = {
      {"200 json", testserver::Override{200, R"({"status":true,"result":[1]})"}, "",
       FinalState::Finished, 200, "OK", R"({"status":true,"result":[1]})", false},
      {"200 empty", testserver::Override{200, ""}, "", FinalState::Finished, 200, "OK", "",
       false},
      {"200 html", testserver::Override{200, "<html>down</html>", "text/html"}, "",
       FinalState::Finished, 200, "OK", "<html>down</html>", false},
      {"304", testserver::Override{304, ""}, "", FinalState::Finished, 304, "Not Modified", "",
       false},
      {"302 not followed", testserver::Override{302, "moved"}, "", FinalState::Finished, 302,
       "Found", "moved", false},
      {"404 json", testserver::Override{404, R"({"status":false})"}, "", FinalState::Finished,
       404, "Not Found", R"({"status":false})", false},
      {"500 error body", testserver::Override{500, error_body}, "", FinalState::Finished, 500,
       "Internal Server Error", error_body, false},
      {"dropped", testserver::Override{200, "x", "text/plain", 0, true}, "", FinalState::Error, 0,
       "", "", false},
      {"slow answer", testserver::Override{200, "late", "text/plain", 800}, "",
       FinalState::TimedOut, 0, "", "", true},
      {"refused port", std::nullopt, refused, FinalState::Error, 0, "", "", false},
      {"never accepted", std::nullopt, black, FinalState::ConnectionTimedOut, 0, "", "", true},
      {"plain http elsewhere", std::nullopt, "http://game.example/v1/x", FinalState::Error, 0, "",
       "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_.ClearOverrides();
    if (c.answer) server_.SetOverride("GET", "/v1/net/case", *c.answer);
    const std::string url = c.url.empty() ? Url("/v1/net/case") : c.url;
    client_.SetTimeouts(c.timeout_word ? kShort : kRoomy);
    auto got = Run({Method::Get, url, {}, {}});
    ASSERT_EQ(got.size(), 1u);
    const HttpResponse& r = got[0];
    EXPECT_EQ(FinalStateName(r.state), FinalStateName(c.state));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.url, url);
    EXPECT_FALSE(r.reason.empty());
    if (!c.reason.empty()) {
      EXPECT_EQ(r.reason, c.reason);
    }
    EXPECT_EQ(r.message.empty(), c.state == FinalState::Finished) << r.message;
    EXPECT_EQ(r.message.find("timeout") != std::string::npos, c.timeout_word) << r.message;
    if (c.status == 0) {
      EXPECT_EQ(r.reason, r.message);
    }
  }
}

TEST_F(HttpClientTest, SendsMethodHeadersInOrderAndBodyAsGiven) {
  const Headers headers = {{"Accept", "application/json"},
                           {"app-bundle-code", "com.example.game"},
                           {"Authorization", "Bearer tok"}};
  Headers post_headers = headers;
  post_headers.emplace_back("content-type", "application/x-www-form-urlencoded");
  std::vector<HttpResponse> got;
  auto keep = [&](const HttpResponse& r) { got.push_back(r); };
  client_.Get(Url("/v1/net/a?x=1"), headers, keep);
  Drain(client_);
  client_.Post(Url("/v1/net/b"), post_headers, "a=1&b%5B0%5D=%C3%B1", keep);
  Drain(client_);
  client_.Delete(Url("/v1/net/c"), headers, keep);
  Drain(client_);
  client_.Post(Url("/v1/net/d"), {}, "raw", keep);
  Drain(client_);
  ASSERT_EQ(got.size(), 4u);

  const auto log = server_.Requests();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].method, "GET");
  EXPECT_EQ(log[0].path, "/v1/net/a");
  EXPECT_EQ(log[0].query, "x=1");
  EXPECT_EQ(log[1].method, "POST");
  EXPECT_EQ(log[1].body, "a=1&b%5B0%5D=%C3%B1");
  EXPECT_EQ(log[1].form, (std::vector<std::pair<std::string, std::string>>{{"a", "1"},
                                                                          {"b[0]", "ñ"}}));
  EXPECT_EQ(log[2].method, "DELETE");
  EXPECT_EQ(log[2].body, "");
  EXPECT_EQ(HeaderValue(log[2], "Content-Length"), "<absent>");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Our headers keep their order among whatever the transport adds.
    std::vector<std::string> names;
    for (const auto& [key, value] : log[i].headers) names.push_back(key);
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n); };
    EXPECT_LT(at("Accept"), at("app-bundle-code"));
    EXPECT_LT(at("app-bundle-code"), at("Authorization"));
    EXPECT_NE(at("Authorization"), names.end());
    EXPECT_EQ(HeaderValue(log[i], "Authorization"), "Bearer tok");
    EXPECT_EQ(HeaderValue(log[i], "Expect"), "<absent>");
  }
  EXPECT_EQ(HeaderValue(log[1], "Content-Type"), "application/x-www-form-urlencoded");
  // A raw POST carries no content type it was not given.
  EXPECT_EQ(log[3].body, "raw");
  EXPECT_EQ(HeaderValue(log[3], "Content-Type"), "<absent>");
}

TEST_F(HttpClientTest, ImageDownloadKeepsBytesAndSendsNoGameHeaders) {
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  server_.SetOverride("GET", "/icons/a.png", {200, png, "image/png"});
  std::vector<HttpResponse> got;
  client_.DownloadImage(Url("/icons/a.png"), [&](const HttpResponse& r) { got.push_back(r); });
  Drain(client_);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].body, png);
  const auto log = server_.Requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(HeaderValue(log[0], "Authorization"), "<absent>");
  EXPECT_EQ(HeaderValue(log[0], "app-bundle-code"), "<absent>");
}

TEST_F(HttpClientTest, CompletionsRunOnlyFromPollAndOnce) {
  server_.SetOverride("GET", "/v1/net/slow", {200, "x", "text/plain", 600});
  int slow_calls = 0, refused_calls = 0, chained_calls = 0;
  HttpResponse slow;
  const RequestId slow_id = client_.Get(Url("/v1/net/slow"), {}, [&](const HttpResponse& r) {
    ++slow_calls;
    slow = r;
  });
  // A refused send never calls back from inside Send().
  client_.Get("http://game.example/v1/x", {}, [&](const HttpResponse&) {
    ++refused_calls;
    // A completion may start another request and may not re-enter Poll().
    client_.Get(Url("/v1/net/ok"), {}, [&](const HttpResponse&) { ++chained_calls; });
    client_.Poll();
  });
  EXPECT_EQ(refused_calls, 0);
  client_.Poll();
  EXPECT_EQ(refused_calls, 1);
  EXPECT_EQ(chained_calls, 0);
  EXPECT_TRUE(client_.Abort(slow_id));
  EXPECT_FALSE(client_.Abort(slow_id));
  EXPECT_EQ(slow_calls, 0);
  Drain(client_);
  EXPECT_EQ(slow_calls, 1);
  EXPECT_EQ(chained_calls, 1);
  EXPECT_EQ(slow.state, FinalState::Aborted);
  EXPECT_FALSE(slow.message.empty());
  EXPECT_FALSE(client_.Abort(slow_id));
}

TEST_F(HttpClientTest, ThrowingCompletionKeepsTheOthers) {
  int calls = 0;
  client_.Get("http://game.example/a", {}, [&](const HttpResponse&) { throw std::runtime_error("x"); });
  client_.Get("http://game.example/b", {}, [&](const HttpResponse&) { ++calls; });
  EXPECT_THROW(client_.Poll(), std::runtime_error);
  EXPECT_EQ(calls, 0);
  client_.Poll();
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, BlockingPostSendsFormAndDoesNotDeliverAsyncCompletions) {
  server_.SetOverride("POST", "/v1/net/sync", {200, R"({"status":true})", "application/json", 150});
  int async_calls = 0;
  client_.Get(Url("/v1/net/async"), {}, [&](const HttpResponse&) { ++async_calls; });
  client_.Poll();  // sends it; its answer comes back while the blocking request waits

  Form form;
  form.Add("team_id", "7").Add("player[0][position]", "1").Add("player[0][players_id]", "501");
  form.Add("teamName", "Peñarol");
  const HttpResponse r = BlockingPost(Url("/v1/net/sync"), {{"Accept", "application/json"}}, form,
                                      {1s, 2s});
  EXPECT_EQ(r.state, FinalState::Finished);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, R"({"status":true})");
  EXPECT_EQ(async_calls, 0);
  Drain(client_);
  EXPECT_EQ(async_calls, 1);

  std::optional<testserver::LoggedRequest> sync;
  for (const auto& logged : server_.Requests()) {
    if (logged.path == "/v1/net/sync") sync = logged;
  }
  ASSERT_TRUE(sync);
  EXPECT_EQ(sync->body, form.Encode());
  EXPECT_EQ(sync->form, form.Entries());
  EXPECT_EQ(HeaderValue(*sync, "Content-Type"), Form::kContentType);
  EXPECT_EQ(HeaderValue(*sync, "Accept"), "application/json");
}

TEST_F(HttpClientTest, BlockingTimeoutsSayTimeout) {
  testserver::BlackholeListener blackhole;
  server_.SetOverride("GET", "/v1/net/slow", {200, "x", "text/plain", 800});
  const HttpResponse slow = BlockingGet(Url("/v1/net/slow"), {}, kShort);
  EXPECT_EQ(slow.state, FinalState::TimedOut);
  EXPECT_NE(slow.message.find("timeout"), std::string::npos);
  const HttpResponse unreachable =
      BlockingGet("http://127.0.0.1:" + std::to_string(blackhole.Port()) + "/v1/x", {}, kShort);
  EXPECT_EQ(unreachable.state, FinalState::ConnectionTimedOut);
  EXPECT_NE(unreachable.message.find("timeout"), std::string::npos);
  const HttpResponse refused = BlockingGet("http://127.0.0.1:1/v1/x", {}, kShort);
  EXPECT_EQ(refused.state, FinalState::Error);
  EXPECT_EQ(refused.message.find("timeout"), std::string::npos);
}

// A terse server: status line without a reason phrase.
TEST(HttpReason, FallsBackToTheStandardPhrase) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  socklen_t len = sizeof addr;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  std::thread peer([listener] {
    const int c = ::accept(listener, nullptr, nullptr);
    char buf[2048];
    (void)!::recv(c, buf, sizeof buf, 0);
    const char answer[] = "HTTP/1.1 404\r\nContent-Length: 2\r\nConnection: close\r\n\r\nno";
    (void)!::send(c, answer, sizeof answer - 1, 0);
    ::close(c);
  });
  const HttpResponse r =
      BlockingGet("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/v1/x", {}, {1s, 2s});
  peer.join();
  ::close(listener);
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.reason, "Not Found");
  EXPECT_EQ(r.body, "no");
  EXPECT_EQ(StandardReasonPhrase(299), "Success");
}

}  // namespace
}  // namespace engine::net

namespace engine::net {
namespace {

TEST(DefaultHttpClient, DeliversInTheNetworkPhaseAndResetDropsInFlight) {
  engine::ResetEngine();
  testserver::TestServer server;
  server.Start();
  server.SetOverride("GET", "/v1/net/slow", {200, "x", "text/plain", 400});
  int calls = 0;
  Http().Get(server.Url() + "/v1/net/ok", {}, [&](const HttpResponse& r) {
    EXPECT_EQ(r.state, FinalState::Finished);
    ++calls;
  });
  for (int frame = 0; frame < 500 && calls == 0; ++frame) {
    Http().WaitForActivity(10ms);
    FrameLoop::RunFrame();
  }
  EXPECT_EQ(calls, 1);

  Http().Get(server.Url() + "/v1/net/slow", {}, [&](const HttpResponse&) { ++calls; });
  FrameLoop::RunFrame();
  engine::ResetEngine();
  EXPECT_EQ(Http().Pending(), 0u);
  FrameLoop::RunFrame();
  EXPECT_EQ(calls, 1);
  engine::ResetEngine();
}

}  // namespace
}  // namespace engine::net
