/*
 * Reads store products from JSON into ObjShopItem records and serves the list of all of them.
 * ReadProducts runs FillStoreGem on each element, and FillStoreGem throws on a missing key or a
 * value of the wrong kind. That exception is what drops a single product from the list, so the
 * strict checks here decide what is sold.
 */
#include "market/repositories/store_iapp_billing_repository.h"

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"

namespace repositories::shop {
namespace {

using core::utilities::JsonHelper;

// Tells a missing key from a null value: the first throws, the second is returned for the caller
// to read as empty text or 0.
engine::json::Node Required(const engine::json::Node& element, std::string_view key) {
  if (!JsonHelper::JsonDataContainsKey(element, key)) {
    throw core::exceptions::MissingValueException("store product has no \"" + std::string(key) +
                                                  "\"");
  }
  return JsonHelper::GetData(element, key);
}

// Numbers and texts alike, as text.
std::string AsText(const engine::json::Node& value) {
  if (!value) return {};
  if (value->IsText()) return value->AsText();
  // A quantity of 1500 becomes "1500". Arrays and objects fall through to the exception.
  if (value->IsNumber() || value->IsBool()) return engine::json::Write(value);
  throw core::exceptions::InvalidConversionException("store product value is not a text");
}

}  // namespace

std::string StoreItemsHelper::GetTextProductType(const std::string& product) {
  // Only the exact text "COINS" gives "coins"; lower case, empty or unknown text gives "gems".
  return product == "COINS" ? "coins" : "gems";
}

ObjShopItem StoreItemsHelper::FillStoreGem(const engine::json::Node& element) {
  ObjShopItem item;
  item.Amount = AsText(Required(element, "amount"));
  item.ProductType = GetTextProductType(AsText(Required(element, "product")));
  item.GemsNumText = AsText(Required(element, "quantity"));
  item.ProductId = AsText(Required(element, "productId"));
  item.Q7Sku = JsonHelper::GetIntTruncated(Required(element, "q7Sku"), 0);
  return item;
}

void StoreItemsHelper::AddItemToList(std::vector<ObjShopItem>& list,
                                     const engine::json::Node& element) {
  // The element is read before the list is touched, so an exception leaves the list as it was.
  list.push_back(FillStoreGem(element));
}

std::vector<ObjShopItem> StoreItemsHelper::ReadProducts(const engine::json::Node& list,
                                                        std::string_view what) {
  return JsonHelper::ReadElements<ObjShopItem>(list, what, "q7Sku", &FillStoreGem);
}

// A product that cannot be read is left out: the others are registered and sold.
std::vector<ObjShopItem> StoreIAppBillingRepository::GetAllItems() {
  return StoreItemsHelper::ReadProducts(core::App::StoreGemsAllItems, "store products");
}

}  // namespace repositories::shop
