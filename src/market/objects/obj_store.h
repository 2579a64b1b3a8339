#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app_core/obj_base.h"

// The shop's records beyond the products (ObjShopItem): gem offers and condition-item packs.
namespace repositories::shop {

// Special intensifiers given with an offer.
struct ObjOfferWarmUps : core::ObjBase {
  std::int32_t RebSpecial = 0;
  std::int32_t FieldGoalsSpecial = 0;
  std::int32_t FreeThrowSpecial = 0;
  std::int32_t PfSpecial = 0;
  std::int32_t StealsSpecial = 0;
  std::int32_t Field3PGoalSpecial = 0;
  std::int32_t HandleSpecial = 0;
  std::int32_t BlocksSpecial = 0;
  OBJ_FIELDS(core::ObjBase, RebSpecial, FieldGoalsSpecial, FreeThrowSpecial, PfSpecial,
             StealsSpecial, Field3PGoalSpecial, HandleSpecial, BlocksSpecial)
};

// The extras of an offer. An empty "freeItems" leaves every field as it starts here.
struct ObjOfferFreeItems : core::ObjBase {
  std::int32_t PlayerLevel = 0;
  std::int32_t AlarmHours = 0;
  std::optional<ObjOfferWarmUps> WarmUps;
  OBJ_FIELDS(core::ObjBase, PlayerLevel, AlarmHours, WarmUps)
};

// A running gem offer; ProductId, Gems and both prices come from the sku look-ups.
struct ObjOffer : core::ObjBase {
  std::int32_t UserStoreOfferId = 0;
  std::int32_t Q7Sku = 0;
  std::string ProductId;
  std::string Code;
  std::int32_t Q7SkuOffered = 0;
  std::int32_t DiscountPercent = 0;
  std::int32_t RemainingTime = 0;
  std::string Gems;
  // Empty when the purchase service has no price for the product.
  std::string CurrentPrice;
  std::string OriginalPrice;
  ObjOfferFreeItems FreeItems;
  OBJ_FIELDS(core::ObjBase, UserStoreOfferId, Q7Sku, ProductId, Code, Q7SkuOffered, DiscountPercent,
             RemainingTime, Gems, CurrentPrice, OriginalPrice, FreeItems)
};

// A condition-item pack: one shape for injury treatments, morale and rests.
struct ObjShopConditionPack : core::ObjBase {
  std::int32_t Code = 0;
  std::int32_t Price = 0;
  // The server's payment type ("PriceType" on the wire), carried to the buy button.
  std::string PriceType;
  std::int32_t Items = 0;
  OBJ_FIELDS(core::ObjBase, Code, Price, PriceType, Items)
};
struct ObjShopInjuries : ObjShopConditionPack {};
struct ObjShopMorale : ObjShopConditionPack {};
struct ObjShopRests : ObjShopConditionPack {};

}  // namespace repositories::shop
