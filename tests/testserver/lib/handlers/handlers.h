// What the endpoint handlers share: the form and number readers, look-ups in the club's answers,
// the refusal, the purse. Each feature registers its endpoints in handlers/<feature>.cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game_server.h"

namespace testserver::handlers {

using Json = GameServer::Json;
using Context = GameServer::Context;
using Routes = GameServer::Routes;

void Accounts(Routes& routes);
void Challenges(Routes& routes);
void Facilities(Routes& routes);
void GameOrder(Routes& routes);
void Market(Routes& routes);
void Notifications(Routes& routes);
void Rewards(Routes& routes);
void Season(Routes& routes);
void Store(Routes& routes);
void Team(Routes& routes);
void Training(Routes& routes);
void Tutorial(Routes& routes);

inline HttpReply Ok(const Json& result) {
  return GameServer::Ok(result);
}
// A refusal of the game's rules: HTTP 400 with the game's error code.
inline HttpReply Reject(int code, const std::string& message) {
  return GameServer::Fail(400, code, message);
}

std::optional<long long> ParseInt(const std::string& text);
std::optional<long long> FormInt(const Pairs& form, std::string_view key);
std::string FormText(const Pairs& form, std::string_view key);
// Numbers arrive as integers or as texts with group separators ("1,500", "12.500,00 ").
long long Num(const Json& value);
long long Member(const Json& object, const char* key);
Json* FindBy(Json& array, const char* key, long long id);
Json* FindByText(Json& array, const char* key, const std::string& text);
// Adds n (negative: takes) to the stock of one condition item kind.
void AddStock(Json& stocks, const std::string& kind, long long n);

inline Json& Economy(Context& c) {
  return c.Result("GET /v1/user/economy");
}
inline Json& Stocks(Context& c) {
  return c.Result("GET /v1/user/conditionItems");
}
inline Json& Roster(Context& c) {
  return c.Result("GET /v1/user/roster");
}

// The club's purse: "coins" (locked ones included), "lockedCoins", "bills" (gems).
class Purse {
 public:
  explicit Purse(Json& economy);
  long long Coins() const { return Member(economy_, "coins"); }
  long long FreeCoins() const { return Coins() - Member(economy_, "lockedCoins"); }
  long long Gems() const { return Member(economy_, "bills"); }
  void AddCoins(long long n) { economy_["coins"] = Coins() + n; }
  void AddGems(long long n) { economy_["bills"] = Gems() + n; }
  // Takes the price in coins or in gems; the refusal when it is not there.
  std::optional<HttpReply> Pay(long long price, bool coins);

 private:
  Json& economy_;
};

}  // namespace testserver::handlers
