#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app_core/repository_base.h"
#include "engine/json/json.h"
#include "market/objects/obj_store.h"
#include "market/repositories/store_iapp_billing_repository.h"
#include "market/server/posts.h"

// The shop's lists and the purchases paid with gems. Every read parses its slot afresh.
namespace repositories::shop {

// A shop purchase's post: the default failure handling (then `onKo`, when given), the response
// cache not consulted; `onOk` gets nothing of the answer.
void StorePost(std::string url, engine::net::Form form, std::function<void()> onOk,
               std::function<void()> onKo = {});

struct InjuriesFilled {
  static ObjShopInjuries FillInjury(const engine::json::Node& element);
};
struct MoraleFilled {
  static ObjShopMorale FillMorale(const engine::json::Node& element);
};
struct RestsFilled {
  static ObjShopRests FillRest(const engine::json::Node& element);
};

// The gem packs shown in the shop (App::StoreGems) and the sku look-ups over every real-money
// product. The list reads without the purchase service; only the prices need it, so a service
// that could not be set up leaves the packs visible without a price.
class StoreGemsRepository : public RepositoryBase<StoreGemsRepository> {
 public:
  StoreGemsRepository() { DependsOn({"StoreGems"}); }

  std::vector<ObjShopItem> GetAllItems();
  // The first product of the all-items list with that sku; StoreProductNotDefinedException when
  // none has it.
  std::string GetSkuProductId(std::int32_t sku);
  std::string GetSkuGems(std::int32_t sku);
  // The service's localized price of the sku's product; empty when the service is not set up
  // or does not know the product.
  std::string GetSkuPrice(std::int32_t sku);
  // The same for a product's id (without the service's ending).
  static std::string GetStorePrice(const std::string& productId);
};

class StoreCoinsRepository : public RepositoryBase<StoreCoinsRepository> {
 public:
  StoreCoinsRepository() { DependsOn({"StoreCoins"}); }

  std::vector<ObjShopItem> GetAllItems();
  // POST /v1/user/storeGemsItems; reloads nothing. A refusal gets the default failure handling,
  // then `onKo` (when given).
  void BuyItem(const ServerConexion::request::posts::ObjPostBuyCoins& body,
               std::function<void()> onOk, std::function<void()> onKo = {});
};

// The three condition-item shops: a buy runs its callback first, then reloads its own list.
class StoreInjuriesRepository : public RepositoryBase<StoreInjuriesRepository> {
 public:
  StoreInjuriesRepository() { DependsOn({"StoreInjuries"}); }
  std::vector<ObjShopInjuries> GetAll();
  void BuyInjuries(const ServerConexion::request::posts::ObjPostBuyInjuries& body,
                   std::function<void()> onOk);
};

class StoreMoraleRepository : public RepositoryBase<StoreMoraleRepository> {
 public:
  StoreMoraleRepository() { DependsOn({"StoreMorale"}); }
  std::vector<ObjShopMorale> GetAll();
  void BuyMorale(const ServerConexion::request::posts::ObjPostBuyMorale& body,
                 std::function<void()> onOk);
};

class StoreRestsRepository : public RepositoryBase<StoreRestsRepository> {
 public:
  StoreRestsRepository() { DependsOn({"StoreRests"}); }
  std::vector<ObjShopRests> GetAll();
  void BuyRests(const ServerConexion::request::posts::ObjPostBuyRests& body,
                std::function<void()> onOk);
};

}  // namespace repositories::shop
