#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "app_core/repository_base.h"

namespace repositories::economy {

// The club's balances as the server last stated them (App::Economy). Each amount may arrive as
// an integer or as a number text with group separators and a trailing ",00 "; a JSON null is
// 0; a missing amount is a malformed statement and raises MissingValueException (the reader
// shows nothing rather than a made-up balance; a collection then reports no gain).
class EconomyRepository : public RepositoryBase<EconomyRepository> {
 public:
  static constexpr std::string_view TypeCoins = "coins";
  static constexpr std::string_view TypeGems = "gem";

  EconomyRepository() { DependsOn({"Economy"}); }

  std::int32_t GetCoins();
  std::int32_t GetLockedCoins();
  std::int32_t GetGems();
  // Coins minus locked coins: what the club may spend.
  std::int32_t GetAvailableCoins();
  // Writes coins + `coinsToAdd` into "coins" as a JSON integer; no server call.
  void UpdateCoinsLocally(std::int32_t coinsToAdd);
  // GET "/v1/user/economy-collect": the answer replaces App::Economy and `callback` gets the
  // coins after minus the coins before; a failed request calls nothing.
  void CollectCoins(std::function<void(std::int32_t)> callback);
};

// One collection: each notes its own coins before, so two in flight report their own gains.
class CollectCoinsMarketing : public std::enable_shared_from_this<CollectCoinsMarketing> {
 public:
  // Made through std::make_shared: the request keeps it alive until its answer.
  void CollectCoins(std::function<void(std::int32_t)> callback);
  void ActionAfterCollectCoins();

 private:
  std::int32_t _coinsBeforeCollect = 0;
  std::function<void(std::int32_t)> _callbackAfterCollect;
};

}  // namespace repositories::economy
