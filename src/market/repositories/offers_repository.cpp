/*
 * Turns the raw gem offers held in App::GemsOffers into records for the shop. GetAll runs
 * FillOffer over the elements; FillOffer reads the plain members and asks StoreGemsRepository for
 * the product id, gems and prices behind the offer's two skus. Nothing here writes the slot.
 */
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
  warmUps.RebSpecial = JsonHelper::GetIntTruncated(w, "rebSpecial", 0);
  warmUps.FieldGoalsSpecial = JsonHelper::GetIntTruncated(w, "fieldGoalsSpecial", 0);
  warmUps.FreeThrowSpecial = JsonHelper::GetIntTruncated(w, "freeThrowSpecial", 0);
  warmUps.PfSpecial = JsonHelper::GetIntTruncated(w, "pfSpecial", 0);
  warmUps.StealsSpecial = JsonHelper::GetIntTruncated(w, "stealsSpecial", 0);
  warmUps.Field3PGoalSpecial = JsonHelper::GetIntTruncated(w, "field3pGoalSpecial", 0);
  warmUps.HandleSpecial = JsonHelper::GetIntTruncated(w, "handleSpecial", 0);
  warmUps.BlocksSpecial = JsonHelper::GetIntTruncated(w, "blocksSpecial", 0);
  return warmUps;
}

ObjOfferFreeItems FillFreeItems(const engine::json::Node& free) {
  ObjOfferFreeItems items;
  // Anything but an object with members leaves the extras as they start.
  if (!free || !free->IsObject() || free->Count() == 0) return items;
  // An absent level reads -1, not 0 as the hours do, so it stays distinct from a level of 0.
  items.PlayerLevel = JsonHelper::GetIntTruncated(free, "playerLevel", -1);
  items.AlarmHours = JsonHelper::GetIntTruncated(free, "alarmHours", 0);
  items.WarmUps = FillWarmUps(JsonHelper::GetData(free, "warmUps"));
  return items;
}

}  // namespace

ObjOffer OffersRepository::FillOffer(const engine::json::Node& element) {
  ObjOffer offer;
  if (!element) return offer;
  offer.Q7Sku = JsonHelper::GetIntTruncated(element, "q7Sku", 0);
  offer.Q7SkuOffered = JsonHelper::GetIntTruncated(element, "q7SkuOffered", 0);
  offer.UserStoreOfferId = JsonHelper::GetIntTruncated(element, "userStoreOfferId", 0);
  StoreGemsRepository& store = StoreGemsRepository::Instance();
  // A sku the store lacks raises out of the lookups, so no half-filled offer is returned and
  // GetAll drops the element.
  offer.ProductId = store.GetSkuProductId(offer.Q7Sku);
  offer.Code = JsonHelper::GetStrings(element, "code", "");
  offer.DiscountPercent = JsonHelper::GetIntTruncated(element, "discountPercent", 0);
  offer.RemainingTime = JsonHelper::GetIntTruncated(element, "remainingTime", 0);
  // Gems and original price come from the offered sku, the current price from the sku bought. With
  // q7Sku 3 at 4.99 and q7SkuOffered 5 at 9.99 for 1200 gems, the offer reads 1200 gems, 4.99 now,
  // 9.99 before. The discount is the server's figure, not derived from these.
  offer.Gems = store.GetSkuGems(offer.Q7SkuOffered);
  offer.CurrentPrice = store.GetSkuPrice(offer.Q7Sku);
  offer.OriginalPrice = store.GetSkuPrice(offer.Q7SkuOffered);
  offer.FreeItems = FillFreeItems(JsonHelper::GetData(element, "freeItems"));
  return offer;
}

// An offer that cannot be read (its product unknown among them) is left out; the others show.
std::vector<ObjOffer> OffersRepository::GetAll() {
  return JsonHelper::ReadElements<ObjOffer>(core::App::GemsOffers, "offers", "userStoreOfferId",
                                            &FillOffer);
}

std::int32_t OffersRepository::GetActiveOffersAmount() {
  const engine::json::Node& offers = core::App::GemsOffers;
  if (!offers || !offers->IsArray()) return 0;
  // Counts raw entries, so it can exceed GetAll: three entries, one with an unknown sku, give 3
  // here and two offers there.
  return static_cast<std::int32_t>(offers->Count());
}

}  // namespace repositories::shop
