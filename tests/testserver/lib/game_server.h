// The game logic of the test server: accounts, sessions, one club per account built from the
// fixture files, and the writes that later reads show. No sockets here.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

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
  // Fixture dates ("{{now-2d@20:00}}", "{{today+1d}}") are taken relative to now_utc (0: the
  // clock).
  explicit GameServer(std::string fixture_dir, std::int64_t now_utc = 0);

  // The club clock, on which the facilities' upgrades run: seconds since the server started,
  // as far as AdvanceClock moved it and, with a running clock, the time passed since.
  void SetClockRuns(bool runs);
  void AdvanceClock(std::int64_t seconds);

  HttpReply Handle(const HttpRequest& request);
  // Replaces "{{baseUrl}}" in answers (achievement icon addresses).
  void SetBaseUrl(const std::string& url);

  std::string IssueToken(const std::string& username);  // empty when there is no such account
  void ExpireSessions();
  void AddAccount(const Account& account);
  Account Demo() const;
  void ResetClubs();
  // A copy of the whole answer the account's club holds for "METHOD /path" (null when none).
  Json Data(const std::string& username, const std::string& key) const;
  // Replaces the result the account's club holds for "METHOD /path", as the club's own writes
  // do (for a test's starting state that no request of the game can make, e.g. a tutorial at
  // its first step); false when there is no such account.
  bool SetResult(const std::string& username, const std::string& key, Json result);

  static std::string Envelope(const Json& result);
  static HttpReply Ok(const Json& result);
  static HttpReply Fail(int http_status, int code, const std::string& message);

 private:
  struct Club;

 public:
  // What an endpoint handler reads and changes: the request, the signed-in account and its club.
  // Handlers run under the server's lock, so they reach the server only through this.
  class Context {
   public:
    Context(GameServer& server, const HttpRequest& request, Account& account, Club& club)
        : request(request), account(account), server_(server), club_(club) {}

    // The "result" of the club's answer for "METHOD /path", copied into the club for writing.
    Json& Result(const std::string& key);
    // The club's whole answer for a key as text (changed or as in the file); nullopt when none.
    std::optional<std::string> DocText(const std::string& key) const;
    // Fills "{{baseUrl}}" and the fixture dates in a text.
    std::string Resolve(std::string text) const;
    const std::vector<Account>& Accounts() const;
    // Ends the account, its sessions and its club: `account` and the club are gone after it.
    void DeleteAccount();
    // Gives the club a new name in every answer that names it.
    void RenameClub(const std::string& name);
    // Seconds on the club clock (see AdvanceClock).
    std::int64_t Clock() const;

    const HttpRequest& request;
    Account& account;

   private:
    friend class GameServer;
    GameServer& server_;
    Club& club_;
  };
  using Handler = std::function<HttpReply(Context&)>;

  // The endpoints whose answer depends on the form or changes the club; every feature adds its
  // own (handlers/<feature>.cpp) from the one table in game_handlers.cpp.
  class Routes {
   public:
    // "METHOD /path"; throws std::logic_error when two handlers claim one key.
    void Add(const std::string& key, Handler handler);
    // "METHOD /path/" followed by anything.
    void AddPrefix(const std::string& prefix, Handler handler);
    // "METHOD /path" of a service that is not the game's: no session, no club.
    void AddOpen(const std::string& key, std::function<HttpReply(const HttpRequest&)> handler);

   private:
    friend class GameServer;
    std::map<std::string, Handler> exact_;
    std::map<std::string, Handler> prefix_;
    std::map<std::string, std::function<HttpReply(const HttpRequest&)>> open_;
  };

 private:
  // The parsed fixture folder, shared by every server of the process (parsing is the slow part).
  struct Fixtures {
    std::map<std::string, std::string> docs;  // "METHOD /path[@k=v]" -> whole answer as in the file
    std::set<std::string> known;              // "METHOD /path"
    std::vector<Account> accounts;
  };
  // An account's club: the fixture answers, each copied here when first changed.
  struct Club {
    std::map<std::string, Json> own;
    // The fixtures' club name and this club's own, both as JSON texts; empty for the demo club.
    std::string name_in_files, name;
  };

  static std::shared_ptr<const Fixtures> Load(const std::string& dir);
  void RegisterHandlers();
  Club NewClub(const Account& account);
  // The club's name in the fixture files, as a JSON text; empty when they name none.
  std::string NameInFiles() const;
  Account* AccountByToken(const HttpRequest& request);
  Account* AccountByName(const std::string& username);
  bool Known(const std::string& method, const std::string& path) const;
  HttpReply ServeFixture(Context& context);
  HttpReply LogIn(const HttpRequest& request);
  HttpReply SignUp(const HttpRequest& request);
  HttpReply UserInfo(const Account& account) const;
  std::string NewSession(const Account& account);

  // The "result" of the club's answer for "METHOD /path", copied into the club for writing.
  Json& Result(Club& club, const std::string& key);
  // The club's whole answer for a key as text (changed or as in the file); nullopt when none.
  std::optional<std::string> DocText(const Club& club, const std::string& key) const;
  // Fills "{{baseUrl}}", "{{now-2d@20:00}}", "{{today+1d}}" in an answer's text.
  std::string Resolve(std::string text) const;
  std::int64_t Clock() const;

  std::shared_ptr<const Fixtures> fixtures_;
  std::int64_t now_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  bool clock_runs_ = false;
  std::int64_t clock_moved_ = 0;
  std::string base_url_;
  mutable std::mutex mutex_;
  std::vector<Account> accounts_;
  std::set<int> fresh_accounts_;         // signed up here: their club starts the sign-up tutorial
  std::map<std::string, int> sessions_;  // token -> account id
  std::map<int, Club> clubs_;            // account id -> club
  Routes routes_;
  std::set<std::string> known_paths_;
  int next_account_id_ = 1000;
};

}  // namespace testserver
