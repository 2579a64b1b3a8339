#include "game_server.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace testserver {
namespace fs = std::filesystem;

namespace {

const char* const kMethods[] = {"GET", "POST", "DELETE", "PUT", "PATCH"};

std::string RandomToken() {
  static std::mutex mutex;
  static std::random_device device;
  static std::mt19937_64 engine(device());
  std::lock_guard lock(mutex);
  static const char hex[] = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 40; ++i) token.push_back(hex[engine() & 15u]);
  return token;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Text(const Pairs& pairs, std::string_view key) {
  const std::string* value = Find(pairs, key);
  return value ? *value : std::string();
}

}  // namespace

GameServer::GameServer(std::string fixture_dir) : dir_(std::move(fixture_dir)) {
  LoadFixtures();
  RegisterHandlers();
}

std::string GameServer::Envelope(const Json& result) {
  Json answer = Json::object();
  answer["status"] = true;
  answer["result"] = result;
  return answer.dump();
}

HttpReply GameServer::Ok(const Json& result) { return HttpReply{200, Envelope(result)}; }

HttpReply GameServer::Fail(int http_status, int code, const std::string& message) {
  Json answer = Json::object();
  answer["status"] = false;
  answer["error"] = Json{{"code", code}, {"message", message}};
  return HttpReply{http_status, answer.dump()};
}

void GameServer::LoadFixtures() {
  if (!fs::is_directory(dir_)) throw std::runtime_error("no fixture folder " + dir_);
  for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    fs::path relative = fs::relative(entry.path(), dir_);
    auto first = relative.begin();
    if (first == relative.end()) continue;
    std::string method = first->string();
    bool is_method = false;
    for (const char* m : kMethods) is_method = is_method || method == m;
    if (!is_method) continue;
    fs::path rest;
    for (auto it = std::next(first); it != relative.end(); ++it) rest /= *it;
    std::string route = "/" + rest.generic_string();
    route.resize(route.size() - 5);  // ".json"
    Json body;
    try {
      body = Json::parse(ReadFile(entry.path()));
    } catch (const Json::exception& e) {
      throw std::runtime_error("fixture " + entry.path().string() + ": " + e.what());
    }
    std::string key = method + " " + route;
    fixtures_[key] = std::move(body);
    known_paths_.insert(method + " " + route.substr(0, route.find('@')));
  }

  fs::path accounts_file = fs::path(dir_) / "accounts.json";
  Json accounts;
  try {
    accounts = Json::parse(ReadFile(accounts_file));
  } catch (const Json::exception& e) {
    throw std::runtime_error("fixture " + accounts_file.string() + ": " + e.what());
  }
  for (const Json& item : accounts.value("accounts", Json::array())) {
    Account account;
    account.id = item.value("id", 0);
    account.username = item.value("username", "");
    account.password = item.value("password", "");
    account.facebook_id = item.value("facebookId", "");
    account.name = item.value("name", "");
    account.language = item.value("language", "en");
    account.team_name = item.value("teamName", "");
    accounts_.push_back(account);
    if (account.id >= next_account_id_) next_account_id_ = account.id + 1;
  }
  if (accounts_.empty()) throw std::runtime_error("fixture accounts.json has no account");
}

GameServer::Club GameServer::NewClub(const Account& account) const {
  Club club;
  club.docs = fixtures_;
  // A club other than the demo one keeps the demo squad under its own name and manager.
  if (account.username != accounts_.front().username) {
    auto it = club.docs.find("GET /v1/user/teamInfo");
    if (it != club.docs.end() && it->second.contains("result") && it->second["result"].is_object()) {
      Json& team = it->second["result"];
      if (!account.team_name.empty() && team.contains("name")) team["name"] = account.team_name;
    }
  }
  return club;
}

std::string GameServer::IssueToken(const std::string& username) {
  std::lock_guard lock(mutex_);
  for (const Account& account : accounts_) {
    if (account.username == username) {
      std::string token = RandomToken();
      sessions_[token] = username;
      return token;
    }
  }
  return {};
}

void GameServer::ExpireSessions() {
  std::lock_guard lock(mutex_);
  sessions_.clear();
}

void GameServer::AddAccount(const Account& account) {
  std::lock_guard lock(mutex_);
  Account added = account;
  if (added.id == 0) added.id = next_account_id_++;
  for (Account& existing : accounts_) {
    if (existing.username == added.username) {
      existing = added;
      clubs_.erase(added.username);
      return;
    }
  }
  accounts_.push_back(added);
}

Account GameServer::Demo() const {
  std::lock_guard lock(mutex_);
  return accounts_.front();
}

void GameServer::ResetClubs() {
  std::lock_guard lock(mutex_);
  clubs_.clear();
}

GameServer::Json GameServer::Data(const std::string& username, const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto club = clubs_.find(username);
  const std::map<std::string, Json>& docs = club != clubs_.end() ? club->second.docs : fixtures_;
  auto it = docs.find(key);
  return it == docs.end() ? Json() : it->second;
}

GameServer::Json& GameServer::Result(Club& club, const std::string& key) {
  Json& doc = club.docs[key];
  if (!doc.is_object()) doc = Json{{"status", true}, {"result", Json::array()}};
  if (!doc.contains("result")) doc["result"] = Json::array();
  return doc["result"];
}

Account* GameServer::AccountByToken(const HttpRequest& request) {
  const std::string* header = FindHeader(request.headers, "Authorization");
  if (!header) return nullptr;
  static const std::string kBearer = "Bearer ";
  if (header->compare(0, kBearer.size(), kBearer) != 0) return nullptr;
  auto session = sessions_.find(header->substr(kBearer.size()));
  if (session == sessions_.end()) return nullptr;
  for (Account& account : accounts_) {
    if (account.username == session->second) return &account;
  }
  return nullptr;
}

bool GameServer::Known(const std::string& method, const std::string& path) const {
  std::string key = method + " " + path;
  if (known_paths_.count(key) || handlers_.count(key)) return true;
  for (const auto& [prefix, handler] : prefix_handlers_) {
    if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

HttpReply GameServer::Handle(const HttpRequest& request) {
  std::lock_guard lock(mutex_);
  const std::string route = request.method + " " + request.path;

  if (route == "POST /v1/auth") return LogIn(request);
  if (route == "POST /v1/signup") return SignUp(request);
  if (route == "POST /v1/analytics") return Ok(Json::array());
  if (route == "GET /v1/network") {
    auto it = fixtures_.find(route);
    return it != fixtures_.end() ? HttpReply{200, it->second.dump()} : Ok(Json::array());
  }

  bool auth_path = request.path == "/v1/auth";
  if (!auth_path && !Known(request.method, request.path)) {
    return Fail(404, 404, "No such endpoint: " + request.method + " " + request.path);
  }
  Account* account = AccountByToken(request);
  if (!account) return Fail(401, 401, "Session is not active");

  if (route == "GET /v1/auth") return UserInfo(*account);
  if (route == "DELETE /v1/auth") {
    const std::string* header = FindHeader(request.headers, "Authorization");
    sessions_.erase(header->substr(7));
    return Ok(Json::array());
  }
  if (auth_path) return Fail(404, 404, "No such endpoint: " + route);

  auto club = clubs_.find(account->username);
  if (club == clubs_.end()) club = clubs_.emplace(account->username, NewClub(*account)).first;
  Context context{request, *account, club->second};

  auto handler = handlers_.find(route);
  if (handler != handlers_.end()) return handler->second(context);
  for (const auto& [prefix, prefix_handler] : prefix_handlers_) {
    if (route.size() > prefix.size() && route.compare(0, prefix.size(), prefix) == 0) {
      return prefix_handler(context);
    }
  }
  return ServeFixture(context);
}

HttpReply GameServer::ServeFixture(Context& context) {
  const HttpRequest& request = context.request;
  const std::string base = request.method + " " + request.path;
  auto& docs = context.club.docs;
  // A variant "path@key=value" answers when the form or the query carries that value.
  for (auto it = docs.lower_bound(base + "@"); it != docs.end(); ++it) {
    const std::string& key = it->first;
    if (key.compare(0, base.size() + 1, base + "@") != 0) break;
    std::string selector = key.substr(base.size() + 1);
    size_t eq = selector.find('=');
    if (eq == std::string::npos) continue;
    std::string name = selector.substr(0, eq), value = selector.substr(eq + 1);
    const std::string* sent = Find(request.form, name);
    if (!sent) sent = Find(request.params, name);
    if (sent && *sent == value) return HttpReply{200, it->second.dump()};
  }
  auto it = docs.find(base);
  if (it == docs.end()) return Fail(404, 404, "No data for " + base);
  return HttpReply{200, it->second.dump()};
}

HttpReply GameServer::UserInfo(const Account& account) const {
  Json user{{"id", account.id},
            {"name", account.name},
            {"email", account.username},
            {"indentifier_fb", account.facebook_id},
            {"indentifier_tw", ""}};
  // The profile reads e-mail and language beside "result".
  Json answer = Json::object();
  answer["status"] = true;
  answer["email"] = account.username;
  answer["language"] = account.language;
  answer["result"] = Json{{"user", user}};
  return HttpReply{200, answer.dump()};
}

HttpReply GameServer::LogIn(const HttpRequest& request) {
  const std::string username = Text(request.form, "username");
  const std::string password = Text(request.form, "password");
  const std::string facebook_id = Text(request.form, "facebookId");
  for (const Account& account : accounts_) {
    bool by_mail = !username.empty() && account.username == username && account.password == password;
    bool by_facebook = username.empty() && !facebook_id.empty() && account.facebook_id == facebook_id &&
                       password == facebook_id;
    if (!by_mail && !by_facebook) continue;
    std::string token = RandomToken();
    sessions_[token] = account.username;
    Json user{{"id", account.id},
              {"name", account.name},
              {"email", account.username},
              {"indentifier_fb", account.facebook_id},
              {"indentifier_tw", ""}};
    return Ok(Json{{"user", user}, {"token", token}});
  }
  return Fail(401, 110001, "Incorrect username or password");
}

HttpReply GameServer::SignUp(const HttpRequest& request) {
  Account account;
  account.username = Text(request.form, "username");
  account.password = Text(request.form, "password");
  account.facebook_id = Text(request.form, "facebookId");
  account.team_name = Text(request.form, "teamName");
  account.language = Text(request.form, "language");
  if (account.language.empty()) account.language = "en";
  if (account.username.empty() && account.facebook_id.empty()) {
    return Fail(400, 2, "Email or password not valid");
  }
  if (account.password.empty() || account.password != Text(request.form, "password2")) {
    return Fail(400, 2, "Email or password not valid");
  }
  for (const Account& existing : accounts_) {
    bool same_mail = !account.username.empty() && existing.username == account.username;
    bool same_facebook = !account.facebook_id.empty() && existing.facebook_id == account.facebook_id;
    if (same_mail || same_facebook) return Fail(400, 19, "Email or password not valid");
    if (!account.team_name.empty() && existing.team_name == account.team_name) {
      return Fail(400, 21, "Team name exists");
    }
  }
  if (account.username.empty()) account.username = account.facebook_id + "@facebook";
  account.id = next_account_id_++;
  size_t at = account.username.find('@');
  account.name = at == std::string::npos ? account.username : account.username.substr(0, at);
  accounts_.push_back(account);
  Json user{{"id", account.id},
            {"name", account.name},
            {"email", account.username},
            {"indentifier_fb", account.facebook_id},
            {"indentifier_tw", ""}};
  return Ok(Json{{"user", user}});
}

namespace {

int ToInt(const std::string* text, int fallback = 0) {
  if (!text || text->empty()) return fallback;
  try {
    size_t used = 0;
    int value = std::stoi(*text, &used);
    return used == text->size() ? value : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

// The line-up and team settings of a saved game order, from the form the client posts.
GameServer::Json GameOrderFromForm(const Pairs& form, const GameServer::Json& previous) {
  using Json = GameServer::Json;
  Json order = previous.is_object() ? previous : Json::object();
  Json line_up = order.value("lineUp", Json::object());
  if (!line_up.contains("startersNum")) line_up["startersNum"] = 5;
  if (!line_up.contains("startersPositions")) line_up["startersPositions"] = 5;
  if (!line_up.contains("benchNum")) line_up["benchNum"] = 5;
  std::map<int, Json> entries;  // by element position, in element order
  for (const auto& [key, value] : form) {
    // player[3][position], player[3][players_id]
    if (key.rfind("player[", 0) != 0) continue;
    size_t close = key.find(']');
    if (close == std::string::npos || key.size() < close + 3) continue;
    std::string index_text = key.substr(7, close - 7);
    int index = ToInt(&index_text, -1);
    if (index < 0) continue;
    std::string member = key.substr(close + 2, key.size() - close - 3);
    Json& entry = entries[index];
    if (!entry.is_object()) entry = Json{{"position", 0}, {"playersId", 0}};
    if (member == "position") entry["position"] = ToInt(&value);
    if (member == "players_id") entry["playersId"] = ToInt(&value);
  }
  Json players = Json::array();
  for (auto& [index, entry] : entries) players.push_back(entry);
  line_up["players"] = players;
  order["lineUp"] = line_up;
  Json config = order.value("teamConfig", Json::object());
  config["shooter1PlayerId"] = ToInt(Find(form, "shooter_1"));
  config["shooter2PlayerId"] = ToInt(Find(form, "shooter_2"));
  config["shooter3PlayerId"] = ToInt(Find(form, "shooter_3"));
  for (const char* tactic : {"offensive", "speed", "trap", "pressure"}) {
    const std::string* value = Find(form, tactic);
    config[tactic] = value ? *value : std::string();
  }
  order["teamConfig"] = config;
  return order;
}

}  // namespace

void GameServer::RegisterHandlers() {
  handlers_["POST /v1/user/gameOrderPositions"] = [this](Context& c) {
    Json& order = Result(c.club, "GET /v1/user/gameOrderPositions");
    order = GameOrderFromForm(c.request.form, order);
    return Ok(order);
  };
  handlers_["POST /v1/user/gameOrderForMatchPositions"] = [this](Context& c) {
    std::string match = Text(c.request.form, "scheduler_central_id");
    Json base = Result(c.club, "GET /v1/user/gameOrderPositions");
    Json& order = Result(c.club, "POST /v1/user/getGameOrderForMatchPositions@scheduler_central_id=" + match);
    order = GameOrderFromForm(c.request.form, order.is_object() ? order : base);
    return Ok(order);
  };
  handlers_["POST /v1/user/getGameOrderForMatchPositions"] = [this](Context& c) {
    std::string match = Text(c.request.form, "scheduler_central_id");
    auto it = c.club.docs.find("POST /v1/user/getGameOrderForMatchPositions@scheduler_central_id=" + match);
    if (it != c.club.docs.end()) return HttpReply{200, it->second.dump()};
    return Ok(Result(c.club, "GET /v1/user/gameOrderPositions"));  // no own order yet: the default
  };

  for (const auto& [key, handler] : handlers_) known_paths_.insert(key);
}

}  // namespace testserver
