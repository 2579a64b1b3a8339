/*
 * Reads the club's balances from core::App::Economy, changes the coins there, and runs collections
 * against the server. Amounts are parsed on each read and not cached, so a replaced statement
 * counts at once. A collection is an object of its own that notes the coins, sends the request and
 * reports the difference after the answer.
 */
#include "market/repositories/economy_repository.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/core/log.h"
#include "market/server/loaders.h"

namespace repositories::economy {
namespace {

using core::utilities::JsonHelper;

// Brings integers, reals and texts to one text form, so that a single converter handles them; a
// real 1250.9 is cut to "1250".
std::int32_t Amount(std::string_view key) {
  if (!JsonHelper::JsonDataContainsKey(core::App::Economy, key)) {
    throw core::exceptions::MissingValueException("economy has no \"" + std::string(key) + "\"");
  }
  engine::json::Node value = JsonHelper::GetData(core::App::Economy, key);
  if (!value) return 0;
  std::string text;
  if (value->IsInteger()) {
    text = std::to_string(value->AsInt64());
  } else if (value->IsReal() && std::isfinite(value->AsReal())) {
    text = std::to_string(static_cast<long long>(std::trunc(value->AsReal())));
  } else if (value->IsText()) {
    text = value->AsText();
  } else {
    throw core::exceptions::InvalidConversionException("economy \"" + std::string(key) +
                                                       "\" is not an amount");
  }
  // The space is part of the match: "1.250,00 " becomes "1.250", while "1.250,00" stays as it is.
  for (std::size_t at = text.find(",00 "); at != std::string::npos; at = text.find(",00 "))
    text.erase(at, 4);
  return core::utilities::VarHelper::ToIntFormatNumber(text);
}

}  // namespace

std::int32_t EconomyRepository::GetCoins() {
  return Amount("coins");
}
std::int32_t EconomyRepository::GetLockedCoins() {
  return Amount("lockedCoins");
}
std::int32_t EconomyRepository::GetGems() {
  return Amount("bills");
}
// Has no floor: 100 coins with 150 locked give -50.
std::int32_t EconomyRepository::GetAvailableCoins() {
  return GetCoins() - GetLockedCoins();
}

void EconomyRepository::UpdateCoinsLocally(std::int32_t coinsToAdd) {
  // Added in 64 bits, so the sum cannot overflow before it is written.
  const std::int64_t coins = static_cast<std::int64_t>(GetCoins()) + coinsToAdd;
  core::App::Economy->Set("coins", engine::json::NewInt(coins));
}

void EconomyRepository::CollectCoins(std::function<void(std::int32_t)> callback) {
  std::make_shared<CollectCoinsMarketing>()->CollectCoins(std::move(callback));
}

void CollectCoinsMarketing::CollectCoins(std::function<void(std::int32_t)> callback) {
  _callbackAfterCollect = std::move(callback);
  // Noted before the request, because the answer replaces the statement; if this read raises,
  // nothing is sent.
  _coinsBeforeCollect = EconomyRepository::Instance().GetCoins();
  auto loader = ServerConexion::ServerDataRepository::Make<
      ServerConexion::ServerDataEconomyCollectRepository>();
  loader->SetActionOnOk([self = shared_from_this()] { self->ActionAfterCollectCoins(); });
  loader->GetFromServer(false);
}

void CollectCoinsMarketing::ActionAfterCollectCoins() {
  std::int32_t coinsAfter = 0;
  try {
    coinsAfter = EconomyRepository::Instance().GetCoins();
  } catch (const core::exceptions::ExceptionBase& e) {
    engine::LogError(std::string("economy collect: the new statement does not read: ") + e.what());
    // Without a readable balance there is no gain to report, so the callback is not called.
    return;
  }
  // 500 coins before and 650 after report 150.
  if (_callbackAfterCollect) _callbackAfterCollect(coinsAfter - _coinsBeforeCollect);
}

}  // namespace repositories::economy
