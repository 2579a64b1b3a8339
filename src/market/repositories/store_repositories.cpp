/*
 * Serves the shop's lists from their App slots, looks up gem products by sku and buys packs
 * through the server. Lists are read again on every call, and elements that cannot be read are
 * dropped. All purchases go through StorePost, which binds the callbacks to their own request.
 * Injury, morale and rest purchases then run the caller's callback and ask for their slot to be
 * reloaded, in that order; a coin purchase asks for no reload.
 */
#include "market/repositories/store_repositories.h"

#include <string_view>
#include <utility>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "engine/platform/purchases.h"
#include "market/repositories/my_iap_manager.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"

namespace repositories::shop {
namespace {

using core::utilities::JsonHelper;
using ServerConexion::CustomServerData;
using ServerConexion::ServerDataRepository;

// Serves the three pack types, which must all have the members Code, Price, PriceType and Items.
template <typename Pack>
Pack FillPack(const engine::json::Node& element) {
  // Thrown so that ReadList drops the element instead of offering a pack with the code 0 and the
  // price 0.
  if (!element || !element->IsObject())
    throw core::exceptions::InvalidConversionException("a store pack is not an object");
  Pack pack;
  pack.Code = JsonHelper::GetIntTruncated(element, "code", 0);
  pack.Price = JsonHelper::GetIntTruncated(element, "price", 0);
  // This key starts with a capital, unlike the other three.
  pack.PriceType = JsonHelper::GetStrings(element, "PriceType", "");
  pack.Items = JsonHelper::GetIntTruncated(element, "items", 0);
  return pack;
}

// A pack that cannot be read is left out; the others are sold.
template <typename Record, typename Fill>
std::vector<Record> ReadList(const engine::json::Node& list, std::string_view what, Fill fill) {
  return JsonHelper::ReadElements<Record>(list, what, "code", fill);
}

// The first product of the all-items list with that sku.
ObjShopItem ProductOfSku(std::int32_t sku) {
  // GetAllItems returns a fresh vector, so moving the item out of it leaves the stored products
  // untouched. If two products share a sku, the earlier one wins.
  for (ObjShopItem& item : StoreIAppBillingRepository::Instance().GetAllItems()) {
    if (item.Q7Sku == sku) return std::move(item);
  }
  engine::LogWarning("store: no product with sku " + std::to_string(sku));
  // Reaches the callers of GetSkuProductId, GetSkuGems and GetSkuPrice, none of which catches it.
  throw core::exceptions::StoreProductNotDefinedException();
}

}  // namespace

// Either callback may be empty. The default failure handling stays on in both cases, and `onKo`
// comes on top of it.
void StorePost(std::string url, engine::net::Form form, std::function<void()> onOk,
               std::function<void()> onKo) {
  auto call = ServerDataRepository::Make<CustomServerData>();
  call->SetUrlName(std::move(url));
  call->SetForm(std::move(form));
  call->SetCallDefaultRequestKo(true);
  call->SetRequestOk([onOk = std::move(onOk)](const engine::json::Node&) {
    if (onOk) onOk();
  });
  // The handler is set only when there is something to call, which is why it can call `onKo`
  // without a test; an empty std::function would throw.
  if (onKo) {
    call->SetRequestKo([onKo = std::move(onKo)](const engine::json::Node&,
                                                const ServerConexion::ObjError&) { onKo(); });
  }
  call->PostToServerGetJson(false);
}

ObjShopInjuries InjuriesFilled::FillInjury(const engine::json::Node& element) {
  return FillPack<ObjShopInjuries>(element);
}
ObjShopMorale MoraleFilled::FillMorale(const engine::json::Node& element) {
  return FillPack<ObjShopMorale>(element);
}
ObjShopRests RestsFilled::FillRest(const engine::json::Node& element) {
  return FillPack<ObjShopRests>(element);
}

std::vector<ObjShopItem> StoreGemsRepository::GetAllItems() {
  // Reads the gem packs only, while the sku lookups below search the list of all products, so a
  // sku can be found there without being in this list.
  return StoreItemsHelper::ReadProducts(core::App::StoreGems, "store gem packs");
}

std::string StoreGemsRepository::GetSkuProductId(std::int32_t sku) {
  return ProductOfSku(sku).ProductId;
}

std::string StoreGemsRepository::GetSkuGems(std::int32_t sku) {
  return ProductOfSku(sku).GemsNumText;
}

std::string StoreGemsRepository::GetSkuPrice(std::int32_t sku) {
  // Goes from sku to product id to price. An unknown sku throws, whereas a price that is not
  // available gives empty text.
  return GetStorePrice(GetSkuProductId(sku));
}

std::string StoreGemsRepository::GetStorePrice(const std::string& productId) {
  // Tested before IapController is used. Empty text thus means either that purchasing is not set
  // up or that the store gave no price for the product.
  if (!MyIapManager::IsSetUp()) return {};
  return core::App::IapController
      ->LocalizedPrice(productId + std::string(MyIapManager::ProductIdExtend))
      .value_or(std::string());
}

std::vector<ObjShopItem> StoreCoinsRepository::GetAllItems() {
  return StoreItemsHelper::ReadProducts(core::App::StoreCoins, "store coin packs");
}

// The only purchase here that lets the caller react to a failure through `onKo`.
void StoreCoinsRepository::BuyItem(const ServerConexion::request::posts::ObjPostBuyCoins& body,
                                   std::function<void()> onOk, std::function<void()> onKo) {
  // Each purchase answers to its own callback.
  StorePost(
      configs::Urls::StoreItems(), body.GetWwwForm(),
      [ok = std::move(onOk)] {
        if (ok) ok();
      },
      std::move(onKo));
}

std::vector<ObjShopInjuries> StoreInjuriesRepository::GetAll() {
  return ReadList<ObjShopInjuries>(core::App::StoreInjuries, "store injury packs",
                                   &InjuriesFilled::FillInjury);
}

// Takes no failure callback, so a failed purchase gets the default handling alone.
void StoreInjuriesRepository::BuyInjuries(
    const ServerConexion::request::posts::ObjPostBuyInjuries& body, std::function<void()> onOk) {
  StorePost(configs::Urls::StoreInjuriesItems(), body.GetWwwForm(), [ok = std::move(onOk)] {
    // The callback runs before the reload is asked for, so it should not count on a new
    // StoreInjuries list. If it throws, the reload is not reached.
    if (ok) ok();
    SlotReloaders::Reload("StoreInjuries");
  });
}

std::vector<ObjShopMorale> StoreMoraleRepository::GetAll() {
  return ReadList<ObjShopMorale>(core::App::StoreMorale, "store morale packs",
                                 &MoraleFilled::FillMorale);
}

void StoreMoraleRepository::BuyMorale(const ServerConexion::request::posts::ObjPostBuyMorale& body,
                                      std::function<void()> onOk) {
  // Works like BuyInjuries: the reload is asked for only after a successful answer, even when the
  // caller gave no callback.
  StorePost(configs::Urls::StoreMoraleItems(), body.GetWwwForm(), [ok = std::move(onOk)] {
    if (ok) ok();
    SlotReloaders::Reload("StoreMorale");
  });
}

std::vector<ObjShopRests> StoreRestsRepository::GetAll() {
  return ReadList<ObjShopRests>(core::App::StoreRests, "store rest packs", &RestsFilled::FillRest);
}

void StoreRestsRepository::BuyRests(const ServerConexion::request::posts::ObjPostBuyRests& body,
                                    std::function<void()> onOk) {
  StorePost(configs::Urls::StoreRestsItems(), body.GetWwwForm(), [ok = std::move(onOk)] {
    if (ok) ok();
    // The name must be that of the slot GetAll reads, or the rest packs shown would stay as they
    // were before the purchase.
    SlotReloaders::Reload("StoreRests");
  });
}

}  // namespace repositories::shop
