#include "market/repositories/offers_repository.h"

#include <string>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "market/repositories/store_repositories.h"

namespace repositories::shop {
namespace {

using core::utilities::JsonHelper;

ObjOfferWarmUps FillWarmUps(const engine::json::Node& w) {
  ObjOfferWarmUps warmUps;
  warmUps.RebSpecial = JsonHelper::GetInt(w, "rebSpecial", 0);
  warmUps.FieldGoalsSpecial = JsonHelper::GetInt(w, "fieldGoalsSpecial", 0);
  warmUps.FreeThrowSpecial = JsonHelper::GetInt(w, "freeThrowSpecial", 0);
  warmUps.PfSpecial = JsonHelper::GetInt(w, "pfSpecial", 0);
  warmUps.StealsSpecial = JsonHelper::GetInt(w, "stealsSpecial", 0);
  warmUps.Field3PGoalSpecial = JsonHelper::GetInt(w, "field3pGoalSpecial", 0);
  warmUps.HandleSpecial = JsonHelper::GetInt(w, "handleSpecial", 0);
  warmUps.BlocksSpecial = JsonHelper::GetInt(w, "blocksSpecial", 0);
  return warmUps;
}

ObjOfferFreeItems FillFreeItems(const engine::json::Node& free) {
  ObjOfferFreeItems items;
  // Anything but an object with members leaves the extras as they start.
  if (!free || !free->IsObject() || free->Count() == 0) return items;
  items.PlayerLevel = JsonHelper::GetInt(free, "playerLevel", -1);
  items.AlarmHours = JsonHelper::GetInt(free, "alarmHours", 0);
  items.WarmUps = FillWarmUps(JsonHelper::GetData(free, "warmUps"));
  return items;
}

}  // namespace

ObjOffer OffersRepository::FillOffer(const engine::json::Node& element) {
  ObjOffer offer;
  if (!element) return offer;
  offer.Q7Sku = JsonHelper::GetInt(element, "q7Sku", 0);
  offer.Q7SkuOffered = JsonHelper::GetInt(element, "q7SkuOffered", 0);
  offer.UserStoreOfferId = JsonHelper::GetInt(element, "userStoreOfferId", 0);
  StoreGemsRepository& store = StoreGemsRepository::Instance();
  offer.ProductId = store.GetSkuProductId(offer.Q7Sku);
  offer.Code = JsonHelper::GetStrings(element, "code", "");
  offer.DiscountPercent = JsonHelper::GetInt(element, "discountPercent", 0);
  offer.RemainingTime = JsonHelper::GetInt(element, "remainingTime", 0);
  offer.Gems = store.GetSkuGems(offer.Q7SkuOffered);
  offer.CurrentPrice = store.GetSkuPrice(offer.Q7Sku);
  offer.OriginalPrice = store.GetSkuPrice(offer.Q7SkuOffered);
  offer.FreeItems = FillFreeItems(JsonHelper::GetData(element, "freeItems"));
  return offer;
}

std::vector<ObjOffer> OffersRepository::GetAll() {
  std::vector<ObjOffer> offers;
  const engine::json::Node& list = core::App::GemsOffers;
  if (!list || !list->IsArray()) return offers;
  for (const engine::json::Node& element : list->Elements()) {
    try {
      offers.push_back(FillOffer(element));
    } catch (const core::exceptions::ExceptionBase& e) {
      engine::LogWarning(std::string("offers: an offer is left out: ") + e.what());
    }
  }
  return offers;
}

std::int32_t OffersRepository::GetActiveOffersAmount() {
  const engine::json::Node& offers = core::App::GemsOffers;
  if (!offers || !offers->IsArray()) return 0;
  return static_cast<std::int32_t>(offers->Count());
}

}  // namespace repositories::shop
