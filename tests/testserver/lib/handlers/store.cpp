// The shop: coin packs bought with gems, and gem packs bought for real money, handed off by the
// client after the purchase service has taken the money.
#include "handlers/store.h"

#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include "handlers/handlers.h"

namespace testserver {
namespace {

std::mutex records_mutex;
std::string records_path;

// Whether the sandbox recorded this token for this store product.
bool Recorded(const std::string& token, const std::string& product) {
  std::string path;
  {
    std::lock_guard<std::mutex> lock(records_mutex);
    path = records_path;
  }
  if (path.empty()) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  const GameServer::Json records = GameServer::Json::parse(text.str(), nullptr, false);
  if (!records.is_array()) return false;
  for (const GameServer::Json& r : records) {
    if (r.is_object() && r.value("purchaseToken", "") == token &&
        r.value("productId", "") == product)
      return true;
  }
  return false;
}

}  // namespace

void SetSandboxPurchaseRecords(const std::string& path) {
  std::lock_guard<std::mutex> lock(records_mutex);
  records_path = path;
}

namespace handlers {

void Store(Routes& routes) {
  routes.Add("POST /v1/user/storeGemsItems", [](Context& c) {
    Json* pack = FindByText(c.Result("GET /v1/user/storeCoinsItems"), "productId",
                            FormText(c.request.form, "productId"));
    if (!pack) return Reject(1700001, "This product not exists");
    Purse purse(Economy(c));
    if (auto failed = purse.Pay(Num((*pack)["amount"]), false)) return *failed;
    purse.AddCoins(Num((*pack)["quantity"]));
    return Ok(Economy(c));
  });
  // Credits a pack once per purchase token: a token handed off again is answered as a success
  // and credits nothing, so a client that repeats an unanswered hand-off never buys twice.
  routes.Add("POST /v1/user/consumePurchase", [](Context& c) {
    const std::string product = FormText(c.request.form, "productId");
    Json* pack = FindByText(c.Result("GET /v1/user/storeAllItems"), "productId", product);
    if (!pack) return Reject(1700001, "This product not exists");
    const std::string token = FormText(c.request.form, "purchaseToken");
    if (token.empty() || FormText(c.request.form, "type") != "inapp" ||
        FormText(c.request.form, "market") != "GOOGLE" || !Recorded(token, product))
      return Reject(1700002, "The purchase could not be verified");
    Json& consumed = c.Result("store consumed purchase tokens");
    if (!consumed.is_array()) consumed = Json::array();
    for (const Json& t : consumed) {
      if (t == token) return Ok(Economy(c));
    }
    consumed.push_back(token);
    Purse(Economy(c)).AddGems(Num((*pack)["quantity"]));
    return Ok(Economy(c));
  });
}

}  // namespace handlers
}  // namespace testserver
