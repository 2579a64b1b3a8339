/*
 * Answers the game's requests from JSON files kept as text, with each account's changes laid over
 * them. Handle takes a request through the built-in endpoints, the session check and then a
 * handler or a plain file, and fills the {{...}} marks of the club's JSON answers last. A club
 * holds just the documents copied into it by Result, and DocText prefers such a copy to the shared
 * file. The private methods take no lock on mutex_ and rely on their caller holding it, so a
 * handler must not call a public method that locks.
 */
#include "game_server.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace testserver {
namespace fs = std::filesystem;

namespace {

const char* const kMethods[] = {"GET", "POST", "DELETE", "PUT", "PATCH"};

// One engine serves every server of the process, so it has a mutex of its own beside each server's
// mutex_. Each of the 40 characters uses the low four bits of one draw.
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

std::string FormatUtc(std::int64_t seconds, bool with_time) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof(buffer), with_time ? "%Y-%m-%d %H:%M:%S" : "%Y-%m-%d", &tm);
  return buffer;
}

// "now-2d@20:00", "now+3h", "today-120d" -> a UTC date text relative to now; false when the
// token is no date.
bool DateToken(std::string_view token, std::int64_t now, std::string& out) {
  bool with_time = token.rfind("now", 0) == 0;
  // The position lands right behind the word, where a sign has to follow, so a bare "now" is no
  // date token.
  size_t pos = with_time ? 3 : token.rfind("today", 0) == 0 ? 5 : std::string_view::npos;
  if (pos == std::string_view::npos || pos >= token.size() ||
      (token[pos] != '+' && token[pos] != '-'))
    return false;
  int sign = token[pos] == '-' ? -1 : 1;
  std::int64_t amount = 0;
  // Remembers where the digits begin, so that "now-d", with no amount, is refused below.
  size_t digits = ++pos;
  while (pos < token.size() && token[pos] >= '0' && token[pos] <= '9')
    amount = amount * 10 + (token[pos++] - '0');
  if (pos == digits || pos >= token.size()) return false;
  char unit = token[pos++];
  std::int64_t seconds = unit == 'd'   ? 86400
                         : unit == 'h' ? 3600
                         : unit == 'm' ? 60
                         : unit == 's' ? 1
                                       : 0;
  if (seconds == 0) return false;
  // "now-2d" moves back 2 * 86400 = 172800 seconds.
  std::int64_t at = now + sign * amount * seconds;
  if (pos < token.size()) {
    // "@HH:MM": that time of the day
    if (token.size() != pos + 6 || token[pos] != '@' || token[pos + 3] != ':') return false;
    auto two = [&](size_t i) { return (token[i] - '0') * 10 + (token[i + 1] - '0'); };
    // Goes back to UTC midnight and adds the time of day; the second modulo keeps the remainder
    // positive for times before 1970. With now = 1000000, "now-2d@20:00" first gives 827200, whose
    // midnight is 777600, and adding 72000 gives 849600, written as "1970-01-10 20:00:00".
    at = at - ((at % 86400) + 86400) % 86400 + two(pos + 1) * 3600 + two(pos + 4) * 60;
  }
  out = FormatUtc(at, with_time);
  return true;
}

// A 1x1 grey PNG for the achievement icons.
const unsigned char kIconPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00,
    0x00, 0x3a, 0x7e, 0x9b, 0x55, 0x00, 0x00, 0x00, 0x0a, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9c, 0x63, 0x68, 0x00, 0x00, 0x00, 0x82, 0x00, 0x81, 0x77, 0xcd, 0x72, 0xb6, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

}  // namespace

// Members are initialised in the order the class declares them, so fixtures_ has to stay ahead of
// accounts_ and known_paths_, which copy from it. The accounts become this server's own, while the
// documents stay shared and are not written to.
GameServer::GameServer(std::string fixture_dir, std::int64_t now_utc)
    : fixtures_(Load(fixture_dir)),
      now_(now_utc != 0 ? now_utc : static_cast<std::int64_t>(std::time(nullptr))),
      accounts_(fixtures_->accounts),
      known_paths_(fixtures_->known) {
  // New ids start above the highest id in the files, but not below 1000: a highest id of 7 leaves
  // 1000, while 1500 gives 1501.
  for (const Account& account : accounts_)
    next_account_id_ = std::max(next_account_id_, account.id + 1);
  RegisterHandlers();
  // Runs after the registration so that an endpoint with a handler but no file is known too;
  // otherwise Handle would answer it with 404.
  for (const auto& [key, handler] : routes_.exact_) known_paths_.insert(key);
}

void GameServer::SetClockRuns(bool runs) {
  std::lock_guard lock(mutex_);
  clock_runs_ = runs;
}

void GameServer::AdvanceClock(std::int64_t seconds) {
  std::lock_guard lock(mutex_);
  clock_moved_ += seconds;
}

// Needs mutex_ held by the caller. The passed time counts from started_, not from the moment the
// clock was set running: moved by 60 and read 5 seconds after started_, it gives 60 when stopped
// and 65 when running.
std::int64_t GameServer::Clock() const {
  const auto passed =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_)
          .count();
  return clock_moved_ + (clock_runs_ ? passed : 0);
}

void GameServer::SetBaseUrl(const std::string& url) {
  std::lock_guard lock(mutex_);
  base_url_ = url;
}

std::string GameServer::Envelope(const Json& result) {
  Json answer = Json::object();
  answer["status"] = true;
  answer["result"] = result;
  return answer.dump();
}

HttpReply GameServer::Ok(const Json& result) {
  return HttpReply{200, Envelope(result)};
}

// The HTTP status and the code in the body are independent: a wrong login sends status 401 with
// code 110001.
HttpReply GameServer::Fail(int http_status, int code, const std::string& message) {
  Json answer = Json::object();
  answer["status"] = false;
  answer["error"] = Json{{"code", code}, {"message", message}};
  return HttpReply{http_status, answer.dump()};
}

// Each folder is read once per process under its canonical path, so two spellings of a path share
// one entry and later edits to the files go unseen. The lock is held while reading, which makes a
// second server wait for the first one's result. A load that throws stores nothing, and the next
// attempt reads the folder again.
std::shared_ptr<const GameServer::Fixtures> GameServer::Load(const std::string& dir) {
  static std::mutex cache_mutex;
  static std::map<std::string, std::shared_ptr<const Fixtures>> cache;
  if (!fs::is_directory(dir)) throw std::runtime_error("no fixture folder " + dir);
  std::string key = fs::canonical(dir).string();
  std::lock_guard lock(cache_mutex);
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  auto fixtures = std::make_shared<Fixtures>();
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    fs::path relative = fs::relative(entry.path(), dir);
    auto first = relative.begin();
    if (first == relative.end()) continue;
    std::string method = first->string();
    bool is_method = false;
    for (const char* m : kMethods) is_method = is_method || method == m;
    // The first folder must be a method name, which also leaves out accounts.json at the top
    // level; that file is read separately below.
    if (!is_method) continue;
    fs::path rest;
    for (auto it = std::next(first); it != relative.end(); ++it) rest /= *it;
    // "GET/v1/user/teamInfo.json" becomes the key "GET /v1/user/teamInfo".
    std::string route = "/" + rest.generic_string();
    route.resize(route.size() - 5);  // ".json"
    // Kept as text: most answers are served as they are, and parsing is slow in debug builds.
    fixtures->docs[method + " " + route] = ReadFile(entry.path());
    // The variant part from '@' on is cut off here, so a path that has only variant files still
    // counts as known.
    fixtures->known.insert(method + " " + route.substr(0, route.find('@')));
  }

  fs::path accounts_file = fs::path(dir) / "accounts.json";
  Json accounts;
  try {
    accounts = Json::parse(ReadFile(accounts_file));
  } catch (const Json::exception& e) {
    // Parse errors do not say which file they come from, so the path is added.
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
    fixtures->accounts.push_back(account);
  }
  // Demo and NewClub take the first account without a check, so an empty list has to stop the
  // load.
  if (fixtures->accounts.empty()) throw std::runtime_error("fixture accounts.json has no account");
  cache[key] = fixtures;
  return fixtures;
}

// Copies the text piece by piece and swaps each mark it can fill. An unknown mark, or
// "{{baseUrl}}" while no address is set, is copied unchanged, and an opening without "}}" ends the
// search with the rest kept as it is. Filled-in text is not searched again.
std::string GameServer::Resolve(std::string text) const {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  for (size_t open; (open = text.find("{{", pos)) != std::string::npos;) {
    size_t close = text.find("}}", open + 2);
    if (close == std::string::npos) break;
    std::string_view token(text.data() + open + 2, close - open - 2);
    std::string value;
    out.append(text, pos, open - pos);
    if (token == "baseUrl" && !base_url_.empty()) {
      out += base_url_;
    } else if (DateToken(token, now_, value)) {
      out += value;
    } else {
      out.append(text, open, close + 2 - open);
    }
    pos = close + 2;
  }
  out.append(text, pos, std::string::npos);
  return out;
}

namespace {

// The search goes on behind the inserted text, so a new name that contains the old one does not
// loop forever. An empty search text would match everywhere and is turned away first.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty() || from == to) return;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Changes only strings equal to the whole old name; object keys and longer texts that merely
// contain the name stay.
void RenameStrings(GameServer::Json& doc, const std::string& from, const std::string& to) {
  if (doc.is_string() && doc.get_ref<const std::string&>() == from) {
    doc = to;
  } else if (doc.is_structured()) {
    for (auto& item : doc) RenameStrings(item, from, to);
  }
}

}  // namespace

std::string GameServer::NameInFiles() const {
  auto team = fixtures_->docs.find("GET /v1/user/teamInfo");
  if (team == fixtures_->docs.end()) return "";
  // With exceptions turned off, a text that does not parse yields a discarded value, which the
  // object check below turns into an empty name.
  Json doc = Json::parse(team->second, nullptr, false);
  if (!doc.is_object() || !doc.contains("result") || !doc["result"].is_object()) return "";
  const Json name = doc["result"].value("teamName", Json());
  // The dump keeps the quotes, so a replacement in a file's text hits a complete JSON string and
  // not a part of a longer one.
  return name.is_string() ? name.dump() : "";
}

GameServer::Club GameServer::NewClub(const Account& account) {
  Club club;
  // The first account keeps the files as they are, with both names empty, which makes ReplaceAll
  // do nothing.
  if (account.id == accounts_.front().id) return club;
  // Any other account manages a copy of the demo squad under its own team name, which every
  // answer that names the club carries (the calendar, the standings, the box scores...).
  if (!account.team_name.empty()) {
    club.name_in_files = NameInFiles();
    // Both names are set or the new one stays empty; without a name in the files there is nothing
    // to replace.
    if (!club.name_in_files.empty()) club.name = Json(account.team_name).dump();
  }
  // Only SignUp fills this set, so accounts from the files or from AddAccount keep the tutorial
  // state of the files. An id stays in it, so a club rebuilt after ResetClubs starts at the first
  // step again.
  if (fresh_accounts_.count(account.id)) {
    // A club just signed up starts its sign-up tutorial at the first scene and each screen's
    // tutorial at its first bubble, which the first showing of the screen then shows.
    Json tutorial = Json{{"tutorialByType", Json::array()}};
    for (auto [type, steps] :
         {std::pair{"SIGNUP", 14}, {"HOME", 4}, {"BATTLES", 7}, {"REGULARSEASON", 8}}) {
      tutorial["tutorialByType"].push_back(
          Json{{"type", type}, {"step", 1}, {"stepsTotal", steps}, {"done", false}});
    }
    // The two keys are separate documents in the club, so both are written to make either request
    // show the same state.
    Result(club, "GET /v1/user/tutorial") = tutorial;
    Result(club, "POST /v1/user/getTutorial") = tutorial;
  }
  return club;
}

// The pointer leads into accounts_ and is good only until an account is added or removed.
Account* GameServer::AccountByName(const std::string& username) {
  for (Account& account : accounts_) {
    if (account.username == username) return &account;
  }
  return nullptr;
}

// Earlier tokens of the account stay valid, so one account can have several sessions at once.
std::string GameServer::NewSession(const Account& account) {
  std::string token = RandomToken();
  sessions_[token] = account.id;
  return token;
}

std::string GameServer::IssueToken(const std::string& username) {
  std::lock_guard lock(mutex_);
  Account* account = AccountByName(username);
  return account ? NewSession(*account) : std::string();
}

void GameServer::ExpireSessions() {
  std::lock_guard lock(mutex_);
  sessions_.clear();
}

void GameServer::AddAccount(const Account& account) {
  std::lock_guard lock(mutex_);
  Account added = account;
  if (Account* existing = AccountByName(added.username)) {
    // The account keeps its id, so its open sessions still lead to it.
    added.id = existing->id;
    *existing = added;
    // The club may carry the old team name, so it is dropped and built anew on next use.
    clubs_.erase(added.id);
    return;
  }
  // Id 0 asks for the next free number; another id is taken as given.
  if (added.id == 0) added.id = next_account_id_++;
  accounts_.push_back(added);
}

Account GameServer::Demo() const {
  std::lock_guard lock(mutex_);
  return accounts_.front();
}

// Accounts and sessions stay, so a signed-in client goes on with a club that its next request
// builds afresh from the files.
void GameServer::ResetClubs() {
  std::lock_guard lock(mutex_);
  clubs_.clear();
  // The fixtures' running upgrades count from the clock's start.
  clock_moved_ = 0;
  started_ = std::chrono::steady_clock::now();
}

GameServer::Json GameServer::Data(const std::string& username, const std::string& key) const {
  std::lock_guard lock(mutex_);
  // Stands in for an account without a club, or an unknown username: reading through it gives the
  // file's text with no name replaced, and no club is created by the read.
  static const Club kNoClub;
  const Club* club = &kNoClub;
  for (const Account& account : accounts_) {
    auto it = clubs_.find(account.id);
    if (account.username == username && it != clubs_.end()) club = &it->second;
  }
  auto text = DocText(*club, key);
  return text ? Json::parse(Resolve(*text)) : Json();
}

bool GameServer::SetResult(const std::string& username, const std::string& key, Json result) {
  std::lock_guard lock(mutex_);
  Account* account = AccountByName(username);
  if (!account) return false;
  auto club = clubs_.find(account->id);
  // The club is built before the write, so that the result lands on top of its starting state, as
  // it would after a first request.
  if (club == clubs_.end()) club = clubs_.emplace(account->id, NewClub(*account)).first;
  Result(club->second, key) = std::move(result);
  return true;
}

// Copies the document into the club on first use, even if the caller then only reads it. The
// reference stays good while the club keeps that key, since a map does not move its entries when
// others are added.
GameServer::Json& GameServer::Result(Club& club, const std::string& key) {
  auto it = club.own.find(key);
  if (it == club.own.end()) {
    auto base = fixtures_->docs.find(key);
    Json parsed;
    if (base != fixtures_->docs.end()) {
      try {
        std::string text = base->second;
        // The name is put in before parsing, because DocText returns a club's own copy without
        // replacing names again. The {{...}} marks stay in the copy until the answer is sent.
        ReplaceAll(text, club.name_in_files, club.name);
        parsed = Json::parse(text);
      } catch (const Json::exception& e) {
        throw std::runtime_error("fixture for " + key + ": " + e.what());
      }
    }
    it = club.own.emplace(key, std::move(parsed)).first;
  }
  Json& doc = it->second;
  // A key with no file, or a document that is no object, starts as a successful answer with an
  // empty list, so callers can write to "result" in every case.
  if (!doc.is_object()) doc = Json{{"status", true}, {"result", Json::array()}};
  if (!doc.contains("result")) doc["result"] = Json::array();
  return doc["result"];
}

std::optional<std::string> GameServer::DocText(const Club& club, const std::string& key) const {
  if (auto it = club.own.find(key); it != club.own.end()) return it->second.dump();
  if (auto it = fixtures_->docs.find(key); it != fixtures_->docs.end()) {
    std::string text = it->second;
    ReplaceAll(text, club.name_in_files, club.name);
    return text;
  }
  return std::nullopt;
}

// Context passes its calls on to the server's private methods, which do not lock; Handle already
// holds mutex_, and that mutex cannot be taken twice by one thread.
GameServer::Json& GameServer::Context::Result(const std::string& key) {
  return server_.Result(club_, key);
}

std::optional<std::string> GameServer::Context::DocText(const std::string& key) const {
  return server_.DocText(club_, key);
}

std::int64_t GameServer::Context::Clock() const {
  return server_.Clock();
}

std::string GameServer::Context::Resolve(std::string text) const {
  return server_.Resolve(std::move(text));
}

const std::vector<Account>& GameServer::Context::Accounts() const {
  return server_.accounts_;
}

void GameServer::Context::DeleteAccount() {
  // Copied first, because account refers into accounts_ and the erase below destroys or overwrites
  // that element.
  const int id = account.id;
  std::erase_if(server_.sessions_, [id](const auto& session) { return session.second == id; });
  std::erase_if(server_.accounts_, [id](const Account& a) { return a.id == id; });
  server_.clubs_.erase(id);
}

void GameServer::Context::RenameClub(const std::string& name) {
  if (club_.name_in_files.empty()) club_.name_in_files = server_.NameInFiles();
  // A club not yet renamed still bears the files' name. With "Reds" in the files and "Blues" as
  // the present name, renaming to "Greens" turns "Blues" into "Greens" in the club's own
  // documents, while DocText and Result turn "Reds" into "Greens" in those still read from the
  // files.
  const std::string& current = club_.name.empty() ? club_.name_in_files : club_.name;
  if (current.empty()) return;
  // The names are held as JSON texts with quotes, while RenameStrings compares plain values, so
  // the text is parsed back.
  const std::string old_name = Json::parse(current).get<std::string>();
  for (auto& [key, doc] : club_.own) RenameStrings(doc, old_name, name);
  club_.name = Json(name).dump();
  account.team_name = name;
}

void GameServer::Routes::Add(const std::string& key, Handler handler) {
  // A taken key leaves the first handler in place and throws, which for the built-in features
  // happens while the server is being constructed.
  if (!exact_.emplace(key, std::move(handler)).second) {
    throw std::logic_error("two handlers for " + key);
  }
}

void GameServer::Routes::AddPrefix(const std::string& prefix, Handler handler) {
  if (!prefix_.emplace(prefix, std::move(handler)).second) {
    throw std::logic_error("two handlers for " + prefix);
  }
}

void GameServer::Routes::AddOpen(const std::string& key,
                                 std::function<HttpReply(const HttpRequest&)> handler) {
  if (!open_.emplace(key, std::move(handler)).second) {
    throw std::logic_error("two handlers for " + key);
  }
}

Account* GameServer::AccountByToken(const HttpRequest& request) {
  const std::string* header = FindHeader(request.headers, "Authorization");
  static const std::string kBearer = "Bearer ";
  // A header shorter than the scheme also compares unequal. The scheme must match in case, though
  // the header's name need not.
  if (!header || header->compare(0, kBearer.size(), kBearer) != 0) return nullptr;
  auto session = sessions_.find(header->substr(kBearer.size()));
  if (session == sessions_.end()) return nullptr;
  for (Account& account : accounts_) {
    if (account.id == session->second) return &account;
  }
  // A session can outlast the account it names; it then counts as not signed in.
  return nullptr;
}

bool GameServer::Known(const std::string& method, const std::string& path) const {
  std::string key = method + " " + path;
  if (known_paths_.count(key)) return true;
  for (const auto& [prefix, handler] : routes_.prefix_) {
    // At least one character must follow the prefix, so "GET /v1/x/" does not match a prefix of
    // the same text.
    if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

HttpReply GameServer::Handle(const HttpRequest& request) {
  // Held until the answer is finished, so requests run one at a time and a handler sees no
  // half-made change.
  std::lock_guard lock(mutex_);
  const std::string route = request.method + " " + request.path;

  if (route == "POST /v1/auth") return LogIn(request);
  if (route == "POST /v1/signup") return SignUp(request);
  if (route == "POST /v1/analytics") return Ok(Json::array());
  // These run ahead of the path and session checks, and their answers go out without the marks
  // being filled.
  if (auto open = routes_.open_.find(route); open != routes_.open_.end())
    return open->second(request);
  if (route == "GET /v1/network") {
    auto it = fixtures_->docs.find(route);
    return it != fixtures_->docs.end() ? HttpReply{200, it->second} : Ok(Json::array());
  }
  // "/icons/" and ".png" take 7 + 4 = 11 characters, so a longer path has at least one character
  // for the name.
  if (request.method == "GET" && request.path.rfind("/icons/", 0) == 0 &&
      request.path.size() > 11 && request.path.compare(request.path.size() - 4, 4, ".png") == 0) {
    // Icons named "missing..." are the content server's broken links.
    if (request.path.rfind("/icons/missing", 0) == 0)
      return HttpReply{404, "Not found", "text/plain"};
    return HttpReply{200, std::string(reinterpret_cast<const char*>(kIconPng), sizeof(kIconPng)),
                     "image/png"};
  }

  // This path is answered below without a file or handler, so it has to bypass the test for known
  // paths.
  bool auth_path = request.path == "/v1/auth";
  // Comes before the session check, so an unknown endpoint gives 404 even to a client that is not
  // signed in.
  if (!auth_path && !Known(request.method, request.path)) {
    return Fail(404, 404, "No such endpoint: " + route);
  }
  Account* account = AccountByToken(request);
  if (!account) return Fail(401, 401, "Session is not active");

  if (route == "GET /v1/auth") return UserInfo(*account);
  if (route == "DELETE /v1/auth") {
    // AccountByToken has already found this header with its scheme, so the pointer is not null; 7
    // is the length of "Bearer ".
    sessions_.erase(FindHeader(request.headers, "Authorization")->substr(7));
    return Ok(Json::array());
  }
  // What is left here is another method on the path, such as PUT, sent with a valid session.
  if (auth_path) return Fail(404, 404, "No such endpoint: " + route);
  auto club = clubs_.find(account->id);
  if (club == clubs_.end()) club = clubs_.emplace(account->id, NewClub(*account)).first;
  Context context(*this, request, *account, club->second);

  HttpReply reply;
  // An exact handler goes before a prefix handler, and the plain files are used only when neither
  // exists.
  auto handler = routes_.exact_.find(route);
  if (handler != routes_.exact_.end()) {
    reply = handler->second(context);
  } else {
    bool handled = false;
    // The map is sorted, so of two matching prefixes the shorter one comes first and wins: "GET
    // /a/" is tried before "GET /a/b/".
    for (const auto& [prefix, prefix_handler] : routes_.prefix_) {
      if (route.size() > prefix.size() && route.compare(0, prefix.size(), prefix) == 0) {
        reply = prefix_handler(context);
        handled = true;
        break;
      }
    }
    if (!handled) reply = ServeFixture(context);
  }
  // Only the reply is used from here on, as a handler may have deleted the account and its club.
  // Other content types, such as images, pass through unchanged.
  if (reply.content_type == "application/json") reply.body = Resolve(std::move(reply.body));
  return reply;
}

HttpReply GameServer::ServeFixture(Context& context) {
  const HttpRequest& request = context.request;
  const std::string base = request.method + " " + request.path;
  // A variant "path@key=value" answers when the form or the query carries that value.
  std::vector<std::string> variants;
  // Sorted keys with the same beginning lie side by side, so the walk starts at the first possible
  // variant and stops at the first key that differs. The club's own variants are listed ahead of
  // those from the files.
  for (auto it = context.club_.own.lower_bound(base + "@"); it != context.club_.own.end(); ++it) {
    if (it->first.compare(0, base.size() + 1, base + "@") != 0) break;
    variants.push_back(it->first);
  }
  for (auto it = fixtures_->docs.lower_bound(base + "@"); it != fixtures_->docs.end(); ++it) {
    if (it->first.compare(0, base.size() + 1, base + "@") != 0) break;
    variants.push_back(it->first);
  }
  {
    for (const std::string& key : variants) {
      std::string selector = key.substr(base.size() + 1);
      size_t eq = selector.find('=');
      if (eq == std::string::npos) continue;
      // Only the first '=' splits the selector, so the value may contain more of them.
      std::string name = selector.substr(0, eq), value = selector.substr(eq + 1);
      // The form goes before the query: a name sent in both is judged by its form value. A file
      // "GET/v1/x@id=3.json" answers GET /v1/x?id=3 if the form has no "id".
      const std::string* sent = Find(request.form, name);
      if (!sent) sent = Find(request.params, name);
      // A key listed from both places gives the same text, as DocText prefers the club's copy.
      if (sent && *sent == value) return HttpReply{200, *DocText(context.club_, key)};
    }
  }
  auto text = DocText(context.club_, base);
  // Reached by a known path that has only variants, none of which fits the values sent.
  if (!text) return Fail(400, 0, "No data for " + base + " with this form");
  return HttpReply{200, *text};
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
    // Empty fields are ruled out, so an account stored without a password or Facebook id cannot be
    // matched by leaving the field out.
    bool by_mail = !username.empty() && account.username == username && !password.empty() &&
                   account.password == password;
    // This way in applies only without a username, and the password field has to repeat the
    // Facebook id.
    bool by_facebook = username.empty() && !facebook_id.empty() &&
                       account.facebook_id == facebook_id && password == facebook_id;
    if (!by_mail && !by_facebook) continue;
    Json user{{"id", account.id},
              {"name", account.name},
              {"email", account.username},
              {"indentifier_fb", account.facebook_id},
              {"indentifier_tw", ""}};
    return Ok(Json{{"user", user}, {"token", NewSession(account)}});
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
  // One of e-mail and Facebook id is enough, but the password is required and must be sent twice
  // alike.
  if ((account.username.empty() && account.facebook_id.empty()) || account.password.empty() ||
      account.password != Text(request.form, "password2")) {
    return Fail(400, 2, "Email or password not valid");
  }
  // Accounts are checked in order and the first clash decides the code: 19 for a taken e-mail or
  // Facebook id, 21 for a taken team name.
  for (const Account& existing : accounts_) {
    bool same_mail = !account.username.empty() && existing.username == account.username;
    bool same_facebook =
        !account.facebook_id.empty() && existing.facebook_id == account.facebook_id;
    if (same_mail || same_facebook) return Fail(400, 19, "Email or password not valid");
    if (!account.team_name.empty() && existing.team_name == account.team_name) {
      return Fail(400, 21, "Team name exists");
    }
  }
  // A sign-up by Facebook alone still needs a username for AccountByName to find: id "123" becomes
  // "123@facebook", and the name below becomes "123".
  if (account.username.empty()) account.username = account.facebook_id + "@facebook";
  account.id = next_account_id_++;
  size_t at = account.username.find('@');
  account.name = at == std::string::npos ? account.username : account.username.substr(0, at);
  accounts_.push_back(account);
  // Noted before any club exists, since NewClub reads the set when the first request builds the
  // club. No token is sent, so the client has to log in next.
  fresh_accounts_.insert(account.id);
  Json user{{"id", account.id},
            {"name", account.name},
            {"email", account.username},
            {"indentifier_fb", account.facebook_id},
            {"indentifier_tw", ""}};
  return Ok(Json{{"user", user}});
}

}  // namespace testserver
