#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/repository_base.h"
#include "engine/behaviour/fields.h"
#include "engine/json/json.h"

namespace repositories::shop {

// One product of a store list.
struct ObjShopItem {
  std::string Amount;       // price in gems of a coin pack
  std::string ProductType;  // "coins" or "gems"
  std::string GemsNumText;  // gems or coins the pack gives
  std::string ProductId;
  std::int32_t Q7Sku = 0;
  ENGINE_FIELDS(Amount, ProductType, GemsNumText, ProductId, Q7Sku)
};

class StoreItemsHelper {
 public:
  // Every element carries the five keys; a missing one raises MissingValueException, a JSON
  // null reads as empty text or 0.
  static ObjShopItem FillStoreGem(const engine::json::Node& element);
  static std::string GetTextProductType(const std::string& product);
  static void AddItemToList(std::vector<ObjShopItem>& list, const engine::json::Node& element);
  // Every element of a product list that FillStoreGem can read, in order; one it cannot is
  // left out and logged once with its "q7Sku" under `what`.
  static std::vector<ObjShopItem> ReadProducts(const engine::json::Node& list,
                                               std::string_view what);
};

// Every product sold for real money (App::StoreGemsAllItems).
class StoreIAppBillingRepository : public RepositoryBase<StoreIAppBillingRepository> {
 public:
  StoreIAppBillingRepository() { DependsOn({"StoreGemsAllItems"}); }
  std::vector<ObjShopItem> GetAllItems();
};

}  // namespace repositories::shop
