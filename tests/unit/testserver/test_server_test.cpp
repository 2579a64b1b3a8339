/*
 * Starts an in-process HTTP test server and checks its answers, request log and port handling from
 * the client side. Most tests share a fixture that starts a new server per test and talks to it
 * through httplib, with tokens taken from the server object or from a login over HTTP. The log
 * test writes to a plain socket instead, so it controls the exact header bytes. Overrides,
 * sessions, saved orders and logged requests live in the server object, so the steps inside a test
 * depend on their order. The last two tests run without the fixture and cover busy ports and a
 * listener that never completes a connection.
 */
#include "test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace {

using nlohmann::json;
using testserver::TestServer;

// Sends one raw request and reads until the server closes or the answer is complete.
std::string RawExchange(int port, const std::string& request) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A failed connect gives an empty string, so a caller that searches the answer for a status line
  // fails there.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    ::close(fd);
    return {};
  }
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  ::shutdown(fd, SHUT_WR);
  std::string answer;
  char buffer[4096];
  ssize_t n;
  // The loop ends when the peer closes (0) or on an error (-1). It has no timeout and does not
  // parse Content-Length, which is why the request in the log test carries "Connection: close".
  while ((n = ::recv(fd, buffer, sizeof(buffer), 0)) > 0)
    answer.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return answer;
}

// googletest builds a new fixture object for each test, so sessions, overrides and logged requests
// do not carry over from one test to the next.
class TestServerTest : public ::testing::Test {
 protected:
  void SetUp() override { port_ = server_.Start(); }

  // The header is sent even for an empty token, as "Bearer " with nothing after it. The result is
  // false when no HTTP answer arrived, so test it before reading status or body.
  httplib::Result Get(const std::string& path, const std::string& token) {
    httplib::Client client("127.0.0.1", port_);
    httplib::Headers headers{{"Authorization", "Bearer " + token}};
    return client.Get(path.c_str(), headers);
  }

  // The form must already be URL-encoded; it is sent unchanged as the body.
  httplib::Result PostForm(const std::string& path, const std::string& token,
                           const std::string& form) {
    httplib::Client client("127.0.0.1", port_);
    httplib::Headers headers{{"Authorization", "Bearer " + token}};
    return client.Post(path.c_str(), headers, form, "application/x-www-form-urlencoded");
  }

  // For error answers only: a body without an "error" object makes value() throw, while an error
  // object without a code gives -1. The result must hold an answer, because it is dereferenced
  // unchecked.
  static int Code(const httplib::Result& result) {
    return json::parse(result->body)["error"].value("code", -1);
  }

  TestServer server_;
  int port_ = 0;
};

TEST_F(TestServerTest, UserCallsNeedALiveSession) {
  const std::string token = server_.IssueToken();
  // A code of 0 marks a row that expects success and skips the error code check. The unknown path
  // uses a live token, so its 404 cannot be mistaken for a session failure.
  struct Case {
    std::string path, token;
    int status, code;
  } cases[] = {
      {"/v1/user/gameOrderPositions", "", 401, 401},
      {"/v1/user/gameOrderPositions", "logOut", 401, 401},
      {"/v1/user/gameOrderPositions", token, 200, 0},
      {"/v1/user/noSuchThing", token, 404, 404},
      {"/v1/network", "", 200, 0},
  };
  for (const Case& c : cases) {
    auto result = Get(c.path, c.token);
    ASSERT_TRUE(result) << c.path;
    EXPECT_EQ(result->status, c.status) << c.path << " " << c.token;
    json body = json::parse(result->body);
    EXPECT_EQ(body["status"], c.status == 200) << c.path;
    if (c.code != 0) {
      EXPECT_EQ(Code(result), c.code) << c.path;
    }
  }
  // The same token was accepted in the third row, so the 401 here comes from the expiry alone.
  server_.ExpireSessions();
  EXPECT_EQ(Code(Get("/v1/user/gameOrderPositions", token)), 401);
}

TEST_F(TestServerTest, LogInSignUpAndSessionCheck) {
  testserver::Account demo = server_.DemoAccount();
  httplib::Client client("127.0.0.1", port_);
  auto wrong = client.Post("/v1/auth", "username=" + demo.username + "&password=nope&facebookId=",
                           "application/x-www-form-urlencoded");
  ASSERT_TRUE(wrong);
  EXPECT_EQ(Code(wrong), 110001);

  auto signup =
      client.Post("/v1/signup",
                  "username=new%40x.test&password=pw&password2=pw&facebookId=&teamName=New+Five"
                  "&language=es&bundleCode=b&version=1&market=m&deviceLang=es&deviceLocation=",
                  "application/x-www-form-urlencoded");
  ASSERT_TRUE(signup);
  EXPECT_EQ(signup->status, 200);
  // Repeats the user name just registered; only a refusal is required, not a particular status.
  auto again = client.Post("/v1/signup", "username=new%40x.test&password=pw&password2=pw",
                           "application/x-www-form-urlencoded");
  EXPECT_NE(again->status, 200);

  auto login = client.Post("/v1/auth", "username=new%40x.test&password=pw&facebookId=",
                           "application/x-www-form-urlencoded");
  ASSERT_TRUE(login);
  json result = json::parse(login->body)["result"];
  std::string token = result["token"];
  EXPECT_EQ(token.size(), 40u);
  EXPECT_EQ(result["user"]["email"], "new@x.test");

  // Uses the token from the login, so it also shows that the session is live. The language is the
  // "es" given at signup, and it sits at the top level of this answer, not under "result".
  auto check = Get("/v1/auth", token);
  EXPECT_EQ(check->status, 200);
  EXPECT_EQ(json::parse(check->body)["language"], "es");
}

TEST_F(TestServerTest, OverridesReplaceTheAnswer) {
  const std::string token = server_.IssueToken();
  // Each SetOverride for the same method and path takes the place of the one before, so the three
  // cases need no clearing between them.
  server_.SetOverride("GET", "/v1/user/gameOrderPositions",
                      {200, "<html>oops</html>", "text/html"});
  auto html = Get("/v1/user/gameOrderPositions", token);
  ASSERT_TRUE(html);
  EXPECT_EQ(html->body, "<html>oops</html>");
  EXPECT_EQ(html->get_header_value("Content-Type"), "text/html");

  testserver::Override error;
  error.status = 500;
  error.body = R"({"status": false, "error": {"code": 150006, "message": "m"}})";
  server_.SetOverride("GET", "/v1/user/gameOrderPositions", error);
  auto failed = Get("/v1/user/gameOrderPositions", "");  // overrides answer before the token check
  EXPECT_EQ(failed->status, 500);
  EXPECT_EQ(Code(failed), 150006);

  testserver::Override drop;
  drop.drop_connection = true;
  server_.SetOverride("GET", "/v1/user/gameOrderPositions", drop);
  // A dropped connection yields no HTTP answer at all, so the result itself is false and there is
  // no status to compare.
  EXPECT_FALSE(Get("/v1/user/gameOrderPositions", token));

  server_.ClearOverrides();
  EXPECT_EQ(Get("/v1/user/gameOrderPositions", token)->status, 200);
}

TEST_F(TestServerTest, RequestLogKeepsHeadersAndFormInOrder) {
  // Covers the decoding cases: %C3%A9+x becomes the two UTF-8 bytes of an accented e, a space and
  // x; %5B and %5D become brackets; "empty=" stays as a pair with an empty value.
  const std::string form = "zeta=1&alpha=%C3%A9+x&player%5B0%5D%5Bposition%5D=2&empty=";
  std::string request =
      "POST /v1/analytics?v=1.2 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
      "Accept: application/json\r\napp-bundle-code: com.example\r\n"
      "Authorization: Bearer \r\ncontent-type: application/x-www-form-urlencoded\r\n"
      "Content-Length: " +
      std::to_string(form.size()) + "\r\nConnection: close\r\n\r\n" + form;
  ASSERT_NE(RawExchange(port_, request).find("200 OK"), std::string::npos);
  Get("/v1/network", "t");

  auto log = server_.Requests();
  ASSERT_EQ(log.size(), 2u);
  const testserver::LoggedRequest& post = log[0];
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.path, "/v1/analytics");
  EXPECT_EQ(post.query, "v=1.2");
  EXPECT_EQ(post.body, form);
  // Skips Host at index 0 and takes indexes 1 to 4, leaving out Content-Length and Connection.
  // Names are compared with their case as sent, so a log that normalised or sorted headers would
  // fail.
  std::vector<std::pair<std::string, std::string>> headers(post.headers.begin() + 1,
                                                           post.headers.begin() + 5);
  EXPECT_EQ(headers, (std::vector<std::pair<std::string, std::string>>{
                         {"Accept", "application/json"},
                         {"app-bundle-code", "com.example"},
                         {"Authorization", "Bearer "},
                         {"content-type", "application/x-www-form-urlencoded"}}));
  EXPECT_EQ(
      post.form,
      (std::vector<std::pair<std::string, std::string>>{
          {"zeta", "1"}, {"alpha", "\xC3\xA9 x"}, {"player[0][position]", "2"}, {"empty", ""}}));
  EXPECT_EQ(log[1].path, "/v1/network");
  server_.ClearRequests();
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(TestServerTest, SavedGameOrderIsReadBack) {
  const std::string token = server_.IssueToken();
  auto saved =
      PostForm("/v1/user/gameOrderPositions", token,
               "team_id=101&shooter_1=1005&shooter_2=0&shooter_3=1001&offensive=inside&speed=fast"
               "&trap=often&pressure=sometimes&player%5B0%5D%5Bposition%5D=0"
               "&player%5B0%5D%5Bplayers_id%5D=1007&player%5B1%5D%5Bposition%5D=5"
               "&player%5B1%5D%5Bplayers_id%5D=1001");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->status, 200);
  // The flat form comes back nested and typed: player[0][position]=0 with
  // player[0][players_id]=1007 becomes {"position":0,"playersId":1007}, with numbers instead of
  // strings.
  json order = json::parse(Get("/v1/user/gameOrderPositions", token)->body)["result"];
  EXPECT_EQ(order["lineUp"]["players"], json::parse(R"([{"position":0,"playersId":1007},
                                                       {"position":5,"playersId":1001}])"));
  EXPECT_EQ(order["teamConfig"]["shooter1PlayerId"], 1005);
  EXPECT_EQ(order["teamConfig"]["shooter2PlayerId"], 0);
  EXPECT_EQ(order["teamConfig"]["offensive"], "inside");
  // Another account keeps its own club.
  std::string guest = server_.IssueTokenFor("testdevice.invited@hoopreign.example");
  json other = json::parse(Get("/v1/user/gameOrderPositions", guest)->body)["result"];
  EXPECT_EQ(other["teamConfig"]["offensive"], "Inside");
}

// A port that another test server or any other listener holds is refused, never shared.
TEST(TestServerPortTest, ABusyPortIsRefused) {
  TestServer first;
  testserver::BlackholeListener other;
  // Both listeners stay alive through the loop, so each port is still held when the second server
  // tries it.
  for (int busy : {first.Start(), other.Port()}) {
    testserver::Options options;
    options.port = busy;
    TestServer second(options);
    try {
      second.Start();
      ADD_FAILURE() << "a second server listens on " << busy;
    } catch (const std::runtime_error& e) {
      // The message must name address and port. An exception of another type is not caught here
      // and fails the test.
      EXPECT_NE(std::string(e.what()).find("127.0.0.1:" + std::to_string(busy)), std::string::npos)
          << e.what();
    }
  }
}

TEST(BlackholeListenerTest, ConnectsTimeOut) {
  testserver::BlackholeListener blackhole;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(blackhole.Port()));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // On a non-blocking socket a connect that is still under way returns -1 with EINPROGRESS;
  // success or an immediate refusal would fail the asserts.
  int r = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  ASSERT_EQ(r, -1);
  ASSERT_EQ(errno, EINPROGRESS);
  pollfd p{fd, POLLOUT, 0};
  // Either a finished handshake or a refusal would wake poll and return 1, so 0 after 200 ms means
  // the connect is still pending.
  EXPECT_EQ(::poll(&p, 1, 200), 0);  // no handshake, no refusal
  ::close(fd);
}

}  // namespace
