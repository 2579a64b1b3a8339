/*
 * Runs HttpClient and the blocking calls against servers on loopback and checks both the result
 * handed back and what the server received. Asynchronous requests complete only inside Poll(), so
 * most tests send, loop through Drain() and then read what their callbacks gathered, while
 * blocking calls return their result directly. Tests that need a second loopback address or a bare
 * status line open raw sockets with a thread to answer. The last test uses the shared Http()
 * client, whose completions arrive while FrameLoop runs a frame.
 */
#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/net/default_client.h"
#include "engine/time/frame_loop.h"
#include "test_server.h"

namespace engine::net {
namespace {

using namespace std::chrono_literals;

// Short enough to expire before the 800 ms answers used with it; kRoomy leaves time for a normal
// answer on a busy machine.
constexpr Timeouts kShort{250ms, 250ms};
constexpr Timeouts kRoomy{3s, 3s};

// Polls until the client has delivered everything (bounded, so a broken client fails fast).
void Drain(HttpClient& client) {
  // Five seconds is longer than either 3 s limit in kRoomy.
  const auto give_up = std::chrono::steady_clock::now() + 5s;
  while (client.Pending() > 0 && std::chrono::steady_clock::now() < give_up) {
    client.WaitForActivity(20ms);
    client.Poll();
  }
  // A fatal assertion returns only from Drain, so the calling test goes on with whatever was
  // delivered by then.
  ASSERT_EQ(client.Pending(), 0u);
}

// Header names are compared without regard to case, as HTTP requires, and the first match wins.
// "<absent>" tells a missing header from one sent with an empty value.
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
    // A list instead of a single response, so that a completion delivered twice shows up as a size
    // of 2.
    std::vector<HttpResponse> got;
    client_.Send(std::move(request), [&](const HttpResponse& r) { got.push_back(r); });
    Drain(client_);
    return got;
  }

  // Declared before client_, so it is destroyed after it and the client never outlives the server
  // it talks to.
  testserver::TestServer server_;
  HttpClient client_;
};

// Goes through the ways a transfer can end. Any complete HTTP answer is Finished, even a 404 or
// 500; Error and the two time-out states are for transfers that broke off, were refused or took
// too long.
TEST_F(HttpClientTest, EachAnswerEndsInOneFinalState) {
  testserver::BlackholeListener blackhole;
  const std::string error_body = R"({"status":false,"error":{"code":150006,"message":"No"}})";
  // 65,536 bytes. An answer of exactly that size passes and one of 65,537 fails, whether its
  // length is declared up front or only found out while chunks arrive.
  constexpr std::size_t kCap = 64 << 10;
  client_.SetMaxAnswerBytes(kCap);
  struct Case {
    const char* name;
    // Without an override the case brings its own url and never reaches the test server.
    std::optional<testserver::Override> answer;  // on GET /v1/net/case
    std::string url;                             // instead of the case path, when set
    FinalState state;
    long status;
    std::string reason;  // checked when set
    std::string body;
    bool short_timeouts = false;
    std::string message = {};  // a part of the message, checked when set
  };
  const std::string refused = "http://127.0.0.1:1/v1/net/case";
  const std::string black = "http://127.0.0.1:" + std::to_string(blackhole.Port()) + "/v1/x";
  auto generated = [](std::size_t bytes, bool chunked) {
    testserver::Override o{200, "x", "text/plain"};
    o.generated_bytes = bytes;
    o.chunked = chunked;
    return o;
  };
  // The target is the port that the "refused port" case shows to fail, so following the redirect
  // would end in Error instead of Finished with 302.
  testserver::Override redirect{302, "moved"};
  redirect.location = "http://127.0.0.1:1/elsewhere";
  // Nine bytes are sent under a declared length of 5000, so the connection ends with the body
  // incomplete.
  testserver::Override short_body{200, "only this", "application/json"};
  short_body.claimed_length = 5000;
  // A failure after the headers keeps the status: an answer that is too large or cut short still
  // reports 200. One that fails before any status line reports 0.
  const Case cases[] = {
      {"200 json", testserver::Override{200, R"({"status":true,"result":[1]})"}, "",
       FinalState::Finished, 200, "OK", R"({"status":true,"result":[1]})"},
      {"200 empty", testserver::Override{200, ""}, "", FinalState::Finished, 200, "OK", ""},
      {"200 html", testserver::Override{200, "<html>down</html>", "text/html"}, "",
       FinalState::Finished, 200, "OK", "<html>down</html>"},
      {"304", testserver::Override{304, ""}, "", FinalState::Finished, 304, "Not Modified", ""},
      {"302 not followed", redirect, "", FinalState::Finished, 302, "Found", "moved"},
      {"404 json", testserver::Override{404, R"({"status":false})"}, "", FinalState::Finished, 404,
       "Not Found", R"({"status":false})"},
      {"500 error body", testserver::Override{500, error_body}, "", FinalState::Finished, 500,
       "Internal Server Error", error_body},
      {"at the cap, no length", generated(kCap, true), "", FinalState::Finished, 200, "OK",
       std::string(kCap, 'x')},
      {"over the cap, declared", generated(kCap + 1, false), "", FinalState::Error, 200, "", "",
       false, "answer too large"},
      {"over the cap, no length", generated(kCap + 1, true), "", FinalState::Error, 200, "", "",
       false, "answer too large"},
      {"shorter than declared", short_body, "", FinalState::Error, 200, "", ""},
      {"dropped", testserver::Override{200, "x", "text/plain", 0, true}, "", FinalState::Error, 0,
       "", ""},
      {"slow answer", testserver::Override{200, "late", "text/plain", 800}, "",
       FinalState::TimedOut, 0, "", "", true},
      {"refused port", std::nullopt, refused, FinalState::Error, 0, "", ""},
      {"never accepted", std::nullopt, black, FinalState::ConnectionTimedOut, 0, "", "", true},
      {"plain http elsewhere", std::nullopt, "http://game.example/v1/x", FinalState::Error, 0, "",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The server is shared by the whole table, so an answer left from the case before must not
    // serve this one.
    server_.ClearOverrides();
    if (c.answer) server_.SetOverride("GET", "/v1/net/case", *c.answer);
    const std::string url = c.url.empty() ? Url("/v1/net/case") : c.url;
    // Set on every pass, because the client is shared too and would otherwise keep the short
    // limits of an earlier case.
    client_.SetTimeouts(c.short_timeouts ? kShort : kRoomy);
    auto got = Run({Method::Get, url, {}, {}});
    ASSERT_EQ(got.size(), 1u);
    const HttpResponse& r = got[0];
    // Compared by name, so a failure prints readable states.
    EXPECT_EQ(FinalStateName(r.state), FinalStateName(c.state));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.url, url);
    EXPECT_FALSE(r.reason.empty());
    if (!c.reason.empty()) {
      EXPECT_EQ(r.reason, c.reason);
    }
    EXPECT_EQ(r.message.empty(), c.state == FinalState::Finished) << r.message;
    // An empty expected text is found at position 0, so cases that give none pass here.
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    // With no status line there is no HTTP reason to report, so the reason repeats the transport
    // message.
    if (c.status == 0) {
      EXPECT_EQ(r.reason, r.message);
    }
  }
}

// A body callback that throws (an allocation failing on a huge answer) ends its own transfer;
// the others, and every later Poll, go on.
TEST_F(HttpClientTest, AFailingBodyEndsOnlyItsTransfer) {
  server_.SetOverride("GET", "/v1/net/boom", {200, "boom"});
  server_.SetOverride("GET", "/v1/net/fine", {200, "fine"});
  // The tap sees each piece of body as it arrives. Throwing for "boom" alone makes one of two
  // transfers fail while both are under way in the same client.
  client_.SetBodyTap([](std::string_view chunk) {
    if (chunk.find("boom") != std::string_view::npos) throw std::bad_alloc();
  });
  std::vector<HttpResponse> boom, fine;
  client_.Get(Url("/v1/net/boom"), {}, [&](const HttpResponse& r) { boom.push_back(r); });
  client_.Get(Url("/v1/net/fine"), {}, [&](const HttpResponse& r) { fine.push_back(r); });
  Drain(client_);
  ASSERT_EQ(boom.size(), 1u);
  ASSERT_EQ(fine.size(), 1u);
  EXPECT_EQ(boom[0].state, FinalState::Error);
  EXPECT_NE(boom[0].message.find("std::bad_alloc"), std::string::npos) << boom[0].message;
  // The failed transfer hands over no partial body.
  EXPECT_TRUE(boom[0].body.empty());
  EXPECT_EQ(fine[0].state, FinalState::Finished);
  EXPECT_EQ(fine[0].body, "fine");

  // With the tap removed the same address delivers normally, which shows the client can still be
  // used after the exception.
  client_.SetBodyTap(nullptr);
  EXPECT_EQ(Run({Method::Get, Url("/v1/net/boom"), {}, {}}).at(0).body, "boom");
}

// Sends 4096 bytes with no declared length: a cap of 4095 ends in Error and a cap of 4096 lets
// everything through, so the cap itself is still allowed.
TEST_F(HttpClientTest, TheBlockingRequestKeepsTheCapToo) {
  testserver::Override big{200, "y", "text/plain"};
  big.generated_bytes = 4096;
  big.chunked = true;
  server_.SetOverride("GET", "/v1/net/big", big);
  const HttpResponse over = BlockingGet(Url("/v1/net/big"), {}, kRoomy, 4095);
  EXPECT_EQ(over.state, FinalState::Error);
  EXPECT_NE(over.message.find("answer too large"), std::string::npos) << over.message;
  const HttpResponse at = BlockingGet(Url("/v1/net/big"), {}, kRoomy, 4096);
  EXPECT_EQ(at.state, FinalState::Finished);
  EXPECT_EQ(at.body, std::string(4096, 'y'));
}

TEST_F(HttpClientTest, SendsMethodHeadersInOrderAndBodyAsGiven) {
  const Headers headers = {{"Accept", "application/json"},
                           {"app-bundle-code", "com.example.game"},
                           {"Authorization", "Bearer tok"}};
  // A copy, so the GET and DELETE that use the original list carry no content type.
  Headers post_headers = headers;
  post_headers.emplace_back("content-type", "application/x-www-form-urlencoded");
  std::vector<HttpResponse> got;
  auto keep = [&](const HttpResponse& r) { got.push_back(r); };
  client_.Get(Url("/v1/net/a?x=1"), headers, keep);
  // Draining after each send keeps one request under way at a time, so the server's log has the
  // sending order and can be read by index.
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
  // The body must arrive byte for byte, still escaped. The server's decoded form then turns
  // b%5B0%5D into b[0] and %C3%B1 into ñ.
  EXPECT_EQ(log[1].body, "a=1&b%5B0%5D=%C3%B1");
  EXPECT_EQ(log[1].form,
            (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b[0]", "ñ"}}));
  EXPECT_EQ(log[2].method, "DELETE");
  EXPECT_EQ(log[2].body, "");
  EXPECT_EQ(HeaderValue(log[2], "Content-Length"), "<absent>");
  // Stops before the fourth request, which was sent without any headers.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Our headers keep their order among whatever the transport adds.
    std::vector<std::string> names;
    for (const auto& [key, value] : log[i].headers) names.push_back(key);
    // Gives the end position for a missing name. The two order checks would therefore pass without
    // Authorization, which is why its presence is tested separately.
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n); };
    EXPECT_LT(at("Accept"), at("app-bundle-code"));
    EXPECT_LT(at("app-bundle-code"), at("Authorization"));
    EXPECT_NE(at("Authorization"), names.end());
    EXPECT_EQ(HeaderValue(log[i], "Authorization"), "Bearer tok");
    // An Expect header would ask the server for an interim answer before the body is sent.
    EXPECT_EQ(HeaderValue(log[i], "Expect"), "<absent>");
  }
  EXPECT_EQ(HeaderValue(log[1], "Content-Type"), "application/x-www-form-urlencoded");
  // A raw POST carries no content type it was not given.
  EXPECT_EQ(log[3].body, "raw");
  EXPECT_EQ(HeaderValue(log[3], "Content-Type"), "<absent>");
}

TEST_F(HttpClientTest, ImageDownloadKeepsBytesAndSendsNoGameHeaders) {
  // The length is given because the data contains zero bytes; without it the string would stop at
  // the first one, after 8 of the 16 bytes.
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

// Pins down when callbacks run: not inside Send() or Abort(), only from Poll(), and once per
// request.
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
    // The nested call must deliver nothing: chained_calls is still 0 once the outer Poll()
    // returns.
    client_.Poll();
  });
  EXPECT_EQ(refused_calls, 0);
  client_.Poll();
  EXPECT_EQ(refused_calls, 1);
  EXPECT_EQ(chained_calls, 0);
  // The first Abort() succeeds and the second finds nothing left to abort, although the completion
  // hasn't been delivered yet. The callback sees Aborted during the drain.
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

// Both requests are refused locally, so both completions wait for the same Poll(). The first one's
// exception leaves Poll() before the second runs; the next Poll() delivers the second and doesn't
// repeat the first.
TEST_F(HttpClientTest, ThrowingCompletionKeepsTheOthers) {
  int calls = 0;
  client_.Get("http://game.example/a", {},
              [&](const HttpResponse&) { throw std::runtime_error("x"); });
  client_.Get("http://game.example/b", {}, [&](const HttpResponse&) { ++calls; });
  EXPECT_THROW(client_.Poll(), std::runtime_error);
  EXPECT_EQ(calls, 0);
  client_.Poll();
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, BlockingPostSendsFormAndDoesNotDeliverAsyncCompletions) {
  // The 150 ms delay gives the asynchronous answer time to arrive while the blocking call is still
  // waiting.
  server_.SetOverride("POST", "/v1/net/sync", {200, R"({"status":true})", "application/json", 150});
  int async_calls = 0;
  client_.Get(Url("/v1/net/async"), {}, [&](const HttpResponse&) { ++async_calls; });
  client_.Poll();  // sends it; its answer comes back while the blocking request waits

  Form form;
  form.Add("team_id", "7").Add("player[0][position]", "1").Add("player[0][players_id]", "501");
  form.Add("teamName", "Peñarol");
  const HttpResponse r =
      BlockingPost(Url("/v1/net/sync"), {{"Accept", "application/json"}}, form, {1s, 2s});
  EXPECT_EQ(r.state, FinalState::Finished);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, R"({"status":true})");
  // The blocking call must not run callbacks of client_, even with an answer at hand; the drain
  // below delivers it.
  EXPECT_EQ(async_calls, 0);
  Drain(client_);
  EXPECT_EQ(async_calls, 1);

  // Picked by path, since the other request is in the log as well. It stays empty if the POST
  // never arrived.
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

// Separates a connection that was made but got no answer in time from one that was never accepted.
// Both messages name the 250 ms limit.
TEST_F(HttpClientTest, BlockingTimeoutsEndInTheTimeOutStates) {
  testserver::BlackholeListener blackhole;
  server_.SetOverride("GET", "/v1/net/slow", {200, "x", "text/plain", 800});
  const HttpResponse slow = BlockingGet(Url("/v1/net/slow"), {}, kShort);
  EXPECT_EQ(slow.state, FinalState::TimedOut);
  EXPECT_NE(slow.message.find("250 ms"), std::string::npos) << slow.message;
  const HttpResponse unreachable =
      BlockingGet("http://127.0.0.1:" + std::to_string(blackhole.Port()) + "/v1/x", {}, kShort);
  EXPECT_EQ(unreachable.state, FinalState::ConnectionTimedOut);
  EXPECT_NE(unreachable.message.find("250 ms"), std::string::npos) << unreachable.message;
  // A refused connection fails at once and so counts as Error, not as a time-out.
  const HttpResponse refused = BlockingGet("http://127.0.0.1:1/v1/x", {}, kShort);
  EXPECT_EQ(refused.state, FinalState::Error);
}

// A listener on one loopback address that records what arrives and answers every connection
// with one fixed answer.
class RecordingPeer {
 public:
  // The port is left at 0, so the system picks a free one, and getsockname reads it back for
  // Port(). The thread starts last, when the listener it uses is ready.
  RecordingPeer(const char* address, std::string answer) : answer_(std::move(answer)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    ::inet_pton(AF_INET, address, &addr.sin_addr);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 8) != 0) {
      throw std::runtime_error(std::string("cannot listen on ") + address);
    }
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // The order matters: the flag ends the loop, join waits for it, and only then is the socket
  // closed, so Serve() never polls a closed descriptor.
  ~RecordingPeer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  int Port() const { return port_; }
  // Returns a copy made under the lock, because the serving thread may append at the same time.
  std::string Seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  // Waits at most 20 ms at a time so that stop_ is noticed soon. Each connection gets one read of
  // up to 4096 bytes, the fixed answer and a close.
  void Serve() {
    while (!stop_) {
      pollfd fd{listener_, POLLIN, 0};
      if (::poll(&fd, 1, 20) <= 0) continue;
      const int c = ::accept(listener_, nullptr, nullptr);
      if (c < 0) continue;
      char buf[4096];
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n > 0) {
        // The bytes are stored before the answer goes out, so a client that has its answer can
        // already find its request in Seen().
        std::lock_guard lock(mutex_);
        seen_.append(buf, static_cast<size_t>(n));
      }
      (void)!::send(c, answer_.data(), answer_.size(), MSG_NOSIGNAL);
      ::close(c);
    }
  }

  std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string seen_;
  std::thread thread_;
};

// Sets an environment variable for one scope.
struct ScopedEnv {
  ScopedEnv(const char* name, const std::string& value) : name(name) {
    ::setenv(name, value.c_str(), 1);
  }
  // Removes the variable; a value it had before the scope isn't put back.
  ~ScopedEnv() { ::unsetenv(name); }
  // Only the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* name;
};

// The session token travels in clear to loopback hosts, so a proxy from the environment must
// never see such a request, whichever loopback address it names.
TEST(HttpProxy, LoopbackRequestsNeverGoThroughTheEnvironmentProxy) {
  const char kOk[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
  // The proxy answers 403 with no body, so a request that went through it couldn't come back with
  // "ok".
  RecordingPeer proxy("127.0.0.1", "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
  RecordingPeer target("127.0.0.2", kOk);
  const std::string via = "http://127.0.0.1:" + std::to_string(proxy.Port());
  // Set before the client is created and kept to the end of the test, so every request below runs
  // with them in place.
  ScopedEnv http_proxy("http_proxy", via), https_proxy("https_proxy", via), all("ALL_PROXY", via);
  const Headers secret = {{"Authorization", "Bearer secret-token"}};
  const std::string url = "http://127.0.0.2:" + std::to_string(target.Port()) + "/v1/x";

  HttpClient client;
  std::vector<HttpResponse> got;
  client.Get(url, secret, [&](const HttpResponse& r) { got.push_back(r); });
  Drain(client);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].body, "ok") << got[0].message;
  EXPECT_EQ(BlockingGet(url, secret, {1s, 2s}).body, "ok");
  EXPECT_NE(target.Seen().find("Bearer secret-token"), std::string::npos);
  EXPECT_EQ(proxy.Seen(), "");

  // The same variables do reach the proxy for a host that is not loopback.
  BlockingGet("https://game.example/v1/x", {}, {1s, 2s});
  // For https the client first asks the proxy for a tunnel with CONNECT. This shows the variables
  // are in force, so the empty record above isn't due to a proxy that was never configured.
  EXPECT_NE(proxy.Seen().find("CONNECT game.example:443"), std::string::npos) << proxy.Seen();
  EXPECT_EQ(proxy.Seen().find("secret-token"), std::string::npos);
}

// A terse server: status line without a reason phrase.
TEST(HttpReason, FallsBackToTheStandardPhrase) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // Listening before the thread and the request start lets the connection queue up even if
  // accept() comes later.
  ASSERT_EQ(::listen(listener, 1), 0);
  socklen_t len = sizeof addr;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  // Serves exactly one connection, which matches the single request below.
  std::thread peer([listener] {
    const int c = ::accept(listener, nullptr, nullptr);
    char buf[2048];
    (void)!::recv(c, buf, sizeof buf, 0);
    // The array ends in a zero byte that isn't part of the answer, so one less than its size is
    // sent.
    const char answer[] = "HTTP/1.1 404\r\nContent-Length: 2\r\nConnection: close\r\n\r\nno";
    (void)!::send(c, answer, sizeof answer - 1, 0);
    ::close(c);
  });
  const HttpResponse r = BlockingGet(
      "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/v1/x", {}, {1s, 2s});
  peer.join();
  ::close(listener);
  EXPECT_EQ(r.status, 404);
  // The status line held only "404", so this text comes from the client's own phrases. An unlisted
  // code falls back to its class, as 299 gives "Success".
  EXPECT_EQ(r.reason, "Not Found");
  EXPECT_EQ(r.body, "no");
  EXPECT_EQ(StandardReasonPhrase(299), "Success");
}

}  // namespace
}  // namespace engine::net

namespace engine::net {
namespace {

TEST(DefaultHttpClient, DeliversInTheNetworkPhaseAndResetDropsInFlight) {
  // The client is shared, so a reset here and at the end keeps requests of other tests apart from
  // this one.
  engine::ResetEngine();
  testserver::TestServer server;
  server.Start();
  server.SetOverride("GET", "/v1/net/slow", {200, "x", "text/plain", 400});
  int calls = 0;
  Http().Get(server.Url() + "/v1/net/ok", {}, [&](const HttpResponse& r) {
    EXPECT_EQ(r.state, FinalState::Finished);
    ++calls;
  });
  // Up to 500 rounds of at most 10 ms waiting, about 5 s, so a completion that never arrives ends
  // the loop.
  for (int frame = 0; frame < 500 && calls == 0; ++frame) {
    Http().WaitForActivity(10ms);
    FrameLoop::RunFrame();
  }
  EXPECT_EQ(calls, 1);

  Http().Get(server.Url() + "/v1/net/slow", {}, [&](const HttpResponse&) { ++calls; });
  // This frame gets the slow request going. Its answer takes 400 ms, so the reset below finds it
  // still unanswered.
  FrameLoop::RunFrame();
  engine::ResetEngine();
  EXPECT_EQ(Http().Pending(), 0u);
  // A further frame must not bring the dropped callback back: calls stays at 1 from the first
  // request.
  FrameLoop::RunFrame();
  EXPECT_EQ(calls, 1);
  engine::ResetEngine();
}

}  // namespace
}  // namespace engine::net
