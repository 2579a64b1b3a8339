// The test game server: speaks the game's REST API on 127.0.0.1 from fixture files,
// with per-path fault overrides, added latency and a request log for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifndef HOOPREIGN_FIXTURE_DIR
#define HOOPREIGN_FIXTURE_DIR "tests/fixtures/server"
#endif

namespace testserver {

// Replaces the answer of one method and exact path (no query).
struct Override {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  int delay_ms = 0;              // added to the server's latency
  bool drop_connection = false;  // close the socket without answering
  // Above 0: the body is `body` repeated to this many bytes, made as it is sent, never held whole.
  std::size_t generated_bytes = 0;
  bool chunked = false;  // sent without a Content-Length
  // Above 0: a Content-Length of this many bytes, whatever the body's real size; the connection
  // closes after the body.
  std::size_t claimed_length = 0;
  std::string location = {};  // a Location header, for redirects
  // Above 0: answers this many requests, then is gone and the game answers again.
  int times = 0;
  // Only late: after delay_ms the game answers (and changes the club) as it would have.
  bool delay_only = false;
};

struct LoggedRequest {
  std::string method, path, query;                           // query raw, without '?'
  std::vector<std::pair<std::string, std::string>> headers;  // as sent, in order
  std::vector<std::pair<std::string, std::string>> form;     // decoded, in order
  std::string body;
};

struct Options {
  std::string fixture_dir = HOOPREIGN_FIXTURE_DIR;
  int latency_ms = 0;
  int port = 0;                  // 0: the system picks one
  std::int64_t now_utc = 0;      // fixture dates are relative to this moment; 0: the clock at start
  bool keep_request_log = true;  // the executable, which runs for long, keeps none
  // The club clock (upgrades) runs with real time; a test's moves only by AdvanceClock.
  bool clock_runs = false;
};

struct Account {
  std::string username, password, facebook_id, name, language;
  int id = 0;
  std::string team_name;
  // A club just signed up: it starts the sign-up tutorial with the new club's economy.
  bool new_club = false;
};

class GameServer;

class TestServer {
 public:
  explicit TestServer(Options options = {});
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // Binds 127.0.0.1, serves on background threads; returns the port once listening
  // (throws std::runtime_error when it cannot bind or the fixtures do not load).
  int Start();
  void Stop();
  std::string Url() const;
  int Port() const;

  void SetLatency(int ms);
  void SetOverride(const std::string& method, const std::string& path, Override o);
  void ClearOverride(const std::string& method, const std::string& path);
  void ClearOverrides();

  std::vector<LoggedRequest> Requests() const;
  void ClearRequests();

  // A session of the demo account; its bearer token.
  std::string IssueToken();
  // A session of the named account (empty when it does not exist).
  std::string IssueTokenFor(const std::string& username);
  // Every issued token stops being accepted (the next call gets code 401).
  void ExpireSessions();
  // Registers an account with a fresh copy of the demo club (e.g. a guest of a test device).
  void AddAccount(const Account& account);
  // The demo account as the fixtures define it.
  Account DemoAccount() const;
  // Every account's club back to the fixtures, and the club clock to its start.
  void ResetClubs();
  // Moves the club clock on: running upgrades end when it passes their end.
  void AdvanceClock(std::int64_t seconds);

  GameServer& Game();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A listener whose backlog is full and never accepts, so connects to it time out.
class BlackholeListener {
 public:
  BlackholeListener();
  ~BlackholeListener();
  BlackholeListener(const BlackholeListener&) = delete;
  BlackholeListener& operator=(const BlackholeListener&) = delete;
  int Port() const;

 private:
  int listen_fd_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

}  // namespace testserver
