// The game logic of the test server: accounts, sessions, one club per account built from the
// fixture files, and the writes that later reads show. No sockets here.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "form.h"
#include "test_server.h"

namespace testserver {

struct HttpRequest {
  std::string method, path, query;
  Pairs headers;
  Pairs form;    // decoded body of a form post
  Pairs params;  // decoded query
  std::string body;
};

struct HttpReply {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
};

class GameServer {
 public:
  using Json = nlohmann::ordered_json;

  // Loads every fixture of the folder; throws std::runtime_error naming a file that does not load.
  explicit GameServer(std::string fixture_dir);

  HttpReply Handle(const HttpRequest& request);

  std::string IssueToken(const std::string& username);  // empty when there is no such account
  void ExpireSessions();
  void AddAccount(const Account& account);
  Account Demo() const;
  void ResetClubs();
  // A copy of what the account's club answers for "METHOD /path" (null when it has no such data).
  Json Data(const std::string& username, const std::string& key) const;

  static std::string Envelope(const Json& result);
  static HttpReply Fail(int http_status, int code, const std::string& message);

 private:
  struct Club {
    std::map<std::string, Json> docs;  // "GET /v1/user/teamInfo" -> whole answer
  };
  struct Context {
    const HttpRequest& request;
    Account& account;
    Club& club;
  };
  using Handler = std::function<HttpReply(Context&)>;

  void LoadFixtures();
  void RegisterHandlers();
  Club NewClub(const Account& account) const;
  Account* AccountByToken(const HttpRequest& request);
  bool Known(const std::string& method, const std::string& path) const;
  HttpReply ServeFixture(Context& context);
  HttpReply LogIn(const HttpRequest& request);
  HttpReply SignUp(const HttpRequest& request);
  HttpReply UserInfo(const Account& account) const;

  // Helpers for the write handlers.
  Json& Result(Club& club, const std::string& key);
  static HttpReply Ok(const Json& result);

  std::string dir_;
  mutable std::mutex mutex_;
  std::map<std::string, Json> fixtures_;       // "METHOD /path[@k=v]" -> answer
  std::vector<Account> accounts_;
  std::map<std::string, std::string> sessions_;  // token -> username
  std::map<std::string, Club> clubs_;            // username -> club
  std::map<std::string, Handler> handlers_;      // "METHOD /path" -> write or special read
  std::map<std::string, Handler> prefix_handlers_;  // "METHOD /path/" + anything
  std::set<std::string> known_paths_;
  int next_account_id_ = 1000;
};

}  // namespace testserver
